// Remote play: invitation, set-up exchange, quit and exit notices.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <string>
#include <string_view>
#include <vector>

#include "remote/frmInvitation.h"
#include "remote/message_codec.h"
#include "remote/setup_deal.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

// The card fields of a set-up message in message order: first Stack block, second Stack block, the
// Discard Pile card, the Draw Pile part.
std::vector<CardValue> NamedCards(const SetupContent& c) {
  std::vector<CardValue> named;
  const auto n = static_cast<std::size_t>(c.stackSize);
  for (std::size_t k = 1; k <= n; ++k) named.push_back(static_cast<CardValue>(c.receiverStack[k]));
  for (std::size_t k = 1; k <= n; ++k) named.push_back(static_cast<CardValue>(c.senderStack[k]));
  named.push_back(static_cast<CardValue>(c.discardTop));
  for (std::size_t j = 1; j <= static_cast<std::size_t>(c.drawCount); ++j)
    named.push_back(static_cast<CardValue>(c.drawPile[j]));
  return named;
}

// The Placem Draw Pile cards that the set-up message leaves out, after its DrawCount cards.
void PutUnsentCards(CardModel& m, int drawCount, const std::vector<CardValue>& unsent) {
  for (std::size_t i = 0; i < unsent.size(); ++i) m.DrawPile[static_cast<std::size_t>(drawCount) + 1 + i] = unsent[i];
}

}  // namespace

void frmGame::ConnectRemoteSession() {
  connect(cmdClickHere, &QPushButton::clicked, this, &frmGame::cmdClickHere_Click);
  connect(cmdInvitationRejected, &QPushButton::clicked, this, &frmGame::cmdInvitationRejected_Click);
  connect(cmdQuitReceived, &QPushButton::clicked, this, &frmGame::cmdQuitReceived_Click);
  connect(cmdExitReceived, &QPushButton::clicked, this, &frmGame::cmdExitReceived_Click);
}

void frmGame::SendInvitation() {
  SendText("invi");
  m1.IsHost = true;
  remoteWait = RemoteWait::Answer;
  LogEvent(QStringLiteral("Invitation sent"), false);
}

// An invitation is answered once: its repeat finds it open, accepted and waiting for the set-up, or its
// game under way on both copies. An inviter whose own invitation waits for its answer or was declined is
// asked all the same.
bool frmGame::InvitationAnswered() const {
  if (invitationOpen_ || remoteWait == RemoteWait::Setup) return true;
  return RemoteGameInPlay() && remoteWait != RemoteWait::Answer && cmdInvitationRejected->isHidden();
}

void frmGame::ReceiveInvitation() {
  if (InvitationAnswered()) {
    IgnoreMessage(QStringLiteral("Invitation received - ignored"));
    return;
  }
  LogRaw();
  LogEvent(QStringLiteral("Invitation received"), false);
  // The open notices are dismissed first: their QuitGame would unlock New Game again.
  if (!cmdInvitationRejected->isHidden()) cmdInvitationRejected_Click();
  if (!cmdClickHere->isHidden()) cmdClickHere_Click();
  if (!cmdQuitReceived->isHidden()) cmdQuitReceived_Click();
  cmdNew->setEnabled(false);
  for (QAction* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
    a->setEnabled(false);
  frmInvitation invitation(*this);
  invitationOpen_ = true;
  platform.modal.Exec(invitation);
  invitationOpen_ = false;
}

void frmGame::InvitationLoaded() { m1.InvitationReceived = true; }

void frmGame::InvitationAccepted() {
  SendText("acce");
  m1.IsHost = false;
  remoteWait = RemoteWait::Setup;
  LogEvent(QStringLiteral("Acceptance sent"));
  cmdQuit->setEnabled(true);
  mnuFileQuitGame->setEnabled(true);
  mnuPopupFileQuitGame->setEnabled(true);
}

void frmGame::InvitationRejected() {
  SendText("reje");
  m1.IsHost = true;
  remoteWait = RemoteWait::Nothing;
  LogEvent(QStringLiteral("Rejection sent"));
  lblDiscardPile->setEnabled(false);
  lblDrawPile->setEnabled(false);
  for (int s = 1; s <= m1.StackSize; ++s) lblCardA[s]->setEnabled(false);
  cmdClickHere->show();
}

void frmGame::ReceiveAcceptance() {
  // Only the answer to this side's open invitation: a second one would deal the game out again.
  if (remoteWait != RemoteWait::Answer) {
    IgnoreMessage(QStringLiteral("Acceptance received - ignored"));
    return;
  }
  SendSetup();
  remoteWait = RemoteWait::Move;  // the accepting side moves first
  cmdInvitationRejected->hide();
  cmdQuit->setEnabled(true);
  mnuFileQuitGame->setEnabled(true);
  mnuPopupFileQuitGame->setEnabled(true);
  LogRaw();
  LogEvent(QStringLiteral("Acceptance received"));
  // A Stack dealt in order ends the game on the accepting side at once; the same test ends it here, since
  // no message would. Only for a game waiting to begin: a stray "acce" after the end would count it again.
  if (!chkPlacem->isChecked() && RemoteGameInPlay()) {
    CheckBothStacksOrder();
    EndGameOnResult();
  }
}

void frmGame::ReceiveRejection() {
  if (remoteWait != RemoteWait::Answer) {
    IgnoreMessage(QStringLiteral("Rejection received - ignored"));
    return;
  }
  remoteWait = RemoteWait::Nothing;
  LogRaw();
  LogEvent(QStringLiteral("Rejection received"));
  cmdInvitationRejected->show();
}

void frmGame::cmdClickHere_Click() { EndOnNotice(cmdClickHere); }

void frmGame::cmdInvitationRejected_Click() { EndOnNotice(cmdInvitationRejected); }

// A declined invitation's notice, clicked: the waiting game ends.
void frmGame::EndOnNotice(QPushButton* notice) {
  PlayClickSound();
  notice->hide();
  QuitGame();
}

void frmGame::SendSetup() {
  const int n = m1.StackSize;
  for (int option = 1; option <= kOptionCount; ++option) SetOptionField(option) = IsChecked(option) ? 1 : 0;
  settings.SetRandom = chkRandom->isChecked() ? 1 : 0;
  settings.SetOpponent = 2;
  settings.SetFastMode = optFastModeOn->isChecked() ? 1 : 2;
  settings.SetLearnMode = optLearnModeOn->isChecked() ? 1 : 2;

  SetupContent content;
  for (int option = 1; option <= kOptionCount; ++option) content.settings[option - 1] = SetOptionField(option);
  content.settings[SetupRandom] = settings.SetRandom;
  content.settings[SetupOpponent] = settings.SetOpponent;
  content.settings[SetupFastMode] = settings.SetFastMode;
  content.settings[SetupLearnMode] = settings.SetLearnMode;
  content.stackSize = n;
  content.drawCount = cards.DrawCount;
  for (int s = 1; s <= n; ++s) {
    content.receiverStack[s] = cards.Stack[2][s];
    content.senderStack[s] = cards.Stack[1][s];
  }
  content.discardTop = cards.DiscardTop;
  for (int j = 1; j <= cards.DrawCount; ++j) content.drawPile[j] = cards.DrawPile[j];
  const std::string msg = BuildSetupMessage(content);

  // The message has no room for the Placem Draw Pile's last 2N cards: both sides put the cards it leaves
  // out into one order derived from the message.
  if (chkPlacem->isChecked()) {
    if (auto unsent = UnsentPlacemCards(NamedCards(content), kDeckSize - 1 - cards.DrawCount))
      PutUnsentCards(cards, cards.DrawCount, *unsent);
  }

  SetupMsg = QString::fromStdString(msg);
  SendText(msg);
  LogEvent(QStringLiteral("Setup sent"));

  for (int s = 1; s <= n; ++s) {
    lblCardA[s]->setText(Text(cards.Stack[1][s]));
    lblCardB[s]->setText(Text(cards.Stack[2][s]));
    lblCardB[s]->setVisible(LearnMode);
  }
  const QString faceDown = QString::fromLatin1(kDrawPileFaceDown);
  if (chkPlacem->isChecked()) {
    lblDiscardPile->setText(QString());
    lblDrawPile->setText(LearnMode ? Text(cards.DrawPile[1]) : faceDown);
  } else {
    lblDiscardPile->setText(chkSwitchem->isChecked() ? QString() : Text(cards.DiscardTop));
    lblDrawPile->setText(faceDown);
  }
}

void frmGame::ReceiveSetup() {
  // The deal is checked whole before anything of it is applied.
  const auto content = ParseSetupMessage(RecvMsg.toLatin1().toStdString());
  if (!content) {
    ReportBadData();
    return;
  }
  const int n = content->stackSize;
  const int drawCount = content->drawCount;
  const bool placem = content->settings[SetupPlacem] == 1;
  const std::vector<CardValue> named = NamedCards(*content);
  std::optional<std::vector<CardValue>> unsent;
  if (placem) unsent = UnsentPlacemCards(named, kDeckSize - 1 - drawCount);
  // The message always names the human opponent; "1" would turn this copy to a game against the computer.
  if (content->settings[SetupOpponent] == 1 || (placem ? !unsent.has_value() : !IsFullDeal(named))) {
    ReportBadData();
    return;
  }
  // Only after this side accepted an invitation: a second set-up would deal the game under way out again.
  if (remoteWait != RemoteWait::Setup) {
    IgnoreMessage(QStringLiteral("Setup received - ignored"));
    return;
  }

  StatusPanel[4]->setText(RecvMsg);
  StatusPanel[4]->setText(RecvMsg.mid(42, 20));
  LogEvent(QStringLiteral("Setup received"));

  for (int option = 1; option <= kOptionCount; ++option)
    SetOptionField(option) = static_cast<std::int16_t>(content->settings[option - 1]);
  settings.SetRandom = static_cast<std::int16_t>(content->settings[SetupRandom]);
  settings.SetOpponent = static_cast<std::int16_t>(content->settings[SetupOpponent]);
  settings.SetFastMode = static_cast<std::int16_t>(content->settings[SetupFastMode]);
  settings.SetLearnMode = static_cast<std::int16_t>(content->settings[SetupLearnMode]);
  ApplySettings();

  std::size_t next = 0;
  for (int k = 1; k <= n; ++k) cards.Stack[1][k] = named[next++];
  for (int k = 1; k <= n; ++k) cards.Stack[2][k] = named[next++];
  cards.DiscardTop = named[next++];
  for (int j = 1; j <= drawCount; ++j) cards.DrawPile[static_cast<std::size_t>(j)] = named[next++];
  if (unsent) PutUnsentCards(cards, drawCount, *unsent);

  m1.IsHost = false;
  ResetTableForNewGame();
  ShowDealAndBeginPlay();
}

void frmGame::SendQuit() { SendAndLog("quit", QStringLiteral("Quit sent")); }

void frmGame::SendExit() { SendAndLog("exit", QStringLiteral("Exit sent")); }

void frmGame::SetLockListEnabled(bool enabled) {
  cmdNew->setEnabled(enabled);
  for (QAction* a : {mnuFileNewGame, mnuOptionsAdvancedSettings, mnuPopupFileNewGame, mnuPopupAdvancedSettings})
    a->setEnabled(enabled);
  optVsComputer->setEnabled(enabled);
  mnuVsComputer->setEnabled(enabled);
  optVsHuman->setEnabled(enabled);
  mnuVsHuman->setEnabled(enabled);
  cmdSetupRemoteOpponent->setEnabled(enabled);
  mnuSetupRemoteOpponent->setEnabled(enabled);
}

void frmGame::ReceiveQuit() { EndOnOpponentsNotice(QStringLiteral("Quit received"), cmdQuitReceived); }

void frmGame::ReceiveExit() { EndOnOpponentsNotice(QStringLiteral("Exit received"), cmdExitReceived); }

// The opponent quit or left: the game ends here too, and the table stays locked until the notice is clicked.
// The notice does not take the focus.
void frmGame::EndOnOpponentsNotice(const QString& event, QPushButton* notice) {
  LogRaw();
  LogEvent(event);
  QuitGame();
  SetLockListEnabled(false);
  notice->show();
}

void frmGame::cmdQuitReceived_Click() {
  PlayClickSound();
  cmdQuitReceived->hide();
  SetLockListEnabled(true);
}

void frmGame::cmdExitReceived_Click() {
  PlayClickSound();
  cmdExitReceived->hide();
  SetLockListEnabled(true);
  optVsComputer->setChecked(true);
}
