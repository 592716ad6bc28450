// The About box: the program's name, version and a link to its web site.
#pragma once

#include "common/platform.h"
#include "widgets/program_dialog.h"

class LinkLabel;

class frmAbout : public ProgramDialog {
  Q_OBJECT

 public:
  // Loads the box centred over the main window; OK has the focus.
  frmAbout(Platform& platform, const QWidget* mainWindow);

  void Form_Load();
  void cmdOK_Click();
  void lblWebsite_Click();

  QLabel* picIcon = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblVersion = nullptr;
  LinkLabel* lblWebsite = nullptr;
  QPushButton* cmdOK = nullptr;

  static constexpr int VersionMajor = 2;
  static constexpr int VersionMinor = 5;
  static constexpr int VersionRevision = 5;

 protected:
  void EscapePressed() override;

 private:
  Platform& platform_;
};

// The program's icon, 32 by 32 pixels.
QPixmap ProgramIcon();
