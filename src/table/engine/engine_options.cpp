// The Play Option boxes, their menu items, the Random lock and draw, and the two table layouts.

#include "settings/random_options.h"
#include "table/engine/table_engine.h"

// A reference is returned so that the caller can assign to the setting directly. Every number
// without its own case ends at SetTakem, so callers must pass a valid option.
std::int16_t& TableEngine::SetOptionField(int option) {
  switch (option) {
    case OptStackem: return settings.SetStackem;
    case OptBackem: return settings.SetBackem;
    case OptPlacem: return settings.SetPlacem;
    case OptSwitchem: return settings.SetSwitchem;
    case OptSmackem: return settings.SetSmackem;
    default: return settings.SetTakem;
  }
}

void TableEngine::chkOption_Click(int option) {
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

void TableEngine::chkRandom_Click() { SyncRandomOption(); }

// The menu item sets its box; the box's handler does the rest. The item's own tick is set afterwards.
void TableEngine::mnuOption_Click(int option) {
  Control* box = chkOption[option];
  // The old state is read once, before the box changes, so that the box and the tick both get the
  // same new value.
  const bool wasChecked = box->isChecked();
  box->setChecked(!wasChecked);
  mnuOption[option]->setChecked(!wasChecked);
  // Stackem changes the table layout and not just a tick, so its sync is called directly.
  // Repeating it is harmless to the choice, because the layout is taken from the box's state.
  if (option == OptStackem) SyncStackemOption();
}

void TableEngine::mnuOptionsRandom_Click() {
  const bool wasChecked = chkRandom->isChecked();
  chkRandom->setChecked(!wasChecked);
  mnuOptionsRandom->setChecked(!wasChecked);
}

void TableEngine::SyncStackemOption() {
  // The layout follows the box: 20 slots when checked, 10 when not. Both layouts also set
  // StackSize, which the deal and the row loops rely on.
  mnuOptionsStackem->setChecked(chkStackem->isChecked());
  if (chkStackem->isChecked())
    LayOut20Slots();
  else
    LayOut10Slots();
}

// The same option number indexes the boxes and the menu items, so the two arrays must keep the
// same order.
void TableEngine::SyncOptionTick(int option) { mnuOption[option]->setChecked(chkOption[option]->isChecked()); }

void TableEngine::SyncBackemOption() { SyncOptionTick(OptBackem); }
void TableEngine::SyncPlacemOption() { SyncOptionTick(OptPlacem); }
void TableEngine::SyncSwitchemOption() { SyncOptionTick(OptSwitchem); }

// A checked Smackem or Takem shows its pair of set-up buttons, both disabled until a turn allows them.
void TableEngine::SyncSetupPair(int option, Control* buttonA, Control* buttonB) {
  SyncOptionTick(option);
  // Clearing the box hides the pair here, whereas ShowCheckedSetupButtons only ever shows pairs.
  const bool on = chkOption[option]->isChecked();
  buttonA->setVisible(on);
  buttonA->setEnabled(false);
  buttonB->setVisible(on);
  buttonB->setEnabled(false);
}

void TableEngine::SyncSmackemOption() { SyncSetupPair(OptSmackem, cmdSetupSmackemA, cmdSetupSmackemB); }
void TableEngine::SyncTakemOption() { SyncSetupPair(OptTakem, cmdSetupTakemA, cmdSetupTakemB); }

void TableEngine::SyncRandomOption() {
  // The boxes are cleared when Random is switched on and also when it is switched off, so drawn
  // options never turn into your own selection. Nothing is drawn here; that waits until
  // StartNewGame.
  for (int option = 1; option <= kOptionCount; ++option) chkOption[option]->setChecked(false);
  const bool locked = chkRandom->isChecked();
  mnuOptionsRandom->setChecked(locked);
  for (int option = 1; option <= kOptionCount; ++option) {
    chkOption[option]->setEnabled(!locked);
    if (locked) mnuOption[option]->setChecked(false);
    mnuOption[option]->setEnabled(!locked);
  }
}

void TableEngine::LayOut20Slots() {
  view.SizeTable(20);
  m1.StackSize = 20;
  // The step shrinks as the slots double, so the span stays the same: 20 slots of 5 and 10 slots
  // of 10 both cover 100 values.
  slotModel.RangeStep = 5;
  for (int s = 11; s <= kMaxSlots; ++s) {
    for (Control* card : {lblCardA[s], lblCardB[s]}) {
      card->setText(std::string());
      card->show();
    }
    for (Control* l : {lblGoodBad[s], lblRangeA[s], lblRangeB[s]}) l->setVisible(AnalysisView);
  }
  // In the 10-slot layout position 11 is the boundary after the row; here it becomes an ordinary
  // slot. Ten slots of 5 cover 1 to 50, so it begins at 51. Its mark and the computer's card there
  // are cleared too, so that no boundary value is taken for a real one.
  slotModel.SlotLow[11] = 51;
  slotModel.SlotMark[11] = '0';
  cards.Stack[2][11] = 0;
  // The boundary is now position 21, with a low value just above the highest card.
  slotModel.SlotLow[21] = cards.DeckSize + 1;
  slotModel.SlotMark[21] = '1';
  cards.SetSentinels(20);
  cards.SetDrawCount(20);
  // The ranges are rebuilt only after StackSize and RangeStep are set, and then shown.
  ResetSlotRanges();
  ShowSlotRanges();
}

void TableEngine::LayOut10Slots() {
  view.SizeTable(10);
  m1.StackSize = 10;
  slotModel.RangeStep = 10;
  // The upper slots are only hidden and their captions stay. LayOut20Slots blanks the card
  // captions when it shows those slots again.
  for (int s = 11; s <= kMaxSlots; ++s) {
    for (Control* w : {lblCardA[s], lblCardB[s], lblGoodBad[s], lblRangeA[s], lblRangeB[s]}) w->hide();
  }
  // Position 11 goes back to being the boundary after slot 10, with the low value and mark that
  // position 21 has in the larger layout.
  slotModel.SlotLow[11] = cards.DeckSize + 1;
  slotModel.SlotMark[11] = '1';
  cards.SetSentinels(10);
  cards.SetDrawCount(10);
  ResetSlotRanges();
  ShowSlotRanges();
}

void TableEngine::ChooseRandomOptions() {
  // Everything is cleared first, so the loop below only has to check the options that were drawn.
  for (int option = 1; option <= kOptionCount; ++option) chkOption[option]->setChecked(false);
  for (int option = 1; option <= kOptionCount; ++option) mnuOption[option]->setChecked(false);
  // The leading colons pick the free function; without them the name would find this method
  // instead. Its result is indexed from 1 like the boxes, and a 1 means the option is in effect.
  const auto drawn = ::ChooseRandomOptions(services.random, m1.SetRandomPct);
  for (int option = 1; option <= kOptionCount; ++option) {
    const bool inEffect = drawn[static_cast<std::size_t>(option)] == 1;
    if (inEffect) {
      chkOption[option]->setChecked(true);
      mnuOption[option]->setChecked(true);
    }
    // The setting is written for both outcomes, so an option that was not drawn gets 0 and cannot
    // keep a 1 from an earlier game.
    SetOptionField(option) = inEffect ? 1 : 0;
  }
}
