// Placem games against the computer on the table engine: the cards placed one by one, then play to a
// result.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/headless_table.h"
#include "support/play_modes.h"
#include "support/seeded_random.h"
#include "table/engine/card_model.h"

namespace {

const std::string kPromptFast = "Click on an empty slot to put the Draw Pile card in it.";
const std::string kPromptSlow = "Click on an empty slot to put the Draw Pile card in it.  Then click here.";

void StartPlacemGame(TableEngine& e, Mode mode, bool stackem = false, bool backem = false) {
  (mode.fast ? e.optFastModeOn : e.optFastModeOff)->setChecked(true);
  (mode.learn ? e.optLearnModeOn : e.optLearnModeOff)->setChecked(true);
  e.chkStackem->setChecked(stackem);
  e.chkBackem->setChecked(backem);
  e.chkPlacem->setChecked(true);
  e.StartNewGame();
}

// Your placement into slot s: the slot click, and without Fast Mode the prompt.
void PlaceInto(TableEngine& e, int s) {
  e.lblCardA_Click(s);
  if (e.FastMode) return;
  EXPECT_EQ(e.cards.Stack[1][s], 0) << "without Fast Mode the slot click only marks the slot";
  EXPECT_EQ(e.lblCardA[s]->SelectionMark(), 1);
  e.cmdPlacemA_Click();
}

// The computer's cards, shown on their labels (mirrored when it builds descending), and their values sorted.
std::vector<int> ComputerCards(const TableEngine& e) {
  std::vector<int> placed;
  for (int s = 1; s <= e.m1.StackSize; ++s) {
    EXPECT_EQ(e.lblCardB[e.ShownSlot(s)]->text(), e.Text(e.cards.Stack[2][s])) << "slot " << s;
    if (e.cards.Stack[2][s] != 0) placed.push_back(e.cards.Stack[2][s]);
  }
  std::sort(placed.begin(), placed.end());
  return placed;
}

using Pile = std::array<CardValue, kDeckSize + 1>;

// Plays the Placem phase to its end, checking every step, on the Draw Pile as it was at the start.
void PlayPlacemPhase(TableEngine& e, SeededRandom& choice, const Pile& pile) {
  const int n = e.m1.StackSize;
  std::vector<int> computerExpected;
  for (int step = 1; step <= n; ++step) {
    // Your step: the odd-numbered cards; only the empty slots take a click.
    EXPECT_EQ(e.game.CurrentPlayer, 1);
    EXPECT_TRUE(e.game.PlacemPhase);
    EXPECT_TRUE(e.cmdPlacemA->isVisible());
    EXPECT_EQ(e.cmdPlacemA->text(), e.FastMode ? kPromptFast : kPromptSlow);
    EXPECT_EQ(e.lblDrawPile->text(), e.Text(pile[2 * step - 1]));
    EXPECT_EQ(e.lblDrawPile->SelectionMark(), 1);
    std::vector<int> empty;
    for (int s = 1; s <= n; ++s) {
      EXPECT_EQ(e.lblCardA[s]->isEnabled(), e.cards.Stack[1][s] == 0) << "slot " << s;
      EXPECT_EQ(e.lblCardB[s]->isEnabled(), false);
      if (e.cards.Stack[1][s] == 0) empty.push_back(s);
    }
    EXPECT_EQ(static_cast<int>(empty.size()), n - step + 1);
    const int s = empty[static_cast<size_t>(choice.Next() * static_cast<float>(empty.size()))];
    PlaceInto(e, s);
    EXPECT_EQ(e.cards.Stack[1][s], pile[2 * step - 1]);
    EXPECT_EQ(e.lblCardA[s]->text(), e.Text(pile[2 * step - 1]));

    // The computer's step: the even-numbered cards; none of your slots takes a click meanwhile.
    if (e.LearnMode) {
      ASSERT_TRUE(e.cmdPlacemC->isVisible() || e.cmdBackemC->isVisible()) << "the computer's placement did not pause";
      EXPECT_FALSE(e.cmdPlacemA->isVisible());
      for (int k = 1; k <= n; ++k) EXPECT_FALSE(e.lblCardA[k]->isEnabled());
      while (e.cmdBackemC->isVisible() || e.cmdPlacemC->isVisible()) {
        if (e.cmdBackemC->isVisible())
          e.cmdBackemC_Click();
        else
          e.cmdPlacemC_Click();
      }
    }
    computerExpected.push_back(pile[2 * step]);
    std::sort(computerExpected.begin(), computerExpected.end());
    if (e.game.MoveCountB == 0) {
      EXPECT_EQ(ComputerCards(e), computerExpected);
    }
    EXPECT_EQ(e.game.PlacedCountA, step);
    EXPECT_EQ(e.game.PlacedCountB, step);
  }
}

class PlacemGames : public ::testing::TestWithParam<Mode> {};

TEST_P(PlacemGames, PlaceAlternatelyThenPlayToAResult) {
  const Mode mode = GetParam();
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    HeadlessTable t(std::make_unique<SeededRandom>(seed * 7919));
    TableEngine& e = t.e();
    StartPlacemGame(e, mode, seed % 2 == 0, seed >= 3);
    if (seed >= 3) e.game.ComputerReversed = seed == 4;  // both directions of the display
    const int n = e.m1.StackSize;
    ASSERT_EQ(n, seed % 2 == 0 ? 20 : 10);
    SeededRandom choice(seed);
    const Pile pile = e.cards.DrawPile;
    PlayPlacemPhase(e, choice, pile);
    if (HasFatalFailure()) return;
    if (e.game.GameResult != 0) continue;

    // The unplaced cards now lead the Draw Pile.
    EXPECT_FALSE(e.game.PlacemPhase);
    for (int i = 1; i <= e.cards.DrawCount; ++i) ASSERT_EQ(e.cards.DrawPile[i], pile[2 * n + i]) << i;
    if (e.game.MoveCountB == 0) {
      EXPECT_EQ(e.cards.DrawIndex, 1);
    }

    int steps = 0;
    while (e.game.GameResult == 0 && steps < 5000) {
      ++steps;
      if (ContinueComputer(e)) continue;
      ASSERT_EQ(e.game.CurrentPlayer, 1) << "the computer's turn stopped without a notice";
      ASSERT_TRUE(CardsConserved(e.cards, n));
      e.lblDrawPile_Click();
      e.lblCardA_Click(1 + static_cast<int>(choice.Next() * static_cast<float>(n)));
      if (!e.FastMode && e.cmdPlayA->isVisible()) e.cmdPlayA_Click();
    }
    ASSERT_NE(e.game.GameResult, 0);
    EXPECT_TRUE(CardsConserved(e.cards, n));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PlacemGames, kModes, ModeName);

int ClickSounds(const RecordingWavePlayer& wave) {
  return static_cast<int>(std::count_if(wave.calls.begin(), wave.calls.end(),
                                        [](const std::string& c) { return c.ends_with("/click.wav"); }));
}

class PlacemStep : public ::testing::TestWithParam<Mode> {};

// Without Fast Mode the slot click only marks the slot and the prompt places the card, each with the
// click sound; in Fast Mode the slot click places it with its own sound alone.
TEST_P(PlacemStep, YourPlacementSoundsOncePerClick) {
  const Mode mode = GetParam();
  HeadlessTable t(std::make_unique<SeededRandom>(17));
  TableEngine& e = t.e();
  StartPlacemGame(e, mode);
  const Pile pile = e.cards.DrawPile;
  t.wave.Clear();
  e.lblCardA_Click(4);
  if (!mode.fast) {
    EXPECT_EQ(e.cards.Stack[1][4], 0);
    EXPECT_EQ(e.cards.DrawIndex, 1);
    EXPECT_EQ(ClickSounds(t.wave), 1);
    e.cmdPlacemA_Click();
  }
  EXPECT_EQ(e.cards.Stack[1][4], pile[1]);
  EXPECT_EQ(e.lblCardA[4]->SelectionMark(), 0);
  EXPECT_EQ(e.game.PlacedCountA, 1);
  EXPECT_EQ(ClickSounds(t.wave), mode.fast ? 1 : 2);
  if (mode.learn) {
    // The computer's step waits with the card it is about to place face up.
    EXPECT_TRUE(e.cmdPlacemC->isVisible());
    EXPECT_EQ(e.lblDrawPile->text(), e.Text(pile[2]));
    EXPECT_EQ(e.game.PlacedCountB, 0);
  } else {
    EXPECT_EQ(e.game.PlacedCountB, 1);
    EXPECT_EQ(e.lblDrawPile->text(), e.Text(pile[3]));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, PlacemStep, kModes, ModeName);

// Moves card value v to Draw Pile position p, keeping the deck a permutation.
void PutOnPile(CardModel& cards, int p, int v) {
  for (int q = 1; q <= kDeckSize - 1; ++q) {
    if (cards.DrawPile[q] == v) {
      std::swap(cards.DrawPile[q], cards.DrawPile[p]);
      return;
    }
  }
  std::swap(cards.DiscardTop, cards.DrawPile[p]);
}

TEST(PlacemPhase, TwoOrderedStacksEndAsATieWithoutATurn) {
  HeadlessTable t(std::make_unique<SeededRandom>(5));
  TableEngine& e = t.e();
  StartPlacemGame(e, Mode{true, false});
  // You get 1, 11, ..., 91 and the computer 5, 15, ..., 95.
  for (int k = 0; k < 10; ++k) {
    PutOnPile(e.cards, 2 * k + 1, 10 * k + 1);
    PutOnPile(e.cards, 2 * k + 2, 10 * k + 5);
  }
  e.BeginPlacemA();
  for (int s = 1; s <= 10; ++s) PlaceInto(e, s);
  for (int s = 1; s <= 10; ++s) ASSERT_EQ(e.cards.Stack[2][s], 10 * s - 5) << "the computer placed out of order";

  EXPECT_EQ(e.game.GameResult, ResultTie);
  EXPECT_TRUE(e.cmdBothWin->isVisible());
  EXPECT_FALSE(e.game.PlacemPhase);
  EXPECT_EQ(e.game.MoveCountA, 0);
  EXPECT_EQ(e.game.MoveCountB, 0);
  EXPECT_EQ(e.cards.DrawIndex, 1);
  for (const Control* b : {e.cmdPlayA, e.cmdCTakesDiscard, e.cmdCTakesDraw, e.cmdCTakesNothing})
    EXPECT_FALSE(b->isVisible());
  EXPECT_FALSE(e.lblDrawPile->isEnabled());
  EXPECT_TRUE(CardsConserved(e.cards, 10));
}

TEST(PlacemPhase, ClickOnTheSlotJustFilledPlacesNothing) {
  HeadlessTable t(std::make_unique<SeededRandom>(11));
  TableEngine& e = t.e();
  StartPlacemGame(e, Mode{false, true});
  PlaceInto(e, 3);
  e.cmdPlacemC_Click();
  const int index = e.cards.DrawIndex;
  e.cmdPlacemA_Click();  // the last chosen slot already holds a card
  EXPECT_EQ(e.cards.DrawIndex, index);
  EXPECT_EQ(e.game.PlacedCountA, 1);
  EXPECT_TRUE(e.cmdPlacemA->isVisible());
}

TEST(PlacemPhase, NoEmptyComputerSlotShowsTheErrorAndChangesNothing) {
  HeadlessTable t(std::make_unique<SeededRandom>(3));
  TableEngine& e = t.e();
  StartPlacemGame(e, Mode{true, true});
  for (int s = 1; s <= e.m1.StackSize; ++s) e.slotModel.SlotFilled[s] = true;
  const int index = e.cards.DrawIndex;
  e.PlacemDecision();
  ASSERT_EQ(t.notices.size(), 1u);
  EXPECT_EQ(t.notices.front(),
            "Tumbrelvane|Error in PlacemDecision.  Please notify support@tumbrelvane.example that you "
            "have received this error message.  Thanks.");
  EXPECT_FALSE(e.PlacemChosen);
  EXPECT_FALSE(e.cmdPlacemC->isVisible());
  EXPECT_EQ(e.cards.DrawIndex, index);
  EXPECT_EQ(e.game.PlacedCountB, 0);
  for (int s = 1; s <= e.m1.StackSize; ++s) EXPECT_EQ(e.cards.Stack[2][s], 0);
}

}  // namespace
