// Clicks on the table: the piles and the cards of both Stacks build a move out of selection marks.

#include "table/engine/table_engine.h"

// Turns clicks on the piles and cards into selection marks, and a complete set of marks into a
// move. The handlers change the marks and then show the button for the move or, in Fast Mode, call
// its click handler directly. Visible buttons decide how many cards may be marked: cmdSwitchemA
// lets several marks stand in row A, cmdSmackemA in row B. The chosen slots are left in shared
// fields such as MoveSlot, SwapSlot and SmackSlot. Where EchoClicks() holds, clicks are also sent
// to the remote side.
void TableEngine::ShowOpponentCardsAsMode() {
  for (int s = 1; s <= m1.StackSize; ++s) {
    lblCardA[s]->setEnabled(true);
    lblCardB[s]->setVisible(AnalysisView || LearnMode);
    lblCardB[s]->setEnabled(false);
  }
}

// The Takem selection: one mark in each row; Fast Mode completes it on the click that makes it.
void TableEngine::RecountTakemSelection() {
  // Counted afresh from the marks, so removing a mark needs no bookkeeping. TakemSlot names the
  // selection only when both counts are 1; with more marks it holds the last one found.
  MarkedCountA = 0;
  MarkedCountB = 0;
  for (int i = 1; i <= m1.StackSize; ++i) {
    if (lblCardA[i]->SelectionMark() == 1) {
      ++MarkedCountA;
      TakemSlot[1] = i;
    }
    if (lblCardB[i]->SelectionMark() == 1) {
      ++MarkedCountB;
      TakemSlot[2] = i;
    }
  }
  if (MarkedCountA == 1 && MarkedCountB == 1 && FastMode) cmdTakemA_Click();
}

void TableEngine::lblDiscardPile_Click() {
  // In Learn Mode the marks then show the computer's own choice, which a click must not change.
  if (ComputersTurn() && LearnMode) return;
  PlayClickSound();
  if (EchoClicks() && game.CurrentPlayer == 1) remote.SendDiscardClick();
  if (lblDiscardPile->SelectionMark() == 1) {
    lblDiscardPile->SetSelectionMark(0);
    cmdPlayA->hide();
  } else {
    lblDiscardPile->SetSelectionMark(1);
  }
  // With both piles marked the move needs no card of the Stack, so card marks are dropped and the
  // test below accepts the Draw Pile's mark instead.
  if (lblDiscardPile->SelectionMark() == 1 && lblDrawPile->SelectionMark() == 1)
    for (int s = 1; s <= m1.StackSize; ++s) lblCardA[s]->SetSelectionMark(0);
  if (lblDiscardPile->SelectionMark() != 1) return;
  ShowOpponentCardsAsMode();
  bool cardMarked = false;
  for (int s = 1; s <= m1.StackSize; ++s) cardMarked = cardMarked || lblCardA[s]->SelectionMark() == 1;
  cmdSmackemA->hide();
  cmdTakemA->hide();
  if (cardMarked || lblDrawPile->SelectionMark() == 1) {
    if (FastMode)
      cmdPlayA_Click();
    else
      ShowAndFocus(cmdPlayA);
  }
}

void TableEngine::lblDrawPile_Click() {
  if (ComputersTurn() && LearnMode) return;
  PlayClickSound();
  if (lblDiscardPile->SelectionMark() == 1) lblDiscardPile->SetSelectionMark(0);
  lblDrawPile->setText(Text(cards.DrawPile[cards.DrawIndex]));
  // Set and not toggled: a second click leaves the card shown and marked.
  lblDrawPile->SetSelectionMark(1);
  lblDiscardPile->setText(" ");
  if (game.CurrentPlayer != 1) return;
  for (int s = 1; s <= m1.StackSize; ++s) {
    lblCardA[s]->setEnabled(true);
    lblCardB[s]->setEnabled(false);
    lblCardA[s]->SetSelectionMark(0);
  }
  cmdSetupSmackemA->setEnabled(false);
  cmdSetupTakemA->setEnabled(false);
  cmdSmackemA->hide();
  cmdTakemA->hide();
  if (EchoClicks()) remote.SendLookAtDraw();
}

void TableEngine::lblCardA_Click(int k) {
  const int n = m1.StackSize;
  // A card click after both piles were marked turns the move into a swap with the drawn card, so
  // the discard's mark goes, here and through the echo.
  if (lblDiscardPile->SelectionMark() == 1 && lblDrawPile->SelectionMark() == 1) {
    lblDiscardPile->SetSelectionMark(0);
    if (EchoClicks()) remote.SendDiscardClick();
  }
  if (ComputersTurn()) return;
  PlayClickSound();
  game.SelectedSlot = k;
  if (EchoClicks()) remote.SendCardClick();
  const bool switchem = cmdSwitchemA->isVisible();
  bool marked = false;
  if (lblCardA[k]->SelectionMark() == 1) {
    lblCardA[k]->SetSelectionMark(0);
    cmdPlayA->hide();
    // Under Switchem an unmarked card must still reach the recount below.
    if (!switchem) return;
  } else {
    // Outside Switchem a new mark replaces the old one.
    if (!switchem)
      for (int s = 1; s <= n; ++s) lblCardA[s]->SetSelectionMark(0);
    lblCardA[k]->SetSelectionMark(1);
    marked = true;
    if (game.PlacemPhase) {
      MoveSlot = k;
      if (FastMode) cmdPlacemA_Click();
    } else if (!switchem) {
      if (lblDrawPile->SelectionMark() == 1 || lblDiscardPile->SelectionMark() == 1) {
        if (FastMode)
          cmdPlayA_Click();
        else
          ShowAndFocus(cmdPlayA);
      }
      if (cmdTakemA->isVisible()) RecountTakemSelection();
    }
  }
  if (!cmdSwitchemA->isVisible()) return;
  MarkedCountA = 0;
  for (int i = 1; i <= n; ++i) {
    if (lblCardA[i]->SelectionMark() == 1) {
      ++MarkedCountA;
      // Filled in slot order, not click order: clicking slot 7 and then 3 gives SwapSlot[1] = 3
      // and SwapSlot[2] = 7.
      SwapSlot[MarkedCountA] = i;
      SwapCard[MarkedCountA] = cards.Stack[1][i];
    }
  }
  // Only a click that sets a mark starts the move; going from three marks down to two does not.
  if (marked && MarkedCountA == 2 && FastMode) cmdSwitchemA_Click();
}

void TableEngine::lblCardB_Click(int k) {
  const int n = m1.StackSize;
  if (ComputersTurn()) return;
  if (RemoteGame() && cmdSwitchemB->isVisible()) return;
  PlayClickSound();
  bool marked = false;
  if (lblCardB[k]->SelectionMark() == 1) {
    lblCardB[k]->SetSelectionMark(0);
  } else {
    if (!cmdSmackemA->isVisible())
      for (int s = 1; s <= n; ++s) lblCardB[s]->SetSelectionMark(0);
    lblCardB[k]->SetSelectionMark(1);
    marked = true;
    if (cmdTakemA->isVisible()) RecountTakemSelection();
  }
  if (!cmdSmackemA->isVisible()) return;
  MarkedCountB = 0;
  for (int i = 1; i <= n; ++i) {
    if (lblCardB[i]->SelectionMark() == 1) {
      ++MarkedCountB;
      SmackSlot[MarkedCountB] = i;
      // SmackSlot keeps the position on screen, while the card is looked up through ShownSlot,
      // which gives the index into the Stack.
      SmackCard[MarkedCountB] = cards.Stack[2][ShownSlot(i)];
    }
  }
  if (marked && MarkedCountB == 2 && FastMode) cmdSmackemA_Click();
}
