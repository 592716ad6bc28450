// Remote play: the opponent's moves and selection echoes, and the messages that send ours.
#include <QCheckBox>
#include <QPushButton>
#include <string_view>
#include <utility>

#include "remote/message_codec.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

void frmGame::ConnectRemoteMoves() {
  for (auto [button, handler] : {std::pair{cmdPlacemB, &frmGame::cmdPlacemB_Click},
                                 std::pair{cmdSwitchemB, &frmGame::cmdSwitchemB_Click},
                                 std::pair{cmdSmackemB, &frmGame::cmdSmackemB_Click},
                                 std::pair{cmdTakemB, &frmGame::cmdTakemB_Click}})
    connect(button, &QPushButton::clicked, this, handler);
}

// ---- Sending ----

void frmGame::SendAndLog(const std::string& text, const QString& event) {
  SendMsg = QString::fromStdString(text);
  SendText(text);
  LogEvent(event);
}

// A move message hands the move to the opponent.
void frmGame::SendMove(const std::string& text, const QString& event) {
  SendAndLog(text, event);
  remoteWait = RemoteWait::Move;
}

void frmGame::SendCardClick() {
  SendAndLog("card" + PaddedSlot(game.SelectedSlot), QStringLiteral("Click on card in stack sent"));
}

void frmGame::SendClearCards() { SendAndLog("clea", QStringLiteral("Clear cards in stack sent")); }

void frmGame::SendDiscardClick() { SendAndLog("clic", QStringLiteral("Click on Discard Pile card sent")); }

void frmGame::SendLookAtDraw() { SendAndLog("look", QStringLiteral("Look at Draw Pile card sent")); }

void frmGame::SendDiscardMove() { SendMove("disc" + BlankedNumber(MoveSlot), QStringLiteral("Move sent - Discard")); }

void frmGame::SendDrawMove() { SendMove("draw" + BlankedNumber(MoveSlot), QStringLiteral("Move sent - Draw")); }

void frmGame::SendPassMove() { SendMove("pass", QStringLiteral("Move sent - Pass")); }

void frmGame::SendPlacemMove() { SendMove("plac" + PaddedSlot(MoveSlot), QStringLiteral("Move sent - Placem")); }

void frmGame::SendSwitchemMove() {
  SendMove("swit" + PaddedSlot(SwapSlot[1]) + PaddedSlot(SwapSlot[2]), QStringLiteral("Move sent - Switchem"));
}

void frmGame::SendSmackemMove() {
  SendMove("smac" + PaddedSlot(SmackSlot[1]) + PaddedSlot(SmackSlot[2]), QStringLiteral("Move sent - Smackem"));
}

void frmGame::SendTakemMove() {
  SendMove("take" + PaddedSlot(TakemSlot[1]) + PaddedSlot(TakemSlot[2]), QStringLiteral("Move sent - Takem"));
}

// ---- Receiving ----

// The dispatcher has checked every slot field already; this keeps a receiver from ever indexing with a
// value it did not check itself.
int frmGame::ReceivedSlot(int pos) const {
  const std::string msg = RecvMsgText();
  if (pos < 1 || msg.size() < static_cast<size_t>(pos + 1)) return 0;
  const int slot = ReadField(std::string_view(msg).substr(static_cast<size_t>(pos - 1), 2));
  return slot >= 1 && slot <= m1.StackSize ? slot : 0;
}

bool frmGame::RemoteGameInPlay() const { return RemoteGame() && !cmdQuit->isHidden() && game.GameResult == 0; }

bool frmGame::RemotePlayBegun() const {
  return !game.PlacemPhase && (!chkSwitchem->isChecked() || game.SwitchemReceived == 1);
}

bool frmGame::TakesEcho() {
  if (RemoteGameInPlay() && remoteWait == RemoteWait::Move) return true;
  IgnoreMessage(QStringLiteral("Echo received out of turn - ignored"));
  return false;
}

bool frmGame::TakesMove(bool fits) {
  if (!RemoteGameInPlay()) {
    if (remoteGameEnded)
      IgnoreMessage(QStringLiteral("Move received after the game - ignored"));
    else
      ReportBadData();
    return false;
  }
  // During this side's own turn, or again after it was taken: both copies stay equal only when it is
  // not applied (a repeated datagram), and nothing of this copy is lost by leaving it.
  if (remoteWait != RemoteWait::Move) {
    IgnoreMessage(QStringLiteral("Move received out of turn - ignored"));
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
int LastTwo(const QString& msg) { return static_cast<int>(msg.size()) - 1; }

void ToggleMark(CardLabel* label) { label->SetSelectionMark(label->SelectionMark() == 1 ? 0 : 1); }

// The first steps of a receiver that logs: the click sound, the raw message into panel 4, the event.
void ReceivedWithLog(frmGame& w, const QString& event) {
  w.PlayClickSound();
  w.LogRaw();
  w.LogEvent(event);
}

}  // namespace

void frmGame::ReceiveCardClick() {
  const int slot = ReceivedSlot(LastTwo(RecvMsg));
  if (slot == 0 || !TakesEcho()) return;
  PlayClickSound();
  game.SelectedSlot = slot;
  ToggleMark(lblCardB[slot]);
  // Outside the opponent's Switchem selection it marks one card at a time, and so does its echo here.
  if (game.PlacemPhase || game.SwitchemReceived == 1 || !chkSwitchem->isChecked())
    for (int s = 1; s <= m1.StackSize; ++s)
      if (s != slot) lblCardB[s]->SetSelectionMark(0);
}

void frmGame::ReceiveClearCards() {
  if (!TakesEcho()) return;
  PlayClickSound();
  for (int s = 1; s <= m1.StackSize; ++s) lblCardB[s]->SetSelectionMark(0);
}

void frmGame::ReceiveDiscardClick() {
  if (!TakesEcho()) return;
  PlayClickSound();
  ToggleMark(lblDiscardPile);
  LogRaw();
  LogEvent(QStringLiteral("Discard Pile clicked"));
}

void frmGame::ReceiveLookAtDraw() {
  if (!TakesEcho()) return;
  PlayClickSound();
  lblDrawPile->setText(Text(cards.DrawPile[cards.DrawIndex]));
  lblDrawPile->SetSelectionMark(1);
  // The Discard Pile card stays on show here; only its mark goes.
  if (lblDiscardPile->SelectionMark() == 1) lblDiscardPile->SetSelectionMark(0);
  LogRaw();
  LogEvent(QStringLiteral("Draw Pile clicked"));
}

namespace {

// "disc", "draw" and "pass": completed at once, or in Learn Mode by the watcher's click on cmdPlayB.
void CompletePileMove(frmGame& w) {
  w.PileMoveMsg = w.RecvMsg;
  if (w.LearnMode)
    ShowAndFocus(w.cmdPlayB);
  else
    w.cmdPlayB_Click();
}

// "disc" and "draw": the opponent's slot in the last two characters, then the completion.
void ReceivePileTake(frmGame& w, const QString& event) {
  const int slot = w.ReceivedSlot(LastTwo(w.RecvMsg));
  if (slot == 0 || !w.TakesMove(w.RemotePlayBegun())) return;
  ReceivedWithLog(w, event);
  w.MoveSlot = slot;
  CompletePileMove(w);
}

}  // namespace

void frmGame::ReceiveDiscardMove() { ReceivePileTake(*this, QStringLiteral("Move received - Discard")); }

void frmGame::ReceiveDrawMove() { ReceivePileTake(*this, QStringLiteral("Move received - Draw")); }

void frmGame::ReceivePassMove() {
  if (!TakesMove(RemotePlayBegun())) return;
  ReceivedWithLog(*this, QStringLiteral("Move received - Pass"));
  CompletePileMove(*this);
}

void frmGame::ReceivePlacemMove() {
  const int slot = ReceivedSlot(LastTwo(RecvMsg));
  if (slot == 0) return;
  // Only into an empty slot while the cards are placed: anything else would lose a card or place one
  // outside the phase.
  if (!TakesMove(game.PlacemPhase && cards.Stack[2][slot] == 0)) return;
  ReceivedWithLog(*this, QStringLiteral("Move received - Placem"));
  MoveSlot = slot;
  RecvMsg.clear();
  BeginPlacemB();
}

void frmGame::ReceiveSwitchemMove() {
  const int first = ReceivedSlot(5);
  const int second = ReceivedSlot(7);
  if (first == 0 || second == 0) return;
  // Once, in the Switchem phase.
  if (!TakesMove(!game.PlacemPhase && chkSwitchem->isChecked() && game.SwitchemReceived == 0)) return;
  ReceivedWithLog(*this, QStringLiteral("Move received - Switchem"));
  SwapSlot[1] = first;
  SwapSlot[2] = second;
  SwapCard[1] = cards.Stack[2][first];
  SwapCard[2] = cards.Stack[2][second];
  RecvMsg.clear();
  BeginSwitchemB();
}

void frmGame::ReceiveSmackemMove() {
  const int first = ReceivedSlot(5);
  const int second = ReceivedSlot(7);
  if (first == 0 || second == 0) return;
  if (!TakesMove(RemotePlayBegun() && chkSmackem->isChecked() && game.SmackemUsedB == 0)) return;
  ReceivedWithLog(*this, QStringLiteral("Move received - Smackem"));
  SmackSlot[1] = first;
  SmackSlot[2] = second;
  SmackCard[1] = cards.Stack[1][first];
  SmackCard[2] = cards.Stack[1][second];
  lblCardA[first]->SetSelectionMark(1);
  lblCardA[second]->SetSelectionMark(1);
  cmdSmackemB->show();
  cmdSmackemB->setEnabled(true);
}

void frmGame::ReceiveTakemMove() {
  const int theirs = ReceivedSlot(5);
  const int mine = ReceivedSlot(7);
  if (theirs == 0 || mine == 0) return;
  if (!TakesMove(RemotePlayBegun() && chkTakem->isChecked() && game.TakemUsedB == 0)) return;
  ReceivedWithLog(*this, QStringLiteral("Move received - Takem"));
  TakemSlot[2] = theirs;
  TakemSlot[1] = mine;
  lblCardA[mine]->SetSelectionMark(1);
  lblCardB[theirs]->SetSelectionMark(1);
  cmdTakemB->show();
  cmdTakemB->setEnabled(true);
}

// ---- Completing the opponent's moves ----

// The pile captions for a turn of play: the side that waited through the opening steps may still show an
// empty Discard Pile or the turned-up Draw Pile card.
void frmGame::ShowPilesAfterRemoteMove() {
  lblDiscardPile->setVisible(true);
  lblDiscardPile->setText(Text(cards.DiscardTop));
  lblDrawPile->setText(QString::fromLatin1(kDrawPileFaceDown));
}

void frmGame::cmdPlacemB_Click() {
  PlayClickSound();
  ApplyRemotePlacem();
  cmdPlacemB->hide();
  cmdPlacemB->setEnabled(false);
}

void frmGame::ApplyRemotePlacem() {
  const int n = m1.StackSize;
  cards.Stack[2][MoveSlot] = cards.DrawPile[cards.DrawIndex];
  lblCardB[MoveSlot]->setText(Text(cards.Stack[2][MoveSlot]));
  lblCardB[MoveSlot]->SetSelectionMark(0);
  lblCardB[MoveSlot]->setEnabled(false);
  AdvanceDrawPile();
  cmdPlacemB->hide();
  for (int s = 1; s <= n; ++s) lblCardB[s]->setVisible(AnalysisView || LearnMode);
  game.PlacedCountB += 1;
  // An echo may have left the opponent's slot in SelectedSlot; your next placement needs your own click.
  game.SelectedSlot = 0;
  if (game.PlacedCountB == n && game.PlacedCountA == n)
    EndPlacemPhase();
  else
    BeginPlacemA();
}

void frmGame::EndPlacemPhaseWaiting() {
  game.PlacemPhase = false;
  CompactDrawPileAfterPlacem();
  CheckBothStacksOrder();
  EndGameOnResult();
  if (game.GameResult != 0) return;
  lblDiscardPile->setText(QString());
  lblDrawPile->setText(LearnMode ? Text(cards.DrawPile[cards.DrawIndex]) : QString::fromLatin1(kDrawPileFaceDown));
}

void frmGame::cmdSwitchemB_Click() {
  PlayClickSound();
  ApplyRemoteSwitchem();
  cmdSwitchemB->hide();
  cmdSwitchemB->setEnabled(false);
}

// The two cards change places as they lie now (the same as writing back SwapCard while nothing has
// moved since the message came), so no card is lost or doubled whatever happened meanwhile.
void frmGame::ApplyRemoteSwitchem() {
  std::swap(cards.Stack[2][SwapSlot[1]], cards.Stack[2][SwapSlot[2]]);
  for (int k : {1, 2}) {
    lblCardB[SwapSlot[k]]->setText(Text(cards.Stack[2][SwapSlot[k]]));
    lblCardB[SwapSlot[k]]->SetSelectionMark(0);
  }
  for (int s = 1; s <= m1.StackSize; ++s) lblCardB[s]->setVisible(AnalysisView || LearnMode);
  game.SwitchemReceived = 1;
  CountMove(2);
  if (m1.IsHost) {
    BeginSwitchemA();
    return;
  }
  CheckBothStacksOrder();
  EndGameOnResult();
  if (game.GameResult == 0) StartTurns();
}

void frmGame::cmdSmackemB_Click() {
  PlayClickSound();
  ApplyRemoteSmackem();
  cmdSmackemB->hide();
  cmdSmackemB->setEnabled(false);
}

// As the Switchem: the two cards change places as they lie now.
void frmGame::ApplyRemoteSmackem() {
  std::swap(cards.Stack[1][SmackSlot[1]], cards.Stack[1][SmackSlot[2]]);
  for (int k : {1, 2}) {
    lblCardA[SmackSlot[k]]->setText(Text(cards.Stack[1][SmackSlot[k]]));
    lblCardA[SmackSlot[k]]->SetSelectionMark(0);
  }
  CountSpecialMove(cmdSmackemB, cmdSetupSmackemB, game.SmackemUsedB, 2);
  game.CurrentPlayer = 1;
  CheckMoverStackOrder();
  if (game.GameResult == 1) {
    EndGameWin();
    return;
  }
  ShowPilesAfterRemoteMove();
  BeginTurnA();
}

void frmGame::cmdTakemB_Click() {
  PlayClickSound();
  ApplyRemoteTakem();
  cmdTakemB->hide();
  cmdTakemB->setEnabled(false);
}

void frmGame::ApplyRemoteTakem() {
  const int mine = TakemSlot[1];
  const int theirs = TakemSlot[2];
  std::swap(cards.Stack[1][mine], cards.Stack[2][theirs]);
  lblCardA[mine]->setText(Text(cards.Stack[1][mine]));
  lblCardB[theirs]->setText(Text(cards.Stack[2][theirs]));
  lblCardA[mine]->SetSelectionMark(0);
  lblCardB[theirs]->SetSelectionMark(0);
  CountSpecialMove(cmdTakemB, cmdSetupTakemB, game.TakemUsedB, 2);
  CheckBothStacksOrder();
  EndGameOnResult();
  game.CurrentPlayer = 1;
  if (game.GameResult != 0) return;
  ShowPilesAfterRemoteMove();
  BeginTurnA();
}
