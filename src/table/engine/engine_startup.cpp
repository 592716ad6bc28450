// Start-up: the table model built, and the stored or received settings applied to the controls.
#include "settings/settings_file.h"
#include "table/engine/table_engine.h"

void TableEngine::InitializeTable() {
  ApplySettings();
  SavedFastMode = FastMode;
  SavedLearnMode = LearnMode;
  cards.BuildDeck();
  const int n = m1.StackSize;
  slotModel.SlotMark[0] = '1';
  slotModel.SlotMark[n + 1] = '1';
  cards.SetSentinels(n);
  cards.SetDrawCount(n);
  ResetSlotRanges();
  ShowSlotRanges();
  game.CompTakesCard = false;
  game.ComputerReversed = false;
  lblStackTitleB->setText("Opponent's Stack");
  m1.RemoteSetUp = false;
  m1.InvitationReceived = false;
  m1.IsHost = true;
}

// Setting a box or selecting a button runs its handler, so the order of the steps matters.
// A box takes a stored 1 as checked and any other value as unchecked.
void TableEngine::ApplySettings() {
  chkRandom->setChecked(OptionBoxValue(settings.SetRandom) == 1);
  for (int option = 1; option <= kOptionCount; ++option)
    chkOption[option]->setChecked(OptionBoxValue(SetOptionField(option)) == 1);

  if (settings.SetOpponent == 1) {
    optVsComputer->setChecked(true);
    m1.VsComputer = true;
    mnuSetupRemoteOpponent->setEnabled(false);
    mnuSetupRemoteOpponent->setVisible(false);
  } else {
    optVsHuman->setChecked(true);
    m1.VsComputer = false;
    mnuSetupRemoteOpponent->setEnabled(true);
    mnuSetupRemoteOpponent->setVisible(true);
  }
  cmdNew->setEnabled(m1.VsComputer);
  for (Control* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
    a->setEnabled(m1.VsComputer);

  FastMode = settings.SetFastMode == 1;
  (FastMode ? optFastModeOn : optFastModeOff)->setChecked(true);
  LearnMode = settings.SetLearnMode == 1;
  (LearnMode ? optLearnModeOn : optLearnModeOff)->setChecked(true);

  if (settings.SetStackem == 1) {
    m1.StackSize = 20;
    slotModel.RangeStep = 5;
  } else {
    m1.StackSize = 10;
    slotModel.RangeStep = 10;
  }
}

std::string TableEngine::CountText(int count) {
  return count < 0 ? std::to_string(count) : ' ' + std::to_string(count);
}
