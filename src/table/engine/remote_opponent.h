// A remote copy of the program as the opponent: the messages it sends are checked and handed to their
// receivers, and this table's moves and selections go to it through the datagram port. Both copies
// stay equal only while both apply the same steps in the same order.
#pragma once

#include <string>

#include "table/engine/opponent.h"
#include "table/engine/table_view.h"

class Control;
class TableEngine;

// What this side waits for from its remote opponent. An answer, a set-up or a move is taken only while
// it is awaited, so a repeated or late datagram changes nothing.
enum class RemoteWait { Nothing, Answer, Setup, Move };

class RemoteOpponent final : public Opponent {
 public:
  RemoteOpponent(TableEngine& table, DatagramPort& port) : t(table), port_(port) {}

  void TakeTurn() override;
  void TakePlacement() override;
  void TakeSwitch() override;

  std::string RecvMsg;  // the last message received, one character a byte
  std::string SendMsg, SetupMsg;
  RemoteWait remoteWait = RemoteWait::Nothing;
  // This side ended its last remote game (a result, or a quit on either side); a new game clears it.
  bool remoteGameEnded = false;
  // The pile move that cmdPlayB completes, kept from its arrival: later datagrams overwrite RecvMsg.
  std::string PileMoveMsg;
  bool invitationOpen = false;  // the invitation dialog is open

  // One datagram from the opponent, read whole: checked and handed to its receiver, or reported as bad data.
  void Winsock1_DataArrival(std::string text);
  void ReportBadData();
  // A message that is not awaited: dropped, with the raw text and the event in the status-bar log.
  void IgnoreMessage(const std::string& event);
  // Panel 2 into panel 3 (unless copyToPanel3 is false), then the event into panel 2.
  void LogEvent(const std::string& event, bool copyToPanel3 = true);
  // RecvMsg into panel 4.
  void LogRaw();

  // ---- Invitation, set-up, quit and exit ----
  void SendInvitation();
  bool InvitationAnswered() const;
  void ReceiveInvitation();
  // The invitation dialog: loaded, and its Yes and No.
  void InvitationLoaded();
  void InvitationAccepted();
  void InvitationRejected();
  void ReceiveAcceptance();
  void ReceiveRejection();
  // The settings and the deal to the opponent who accepted; shows the deal on this side.
  void SendSetup();
  void ReceiveSetup();
  void SendQuit();
  void SendExit();
  void ReceiveQuit();
  void ReceiveExit();
  void cmdClickHere_Click();
  void cmdInvitationRejected_Click();
  void cmdQuitReceived_Click();
  void cmdExitReceived_Click();
  // New Game, Advanced Settings, the opponent kind and Set Up, as a received quit or exit locks them.
  void SetLockListEnabled(bool enabled);

  // ---- Moves and selections ----
  // Each sender builds SendMsg, sends it and logs its event.
  void SendCardClick();
  void SendClearCards();
  void SendDiscardClick();
  void SendLookAtDraw();
  void SendDiscardMove();
  void SendDrawMove();
  void SendPassMove();
  void SendPlacemMove();
  void SendSwitchemMove();
  void SendSmackemMove();
  void SendTakemMove();
  void ReceiveCardClick();
  void ReceiveClearCards();
  void ReceiveDiscardClick();
  void ReceiveDiscardMove();
  void ReceiveLookAtDraw();
  void ReceiveDrawMove();
  void ReceivePassMove();
  void ReceivePlacemMove();
  void ReceiveSwitchemMove();
  void ReceiveSmackemMove();
  void ReceiveTakemMove();

  // A game against the remote opponent is under way and has not ended: the opponent's moves apply only then.
  bool RemoteGameInPlay() const;
  // The opening phases are over: pile moves and the special moves belong to this part of the game.
  bool RemotePlayBegun() const;
  // Whether a received move is taken: only in a remote game in play that awaits the opponent's move, and
  // only when it fits the table (fits). A move after this side's remote game ended, or out of turn, is
  // ignored; one that the game cannot take without losing or doubling a card is bad data.
  bool TakesMove(bool fits);
  // Whether a received echo of the opponent's selection is shown: only while this side waits for the
  // opponent's move in a remote game in play. At any other time it is ignored with a line in the log.
  bool TakesEcho();
  // The slot in the two characters of RecvMsg from position pos (1-based), or 0 when it is no slot.
  int ReceivedSlot(int pos) const;

 private:
  void SendText(const std::string& text) { port_.Send(text); }
  // SendMsg := text, sent; then the event logged.
  void SendAndLog(const std::string& text, const std::string& event);
  // The same for a move message, which hands the move to the opponent.
  void SendMove(const std::string& text, const std::string& event);
  void ReceivedWithLog(const std::string& event);
  void ReceivePileTake(const std::string& event);
  void CompletePileMove();
  void EndOnNotice(Control* notice);
  void EndOnOpponentsNotice(const std::string& event, Control* notice);

  TableEngine& t;
  DatagramPort& port_;
};
