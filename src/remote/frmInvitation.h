// The question put to the user when a remote opponent invites him to a game.
#pragma once

#include "remote/remote_window.h"
#include "widgets/program_dialog.h"

class QLabel;
class QPushButton;

class frmInvitation : public ProgramDialog {
  Q_OBJECT

 public:
  // Loads the dialog over the gap between the two Stacks of the main window.
  explicit frmInvitation(RemoteWindow& window);

  void Form_Load();
  // Yes: the invitation is accepted and the set-up message awaited.
  void cmdYes_Click();
  // No: the invitation is rejected and this side's table waits on its notice.
  void cmdNo_Click();

  QLabel* lblAcceptReject = nullptr;
  QPushButton* cmdYes = nullptr;
  QPushButton* cmdNo = nullptr;

 private:
  RemoteWindow& window_;
};
