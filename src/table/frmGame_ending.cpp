// The order test and the end of a game.
#include <QCheckBox>
#include <QPushButton>

#include "settings/settings_file.h"
#include "settings/statistics.h"
#include "table/frmGame.h"
#include "table/order_test.h"
#include "widgets/table_widgets.h"

void frmGame::CheckMoverStackOrder() {
  const int n = m1.StackSize;
  // Cleared first, so a stack that is not yet in order leaves no winner from an earlier test.
  game.GameResult = 0;
  game.MoverOrderScore = OrderScore(cards.Stack[game.CurrentPlayer], n, chkBackem->isChecked());
  // The player number is stored as the result, so ResultA and ResultB must stay 1 and 2 for
  // EndGameOnResult to choose the matching ending.
  if (InOrder(game.MoverOrderScore, n)) game.GameResult = game.CurrentPlayer;
}

void frmGame::CheckBothStacksOrder() {
  const int n = m1.StackSize;
  const bool backem = chkBackem->isChecked();
  game.OrderScoreA = OrderScore(cards.Stack[1], n, backem);
  game.OrderScoreB = OrderScore(cards.Stack[2], n, backem);
  const bool a = InOrder(game.OrderScoreA, n);
  const bool b = InOrder(game.OrderScoreB, n);
  // The tie is tested first, since either single test would also match it. With only the second
  // stack in order, a is false and b is true, which gives ResultB.
  game.GameResult = a && b ? ResultTie : a ? ResultA : b ? ResultB : ResultNone;
}

void frmGame::EndGameOnResult() {
  switch (game.GameResult) {
    case ResultTie: EndGameTie(); break;
    case ResultA: EndGameWin(); break;
    case ResultB: EndGameLoss(); break;
    default: break;
  }
}

void frmGame::EndGame(int result, QPushButton* button, void (frmGame::*sound)()) {
  if (RemoteGame()) {
    remoteGameEnded = true;
    remoteWait = RemoteWait::Nothing;
  }
  // This disables cmdQuit and the piles, but not the result buttons. The button shown below then
  // leads on, through its click handler, to QuitGame.
  RevealAllCards();
  if (!LearnMode || AnalysisView) CountResult(result);
  button->show();
  button->setEnabled(true);
  button->setFocus();
  (this->*sound)();
}

void frmGame::EndGameWin() { EndGame(ResultA, cmdAWins, &frmGame::PlayWinSound); }

void frmGame::EndGameLoss() {
  EndGame(ResultB, m1.VsComputer ? cmdCWins : cmdBWins, &frmGame::PlayLoseSound);
}

void frmGame::EndGameTie() { EndGame(ResultTie, cmdBothWin, &frmGame::PlayTieSound); }

void frmGame::cmdAWins_Click() {
  PlayClickSound();
  cmdPlayA->hide();
  QuitGame();
}

void frmGame::cmdCWins_Click() {
  PlayClickSound();
  QuitGame();
}

void frmGame::cmdBWins_Click() {
  PlayClickSound();
  cmdPlayB->hide();
  QuitGame();
}

void frmGame::cmdBothWin_Click() {
  PlayClickSound();
  QuitGame();
}

void frmGame::RevealAllCards() {
  const int n = m1.StackSize;
  for (int s = 1; s <= n; ++s) {
    for (CardLabel* card : {lblCardA[s], lblCardB[s]}) {
      card->setVisible(true);
      card->SetSelectionMark(0);
      card->setEnabled(false);
    }
    // The computer's cards are kept by internal slot, so a reversed stack is read mirrored. With
    // 10 slots, label 3 shows slot 10 + 1 - 3 = 8. The mapping is its own inverse, so it also
    // works from label to slot.
    lblCardB[s]->setText(Text(cards.Stack[2][ShownSlot(s)]));
  }
  for (CardLabel* pile : {lblDiscardPile, lblDrawPile}) {
    pile->setVisible(true);
    pile->SetSelectionMark(0);
    pile->setEnabled(false);
  }
  lblDiscardPile->setText(Text(cards.DiscardTop));
  lblDrawPile->setText(Text(cards.DrawPile[cards.DrawIndex]));
  for (QPushButton* b : {cmdSetupSmackemA, cmdSetupSmackemB, cmdSetupTakemA, cmdSetupTakemB, cmdQuit})
    b->setEnabled(false);
}

// Counts the result on the statistics as stored: the file is re-read first, since another copy of
// the program may have counted games meanwhile, and written back at once.
void frmGame::CountResult(int result) {
  // This local game hides the member of the same name. Its option flags start cleared, and index 0
  // stays so because options count from 1.
  StatsChange game{m1.VsComputer ? 1 : 2, result, {}};
  for (int option = 1; option <= kOptionCount; ++option)
    game.inEffect[static_cast<std::size_t>(option)] = IsChecked(option);
  // The lambda holds game by reference, so UpdateSettings must run it before returning. Recording
  // inside the change adds the result to the freshly read counts instead of overwriting them with
  // old ones.
  UpdateSettings([&] { RecordStatsChange(m1, game); });
}
