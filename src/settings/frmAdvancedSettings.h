// The Advanced Settings window: the six Random percentages.
#pragma once

#include <array>

#include "common/module1.h"
#include "widgets/program_dialog.h"

class QLineEdit;

class frmAdvancedSettings : public ProgramDialog {
  Q_OBJECT

 public:
  // Loads the window centred over the main window, the boxes showing SetRandomPct.
  frmAdvancedSettings(Module1& m1, WindowFrame& frame, const QWidget* mainWindow);

  void Form_Load();
  // Each box through the entry rule into SetRandomPct, then the six keys to the file; closes the window.
  void cmdSaveSettings_Click();
  // All six to 33, written to the file; closes the window.
  void cmdRestoreDefaults_Click();
  // Closes the window; SetRandomPct keeps its values.
  void cmdCancel_Click();

  // ---- Controls ----
  QLabel* lblInstructions = nullptr;
  std::array<QLabel*, kOptionCount + 1> lblOption{};  // lblStackem .. lblTakem by PlayOption
  std::array<QLineEdit*, kOptionCount + 1> txtPct{};
  std::array<QLabel*, kOptionCount + 1> lblpct{};
  QLabel* lblExample = nullptr;
  QPushButton* cmdRestoreDefaults = nullptr;
  QPushButton* cmdSaveSettings = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  void StorePcts();

  Module1& m1_;
};
