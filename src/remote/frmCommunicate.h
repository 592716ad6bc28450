// The link set-up dialog: this machine's address, the opponent's address and the two port numbers.
#pragma once

#include "remote/remote_window.h"
#include "widgets/program_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmCommunicate : public ProgramDialog {
  Q_OBJECT

 public:
  explicit frmCommunicate(RemoteWindow& window);

  void Form_Load();
  // Checks the typed fields, then sets the link up (or asks for different port numbers).
  void cmdSend_Click();
  // Hides the dialog with its texts and re-enables the main window's Set Up controls.
  void cmdCancel_Click();
  void cmdHelp_Click();

  QLabel* lblInstructions = nullptr;
  QLabel* lblIPAddress = nullptr;
  QLabel* lblPortNumber = nullptr;
  QLabel* lblYou = nullptr;
  QLabel* lblOpponent = nullptr;
  QLineEdit* txtIPA = nullptr;
  QLineEdit* txtPortA = nullptr;
  QLineEdit* txtIPB = nullptr;
  QLineEdit* txtPortB = nullptr;
  QPushButton* cmdSend = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdHelp = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Closes the dialog for good; the next opening creates a new one.
  void Unload();

  RemoteWindow& window_;
};
