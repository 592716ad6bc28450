// The "Are you sure?" question before the statistics of one opponent kind are cleared.
#pragma once

#include "widgets/program_dialog.h"

class frmConfirmClearStats : public ProgramDialog {
  Q_OBJECT

 public:
  // Loads the window centred over the main window; No has the focus.
  frmConfirmClearStats(const QWidget* mainWindow, WindowFrame& frame);

  void Form_Load();
  void cmdYes_Click();
  void cmdNo_Click();

  bool ClearStatsConfirmed = false;  // true only after Yes

  QLabel* lblConfirm = nullptr;
  QPushButton* cmdYes = nullptr;
  QPushButton* cmdNo = nullptr;

 protected:
  void EscapePressed() override;
};
