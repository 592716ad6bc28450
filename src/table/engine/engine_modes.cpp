// The opponent kind, Fast Mode and Learn Mode: buttons, menu ticks and the controls that follow them.

#include "table/engine/table_engine.h"

void TableEngine::SelectComputerOpponent() {
  m1.VsComputer = true;
  m1.IsHost = true;
  // The tick is copied from the option button and the other item gets the opposite, so exactly one
  // of the two is ticked. The button must therefore already show the new choice when this is
  // called.
  mnuVsComputer->setChecked(optVsComputer->isChecked());
  mnuVsHuman->setChecked(!mnuVsComputer->isChecked());
  lblStackTitleB->setText("Computer's Stack");
  cmdSetupRemoteOpponent->hide();
  mnuSetupRemoteOpponent->setVisible(false);
  // A computer game needs no connection, so New Game is available at once.
  cmdNew->setEnabled(true);
  for (Control* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
    a->setEnabled(true);
  // The marks and both counts are cleared together with the ranges, so the computer's model keeps
  // nothing from an earlier row. The loop uses the current StackSize, so a layout change must come
  // first.
  for (int s = 1; s <= m1.StackSize; ++s) slotModel.SlotMark[s] = '0';
  slotModel.GoodCount = 0;
  slotModel.RCount = 0;
  ResetSlotRanges();
}

void TableEngine::SelectHumanOpponent() {
  m1.VsComputer = false;
  mnuVsHuman->setChecked(optVsHuman->isChecked());
  mnuVsComputer->setChecked(!mnuVsHuman->isChecked());
  if (OpponentName.empty()) OpponentName = "Opponent";
  lblStackTitleB->setText(OpponentName + "'s Stack");
  cmdSetupRemoteOpponent->show();
  mnuSetupRemoteOpponent->setVisible(true);
  // The link decides which command is open. Without one only the remote set-up can be used and New
  // Game is locked; with one it is the other way round.
  const bool linked = m1.RemoteSetUp;
  cmdSetupRemoteOpponent->setEnabled(!linked);
  mnuSetupRemoteOpponent->setEnabled(!linked);
  cmdNew->setEnabled(linked);
  for (Control* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
    a->setEnabled(linked);
}

void TableEngine::TurnFastModeOn() {
  // Only the current mode changes. SavedFastMode keeps its value, so QuitGame still returns to the
  // mode in force when the game started.
  FastMode = true;
  mnuFastModeOn->setChecked(optFastModeOn->isChecked());
  mnuFastModeOff->setChecked(!mnuFastModeOn->isChecked());
}

void TableEngine::TurnFastModeOff() {
  FastMode = false;
  mnuFastModeOff->setChecked(optFastModeOff->isChecked());
  mnuFastModeOn->setChecked(!mnuFastModeOff->isChecked());
}

void TableEngine::TurnLearnModeOn() {
  // As with Fast Mode, the saved copy is untouched. The flag alone does not show or hide the
  // opponent's cards; the steps that follow in play read it when they set the labels.
  LearnMode = true;
  mnuLearnModeOn->setChecked(optLearnModeOn->isChecked());
  mnuLearnModeOff->setChecked(!mnuLearnModeOn->isChecked());
}

void TableEngine::TurnLearnModeOff() {
  LearnMode = false;
  mnuLearnModeOff->setChecked(optLearnModeOff->isChecked());
  mnuLearnModeOn->setChecked(!mnuLearnModeOff->isChecked());
}

// In an exclusive pair, selecting one button clears the other; so "clear one, select the other" is a
// single selection, and each handler then sets the ticks explicitly.
void TableEngine::mnuVsComputer_Click() {
  // Clicking the item of the opponent already chosen switches to the other one, so either item
  // works as a toggle. With the computer selected, a click here selects the human opponent.
  if (optVsComputer->isChecked()) {
    mnuVsComputer->setChecked(false);
    optVsHuman->setChecked(true);
    mnuVsHuman->setChecked(true);
    mnuSetupRemoteOpponent->setVisible(true);
    // The set-up item appears for a human opponent, but it can be used only while no link exists.
    mnuSetupRemoteOpponent->setEnabled(!m1.RemoteSetUp);
  } else {
    optVsComputer->setChecked(true);
    mnuVsComputer->setChecked(true);
    mnuVsHuman->setChecked(false);
    mnuSetupRemoteOpponent->setVisible(false);
    mnuSetupRemoteOpponent->setEnabled(false);
  }
}

// The mirror image of mnuVsComputer_Click: with the human opponent selected, a click here goes
// over to the computer and hides the remote set-up item.
void TableEngine::mnuVsHuman_Click() {
  if (optVsHuman->isChecked()) {
    mnuVsHuman->setChecked(false);
    optVsComputer->setChecked(true);
    mnuVsComputer->setChecked(true);
    mnuSetupRemoteOpponent->setVisible(false);
    mnuSetupRemoteOpponent->setEnabled(false);
  } else {
    optVsHuman->setChecked(true);
    mnuVsHuman->setChecked(true);
    mnuVsComputer->setChecked(false);
    mnuSetupRemoteOpponent->setVisible(true);
    mnuSetupRemoteOpponent->setEnabled(!m1.RemoteSetUp);
  }
}

namespace {

// One item of an on/off pair: flips the choice whichever item it is.
void FlipPair(Control* own, Control* ownItem, Control* other, Control* otherItem) {
  // Both items of a pair lead to the same result. With Fast Mode on, clicking the On item finds
  // its own button checked and selects Off; clicking the Off item finds its own button clear and
  // selects Off as well. Only controls are set here, not the FastMode or LearnMode flags.
  if (own->isChecked()) {
    ownItem->setChecked(false);
    other->setChecked(true);
    otherItem->setChecked(true);
  } else {
    own->setChecked(true);
    ownItem->setChecked(true);
    otherItem->setChecked(false);
  }
}

}  // namespace

// The clicked item's button and tick go first and its partner's second. Swapping the two pairs
// would make the tests in FlipPair look at the wrong button.
void TableEngine::mnuFastModeOn_Click() { FlipPair(optFastModeOn, mnuFastModeOn, optFastModeOff, mnuFastModeOff); }
void TableEngine::mnuFastModeOff_Click() { FlipPair(optFastModeOff, mnuFastModeOff, optFastModeOn, mnuFastModeOn); }
void TableEngine::mnuLearnModeOn_Click() { FlipPair(optLearnModeOn, mnuLearnModeOn, optLearnModeOff, mnuLearnModeOff); }
void TableEngine::mnuLearnModeOff_Click() {
  FlipPair(optLearnModeOff, mnuLearnModeOff, optLearnModeOn, mnuLearnModeOn);
}

// The hidden analysis view: Learn Mode forced on, the slot model and the status bar on show.
void TableEngine::ToggleAnalysisView() {
  AnalysisView = !AnalysisView;
  const int n = m1.StackSize;
  // Entering the view overrides both modes without saving them. Leaving it returns to the values
  // stored when the last game was reset, so a mode changed since then is not brought back.
  if (AnalysisView) {
    FastMode = false;
    LearnMode = true;
  } else {
    FastMode = SavedFastMode;
    LearnMode = SavedLearnMode;
  }
  // Only the slots of the current layout are touched, because in the 10-slot layout the labels
  // above 10 must stay hidden.
  for (int s = 1; s <= n; ++s) {
    lblRangeA[s]->setVisible(AnalysisView);
    lblRangeB[s]->setVisible(AnalysisView);
  }
  StatusBar1->setVisible(AnalysisView);
  (FastMode ? optFastModeOn : optFastModeOff)->setChecked(true);
  (LearnMode ? optLearnModeOn : optLearnModeOff)->setChecked(true);
  ShowSlotMarks();
  for (int s = 1; s <= n; ++s) {
    lblGoodBad[s]->setVisible(AnalysisView);
    // The opponent's cards follow LearnMode and not AnalysisView, so they stay on show after the
    // view closes if the restored Learn Mode is on. The flag must be settled before this loop.
    lblCardB[s]->setVisible(LearnMode);
  }
}
