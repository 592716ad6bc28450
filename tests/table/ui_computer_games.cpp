// Whole games against the computer driven through the table.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "support/seams.h"
#include "table/card_model.h"
#include "table/frmGame.h"
#include "table/table_widgets.h"

namespace {

struct Mode {
  bool fast;
  bool learn;
};

// Clicks whatever notice of the computer's turn is showing; false when none is.
bool ContinueComputer(frmGame& w) {
  for (NoticeButton* b : {w.cmdCTakesDiscard, w.cmdCTakesDraw, w.cmdCTakesNothing}) {
    if (b->isVisible()) {
      b->click();
      return true;
    }
  }
  return false;
}

// A plain user: takes the Discard Pile card into the first slot it improves, else passes.
void UserMove(frmGame& w, SeededRandom& choice) {
  const int n = w.m1.StackSize;
  const int c = w.cards.DiscardTop;
  int slot = 0;
  for (int s = 1; s <= n && slot == 0; ++s) {
    const int low = s == 1 ? 0 : w.cards.Stack[1][s - 1];
    const int high = s == n ? 101 : w.cards.Stack[1][s + 1];
    const int here = w.cards.Stack[1][s];
    if (low < c && c < high && !(low < here && here < high)) slot = s;
  }
  if (slot == 0 && choice.Next() < 0.5f) {
    w.lblDrawPile_Click();
    w.lblDiscardPile_Click();  // throw the drawn card away
  } else if (slot == 0) {
    w.lblDrawPile_Click();
    w.lblCardA_Click(1 + static_cast<int>(choice.Next() * n));
  } else {
    w.lblDiscardPile_Click();
    w.lblCardA_Click(slot);
  }
  if (!w.FastMode && w.cmdPlayA->isVisible()) w.cmdPlayA->click();
}

class ComputerGames : public ::testing::TestWithParam<Mode> {};

TEST_P(ComputerGames, EveryGameEndsWithAResultAndKeepsTheCards) {
  const Mode mode = GetParam();
  for (unsigned seed = 1; seed <= 6; ++seed) {
    GameFixture f(std::make_unique<SeededRandom>(seed * 7919));
    frmGame& w = f.w();
    (mode.fast ? w.optFastModeOn : w.optFastModeOff)->setChecked(true);
    (mode.learn ? w.optLearnModeOn : w.optLearnModeOff)->setChecked(true);
    SeededRandom choice(seed);
    w.StartNewGame();
    int steps = 0;
    while (w.game.GameResult == 0 && steps < 4000) {
      ++steps;
      if (ContinueComputer(w)) {
        ASSERT_TRUE(CardsConserved(w.cards, w.m1.StackSize));
        continue;
      }
      ASSERT_EQ(w.game.CurrentPlayer, 1) << "the computer's turn stopped without a notice";
      ASSERT_TRUE(w.lblCardA[1]->isEnabled());
      UserMove(w, choice);
      if (w.game.GameResult == 0 && !mode.learn) {
        // Without Learn Mode only a refusal stops the computer.
        const bool paused = w.cmdCTakesDiscard->isVisible() || w.cmdCTakesDraw->isVisible();
        ASSERT_FALSE(paused);
      }
      if (w.game.GameResult == 0 && w.game.CurrentPlayer == 1 && !w.cmdCTakesNothing->isVisible()) {
        ASSERT_TRUE(CardsConserved(w.cards, w.m1.StackSize));
      }
    }
    ASSERT_NE(w.game.GameResult, 0) << "seed " << seed;
    const bool resultShown = w.cmdAWins->isVisible() || w.cmdCWins->isVisible() || w.cmdBothWin->isVisible();
    EXPECT_TRUE(resultShown);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ComputerGames,
                         ::testing::Values(Mode{true, false}, Mode{false, false}, Mode{true, true}, Mode{false, true}));

}  // namespace
