// Remote play in the window: the socket, the received datagrams handed to the table, the link set-up
// and the link's dialogs.
#include <QApplication>

#include "help/help_links.h"
#include "remote/frmCommunicate.h"
#include "remote/message_codec.h"
#include "remote/remote_link.h"
#include "table/frmGame.h"

namespace {

// Connects the table to its opponent's copy over one RemoteLink, which is created on first use and
// kept in Winsock1. SetUpCommunication gives the link its addresses and then unlocks New Game;
// after that SendText passes messages out, and arriving datagrams go through Winsock1_DataArrival
// to engine_.remote. The two set-up commands share a single communicateDialog, opened modal from
// the button and modeless from the menu.
QString TrimBlanks(const QString& text) {
  qsizetype first = 0, last = text.size();
  while (first < last && text[first] == QLatin1Char(' ')) ++first;
  while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
  // Only spaces are cut, not tabs. For "  ab " first is 2 and last is 4, giving "ab"; an all-blank
  // text gives an empty one.
  return text.mid(first, last - first);
}

}  // namespace

RemoteLink& frmGame::Link() {
  if (Winsock1 == nullptr) {
    // The window is the parent, so Qt deletes the link with it. Connecting inside this branch
    // keeps each signal connected once.
    Winsock1 = new RemoteLink(this);
    connect(Winsock1, &RemoteLink::dataArrival, this, &frmGame::Winsock1_DataArrival);
    connect(Winsock1, &RemoteLink::dropped, this, [this] { engine_.remote.LogEvent("Too many datagrams - dropped"); });
  }
  return *Winsock1;
}

void frmGame::SendText(const std::string& text) {
  if (Winsock1 != nullptr) Winsock1->Send(text);
}

void frmGame::Winsock1_DataArrival() {
  RemoteDatagram datagram;
  // GetData must come first, because it fills the datagram whose sender FromRemote checks. A
  // datagram arriving during exit is still read, then dropped.
  if (Winsock1 == nullptr || !Winsock1->GetData(datagram) || !Winsock1->FromRemote(datagram) || exiting_) return;
  engine_.remote.Winsock1_DataArrival(std::move(datagram.text));
}

void frmGame::cmdSetupRemoteOpponent_Click() {
  if (communicateDialog == nullptr) communicateDialog = new frmCommunicate(*this);
  if (communicateDialog->isVisible()) {  // already open from the menu: brought forward
    communicateDialog->raise();
    communicateDialog->activateWindow();
    return;
  }
  communicateDialog->setWindowModality(Qt::ApplicationModal);
  platform.modal.Exec(*communicateDialog);
}

void frmGame::mnuSetupRemoteOpponent_Click() {
  if (communicateDialog == nullptr) communicateDialog = new frmCommunicate(*this);
  // Qt applies a modality change only when a window is next shown, so a dialog already open keeps
  // the one it has.
  if (!communicateDialog->isVisible()) communicateDialog->setWindowModality(Qt::NonModal);
  communicateDialog->show();
  communicateDialog->raise();
  communicateDialog->activateWindow();
}

void frmGame::ShowOpponentInformation(const QString& text) { engine_.StatusPanel[1]->setText(text.toStdString()); }

void frmGame::SetupCancelled() {
  engine_.cmdSetupRemoteOpponent->setEnabled(true);
  engine_.mnuSetupRemoteOpponent->setEnabled(true);
}

void frmGame::OpenHelpDocument() { ::OpenHelpDocument(platform); }

void frmGame::CommunicateUnloaded(const frmCommunicate& dialog) {
  // The comparison keeps a dialog that closes late from clearing the pointer to a newer one.
  if (communicateDialog == &dialog) communicateDialog = nullptr;
}

bool frmGame::SetUpCommunication(const QString& opponentHost, const QString& opponentPort, const QString& ownPort) {
  RemoteLink& link = Link();
  const auto fail = [this] {
    platform.modal.Notice(this, QStringLiteral("Tumbrelvane"),
                          QStringLiteral("Winsock failed to communicate with remote server"), NoticeIcon::Critical);
    return false;
  };
  link.SetRemoteHost(TrimBlanks(opponentHost));
  const auto remotePort = PortNumberFromText(opponentPort.toStdString());
  if (!remotePort || !link.SetRemotePort(*remotePort)) return fail();
  // A bound link keeps its local port, so on a later call ownPort is not even parsed.
  if (!link.IsBound()) {
    const auto localPort = PortNumberFromText(ownPort.toStdString());
    if (!localPort || !link.Bind(*localPort)) return fail();
  }
  TableEngine& e = engine_;
  // Reached only when both ports were accepted, so a failed attempt leaves RemoteSetUp and the
  // controls as they were.
  m1.RemoteSetUp = true;
  e.cmdSetupRemoteOpponent->setEnabled(false);
  e.mnuSetupRemoteOpponent->setEnabled(false);
  e.StatusPanel[1]->setText("Opponent " + link.RemoteHost().toStdString());
  e.cmdNew->setEnabled(true);
  for (Control* a : {e.mnuFileNewGame, e.mnuOptionsAdvancedSettings, e.mnuPopupFileNewGame, e.mnuPopupAdvancedSettings})
    a->setEnabled(true);
  e.lblStackTitleB->setText("Opponent's Stack");
  return true;
}
