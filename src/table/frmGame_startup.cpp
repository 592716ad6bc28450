// Start-up, and the settings file.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <iostream>

#include "common/twips.h"
#include "help/frmIntro.h"
#include "settings/profile_file.h"
#include "settings/settings_file.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

void frmGame::Form_Load() {
  RemoveStaleProfileTemporaries(SettingsFilePath(platform.programFolder));
  LoadSettings();
  SetOuterSize(*this, platform.frame, kTableWidth, kTenSlotHeight);
  MoveFrameTo(*this, platform.frame, QPoint(PxOf(engine_.settings.WinLeft), PxOf(engine_.settings.WinTop)));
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
  engine_.InitializeTable();
}

void frmGame::LoadSettings() {
  m1.IniPath = SettingsFilePath(platform.programFolder);
  ::LoadSettings(m1.IniPath, engine_.settings, m1);
}

// A failed write is ignored: nothing is shown and the records keep their values.
bool frmGame::SaveSettings() {
  m1.IniPath = SettingsFilePath(platform.programFolder);
  TakeShownControls();
  return ::SaveSettings(m1.IniPath, engine_.settings, m1, static_cast<float>(TwipsOf(x())),
                        static_cast<float>(TwipsOf(y())));
}

void frmGame::TakeShownControls() {
  ControlValues shown;
  for (int option = 1; option <= kOptionCount; ++option)
    shown.Option[static_cast<std::size_t>(option)] = chkOption[option]->isChecked() ? 1 : 0;
  shown.Random = chkRandom->isChecked() ? 1 : 0;
  shown.VsComputer = optVsComputer->isChecked();
  shown.FastModeOn = optFastModeOn->isChecked();
  shown.LearnModeOn = optLearnModeOn->isChecked();
  TakeControlsIntoSettings(shown, engine_.settings, m1);
}

// Re-reads the file, makes the change and writes the file back, under the file's lock so that no other
// copy of the program writes in between (see UpdateSettingsFile); the exit waits longer for the lock and
// notes counts it still could not write on standard error. Unwritten, the fields still take the controls,
// as at a failed write.
void frmGame::UpdateSettings(const std::function<void()>& change, bool exiting) {
  m1.IniPath = SettingsFilePath(platform.programFolder);
  const auto save = [this] { return SaveSettings(); };
  if (!(exiting ? SaveSettingsAtExit(m1.IniPath, engine_.settings, m1, save, std::cerr)
                : UpdateSettingsFile(m1.IniPath, engine_.settings, m1, change, save)))
    TakeShownControls();
}
