// The computer's turn on the table: its decisions shown with their pauses.

#include "computer/pile_decisions.h"
#include "table/engine/table_engine.h"

// Resets the table for the computer's turn and takes its decisions one after another. A first turn
// with Backem but without Placem starts with BackemDecision, other turns with the Discard Pile. A
// card that is wanted is committed and then applied at once or, in Learn Mode, marked and
// announced on a button that waits for a click. Refusing the discard leads on to TakemDecision;
// refusing the drawn card shows a button in either mode.
void TableEngine::StartComputerTurn() {
  for (int k = 1; k <= m1.StackSize; ++k) {
    lblCardB[k]->setVisible(LearnMode);
    lblCardB[k]->SetSelectionMark(0);
    lblCardB[k]->setEnabled(true);
    lblCardA[k]->setText(Text(cards.Stack[1][k]));
    lblCardA[k]->setVisible(true);
    lblCardA[k]->SetSelectionMark(0);
    lblCardA[k]->setEnabled(false);
  }
  if (LearnMode) {
    cmdSetupSmackemB->setEnabled(false);
    cmdSetupTakemB->setEnabled(false);
  }
  if (game.CompFirstTurn && chkBackem->isChecked() && !chkPlacem->isChecked())
    BackemDecision();
  else
    DiscardPileDecision();
}

void TableEngine::CommitPileTake(const PileCardChoice& choice) {
  // Shared by both piles. The replaced card is noted here, while the Stack still holds it.
  // CompSlot is the index into the Stack and CompShowSlot the position on screen, which the marks
  // need.
  ApplyRangeNarrowing(slotModel, choice);
  CompSlot = choice.Slot;
  cards.ReplacedCard = cards.Stack[2][CompSlot];
  CompShowSlot = ShownSlot(CompSlot);
  CompMoveChosen = true;
}

void TableEngine::DiscardPileDecision() {
  // Cleared so that StartComputerTurn does not choose the Backem branch again on a later turn.
  game.CompFirstTurn = false;
  CompMoveChosen = false;
  game.CurrentPlayer = 2;
  CompNewCard = cards.DiscardTop;
  const PileCardChoice choice = DiscardPileChoice(slotModel, cards.Stack[2], m1.StackSize, CompNewCard);
  game.CompTakesCard = choice.TakesCard;
  if (!choice.TakesCard) {
    TakemDecision();
    return;
  }
  CommitPileTake(choice);
  if (LearnMode) {
    lblDiscardPile->SetSelectionMark(1);
    lblCardB[CompShowSlot]->SetSelectionMark(1);
    cmdCTakesDiscard->setText(
        "Computer will take the      Discard Pile card.    Click here to continue.");
    ShowAndFocus(cmdCTakesDiscard);
  } else {
    ApplyComputerDiscardTake();
  }
}

void TableEngine::DrawPileDecision() {
  CompNewCard = cards.DrawPile[cards.DrawIndex];
  const PileCardChoice choice = DrawPileChoice(slotModel, cards.Stack[2], m1.StackSize, CompNewCard);
  game.CompTakesCard = choice.TakesCard;
  if (choice.TakesCard) {
    CommitPileTake(choice);
    if (LearnMode) {
      lblDiscardPile->setEnabled(false);
      lblDrawPile->setText(Text(CompNewCard));
      lblDrawPile->setEnabled(true);
      lblDrawPile->SetSelectionMark(1);
      lblCardB[CompShowSlot]->SetSelectionMark(1);
      cmdCTakesDraw->setText("Computer will take the      Draw Pile card.    Click here to continue.");
      ShowAndFocus(cmdCTakesDraw);
    } else {
      ApplyComputerDrawTake();
    }
    return;
  }
  // The refused card is still shown, so the player sees what the computer passed over.
  lblDrawPile->setText(Text(CompNewCard));
  lblDrawPile->setEnabled(false);
  lblDiscardPile->setEnabled(false);
  cmdCTakesNothing->setText("Computer doesn't want either card.    Click here to continue.");
  ShowAndFocus(cmdCTakesNothing);
}
