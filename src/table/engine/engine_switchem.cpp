// The Switchem phase: each side swaps two of its own cards before play.
#include <utility>

#include "computer/switchem_decision.h"
#include "table/engine/table_engine.h"

// Your swap: mark two of your cards.
void TableEngine::BeginSwitchemA() {
  for (int s = 1; s <= m1.StackSize; ++s) {
    lblCardA[s]->setText(Text(cards.Stack[1][s]));
    lblCardA[s]->setVisible(true);
    lblCardA[s]->setEnabled(true);
    // The opponent's cards can be seen in the analysis view or Learn Mode, but not clicked, since
    // you may swap only your own.
    lblCardB[s]->setVisible(AnalysisView || LearnMode);
    lblCardB[s]->setEnabled(false);
  }
  cmdSwitchemA->setText(FastMode
                            ? "Click on 2 of your cards to swap their positions."
                            : "Click on 2 of your cards to swap their positions.  Then click here.");
  cmdSwitchemA->show();
  cmdSwitchemA->setEnabled(true);
}

void TableEngine::cmdSwitchemA_Click() {
  const int n = m1.StackSize;
  if (!FastMode) PlayClickSound();
  MarkedCountA = 0;
  // Each comparison adds 0 or 1, so the sum is the number of marked cards.
  for (int s = 1; s <= n; ++s) MarkedCountA += lblCardA[s]->SelectionMark() == 1;
  if (MarkedCountA != 2) {
    // Nothing changes: the marks go and the prompt asks again.
    ShowAndFocus(cmdSwitchemA);
    for (int s = 1; s <= n; ++s) lblCardA[s]->SetSelectionMark(0);
    // When clicks are echoed, the opponent's copy has shown these marks too and must drop them.
    if (EchoClicks()) remote.SendClearCards();
    return;
  }
  // Each slot receives the card saved from the other, so the swap needs no temporary.
  cards.Stack[1][SwapSlot[1]] = static_cast<CardValue>(SwapCard[2]);
  cards.Stack[1][SwapSlot[2]] = static_cast<CardValue>(SwapCard[1]);
  for (int k : {1, 2}) {
    lblCardA[SwapSlot[k]]->setText(Text(cards.Stack[1][SwapSlot[k]]));
    lblCardA[SwapSlot[k]]->SetSelectionMark(0);
  }
  // Your cards stay disabled until BeginTurnA enables them, so no second swap can be marked
  // meanwhile.
  for (int s = 1; s <= n; ++s) lblCardA[s]->setEnabled(false);
  cmdSwitchemA->hide();
  cmdSwitchemA->setEnabled(false);
  CountMove(1);
  lblDiscardPile->setText(Text(cards.DiscardTop));
  // No order test is made yet against the computer: ApplyComputerSwitchem tests both Stacks once
  // its own swap is done too.
  if (m1.VsComputer) {
    BeginSwitchemB();
    return;
  }
  // A remote opponent's swap comes through its own message; the side that swaps second tests both Stacks.
  remote.SendSwitchemMove();
  if (m1.IsHost) {
    CheckBothStacksOrder();
    EndGameOnResult();
  }
}

// The opponent's swap.
void TableEngine::BeginSwitchemB() {
  for (int s = 1; s <= m1.StackSize; ++s) {
    lblCardA[s]->setText(Text(cards.Stack[1][s]));
    lblCardA[s]->setVisible(true);
    lblCardB[s]->setVisible(LearnMode);
    lblCardB[s]->setEnabled(true);
  }
  // The computer chooses its cards during this call; a remote opponent's slots must already be in
  // SwapSlot, as ReceiveSwitchemMove ensures.
  opponent().TakeSwitch();
}

// The computer chooses its two cards (and, under Backem, its direction), marks them, and swaps them or
// pauses.
void TableEngine::SwitchemDecision() {
  const int n = m1.StackSize;
  game.CurrentPlayer = 2;
  const SwitchemChoice choice = ::SwitchemDecision(slotModel, cards.Stack[2], n, chkBackem->isChecked(),
                                                   chkPlacem->isChecked(), game.ComputerReversed);
  // The direction is stored before the model is shown and before ShownSlot is called, because the
  // mirrored display depends on it.
  game.ComputerReversed = choice.ComputerReversed;
  ShowSlotModel();
  CompSwapSlot1 = choice.Slot1;
  CompSwapSlot2 = choice.Slot2;
  // The label numbers are kept beside the internal slots, so the later swap updates the same
  // labels that are marked here.
  CompSwapShow1 = ShownSlot(CompSwapSlot1);
  CompSwapShow2 = ShownSlot(CompSwapSlot2);
  lblCardB[CompSwapShow1]->SetSelectionMark(1);
  lblCardB[CompSwapShow2]->SetSelectionMark(1);
  // Learn Mode stops here with both cards marked, and the click on cmdSwitchemC resumes the swap.
  if (LearnMode) {
    ShowAndFocus(cmdSwitchemC);
    return;
  }
  if (!AnalysisView)
    for (int s = 1; s <= n; ++s) lblCardB[s]->setVisible(false);
  ApplyComputerSwitchem();
}

void TableEngine::cmdSwitchemC_Click() {
  PlayClickSound();
  cmdSwitchemC->hide();
  cmdSwitchemC->setEnabled(false);
  ApplyComputerSwitchem();
}

void TableEngine::ApplyComputerSwitchem() {
  // The row is swapped by internal slot, then each label is refreshed from the slot it shows.
  std::swap(cards.Stack[2][CompSwapSlot1], cards.Stack[2][CompSwapSlot2]);
  lblCardB[CompSwapShow1]->setText(Text(cards.Stack[2][CompSwapSlot1]));
  lblCardB[CompSwapShow2]->setText(Text(cards.Stack[2][CompSwapSlot2]));
  lblCardB[CompSwapShow1]->SetSelectionMark(0);
  lblCardB[CompSwapShow2]->SetSelectionMark(0);
  if (!AnalysisView)
    for (int s = 1; s <= m1.StackSize; ++s) lblCardB[s]->setVisible(LearnMode);
  CountMove(2);
  CheckBothStacksOrder();
  EndGameOnResult();
  // A Stack that the swaps put in order ends the game before any turn starts.
  if (game.GameResult != 0) return;
  ::EvaluateAfterComputerSwitchem(slotModel, cards.Stack[2], m1.StackSize);
  // The model is shown again because the evaluation follows the changed row.
  ShowSlotModel();
  StartTurns();
}
