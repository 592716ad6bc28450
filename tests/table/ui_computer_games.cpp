// Whole games against the computer driven through the table.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "support/plain_player.h"
#include "support/seams.h"
#include "table/engine/card_model.h"
#include "table/frmGame.h"
#include "support/play_modes.h"
#include "widgets/table_widgets.h"

namespace {

// A plain user whose pass is sometimes a take of the drawn card into a random slot.
void UserMove(frmGame& w, SeededRandom& choice) {
  // The number is drawn only when FittingSlot gives 0, so how many draws a seed uses depends on
  // the game.
  if (FittingSlot(w, w.Engine().cards.DiscardTop) == 0 && choice.Next() >= 0.5f) {
    w.lblDrawPile_Click();
    // Slots count from 1: a draw of 0.37 with ten slots gives 1 + 3, slot 4. The draw must stay
    // below 1, or the slot would pass the last one.
    w.lblCardA_Click(1 + static_cast<int>(choice.Next() * w.m1.StackSize));
    if (!w.Engine().FastMode && w.cmdPlayA->isVisible()) w.cmdPlayA->click();
    return;
  }
  PlainMove(w);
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
    // The step limit turns a game that never ends into a failed result check after the loop
    // instead of a hang.
    while (w.Engine().game.GameResult == 0 && steps < 4000) {
      ++steps;
      // A pass that moved the computer on goes back to the top, so several notices in a row are
      // worked off before the user moves again.
      if (ContinueComputer(w)) {
        ASSERT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
        continue;
      }
      ASSERT_EQ(w.Engine().game.CurrentPlayer, 1) << "the computer's turn stopped without a notice";
      ASSERT_TRUE(w.lblCardA[1]->isEnabled());
      UserMove(w, choice);
      if (w.Engine().game.GameResult == 0 && !mode.learn) {
        // Without Learn Mode only a refusal stops the computer.
        const bool paused = w.cmdCTakesDiscard->isVisible() || w.cmdCTakesDraw->isVisible();
        ASSERT_FALSE(paused);
      }
      // A turn still open or a refusal still showing is left to a later pass, after
      // ContinueComputer.
      if (w.Engine().game.GameResult == 0 && w.Engine().game.CurrentPlayer == 1 && !w.cmdCTakesNothing->isVisible()) {
        ASSERT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
      }
    }
    ASSERT_NE(w.Engine().game.GameResult, 0) << "seed " << seed;
    const bool resultShown = w.cmdAWins->isVisible() || w.cmdCWins->isVisible() || w.cmdBothWin->isVisible();
    EXPECT_TRUE(resultShown);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ComputerGames, kModes, ModeName);

}  // namespace
