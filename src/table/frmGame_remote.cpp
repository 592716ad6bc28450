// Remote play: the socket, sending, the status-bar log, the dispatch of received datagrams and the
// link set-up.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "help/help_links.h"
#include "remote/frmCommunicate.h"
#include "remote/message_codec.h"
#include "remote/remote_link.h"
#include "table/frmGame.h"

namespace {

// The receivers by MessageTag, in tag order.
constexpr std::array<void (frmGame::*)(), 17> kReceivers{
    &frmGame::ReceiveInvitation,   &frmGame::ReceiveAcceptance,  &frmGame::ReceiveRejection,
    &frmGame::ReceiveSetup,        &frmGame::ReceiveCardClick,   &frmGame::ReceiveClearCards,
    &frmGame::ReceiveDiscardClick, &frmGame::ReceiveDiscardMove, &frmGame::ReceiveLookAtDraw,
    &frmGame::ReceiveDrawMove,     &frmGame::ReceivePassMove,    &frmGame::ReceivePlacemMove,
    &frmGame::ReceiveSwitchemMove, &frmGame::ReceiveSmackemMove, &frmGame::ReceiveTakemMove,
    &frmGame::ReceiveQuit,         &frmGame::ReceiveExit};

QString TrimBlanks(const QString& text) {
  qsizetype first = 0, last = text.size();
  while (first < last && text[first] == QLatin1Char(' ')) ++first;
  while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
  return text.mid(first, last - first);
}

}  // namespace

RemoteLink& frmGame::Link() {
  if (Winsock1 == nullptr) {
    Winsock1 = new RemoteLink(this);
    connect(Winsock1, &RemoteLink::dataArrival, this, &frmGame::Winsock1_DataArrival);
    connect(Winsock1, &RemoteLink::dropped, this, [this] { LogEvent(QStringLiteral("Too many datagrams - dropped")); });
  }
  return *Winsock1;
}

void frmGame::SendText(const std::string& text) {
  if (Winsock1 != nullptr) Winsock1->Send(text);
}

void frmGame::LogEvent(const QString& event, bool copyToPanel3) {
  if (copyToPanel3) StatusPanel[3]->setText(StatusPanel[2]->text());
  StatusPanel[2]->setText(event);
}

void frmGame::LogRaw() { StatusPanel[4]->setText(RecvMsg); }

void frmGame::Winsock1_DataArrival() {
  RemoteDatagram datagram;
  if (Winsock1 == nullptr || !Winsock1->GetData(datagram) || !Winsock1->FromRemote(datagram) || exiting_) return;
  RecvMsg = QString::fromLatin1(datagram.text.data(), static_cast<qsizetype>(datagram.text.size()));
  const MessageTag tag = CheckMessage(datagram.text, m1.StackSize);
  if (tag == MessageTag::BadData) {
    ReportBadData();
    return;
  }
  (this->*kReceivers[static_cast<std::size_t>(tag)])();
}

void frmGame::ReportBadData() {
  platform.modal.Notice(this, QStringLiteral("Bad data received from opponent."),
                        QStringLiteral("Please make sure your opponent has the same Tumbrelvane version that you have."),
                        NoticeIcon::Exclamation);
  LogRaw();
  LogEvent(QStringLiteral("Bad data received"));
}

void frmGame::IgnoreMessage(const QString& event) {
  LogRaw();
  LogEvent(event);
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
  if (!communicateDialog->isVisible()) communicateDialog->setWindowModality(Qt::NonModal);
  communicateDialog->show();
  communicateDialog->raise();
  communicateDialog->activateWindow();
}

void frmGame::ShowOpponentInformation(const QString& text) { StatusPanel[1]->setText(text); }

void frmGame::SetupCancelled() {
  cmdSetupRemoteOpponent->setEnabled(true);
  mnuSetupRemoteOpponent->setEnabled(true);
}

void frmGame::OpenHelpDocument() { ::OpenHelpDocument(platform); }

void frmGame::CommunicateUnloaded(const frmCommunicate& dialog) {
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
  if (!link.IsBound()) {
    const auto localPort = PortNumberFromText(ownPort.toStdString());
    if (!localPort || !link.Bind(*localPort)) return fail();
  }
  m1.RemoteSetUp = true;
  cmdSetupRemoteOpponent->setEnabled(false);
  mnuSetupRemoteOpponent->setEnabled(false);
  StatusPanel[1]->setText(QStringLiteral("Opponent ") + link.RemoteHost());
  cmdNew->setEnabled(true);
  for (QAction* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
    a->setEnabled(true);
  lblStackTitleB->setText(QStringLiteral("Opponent's Stack"));
  return true;
}
