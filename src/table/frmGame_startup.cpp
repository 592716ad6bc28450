// Start-up: loading the window and building the table model.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <iostream>

#include "help/frmIntro.h"
#include "settings/profile_file.h"
#include "settings/settings_file.h"
#include "table/frmGame.h"
#include "table/table_widgets.h"
#include "table/twips.h"

void frmGame::Form_Load() {
  RemoveStaleProfileTemporaries(SettingsFilePath(platform.programFolder));
  LoadSettings();
  SetOuterSize(*this, platform.frame, kTableWidth, kTenSlotHeight);
  MoveFrameTo(*this, platform.frame, QPoint(PxOf(settings.WinLeft), PxOf(settings.WinTop)));
  show();
  // QuikHelp page 1: shown, or only loaded; setting its box runs the box's Click when the value changes.
  frmIntro* intro = IntroPages().LoadPage(1);
  if (m1.SetShowQuikHelp == 1) {
    intro->chkShowNextTime->setChecked(true);
    intro->ShowPage();
    m1.ShowQuikHelp = true;
  } else {
    intro->chkShowNextTime->setChecked(false);
    m1.ShowQuikHelp = false;
  }
  InitializeTable();
}

void frmGame::InitializeTable() {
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
  lblStackTitleB->setText(QStringLiteral("Opponent's Stack"));
  m1.RemoteSetUp = false;
  m1.InvitationReceived = false;
  m1.IsHost = true;
}

void frmGame::LoadSettings() {
  m1.IniPath = SettingsFilePath(platform.programFolder);
  ::LoadSettings(m1.IniPath, settings, m1);
}

// A failed write is ignored: nothing is shown and the records keep their values.
bool frmGame::SaveSettings() {
  m1.IniPath = SettingsFilePath(platform.programFolder);
  TakeShownControls();
  return ::SaveSettings(m1.IniPath, settings, m1, static_cast<float>(TwipsOf(x())), static_cast<float>(TwipsOf(y())));
}

void frmGame::TakeShownControls() {
  ControlValues shown;
  for (int option = 1; option <= kOptionCount; ++option)
    shown.Option[static_cast<std::size_t>(option)] = IsChecked(option) ? 1 : 0;
  shown.Random = chkRandom->isChecked() ? 1 : 0;
  shown.VsComputer = optVsComputer->isChecked();
  shown.FastModeOn = optFastModeOn->isChecked();
  shown.LearnModeOn = optLearnModeOn->isChecked();
  TakeControlsIntoSettings(shown, settings, m1);
}

// Re-reads the file, makes the change and writes the file back, under the file's lock so that no other
// copy of the program writes in between (see UpdateSettingsFile); the exit waits longer for the lock and
// notes counts it still could not write on standard error. Unwritten, the fields still take the controls,
// as at a failed write.
void frmGame::UpdateSettings(const std::function<void()>& change, bool exiting) {
  m1.IniPath = SettingsFilePath(platform.programFolder);
  const auto save = [this] { return SaveSettings(); };
  if (!(exiting ? SaveSettingsAtExit(m1.IniPath, settings, m1, save, std::cerr)
                : UpdateSettingsFile(m1.IniPath, settings, m1, change, save)))
    TakeShownControls();
}

// Setting a box or selecting a button runs its handler, so the order of the steps matters.
// A box takes a stored 1 as checked and any other value as unchecked.
void frmGame::ApplySettings() {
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
  for (QAction* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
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

QString frmGame::CountText(int count) {
  return count < 0 ? QString::number(count) : QLatin1Char(' ') + QString::number(count);
}
