// The remote opponent's moves completed on this table, at once or from their pause buttons.
#include <utility>

#include "table/engine/table_engine.h"

// The pile captions for a turn of play: the side that waited through the opening steps may still show an
// empty Discard Pile or the turned-up Draw Pile card.
void TableEngine::ShowPilesAfterRemoteMove() {
  lblDiscardPile->setVisible(true);
  lblDiscardPile->setText(Text(cards.DiscardTop));
  lblDrawPile->setText(kDrawPileFaceDown);
}

void TableEngine::cmdPlacemB_Click() {
  PlayClickSound();
  ApplyRemotePlacem();
  cmdPlacemB->hide();
  cmdPlacemB->setEnabled(false);
}

void TableEngine::ApplyRemotePlacem() {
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

void TableEngine::EndPlacemPhaseWaiting() {
  game.PlacemPhase = false;
  CompactDrawPileAfterPlacem();
  CheckBothStacksOrder();
  EndGameOnResult();
  if (game.GameResult != 0) return;
  lblDiscardPile->setText(std::string());
  lblDrawPile->setText(LearnMode ? Text(cards.DrawPile[cards.DrawIndex]) : kDrawPileFaceDown);
}

void TableEngine::cmdSwitchemB_Click() {
  PlayClickSound();
  ApplyRemoteSwitchem();
  cmdSwitchemB->hide();
  cmdSwitchemB->setEnabled(false);
}

// The two cards change places as they lie now (the same as writing back SwapCard while nothing has
// moved since the message came), so no card is lost or doubled whatever happened meanwhile.
void TableEngine::ApplyRemoteSwitchem() {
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

void TableEngine::cmdSmackemB_Click() {
  PlayClickSound();
  ApplyRemoteSmackem();
  cmdSmackemB->hide();
  cmdSmackemB->setEnabled(false);
}

// As the Switchem: the two cards change places as they lie now.
void TableEngine::ApplyRemoteSmackem() {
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

void TableEngine::cmdTakemB_Click() {
  PlayClickSound();
  ApplyRemoteTakem();
  cmdTakemB->hide();
  cmdTakemB->setEnabled(false);
}

void TableEngine::ApplyRemoteTakem() {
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
