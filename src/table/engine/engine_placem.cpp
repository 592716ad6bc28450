// The Placem phase: the cards are placed one by one into empty slots.

#include "computer/placem_decision.h"
#include "table/engine/table_engine.h"

// Your step: the Draw Pile card is shown and any empty slot of your Stack takes it.
void TableEngine::BeginPlacemA() {
  game.CurrentPlayer = 1;
  for (int s = 1; s <= m1.StackSize; ++s) {
    lblCardA[s]->setVisible(true);
    lblCardA[s]->setEnabled(lblCardA[s]->text().empty());
    lblCardB[s]->setVisible(AnalysisView || LearnMode);
    lblCardB[s]->setEnabled(false);
  }
  lblDrawPile->setText(Text(cards.DrawPile[cards.DrawIndex]));
  lblDrawPile->SetSelectionMark(1);
  if (FastMode) {
    cmdPlacemA->setText("Click on an empty slot to put the Draw Pile card in it.");
    cmdPlacemA->SetWidthTwips(2175);
  } else {
    cmdPlacemA->setText("Click on an empty slot to put the Draw Pile card in it.  Then click here.");
    cmdPlacemA->SetWidthTwips(2295);
  }
  cmdPlacemA->show();
  cmdPlacemA->setEnabled(true);
}

void TableEngine::cmdPlacemA_Click() {
  MoveSlot = game.SelectedSlot;
  if (MoveSlot < 1 || MoveSlot > m1.StackSize) return;
  // An empty slot is known by its empty caption.
  if (!lblCardA[MoveSlot]->text().empty()) return;
  if (!FastMode) PlayClickSound();
  cards.Stack[1][MoveSlot] = cards.DrawPile[cards.DrawIndex];
  lblCardA[MoveSlot]->setText(Text(cards.Stack[1][MoveSlot]));
  lblCardA[MoveSlot]->SetSelectionMark(0);
  AdvanceDrawPile();
  if (LearnMode) lblDrawPile->setText(Text(cards.DrawPile[cards.DrawIndex]));
  for (int s = 1; s <= m1.StackSize; ++s) lblCardA[s]->setEnabled(false);
  cmdPlacemA->hide();
  game.PlacedCountA += 1;
  // Both Stacks full here only on the side of a remote game that places second: it waits after sending.
  if (game.PlacedCountA == m1.StackSize && game.PlacedCountB == m1.StackSize) {
    remote.SendPlacemMove();
    EndPlacemPhaseWaiting();
  } else if (m1.VsComputer) {
    BeginPlacemB();
  } else {
    remote.SendPlacemMove();
  }
}

// The opponent's step.
void TableEngine::BeginPlacemB() {
  game.CurrentPlayer = 2;
  for (int s = 1; s <= m1.StackSize; ++s) {
    lblCardA[s]->setVisible(true);
    lblCardB[s]->setVisible(LearnMode);
  }
  if (LearnMode) lblDrawPile->setText(Text(cards.DrawPile[cards.DrawIndex]));
  opponent().TakePlacement();
}

// The computer chooses its slot for the Draw Pile card, shows it, and places the card or pauses.
void TableEngine::PlacemDecision() {
  const int n = m1.StackSize;
  const PlacemChoice choice = ::PlacemDecision(slotModel, cards.Stack[2], n, cards.DrawPile[cards.DrawIndex],
                                               game.PlacedCountB, chkSwitchem->isChecked());
  PlacemChosen = choice.Chosen;
  if (choice.FromEndgame) PlacemPick = choice.Pick;
  if (choice.Error) {
    view.Notice("Tumbrelvane", PlacemErrorText(), NoticeIcon::None);
    return;
  }
  MoveSlot = choice.Slot;
  MarkPlacemSlotFilled(slotModel, choice);
  lblCardB[ShownSlot(MoveSlot)]->SetSelectionMark(1);
  if (LearnMode) {
    ShowAndFocus(cmdPlacemC);
    return;
  }
  if (!AnalysisView)
    for (int s = 1; s <= n; ++s) lblCardB[s]->setVisible(false);
  ApplyComputerPlacem();
}

void TableEngine::cmdPlacemC_Click() {
  PlayClickSound();
  cmdPlacemC->hide();
  cmdPlacemC->setEnabled(false);
  ApplyComputerPlacem();
}

void TableEngine::ApplyComputerPlacem() {
  const int n = m1.StackSize;
  Control* shown = lblCardB[ShownSlot(MoveSlot)];
  cards.Stack[2][MoveSlot] = cards.DrawPile[cards.DrawIndex];
  shown->setText(Text(cards.Stack[2][MoveSlot]));
  shown->SetSelectionMark(0);
  AdvanceDrawPile();
  EvaluateComputerStack();
  if (!AnalysisView)
    for (int s = 1; s <= n; ++s) lblCardB[s]->setVisible(LearnMode);
  game.CurrentPlayer = 1;
  game.PlacedCountB += 1;
  if (game.PlacedCountB < n)
    BeginPlacemA();
  else
    EndPlacemPhase();
}

// Both Stacks are full: the unplaced cards move to the front of the Draw Pile, both Stacks are tested,
// and the game goes on with Switchem or with play.
void TableEngine::EndPlacemPhase() {
  game.PlacemPhase = false;
  CompactDrawPileAfterPlacem();
  CheckBothStacksOrder();
  EndGameOnResult();
  if (game.GameResult != 0) return;
  if (m1.VsComputer) EvaluateComputerStack();
  if (chkSwitchem->isChecked())
    BeginSwitchemA();
  else
    StartTurns();
}
