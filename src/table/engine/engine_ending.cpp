// The order test and the end of a game.

#include "table/engine/order_test.h"
#include "table/engine/table_engine.h"

// Tests the Stacks for order and takes a decided game to its end. The tests leave their outcome in
// game.GameResult, so one of them must run before EndGameOnResult, which does nothing when there
// is no result. Win, loss and tie all go through EndGame, each with its own button and sound. It
// closes the remote exchange, reveals the cards, counts the game where that applies and leaves the
// result button focused; clicking that button leads to QuitGame.
void TableEngine::CheckMoverStackOrder() {
  const int n = m1.StackSize;
  game.GameResult = 0;
  game.MoverOrderScore = OrderScore(cards.Stack[game.CurrentPlayer], n, chkBackem->isChecked());
  // The player's number is used as the result, so this relies on ResultA being 1 and ResultB being
  // 2.
  if (InOrder(game.MoverOrderScore, n)) game.GameResult = game.CurrentPlayer;
}

void TableEngine::CheckBothStacksOrder() {
  const int n = m1.StackSize;
  const bool backem = chkBackem->isChecked();
  game.OrderScoreA = OrderScore(cards.Stack[1], n, backem);
  game.OrderScoreB = OrderScore(cards.Stack[2], n, backem);
  const bool a = InOrder(game.OrderScoreA, n);
  const bool b = InOrder(game.OrderScoreB, n);
  // Both Stacks in order is tested first, since either single test would also hold then and hide
  // the tie.
  game.GameResult = a && b ? ResultTie : a ? ResultA : b ? ResultB : ResultNone;
}

void TableEngine::EndGameOnResult() {
  switch (game.GameResult) {
    case ResultTie: EndGameTie(); break;
    case ResultA: EndGameWin(); break;
    case ResultB: EndGameLoss(); break;
    default: break;
  }
}

void TableEngine::EndGame(int result, Control* button, void (TableEngine::*sound)()) {
  if (RemoteGame()) {
    remote.remoteGameEnded = true;
    remote.remoteWait = RemoteWait::Nothing;
  }
  RevealAllCards();
  // A Learn Mode game stays out of the statistics unless AnalysisView is on.
  if (!LearnMode || AnalysisView) CountResult(result);
  button->show();
  button->setEnabled(true);
  button->setFocus();
  (this->*sound)();
}

void TableEngine::EndGameWin() { EndGame(ResultA, cmdAWins, &TableEngine::PlayWinSound); }

void TableEngine::EndGameLoss() {
  // ResultB covers a loss to the computer as well as to a second player; only the button differs.
  EndGame(ResultB, m1.VsComputer ? cmdCWins : cmdBWins, &TableEngine::PlayLoseSound);
}

void TableEngine::EndGameTie() { EndGame(ResultTie, cmdBothWin, &TableEngine::PlayTieSound); }

void TableEngine::cmdAWins_Click() {
  PlayClickSound();
  cmdPlayA->hide();
  QuitGame();
}

void TableEngine::cmdCWins_Click() {
  PlayClickSound();
  QuitGame();
}

void TableEngine::cmdBWins_Click() {
  PlayClickSound();
  cmdPlayB->hide();
  QuitGame();
}

void TableEngine::cmdBothWin_Click() {
  PlayClickSound();
  QuitGame();
}

void TableEngine::RevealAllCards() {
  const int n = m1.StackSize;
  for (int s = 1; s <= n; ++s) {
    for (Control* card : {lblCardA[s], lblCardB[s]}) {
      card->setVisible(true);
      card->SetSelectionMark(0);
      card->setEnabled(false);
    }
    // Row B is filled by screen position, so the card comes through ShownSlot(s) and not directly
    // from slot s.
    lblCardB[s]->setText(Text(cards.Stack[2][ShownSlot(s)]));
  }
  for (Control* pile : {lblDiscardPile, lblDrawPile}) {
    pile->setVisible(true);
    pile->SetSelectionMark(0);
    pile->setEnabled(false);
  }
  lblDiscardPile->setText(Text(cards.DiscardTop));
  lblDrawPile->setText(Text(cards.DrawPile[cards.DrawIndex]));
  for (Control* b : {cmdSetupSmackemA, cmdSetupSmackemB, cmdSetupTakemA, cmdSetupTakemB, cmdQuit})
    b->setEnabled(false);
}

// Counts the result on the statistics as stored: the file is re-read first, since another copy of
// the program may have counted games meanwhile, and written back at once.
void TableEngine::CountResult(int result) {
  // The options are copied into the change, so a later replay counts the game as it was played
  // even if the boxes have changed since. Slot 0 stays false.
  StatsChange counted{m1.VsComputer ? 1 : 2, result, {}};
  for (int option = 1; option <= kOptionCount; ++option)
    counted.inEffect[static_cast<std::size_t>(option)] = IsChecked(option);
  view.CountResult(counted);
}
