// What the link's dialogs need of the main window, which implements it.
#pragma once

#include <QString>

class Modal;
class WindowFrame;
class QWidget;
class frmCommunicate;

class RemoteWindow {
 public:
  virtual ~RemoteWindow() = default;
  // The main window: the dialogs' owner, and the table they are placed over.
  virtual QWidget& Window() = 0;
  virtual Modal& MessageBoxes() = 0;
  virtual WindowFrame& Frames() = 0;
  // The invitation dialog has loaded.
  virtual void InvitationLoaded() = 0;
  // Yes and No: the main window's steps of each answer (the dialog then closes).
  virtual void InvitationAccepted() = 0;
  virtual void InvitationRejected() = 0;
  // The link set-up: the opponent-information panel, the set-up itself (false, with its message shown,
  // when it failed), Cancel's Set Up controls, the help document, and the dialog gone for good.
  virtual void ShowOpponentInformation(const QString& text) = 0;
  virtual bool SetUpCommunication(const QString& opponentHost, const QString& opponentPort, const QString& ownPort) = 0;
  virtual void SetupCancelled() = 0;
  virtual void OpenHelpDocument() = 0;
  virtual void CommunicateUnloaded(const frmCommunicate& dialog) = 0;
};
