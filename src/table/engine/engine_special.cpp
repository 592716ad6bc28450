// Smackem and Takem: the once-per-game special moves, yours and the computer's.
#include <utility>

#include "computer/special_decisions.h"
#include "table/engine/table_engine.h"

namespace {

// The opponent's cards stay face down in a selection unless its Stack is on show anyway.
void HideFaceUnlessShown(Control* card, bool shown) {
  if (!shown) card->setText(std::string());
}

// Enters the selection mode of a move (its prompt hidden) or cancels it (its prompt showing).
void ToggleSelection(TableEngine& w, Control* prompt, Control* otherPrompt, bool yourCardsEnabled,
                     const char* fastCaption, const char* slowCaption) {
  if (!w.FastMode) w.PlayClickSound();
  w.lblDiscardPile->SetSelectionMark(0);
  const bool shown = w.AnalysisView || w.LearnMode;
  const int n = w.m1.StackSize;
  // The prompt's own visibility is the mode flag: hidden means this click starts a selection,
  // showing means it cancels one.
  if (prompt->isHidden()) {
    // Smackem and Takem share the card marks, so only one of the two prompts may be open.
    otherPrompt->hide();
    for (int s = 1; s <= n; ++s) {
      w.lblCardA[s]->setEnabled(yourCardsEnabled);
      w.lblCardA[s]->SetSelectionMark(0);
      // The opponent's cards must be visible to be clicked, even when its Stack is not on show;
      // their faces are blanked instead.
      w.lblCardB[s]->setVisible(true);
      w.lblCardB[s]->setEnabled(true);
      w.lblCardB[s]->SetSelectionMark(0);
      HideFaceUnlessShown(w.lblCardB[s], shown);
    }
    prompt->setText(w.FastMode ? fastCaption : slowCaption);
    w.cmdPlayA->hide();
    prompt->show();
    prompt->setEnabled(true);
    return;
  }
  prompt->hide();
  for (int s = 1; s <= n; ++s) {
    w.lblCardA[s]->setEnabled(true);
    w.lblCardA[s]->SetSelectionMark(0);
    w.lblCardB[s]->setVisible(w.LearnMode);
    w.lblCardB[s]->setEnabled(false);
    w.lblCardB[s]->SetSelectionMark(0);
    HideFaceUnlessShown(w.lblCardB[s], shown);
  }
}

// The table while the computer's special move waits on its button: your cards shown, its own only
// where its Stack is on show.
void ShowTableForComputerMove(TableEngine& w, bool ownCardsEnabled) {
  w.lblDiscardPile->setEnabled(false);
  w.lblDrawPile->setEnabled(false);
  for (int k = 1; k <= w.m1.StackSize; ++k) {
    w.lblCardA[k]->setVisible(true);
    w.lblCardA[k]->setEnabled(true);
    w.lblCardB[k]->setVisible(w.AnalysisView || w.LearnMode);
    // The computer's cards are enabled for Takem only, which takes one of them, and then only in
    // Learn Mode.
    w.lblCardB[k]->setEnabled(ownCardsEnabled && w.LearnMode);
  }
}

}  // namespace

// A special move is made: its prompt and set-up button go, its side has used it, and it counts as a move.
void TableEngine::CountSpecialMove(Control* prompt, Control* setup, int& used, int player) {
  for (Control* b : {prompt, setup}) {
    b->hide();
    b->setEnabled(false);
  }
  // ShowSetupButtonsForTurn reads this flag through the game state, and a value other than 0 keeps
  // the button from being offered again.
  used = 1;
  CountMove(player);
}

// ---- Your side ----

void TableEngine::cmdSetupSmackemA_Click() {
  // Your own cards are disabled here because Smackem swaps two of the opponent's; Takem needs a
  // card from each side and enables them.
  ToggleSelection(*this, cmdSmackemA, cmdTakemA, false, "Click 2 of your opponent's cards to swap their positions.",
                  "Click 2 of your opponent's cards to swap their positions.  Then click here.");
}

void TableEngine::cmdSetupTakemA_Click() {
  ToggleSelection(*this, cmdTakemA, cmdSmackemA, true, "Click 1 of your cards and 1 of your opponent's to swap them.",
                  "Click 1 of your cards and 1 of your opponent's to swap them.  Then click here.");
}

// The opponent's indicators only show whether it still has the move.
void TableEngine::cmdSetupSmackemB_Click() {}
void TableEngine::cmdSetupTakemB_Click() {}

void TableEngine::cmdSmackemA_Click() {
  if (!FastMode) PlayClickSound();
  const int n = m1.StackSize;
  MarkedCountB = 0;
  for (int s = 1; s <= n; ++s) MarkedCountB += lblCardB[s]->SelectionMark() == 1;
  // Any count but two changes no Stack and uses up nothing: the marks are cleared and the prompt
  // stays for another try.
  if (MarkedCountB != 2) {
    cmdSmackemA->show();
    cmdSmackemA->setEnabled(true);
    for (int s = 1; s <= n; ++s) lblCardB[s]->SetSelectionMark(0);
    return;
  }
  // SmackSlot holds label numbers here, and ShownSlot turns them into internal slots. The saved
  // cards are written crosswise: with 14 at the first label and 52 at the second, the first
  // receives 52 and the second 14.
  cards.Stack[2][ShownSlot(SmackSlot[1])] = static_cast<CardValue>(SmackCard[2]);
  cards.Stack[2][ShownSlot(SmackSlot[2])] = static_cast<CardValue>(SmackCard[1]);
  for (int k = 1; k <= 2; ++k) {
    lblCardB[SmackSlot[k]]->setText(Text(cards.Stack[2][ShownSlot(SmackSlot[k])]));
    lblCardB[SmackSlot[k]]->SetSelectionMark(0);
  }
  CountSpecialMove(cmdSmackemA, cmdSetupSmackemA, game.SmackemUsedA, 1);
  // The computer's marks described the old row and are cleared; a remote opponent is sent the two
  // slots instead, so that its copy can make the same swap.
  if (m1.VsComputer)
    ClearSlotMarks(slotModel, n);
  else
    remote.SendSmackemMove();
  // Only the opponent's Stack changed, so the opponent becomes the current player before the order
  // check. ApplyComputerSmackem does the reverse after changing yours.
  game.CurrentPlayer = 2;
  CheckMoverStackOrder();
  if (game.GameResult != 0) {
    EndGameLoss();
    return;
  }
  if (m1.VsComputer) {
    // The ranges are reset before the changed row is evaluated, and both happen before BeginTurnB,
    // where the computer decides from this model.
    ResetSlotRanges();
    EvaluateComputerStack();
  }
  BeginTurnB();
}

void TableEngine::cmdTakemA_Click() {
  if (!FastMode) PlayClickSound();
  const int n = m1.StackSize;
  MarkedCountA = 0;
  MarkedCountB = 0;
  for (int s = 1; s <= n; ++s) {
    MarkedCountA += lblCardA[s]->SelectionMark() == 1;
    MarkedCountB += lblCardB[s]->SelectionMark() == 1;
  }
  // Takem needs exactly one mark on each side. Unlike in Smackem, a wrong count leaves the marks
  // in place, so the selection can be corrected.
  if (MarkedCountA != 1 || MarkedCountB != 1) {
    cmdTakemA->show();
    cmdTakemA->setEnabled(true);
    return;
  }
  const int mine = TakemSlot[1];
  // Only the opponent's slot goes through ShownSlot, since your row is never mirrored. The label
  // below keeps the unconverted number.
  const int theirs = ShownSlot(TakemSlot[2]);
  std::swap(cards.Stack[1][mine], cards.Stack[2][theirs]);
  lblCardA[mine]->setText(Text(cards.Stack[1][mine]));
  lblCardB[TakemSlot[2]]->setText(Text(cards.Stack[2][theirs]));
  lblCardA[mine]->SetSelectionMark(0);
  lblCardB[TakemSlot[2]]->SetSelectionMark(0);
  CountSpecialMove(cmdTakemA, cmdSetupTakemA, game.TakemUsedA, 1);
  if (m1.VsComputer)
    ClearSlotMarks(slotModel, n);
  else
    remote.SendTakemMove();
  // A card changed on both sides, so either Stack may have come into order and both are tested.
  CheckBothStacksOrder();
  EndGameOnResult();
  game.CurrentPlayer = 2;
  // A finished game must not go on to BeginTurnB, which would ask the opponent for a move.
  if (game.GameResult != 0) return;
  if (m1.VsComputer) {
    ResetSlotRanges();
    EvaluateComputerStack();
  }
  BeginTurnB();
}

// ---- The computer's side ----

void TableEngine::TakemDecision() {
  // The computer's choices form a chain: Takem first, then Smackem, then the Draw Pile. The first
  // that plays ends the chain and waits on its button.
  const TakemChoice choice =
      ::TakemDecision(slotModel, cards.Stack[2], m1.StackSize, chkTakem->isChecked() && game.TakemUsedB == 0,
                      chkBackem->isChecked(), services.random);
  if (!choice.Plays) {
    SmackemDecision();
    return;
  }
  CompMoveChosen = true;
  game.TakemUsedB = 1;
  // For the computer's Takem the shared arrays change roles: SmackSlot holds the two slots, yours
  // first, and TakemSlot holds the two card values. ApplyComputerTakem relies on this, while
  // cmdTakemA_Click reads TakemSlot as slots.
  SmackSlot[1] = choice.YourSlot;
  SmackSlot[2] = choice.OwnSlot;
  TakemSlot[1] = cards.Stack[1][choice.YourSlot];
  TakemSlot[2] = cards.Stack[2][choice.OwnSlot];
  ShowTableForComputerMove(*this, true);
  lblCardA[choice.YourSlot]->SetSelectionMark(1);
  lblCardB[ShownSlot(choice.OwnSlot)]->SetSelectionMark(1);
  cmdSetupTakemB->setEnabled(true);
  cmdTakemC->setText("Computer will swap one of its cards for one of yours.  Click here to continue.");
  ShowAndFocus(cmdTakemC);
}

void TableEngine::SmackemDecision() {
  const SmackemChoice choice = ::SmackemDecision(slotModel, m1.StackSize,
                                                 chkSmackem->isChecked() && game.SmackemUsedB == 0,
                                                 chkBackem->isChecked(), CompNewCard, services.random);
  if (!choice.Plays) {
    DrawPileDecision();
    return;
  }
  CompMoveChosen = true;
  game.SmackemUsedB = 1;
  SmackSlot[1] = choice.Slot1;
  SmackSlot[2] = choice.Slot2;
  // Both slots are in your Stack. The cards are saved now, but the Stack stays unchanged until the
  // button is clicked.
  SmackCard[1] = cards.Stack[1][choice.Slot1];
  SmackCard[2] = cards.Stack[1][choice.Slot2];
  ShowTableForComputerMove(*this, false);
  lblCardA[choice.Slot1]->SetSelectionMark(1);
  lblCardA[choice.Slot2]->SetSelectionMark(1);
  cmdSetupSmackemB->setEnabled(true);
  cmdSmackemC->setText(
      "Computer will swap the positions of 2 cards in your stack.  Click here to continue.");
  ShowAndFocus(cmdSmackemC);
}

void TableEngine::cmdSmackemC_Click() {
  PlayClickSound();
  cmdSmackemC->hide();
  ApplyComputerSmackem();
}

void TableEngine::ApplyComputerSmackem() {
  // The saved cards go back crosswise, so neither write can lose a card.
  cards.Stack[1][SmackSlot[1]] = static_cast<CardValue>(SmackCard[2]);
  cards.Stack[1][SmackSlot[2]] = static_cast<CardValue>(SmackCard[1]);
  for (int k = 1; k <= 2; ++k) {
    lblCardA[SmackSlot[k]]->setText(Text(cards.Stack[1][SmackSlot[k]]));
    lblCardA[SmackSlot[k]]->SetSelectionMark(0);
  }
  cmdSetupSmackemB->hide();
  CountMove(2);
  // Only your Stack changed: the computer's slot model stands.
  game.CurrentPlayer = 1;
  CheckMoverStackOrder();
  if (game.GameResult == 1)
    EndGameWin();
  else
    BeginTurnA();
}

void TableEngine::cmdTakemC_Click() {
  PlayClickSound();
  cmdTakemC->hide();
  ApplyComputerTakem();
}

// If your slot 4 holds 31 and the computer's slot 9 holds 58, TakemDecision has stored slots 4 and
// 9 and cards 31 and 58. Afterwards your slot 4 holds 58 and its slot 9 holds 31.
void TableEngine::ApplyComputerTakem() {
  const int yours = SmackSlot[1];
  const int own = SmackSlot[2];
  // The Stack is indexed by the internal slot, the label by the shown one; they can differ when
  // the computer's display is mirrored.
  const int shown = ShownSlot(own);
  lblCardA[yours]->setText(Text(TakemSlot[2]));
  lblCardB[shown]->setText(Text(TakemSlot[1]));
  cards.Stack[1][yours] = static_cast<CardValue>(TakemSlot[2]);
  cards.Stack[2][own] = static_cast<CardValue>(TakemSlot[1]);
  lblCardA[yours]->SetSelectionMark(0);
  lblCardB[shown]->SetSelectionMark(0);
  cmdSetupTakemB->hide();
  ClearSlotMarks(slotModel, m1.StackSize);
  game.TakemUsedB = 1;
  CountMove(2);
  CheckBothStacksOrder();
  EndGameOnResult();
  game.CurrentPlayer = 1;
  if (game.GameResult != 0) return;
  // Takem changes the computer's own row, so its model is rebuilt here, which ApplyComputerSmackem
  // has no need to do.
  ResetSlotRanges();
  EvaluateComputerStack();
  BeginTurnA();
}
