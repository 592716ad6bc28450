// Whole games against the computer on the table engine, by a plain user who now and then takes the
// drawn card into a random slot: in every mode the computer's turn stops only on its notices.
#include <gtest/gtest.h>

#include <memory>

#include "support/headless_table.h"
#include "support/play_modes.h"
#include "support/seeded_random.h"
#include "table/engine/card_model.h"

namespace {

// A plain user whose pass is sometimes a take of the drawn card into a random slot.
void UserMove(TableEngine& e, SeededRandom& choice) {
  if (FittingSlot(e, e.cards.DiscardTop) == 0 && choice.Next() >= 0.5f) {
    e.lblDrawPile_Click();
    e.lblCardA_Click(1 + static_cast<int>(choice.Next() * e.m1.StackSize));
    if (!e.FastMode && e.cmdPlayA->isVisible()) e.cmdPlayA_Click();
    return;
  }
  PlainMove(e);
}

class ComputerGames : public ::testing::TestWithParam<Mode> {};

TEST_P(ComputerGames, EveryGameEndsWithAResultAndKeepsTheCards) {
  const Mode mode = GetParam();
  for (unsigned seed = 1; seed <= 6; ++seed) {
    HeadlessTable t(std::make_unique<SeededRandom>(seed * 7919));
    TableEngine& e = t.e();
    (mode.fast ? e.optFastModeOn : e.optFastModeOff)->setChecked(true);
    (mode.learn ? e.optLearnModeOn : e.optLearnModeOff)->setChecked(true);
    SeededRandom choice(seed);
    e.StartNewGame();
    int steps = 0;
    while (e.game.GameResult == 0 && steps < 4000) {
      ++steps;
      if (ContinueComputer(e)) {
        ASSERT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
        continue;
      }
      ASSERT_EQ(e.game.CurrentPlayer, 1) << "the computer's turn stopped without a notice";
      ASSERT_TRUE(e.lblCardA[1]->isEnabled());
      UserMove(e, choice);
      if (e.game.GameResult == 0 && !mode.learn) {
        // Without Learn Mode only a refusal stops the computer.
        const bool paused = e.cmdCTakesDiscard->isVisible() || e.cmdCTakesDraw->isVisible();
        ASSERT_FALSE(paused);
      }
      if (e.game.GameResult == 0 && e.game.CurrentPlayer == 1 && !e.cmdCTakesNothing->isVisible()) {
        ASSERT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
      }
    }
    ASSERT_NE(e.game.GameResult, 0) << "seed " << seed;
    const bool resultShown = e.cmdAWins->isVisible() || e.cmdCWins->isVisible() || e.cmdBothWin->isVisible();
    EXPECT_TRUE(resultShown);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ComputerGames, kModes, ModeName);

}  // namespace
