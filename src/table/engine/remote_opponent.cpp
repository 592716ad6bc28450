// Remote play on the table: the dispatch of received messages, the invitation and set-up exchange, the
// quit and exit notices, and the move and selection messages both ways.
#include "table/engine/remote_opponent.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "remote/message_codec.h"
#include "remote/setup_deal.h"
#include "table/engine/table_engine.h"

namespace {

// The receivers by MessageTag, in tag order.
constexpr std::array<void (RemoteOpponent::*)(), 17> kReceivers{
    &RemoteOpponent::ReceiveInvitation,   &RemoteOpponent::ReceiveAcceptance,  &RemoteOpponent::ReceiveRejection,
    &RemoteOpponent::ReceiveSetup,        &RemoteOpponent::ReceiveCardClick,   &RemoteOpponent::ReceiveClearCards,
    &RemoteOpponent::ReceiveDiscardClick, &RemoteOpponent::ReceiveDiscardMove, &RemoteOpponent::ReceiveLookAtDraw,
    &RemoteOpponent::ReceiveDrawMove,     &RemoteOpponent::ReceivePassMove,    &RemoteOpponent::ReceivePlacemMove,
    &RemoteOpponent::ReceiveSwitchemMove, &RemoteOpponent::ReceiveSmackemMove, &RemoteOpponent::ReceiveTakemMove,
    &RemoteOpponent::ReceiveQuit,         &RemoteOpponent::ReceiveExit};

}  // namespace

// ---- The opponent's turns ----

void RemoteOpponent::TakeTurn() {
  for (int s = 1; s <= t.m1.StackSize; ++s) {
    t.lblCardA[s]->setText(t.Text(t.cards.Stack[1][s]));
    t.lblCardA[s]->setVisible(true);
    t.lblCardA[s]->SetSelectionMark(0);
    t.lblCardA[s]->setEnabled(false);
    t.lblCardB[s]->setVisible(t.LearnMode);
    t.lblCardB[s]->SetSelectionMark(0);
    t.lblCardB[s]->setEnabled(false);
  }
}

void RemoteOpponent::TakePlacement() {
  if (t.LearnMode)
    ShowAndFocus(t.cmdPlacemB);
  else
    t.ApplyRemotePlacem();
}

void RemoteOpponent::TakeSwitch() {
  t.lblCardB[t.SwapSlot[1]]->SetSelectionMark(1);
  t.lblCardB[t.SwapSlot[2]]->SetSelectionMark(1);
  if (!t.LearnMode) {
    t.ApplyRemoteSwitchem();
    return;
  }
  t.cmdSwitchemB->setText("Opponent will swap the positions of 2 cards.  Click here to continue.");
  t.cmdSwitchemB->show();
  t.cmdSwitchemB->setEnabled(true);
}

// ---- Dispatch and the log ----

void RemoteOpponent::LogEvent(const std::string& event, bool copyToPanel3) {
  if (copyToPanel3) t.StatusPanel[3]->setText(t.StatusPanel[2]->text());
  t.StatusPanel[2]->setText(event);
}

namespace {

// A received message as the status bar shows it: each byte one character.
std::string Shown(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

}  // namespace

void RemoteOpponent::LogRaw() { t.StatusPanel[4]->setText(Shown(RecvMsg)); }

void RemoteOpponent::Winsock1_DataArrival(std::string text) {
  RecvMsg = std::move(text);
  const MessageTag tag = CheckMessage(RecvMsg, t.m1.StackSize);
  if (tag == MessageTag::BadData) {
    ReportBadData();
    return;
  }
  (this->*kReceivers[static_cast<std::size_t>(tag)])();
}

void RemoteOpponent::ReportBadData() {
  t.view.Notice("Bad data received from opponent.",
                "Please make sure your opponent has the same Tumbrelvane version that you have.", NoticeIcon::Exclamation);
  LogRaw();
  LogEvent("Bad data received");
}

void RemoteOpponent::IgnoreMessage(const std::string& event) {
  LogRaw();
  LogEvent(event);
}

// ---- Invitation and set-up ----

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

void RemoteOpponent::SendInvitation() {
  SendText("invi");
  t.m1.IsHost = true;
  remoteWait = RemoteWait::Answer;
  LogEvent("Invitation sent", false);
}

// An invitation is answered once: its repeat finds it open, accepted and waiting for the set-up, or its
// game under way on both copies. An inviter whose own invitation waits for its answer or was declined is
// asked all the same.
bool RemoteOpponent::InvitationAnswered() const {
  if (invitationOpen || remoteWait == RemoteWait::Setup) return true;
  return RemoteGameInPlay() && remoteWait != RemoteWait::Answer && t.cmdInvitationRejected->isHidden();
}

void RemoteOpponent::ReceiveInvitation() {
  if (InvitationAnswered()) {
    IgnoreMessage("Invitation received - ignored");
    return;
  }
  LogRaw();
  LogEvent("Invitation received", false);
  // The open notices are dismissed first: their QuitGame would unlock New Game again.
  if (!t.cmdInvitationRejected->isHidden()) cmdInvitationRejected_Click();
  if (!t.cmdClickHere->isHidden()) cmdClickHere_Click();
  if (!t.cmdQuitReceived->isHidden()) cmdQuitReceived_Click();
  t.cmdNew->setEnabled(false);
  for (Control* a : {t.mnuFileNewGame, t.mnuOptionsAdvancedSettings, t.mnuPopupFileNewGame, t.mnuPopupAdvancedSettings})
    a->setEnabled(false);
  invitationOpen = true;
  t.view.AskInvitation();
  invitationOpen = false;
}

void RemoteOpponent::InvitationLoaded() { t.m1.InvitationReceived = true; }

void RemoteOpponent::InvitationAccepted() {
  SendText("acce");
  t.m1.IsHost = false;
  remoteWait = RemoteWait::Setup;
  LogEvent("Acceptance sent");
  t.cmdQuit->setEnabled(true);
  t.mnuFileQuitGame->setEnabled(true);
  t.mnuPopupFileQuitGame->setEnabled(true);
}

void RemoteOpponent::InvitationRejected() {
  SendText("reje");
  t.m1.IsHost = true;
  remoteWait = RemoteWait::Nothing;
  LogEvent("Rejection sent");
  t.lblDiscardPile->setEnabled(false);
  t.lblDrawPile->setEnabled(false);
  for (int s = 1; s <= t.m1.StackSize; ++s) t.lblCardA[s]->setEnabled(false);
  t.cmdClickHere->show();
}

void RemoteOpponent::ReceiveAcceptance() {
  // Only the answer to this side's open invitation: a second one would deal the game out again.
  if (remoteWait != RemoteWait::Answer) {
    IgnoreMessage("Acceptance received - ignored");
    return;
  }
  SendSetup();
  remoteWait = RemoteWait::Move;  // the accepting side moves first
  t.cmdInvitationRejected->hide();
  t.cmdQuit->setEnabled(true);
  t.mnuFileQuitGame->setEnabled(true);
  t.mnuPopupFileQuitGame->setEnabled(true);
  LogRaw();
  LogEvent("Acceptance received");
  // A Stack dealt in order ends the game on the accepting side at once; the same test ends it here, since
  // no message would. Only for a game waiting to begin: a stray "acce" after the end would count it again.
  if (!t.chkPlacem->isChecked() && RemoteGameInPlay()) {
    t.CheckBothStacksOrder();
    t.EndGameOnResult();
  }
}

void RemoteOpponent::ReceiveRejection() {
  if (remoteWait != RemoteWait::Answer) {
    IgnoreMessage("Rejection received - ignored");
    return;
  }
  remoteWait = RemoteWait::Nothing;
  LogRaw();
  LogEvent("Rejection received");
  t.cmdInvitationRejected->show();
}

void RemoteOpponent::cmdClickHere_Click() { EndOnNotice(t.cmdClickHere); }

void RemoteOpponent::cmdInvitationRejected_Click() { EndOnNotice(t.cmdInvitationRejected); }

// A declined invitation's notice, clicked: the waiting game ends.
void RemoteOpponent::EndOnNotice(Control* notice) {
  t.PlayClickSound();
  notice->hide();
  t.QuitGame();
}

void RemoteOpponent::SendSetup() {
  CardModel& cards = t.cards;
  Settings& settings = t.settings;
  const int n = t.m1.StackSize;
  for (int option = 1; option <= kOptionCount; ++option) t.SetOptionField(option) = t.IsChecked(option) ? 1 : 0;
  settings.SetRandom = t.chkRandom->isChecked() ? 1 : 0;
  settings.SetOpponent = 2;
  settings.SetFastMode = t.optFastModeOn->isChecked() ? 1 : 2;
  settings.SetLearnMode = t.optLearnModeOn->isChecked() ? 1 : 2;

  SetupContent content;
  for (int option = 1; option <= kOptionCount; ++option) content.settings[option - 1] = t.SetOptionField(option);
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
  if (t.chkPlacem->isChecked()) {
    if (auto unsent = UnsentPlacemCards(NamedCards(content), kDeckSize - 1 - cards.DrawCount))
      PutUnsentCards(cards, cards.DrawCount, *unsent);
  }

  SetupMsg = msg;
  SendText(msg);
  LogEvent("Setup sent");

  for (int s = 1; s <= n; ++s) {
    t.lblCardA[s]->setText(t.Text(cards.Stack[1][s]));
    t.lblCardB[s]->setText(t.Text(cards.Stack[2][s]));
    t.lblCardB[s]->setVisible(t.LearnMode);
  }
  if (t.chkPlacem->isChecked()) {
    t.lblDiscardPile->setText(std::string());
    t.lblDrawPile->setText(t.LearnMode ? t.Text(cards.DrawPile[1]) : kDrawPileFaceDown);
  } else {
    t.lblDiscardPile->setText(t.chkSwitchem->isChecked() ? std::string() : t.Text(cards.DiscardTop));
    t.lblDrawPile->setText(kDrawPileFaceDown);
  }
}

void RemoteOpponent::ReceiveSetup() {
  // The deal is checked whole before anything of it is applied.
  const auto content = ParseSetupMessage(RecvMsg);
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
    IgnoreMessage("Setup received - ignored");
    return;
  }

  t.StatusPanel[4]->setText(Shown(RecvMsg));
  t.StatusPanel[4]->setText(Shown(std::string_view(RecvMsg).substr(42, 20)));
  LogEvent("Setup received");

  Settings& settings = t.settings;
  for (int option = 1; option <= kOptionCount; ++option)
    t.SetOptionField(option) = static_cast<std::int16_t>(content->settings[option - 1]);
  settings.SetRandom = static_cast<std::int16_t>(content->settings[SetupRandom]);
  settings.SetOpponent = static_cast<std::int16_t>(content->settings[SetupOpponent]);
  settings.SetFastMode = static_cast<std::int16_t>(content->settings[SetupFastMode]);
  settings.SetLearnMode = static_cast<std::int16_t>(content->settings[SetupLearnMode]);
  t.ApplySettings();

  CardModel& cards = t.cards;
  std::size_t next = 0;
  for (int k = 1; k <= n; ++k) cards.Stack[1][k] = named[next++];
  for (int k = 1; k <= n; ++k) cards.Stack[2][k] = named[next++];
  cards.DiscardTop = named[next++];
  for (int j = 1; j <= drawCount; ++j) cards.DrawPile[static_cast<std::size_t>(j)] = named[next++];
  if (unsent) PutUnsentCards(cards, drawCount, *unsent);

  t.m1.IsHost = false;
  t.ResetTableForNewGame();
  t.ShowDealAndBeginPlay();
}

// ---- Quit and exit ----

void RemoteOpponent::SendQuit() { SendAndLog("quit", "Quit sent"); }

void RemoteOpponent::SendExit() { SendAndLog("exit", "Exit sent"); }

void RemoteOpponent::SetLockListEnabled(bool enabled) {
  t.cmdNew->setEnabled(enabled);
  for (Control* a : {t.mnuFileNewGame, t.mnuOptionsAdvancedSettings, t.mnuPopupFileNewGame, t.mnuPopupAdvancedSettings})
    a->setEnabled(enabled);
  t.optVsComputer->setEnabled(enabled);
  t.mnuVsComputer->setEnabled(enabled);
  t.optVsHuman->setEnabled(enabled);
  t.mnuVsHuman->setEnabled(enabled);
  t.cmdSetupRemoteOpponent->setEnabled(enabled);
  t.mnuSetupRemoteOpponent->setEnabled(enabled);
}

void RemoteOpponent::ReceiveQuit() { EndOnOpponentsNotice("Quit received", t.cmdQuitReceived); }

void RemoteOpponent::ReceiveExit() { EndOnOpponentsNotice("Exit received", t.cmdExitReceived); }

// The opponent quit or left: the game ends here too, and the table stays locked until the notice is clicked.
// The notice does not take the focus.
void RemoteOpponent::EndOnOpponentsNotice(const std::string& event, Control* notice) {
  LogRaw();
  LogEvent(event);
  t.QuitGame();
  SetLockListEnabled(false);
  notice->show();
}

void RemoteOpponent::cmdQuitReceived_Click() {
  t.PlayClickSound();
  t.cmdQuitReceived->hide();
  SetLockListEnabled(true);
}

void RemoteOpponent::cmdExitReceived_Click() {
  t.PlayClickSound();
  t.cmdExitReceived->hide();
  SetLockListEnabled(true);
  t.optVsComputer->setChecked(true);
}

// ---- Sending ----

void RemoteOpponent::SendAndLog(const std::string& text, const std::string& event) {
  SendMsg = text;
  SendText(text);
  LogEvent(event);
}

// A move message hands the move to the opponent.
void RemoteOpponent::SendMove(const std::string& text, const std::string& event) {
  SendAndLog(text, event);
  remoteWait = RemoteWait::Move;
}

void RemoteOpponent::SendCardClick() { SendAndLog("card" + PaddedSlot(t.game.SelectedSlot), "Click on card in stack sent"); }

void RemoteOpponent::SendClearCards() { SendAndLog("clea", "Clear cards in stack sent"); }

void RemoteOpponent::SendDiscardClick() { SendAndLog("clic", "Click on Discard Pile card sent"); }

void RemoteOpponent::SendLookAtDraw() { SendAndLog("look", "Look at Draw Pile card sent"); }

void RemoteOpponent::SendDiscardMove() { SendMove("disc" + BlankedNumber(t.MoveSlot), "Move sent - Discard"); }

void RemoteOpponent::SendDrawMove() { SendMove("draw" + BlankedNumber(t.MoveSlot), "Move sent - Draw"); }

void RemoteOpponent::SendPassMove() { SendMove("pass", "Move sent - Pass"); }

void RemoteOpponent::SendPlacemMove() { SendMove("plac" + PaddedSlot(t.MoveSlot), "Move sent - Placem"); }

void RemoteOpponent::SendSwitchemMove() {
  SendMove("swit" + PaddedSlot(t.SwapSlot[1]) + PaddedSlot(t.SwapSlot[2]), "Move sent - Switchem");
}

void RemoteOpponent::SendSmackemMove() {
  SendMove("smac" + PaddedSlot(t.SmackSlot[1]) + PaddedSlot(t.SmackSlot[2]), "Move sent - Smackem");
}

void RemoteOpponent::SendTakemMove() {
  SendMove("take" + PaddedSlot(t.TakemSlot[1]) + PaddedSlot(t.TakemSlot[2]), "Move sent - Takem");
}

// ---- Receiving ----

// The dispatcher has checked every slot field already; this keeps a receiver from ever indexing with a
// value it did not check itself.
int RemoteOpponent::ReceivedSlot(int pos) const {
  if (pos < 1 || RecvMsg.size() < static_cast<size_t>(pos + 1)) return 0;
  const int slot = ReadField(std::string_view(RecvMsg).substr(static_cast<size_t>(pos - 1), 2));
  return slot >= 1 && slot <= t.m1.StackSize ? slot : 0;
}

bool RemoteOpponent::RemoteGameInPlay() const {
  return t.RemoteGame() && !t.cmdQuit->isHidden() && t.game.GameResult == 0;
}

bool RemoteOpponent::RemotePlayBegun() const {
  return !t.game.PlacemPhase && (!t.chkSwitchem->isChecked() || t.game.SwitchemReceived == 1);
}

bool RemoteOpponent::TakesEcho() {
  if (RemoteGameInPlay() && remoteWait == RemoteWait::Move) return true;
  IgnoreMessage("Echo received out of turn - ignored");
  return false;
}

bool RemoteOpponent::TakesMove(bool fits) {
  if (!RemoteGameInPlay()) {
    if (remoteGameEnded)
      IgnoreMessage("Move received after the game - ignored");
    else
      ReportBadData();
    return false;
  }
  // During this side's own turn, or again after it was taken: both copies stay equal only when it is
  // not applied (a repeated datagram), and nothing of this copy is lost by leaving it.
  if (remoteWait != RemoteWait::Move) {
    IgnoreMessage("Move received out of turn - ignored");
    return false;
  }
  if (!fits) {
    ReportBadData();
    return false;
  }
  remoteWait = RemoteWait::Nothing;
  return true;
}

namespace {

// The position of the last two characters of a message: its slot field.
int LastTwo(const std::string& msg) { return static_cast<int>(msg.size()) - 1; }

void ToggleMark(Control* label) { label->SetSelectionMark(label->SelectionMark() == 1 ? 0 : 1); }

}  // namespace

// The first steps of a receiver that logs: the click sound, the raw message into panel 4, the event.
void RemoteOpponent::ReceivedWithLog(const std::string& event) {
  t.PlayClickSound();
  LogRaw();
  LogEvent(event);
}

void RemoteOpponent::ReceiveCardClick() {
  const int slot = ReceivedSlot(LastTwo(RecvMsg));
  if (slot == 0 || !TakesEcho()) return;
  t.PlayClickSound();
  t.game.SelectedSlot = slot;
  ToggleMark(t.lblCardB[slot]);
  // Outside the opponent's Switchem selection it marks one card at a time, and so does its echo here.
  if (t.game.PlacemPhase || t.game.SwitchemReceived == 1 || !t.chkSwitchem->isChecked())
    for (int s = 1; s <= t.m1.StackSize; ++s)
      if (s != slot) t.lblCardB[s]->SetSelectionMark(0);
}

void RemoteOpponent::ReceiveClearCards() {
  if (!TakesEcho()) return;
  t.PlayClickSound();
  for (int s = 1; s <= t.m1.StackSize; ++s) t.lblCardB[s]->SetSelectionMark(0);
}

void RemoteOpponent::ReceiveDiscardClick() {
  if (!TakesEcho()) return;
  t.PlayClickSound();
  ToggleMark(t.lblDiscardPile);
  LogRaw();
  LogEvent("Discard Pile clicked");
}

void RemoteOpponent::ReceiveLookAtDraw() {
  if (!TakesEcho()) return;
  t.PlayClickSound();
  t.lblDrawPile->setText(t.Text(t.cards.DrawPile[t.cards.DrawIndex]));
  t.lblDrawPile->SetSelectionMark(1);
  // The Discard Pile card stays on show here; only its mark goes.
  if (t.lblDiscardPile->SelectionMark() == 1) t.lblDiscardPile->SetSelectionMark(0);
  LogRaw();
  LogEvent("Draw Pile clicked");
}

// "disc", "draw" and "pass": completed at once, or in Learn Mode by the watcher's click on cmdPlayB.
void RemoteOpponent::CompletePileMove() {
  PileMoveMsg = RecvMsg;
  if (t.LearnMode)
    ShowAndFocus(t.cmdPlayB);
  else
    t.cmdPlayB_Click();
}

// "disc" and "draw": the opponent's slot in the last two characters, then the completion.
void RemoteOpponent::ReceivePileTake(const std::string& event) {
  const int slot = ReceivedSlot(LastTwo(RecvMsg));
  if (slot == 0 || !TakesMove(RemotePlayBegun())) return;
  ReceivedWithLog(event);
  t.MoveSlot = slot;
  CompletePileMove();
}

void RemoteOpponent::ReceiveDiscardMove() { ReceivePileTake("Move received - Discard"); }

void RemoteOpponent::ReceiveDrawMove() { ReceivePileTake("Move received - Draw"); }

void RemoteOpponent::ReceivePassMove() {
  if (!TakesMove(RemotePlayBegun())) return;
  ReceivedWithLog("Move received - Pass");
  CompletePileMove();
}

void RemoteOpponent::ReceivePlacemMove() {
  const int slot = ReceivedSlot(LastTwo(RecvMsg));
  if (slot == 0) return;
  // Only into an empty slot while the cards are placed: anything else would lose a card or place one
  // outside the phase.
  if (!TakesMove(t.game.PlacemPhase && t.cards.Stack[2][slot] == 0)) return;
  ReceivedWithLog("Move received - Placem");
  t.MoveSlot = slot;
  RecvMsg.clear();
  t.BeginPlacemB();
}

void RemoteOpponent::ReceiveSwitchemMove() {
  const int first = ReceivedSlot(5);
  const int second = ReceivedSlot(7);
  if (first == 0 || second == 0) return;
  // Once, in the Switchem phase.
  if (!TakesMove(!t.game.PlacemPhase && t.chkSwitchem->isChecked() && t.game.SwitchemReceived == 0)) return;
  ReceivedWithLog("Move received - Switchem");
  t.SwapSlot[1] = first;
  t.SwapSlot[2] = second;
  t.SwapCard[1] = t.cards.Stack[2][first];
  t.SwapCard[2] = t.cards.Stack[2][second];
  RecvMsg.clear();
  t.BeginSwitchemB();
}

void RemoteOpponent::ReceiveSmackemMove() {
  const int first = ReceivedSlot(5);
  const int second = ReceivedSlot(7);
  if (first == 0 || second == 0) return;
  if (!TakesMove(RemotePlayBegun() && t.chkSmackem->isChecked() && t.game.SmackemUsedB == 0)) return;
  ReceivedWithLog("Move received - Smackem");
  t.SmackSlot[1] = first;
  t.SmackSlot[2] = second;
  t.SmackCard[1] = t.cards.Stack[1][first];
  t.SmackCard[2] = t.cards.Stack[1][second];
  t.lblCardA[first]->SetSelectionMark(1);
  t.lblCardA[second]->SetSelectionMark(1);
  t.cmdSmackemB->show();
  t.cmdSmackemB->setEnabled(true);
}

void RemoteOpponent::ReceiveTakemMove() {
  const int theirs = ReceivedSlot(5);
  const int mine = ReceivedSlot(7);
  if (theirs == 0 || mine == 0) return;
  if (!TakesMove(RemotePlayBegun() && t.chkTakem->isChecked() && t.game.TakemUsedB == 0)) return;
  ReceivedWithLog("Move received - Takem");
  t.TakemSlot[2] = theirs;
  t.TakemSlot[1] = mine;
  t.lblCardA[mine]->SetSelectionMark(1);
  t.lblCardB[theirs]->SetSelectionMark(1);
  t.cmdTakemB->show();
  t.cmdTakemB->setEnabled(true);
}
