// The Play Option boxes, their menu items, the Random lock and draw, and the two table layouts.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "settings/random_options.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"
#include "common/twips.h"

namespace {

// Keeps each play option's check box, menu tick and table controls in step, and switches the table
// between ten and twenty slots. The Sync methods treat the box as the source and copy its state
// outwards, while the menu handlers flip the box first. Stackem alone picks the layout, which
// resets StackSize, RangeStep, the end markers and the draw count together. Random clears and
// locks the individual options; ChooseRandomOptions later fills them in from a draw and records
// the result in settings.
constexpr int kTwentySlotHeight = 8825;
constexpr int kTwentySlotLowHeight = 8580;  // on a screen under 601 pixels

}  // namespace

int frmGame::TwentySlotHeightTwips(float screenHeightPixels) {
  // A height of 600 gives 8580 and 601 gives 8825; the 0 that LayOut20Slots passes when no screen
  // is known also gives the lower window.
  return screenHeightPixels < 601.0f ? kTwentySlotLowHeight : kTwentySlotHeight;
}

std::int16_t& frmGame::SetOptionField(int option) {
  switch (option) {
    case OptStackem: return settings.SetStackem;
    case OptBackem: return settings.SetBackem;
    case OptPlacem: return settings.SetPlacem;
    case OptSwitchem: return settings.SetSwitchem;
    case OptSmackem: return settings.SetSmackem;
    // The result is a reference that callers assign through, so any number without a case of its
    // own reads and writes SetTakem.
    default: return settings.SetTakem;
  }
}

void frmGame::chkOption_Click(int option) {
  switch (option) {
    case OptStackem: SyncStackemOption(); break;
    case OptBackem: SyncBackemOption(); break;
    case OptPlacem: SyncPlacemOption(); break;
    case OptSwitchem: SyncSwitchemOption(); break;
    case OptSmackem: SyncSmackemOption(); break;
    case OptTakem: SyncTakemOption(); break;
    default: break;
  }
}

void frmGame::chkRandom_Click() { SyncRandomOption(); }

// The menu item sets its box; the box's handler does the rest. The item's own tick is set afterwards.
void frmGame::mnuOption_Click(int option) {
  QCheckBox* box = chkOption[option];
  // Read before the box changes, so that box and menu item both receive the same new state.
  const bool wasChecked = box->isChecked();
  box->setChecked(!wasChecked);
  mnuOption[option]->setChecked(!wasChecked);
  if (option == OptStackem) SyncStackemOption();
}

void frmGame::mnuOptionsRandom_Click() {
  const bool wasChecked = chkRandom->isChecked();
  chkRandom->setChecked(!wasChecked);
  mnuOptionsRandom->setChecked(!wasChecked);
}

void frmGame::SyncStackemOption() {
  mnuOptionsStackem->setChecked(chkStackem->isChecked());
  if (chkStackem->isChecked())
    LayOut20Slots();
  else
    LayOut10Slots();
}

void frmGame::SyncOptionTick(int option) { mnuOption[option]->setChecked(chkOption[option]->isChecked()); }

void frmGame::SyncBackemOption() { SyncOptionTick(OptBackem); }
void frmGame::SyncPlacemOption() { SyncOptionTick(OptPlacem); }
void frmGame::SyncSwitchemOption() { SyncOptionTick(OptSwitchem); }

// A checked Smackem or Takem shows its pair of set-up buttons, both disabled until a turn allows them.
void frmGame::SyncSetupPair(int option, QPushButton* buttonA, QPushButton* buttonB) {
  SyncOptionTick(option);
  const bool on = chkOption[option]->isChecked();
  buttonA->setVisible(on);
  buttonA->setEnabled(false);
  buttonB->setVisible(on);
  buttonB->setEnabled(false);
}

void frmGame::SyncSmackemOption() { SyncSetupPair(OptSmackem, cmdSetupSmackemA, cmdSetupSmackemB); }
void frmGame::SyncTakemOption() { SyncSetupPair(OptTakem, cmdSetupTakemA, cmdSetupTakemB); }

void frmGame::SyncRandomOption() {
  // The boxes are cleared whether Random is being switched on or off, so unlocking starts from no
  // options rather than bringing back the earlier choice.
  for (int option = 1; option <= kOptionCount; ++option) chkOption[option]->setChecked(false);
  const bool locked = chkRandom->isChecked();
  mnuOptionsRandom->setChecked(locked);
  for (int option = 1; option <= kOptionCount; ++option) {
    chkOption[option]->setEnabled(!locked);
    if (locked) mnuOption[option]->setChecked(false);
    mnuOption[option]->setEnabled(!locked);
  }
}

void frmGame::LayOut20Slots() {
  const QScreen* shownOn = screen();
  const float screenHeight = shownOn ? static_cast<float>(shownOn->geometry().height()) : 0.0f;
  SetOuterSize(*this, platform.frame, kTableWidth, TwentySlotHeightTwips(screenHeight));
  // StackSize and RangeStep are set before the ranges are reset and shown at the end, so that
  // those calls find the new layout's values.
  m1.StackSize = 20;
  slotModel.RangeStep = 5;
  for (int s = 11; s <= kMaxSlots; ++s) {
    for (CardLabel* card : {lblCardA[s], lblCardB[s]}) {
      // The text is emptied before the label is shown, so a card left from an earlier twenty-slot
      // game does not reappear.
      card->setText(QString());
      card->show();
    }
    for (QLabel* l : {lblGoodBad[s], lblRangeA[s], lblRangeB[s]}) l->setVisible(AnalysisView);
  }
  // Slot 11 is the end marker of the ten-slot layout, with a bound past the deck and mark '1', and
  // has to become an ordinary empty slot here. Ten slots of 5 cover 1 to 50, so its range starts
  // at 51.
  slotModel.SlotLow[11] = 51;
  slotModel.SlotMark[11] = '0';
  cards.Stack[2][11] = 0;
  // The entry after the last slot is the end marker: its lower bound is one above the highest card
  // and it counts as already marked.
  slotModel.SlotLow[21] = cards.DeckSize + 1;
  slotModel.SlotMark[21] = '1';
  cards.SetSentinels(20);
  cards.SetDrawCount(20);
  ResetSlotRanges();
  ShowSlotRanges();
}

void frmGame::LayOut10Slots() {
  SetOuterSize(*this, platform.frame, kTableWidth, kTenSlotHeight);
  m1.StackSize = 10;
  slotModel.RangeStep = 10;
  for (int s = 11; s <= kMaxSlots; ++s) {
    // The casts give the braced list a single element type; a mix of label pointer types would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(lblCardA[s]), static_cast<QWidget*>(lblCardB[s]),
                       static_cast<QWidget*>(lblGoodBad[s]), static_cast<QWidget*>(lblRangeA[s]),
                       static_cast<QWidget*>(lblRangeB[s])})
      w->hide();
  }
  // With ten slots the end marker moves down to entry 11, overwriting the range start and mark
  // that LayOut20Slots put there.
  slotModel.SlotLow[11] = cards.DeckSize + 1;
  slotModel.SlotMark[11] = '1';
  cards.SetSentinels(10);
  cards.SetDrawCount(10);
  ResetSlotRanges();
  ShowSlotRanges();
}

void frmGame::ChooseRandomOptions() {
  for (int option = 1; option <= kOptionCount; ++option) chkOption[option]->setChecked(false);
  for (int option = 1; option <= kOptionCount; ++option) mnuOption[option]->setChecked(false);
  // The leading :: reaches the free function; without it the name would find this method.
  const auto drawn = ::ChooseRandomOptions(platform.random, m1.SetRandomPct);
  for (int option = 1; option <= kOptionCount; ++option) {
    const bool inEffect = drawn[static_cast<std::size_t>(option)] == 1;
    if (inEffect) {
      chkOption[option]->setChecked(true);
      mnuOption[option]->setChecked(true);
    }
    // Written for options that were not drawn as well, so no 1 survives from an earlier game.
    SetOptionField(option) = inEffect ? 1 : 0;
  }
}
