// Completing a pile move: yours, a remote opponent's, and the computer's.

#include "table/engine/table_engine.h"

// Take the Discard Pile or the Draw Pile card into a slot of a player's row.
void TableEngine::TakePileCard(int player, int slot, Control* shownOn, bool fromDraw) {
  // The old card is saved before its slot is overwritten, because DiscardReplacedCard needs it
  // afterwards. Suppose the slot holds 20, the Discard Pile shows 33 and the draw card is 47. A
  // draw puts 47 in the slot, sends 33 to the Unwanted Pile and leaves 20 to be discarded. Taking
  // the discard puts 33 in the slot, so nothing goes to the Unwanted Pile.
  cards.ReplacedCard = cards.Stack[player][slot];
  cards.Stack[player][slot] = fromDraw ? cards.DrawPile[cards.DrawIndex] : cards.DiscardTop;
  shownOn->setText(Text(cards.Stack[player][slot]));
  if (fromDraw) PushDiscardToUnwanted();
  DiscardReplacedCard();
  // The pile moves on last, since the card was read at the old DrawIndex and moving on may
  // reshuffle the Unwanted Pile.
  if (fromDraw) AdvanceDrawPile();
}

void TableEngine::PassDrawCard() {
  // The old top card is set aside before the draw card covers it. Reversing these two would push
  // the wrong card.
  PushDiscardToUnwanted();
  DiscardDrawCard();
  AdvanceDrawPile();
}

void TableEngine::CountMove(int player) {
  int& count = player == 1 ? game.MoveCountA : game.MoveCountB;
  count += 1;
  (player == 1 ? lblMoveCountA : lblMoveCountB)->setText(CountText(count));
}

void TableEngine::cmdPlayA_Click() {
  if (!FastMode) PlayClickSound();
  game.CurrentPlayer = 1;
  // Zero means that no slot is marked, which is how a pass is recognised below. If several slots
  // were marked, the highest would be used.
  MoveSlot = 0;
  for (int s = 1; s <= m1.StackSize; ++s)
    if (lblCardA[s]->SelectionMark() == 1) MoveSlot = s;
  // The move goes to a remote opponent after its pile steps (and any reshuffle they make).
  if (MoveSlot > 0 && lblDiscardPile->SelectionMark() == 1) {
    TakePileCard(1, MoveSlot, lblCardA[MoveSlot], false);
    if (RemoteGame()) remote.SendDiscardMove();
  } else if (MoveSlot > 0 && lblDrawPile->SelectionMark() == 1) {
    TakePileCard(1, MoveSlot, lblCardA[MoveSlot], true);
    if (RemoteGame()) remote.SendDrawMove();
  }
  // The Draw Pile marked without a slot is a pass. MoveSlot is not changed by a take, so this
  // cannot run after one.
  if (MoveSlot == 0 && lblDrawPile->SelectionMark() == 1) {
    PassDrawCard();
    if (RemoteGame()) remote.SendPassMove();
  }
  for (Control* pile : {lblDiscardPile, lblDrawPile}) {
    pile->setEnabled(false);
    pile->SetSelectionMark(0);
  }
  cmdPlayA->hide();
  CountMove(1);
  // A pass leaves the row as it was, so only a take can have completed it.
  if (MoveSlot > 0) CheckMoverStackOrder();
  if (game.GameResult == 1) {
    EndGameWin();
  } else {
    game.CurrentPlayer = 2;
    BeginTurnB();
  }
}

void TableEngine::cmdPlayB_Click() {
  game.CurrentPlayer = 2;
  PlayClickSound();
  // The first four letters of the message name the move: disc, draw or pass. A shorter message
  // gives a shorter tag, which matches none of them.
  const std::string tag = remote.PileMoveMsg.substr(0, 4);
  bool took = false;
  if (MoveSlot > 0 && (tag == "disc" || tag == "draw")) {
    TakePileCard(2, MoveSlot, lblCardB[MoveSlot], tag == "draw");
    took = true;
  }
  if (tag == "pass") PassDrawCard();
  // The piles are enabled here, unlike after your own move, because the turn comes back to you.
  for (Control* pile : {lblDiscardPile, lblDrawPile}) {
    pile->setEnabled(true);
    pile->SetSelectionMark(0);
  }
  cmdPlayB->hide();
  CountMove(2);
  if (took) CheckMoverStackOrder();
  if (game.GameResult == 2) {
    EndGameLoss();
  } else {
    game.CurrentPlayer = 1;
    ShowPilesAfterRemoteMove();
    BeginTurnA();
  }
}

void TableEngine::ApplyComputerDiscardTake() {
  // The card is stored at CompSlot but shown at CompShowSlot, as the two positions can differ.
  // ReplacedCard is not set in this method, so it must already hold the slot's old card.
  cards.Stack[2][CompSlot] = static_cast<CardValue>(CompNewCard);
  lblCardB[CompShowSlot]->setText(Text(cards.Stack[2][CompSlot]));
  DiscardReplacedCard();
  lblCardB[CompShowSlot]->SetSelectionMark(0);
  lblDiscardPile->SetSelectionMark(0);
  EndComputerMove();
}

void TableEngine::ApplyComputerDrawTake() {
  cards.Stack[2][CompSlot] = static_cast<CardValue>(CompNewCard);
  lblCardB[CompShowSlot]->setText(Text(cards.Stack[2][CompSlot]));
  // This keeps the order of TakePileCard: set the old discard aside, discard the replaced card,
  // and only then move the Draw Pile on.
  PushDiscardToUnwanted();
  DiscardReplacedCard();
  AdvanceDrawPile();
  lblDrawPile->SetSelectionMark(0);
  lblCardB[CompShowSlot]->SetSelectionMark(0);
  EndComputerMove();
}

void TableEngine::cmdCTakesDiscard_Click() {
  PlayClickSound();
  ApplyComputerDiscardTake();
  cmdCTakesDiscard->hide();
}

void TableEngine::cmdCTakesDraw_Click() {
  PlayClickSound();
  cmdCTakesDraw->hide();
  ApplyComputerDrawTake();
}

void TableEngine::cmdCTakesNothing_Click() {
  PlayClickSound();
  PassDrawCard();
  CompMoveChosen = true;
  EndComputerMove();
  cmdCTakesNothing->hide();
}

void TableEngine::EndComputerMove() {
  CountMove(2);
  // The check works for the side to move, so CurrentPlayer must be 2 until it is done; it becomes
  // 1 only when play goes on.
  game.CurrentPlayer = 2;
  CheckMoverStackOrder();
  if (game.GameResult == 2) {
    EndGameLoss();
  } else {
    // The computer's model is brought up to date with its changed row before your turn begins. A
    // finished game does not need it.
    EvaluateComputerStack();
    game.CurrentPlayer = 1;
    BeginTurnA();
  }
}
