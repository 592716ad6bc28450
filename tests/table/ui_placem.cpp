// Placem games against the computer: the cards placed one by one, then play to a result.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/plain_player.h"
#include "support/seams.h"
#include "table/engine/card_model.h"
#include "table/frmGame.h"
#include "support/play_modes.h"
#include "widgets/table_widgets.h"

namespace {

const QString kPromptFast = QStringLiteral("Click on an empty slot to put the Draw Pile card in it.");
const QString kPromptSlow = QStringLiteral("Click on an empty slot to put the Draw Pile card in it.  Then click here.");

void StartPlacemGame(GameFixture& f, Mode mode, bool stackem = false, bool backem = false) {
  frmGame& w = f.w();
  (mode.fast ? w.optFastModeOn : w.optFastModeOff)->setChecked(true);
  (mode.learn ? w.optLearnModeOn : w.optLearnModeOff)->setChecked(true);
  w.chkStackem->setChecked(stackem);
  w.chkBackem->setChecked(backem);
  w.chkPlacem->setChecked(true);
  w.StartNewGame();
}

// Your placement into slot s: the slot click, and without Fast Mode the prompt.
void PlaceInto(frmGame& w, int s) {
  w.lblCardA_Click(s);
  if (w.Engine().FastMode) return;
  EXPECT_EQ(w.Engine().cards.Stack[1][s], 0) << "without Fast Mode the slot click only marks the slot";
  EXPECT_EQ(w.lblCardA[s]->SelectionMark(), 1);
  w.cmdPlacemA->click();
}

// The computer's cards, shown on their labels (mirrored when it builds descending), and their values sorted.
std::vector<int> ComputerCards(frmGame& w) {
  std::vector<int> placed;
  for (int s = 1; s <= w.m1.StackSize; ++s) {
    EXPECT_EQ(w.lblCardB[w.Engine().ShownSlot(s)]->text(), w.Text(w.Engine().cards.Stack[2][s])) << "slot " << s;
    if (w.Engine().cards.Stack[2][s] != 0) placed.push_back(w.Engine().cards.Stack[2][s]);
  }
  std::sort(placed.begin(), placed.end());
  return placed;
}

using Pile = std::array<CardValue, kDeckSize + 1>;

// Plays the Placem phase to its end, checking every step, on the Draw Pile pile as it was at the start.
void PlayPlacemPhase(frmGame& w, SeededRandom& choice, const Pile& pile) {
  const int n = w.m1.StackSize;
  std::vector<int> computerExpected;
  for (int step = 1; step <= n; ++step) {
    // Your step: the odd-numbered cards; only the empty slots take a click.
    EXPECT_EQ(w.Engine().game.CurrentPlayer, 1);
    EXPECT_TRUE(w.Engine().game.PlacemPhase);
    EXPECT_TRUE(w.cmdPlacemA->isVisible());
    EXPECT_EQ(w.cmdPlacemA->text(), w.Engine().FastMode ? kPromptFast : kPromptSlow);
    EXPECT_EQ(w.lblDrawPile->text(), w.Text(pile[2 * step - 1]));
    EXPECT_EQ(w.lblDrawPile->SelectionMark(), 1);
    std::vector<int> empty;
    for (int s = 1; s <= n; ++s) {
      EXPECT_EQ(w.lblCardA[s]->isEnabled(), w.Engine().cards.Stack[1][s] == 0) << "slot " << s;
      EXPECT_EQ(w.lblCardB[s]->isEnabled(), false);
      if (w.Engine().cards.Stack[1][s] == 0) empty.push_back(s);
    }
    EXPECT_EQ(static_cast<int>(empty.size()), n - step + 1);
    const int s = empty[static_cast<size_t>(choice.Next() * static_cast<float>(empty.size()))];
    PlaceInto(w, s);
    EXPECT_EQ(w.Engine().cards.Stack[1][s], pile[2 * step - 1]);
    EXPECT_EQ(w.lblCardA[s]->text(), w.Text(pile[2 * step - 1]));

    // The computer's step: the even-numbered cards; none of your slots takes a click meanwhile.
    if (w.Engine().LearnMode) {
      ASSERT_TRUE(w.cmdPlacemC->isVisible() || w.cmdBackemC->isVisible()) << "the computer's placement did not pause";
      EXPECT_FALSE(w.cmdPlacemA->isVisible());
      for (int k = 1; k <= n; ++k) EXPECT_FALSE(w.lblCardA[k]->isEnabled());
      while (w.cmdBackemC->isVisible() || w.cmdPlacemC->isVisible())
        (w.cmdBackemC->isVisible() ? w.cmdBackemC : w.cmdPlacemC)->click();
    }
    computerExpected.push_back(pile[2 * step]);
    std::sort(computerExpected.begin(), computerExpected.end());
    if (w.Engine().game.MoveCountB == 0) {
      EXPECT_EQ(ComputerCards(w), computerExpected);
    }
    EXPECT_EQ(w.Engine().game.PlacedCountA, step);
    EXPECT_EQ(w.Engine().game.PlacedCountB, step);
  }
}

class PlacemGames : public ::testing::TestWithParam<Mode> {};

TEST_P(PlacemGames, PlaceAlternatelyThenPlayToAResult) {
  const Mode mode = GetParam();
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    GameFixture f(std::make_unique<SeededRandom>(seed * 7919));
    frmGame& w = f.w();
    StartPlacemGame(f, mode, seed % 2 == 0, seed >= 3);
    if (seed >= 3) w.Engine().game.ComputerReversed = seed == 4;  // both directions of the display
    const int n = w.m1.StackSize;
    ASSERT_EQ(n, seed % 2 == 0 ? 20 : 10);
    SeededRandom choice(seed);
    const Pile pile = w.Engine().cards.DrawPile;
    PlayPlacemPhase(w, choice, pile);
    if (HasFatalFailure()) return;
    if (w.Engine().game.GameResult != 0) continue;

    // The unplaced cards now lead the Draw Pile.
    EXPECT_FALSE(w.Engine().game.PlacemPhase);
    for (int i = 1; i <= w.Engine().cards.DrawCount; ++i) ASSERT_EQ(w.Engine().cards.DrawPile[i], pile[2 * n + i]) << i;
    if (w.Engine().game.MoveCountB == 0) {
      EXPECT_EQ(w.Engine().cards.DrawIndex, 1);
    }

    int steps = 0;
    while (w.Engine().game.GameResult == 0 && steps < 5000) {
      ++steps;
      if (ContinueComputer(w)) continue;
      ASSERT_EQ(w.Engine().game.CurrentPlayer, 1) << "the computer's turn stopped without a notice";
      ASSERT_TRUE(CardsConserved(w.Engine().cards, n));
      w.lblDrawPile_Click();
      w.lblCardA_Click(1 + static_cast<int>(choice.Next() * static_cast<float>(n)));
      if (!w.Engine().FastMode && w.cmdPlayA->isVisible()) w.cmdPlayA->click();
    }
    ASSERT_NE(w.Engine().game.GameResult, 0);
    EXPECT_TRUE(CardsConserved(w.Engine().cards, n));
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
  GameFixture f(std::make_unique<SeededRandom>(17));
  frmGame& w = f.w();
  StartPlacemGame(f, mode);
  const Pile pile = w.Engine().cards.DrawPile;
  f.wave.Clear();
  w.lblCardA_Click(4);
  if (!mode.fast) {
    EXPECT_EQ(w.Engine().cards.Stack[1][4], 0);
    EXPECT_EQ(w.Engine().cards.DrawIndex, 1);
    EXPECT_EQ(ClickSounds(f.wave), 1);
    w.cmdPlacemA->click();
  }
  EXPECT_EQ(w.Engine().cards.Stack[1][4], pile[1]);
  EXPECT_EQ(w.lblCardA[4]->SelectionMark(), 0);
  EXPECT_EQ(w.Engine().game.PlacedCountA, 1);
  EXPECT_EQ(ClickSounds(f.wave), mode.fast ? 1 : 2);
  if (mode.learn) {
    // The computer's step waits with the card it is about to place face up.
    EXPECT_TRUE(w.cmdPlacemC->isVisible());
    EXPECT_EQ(w.lblDrawPile->text(), w.Text(pile[2]));
    EXPECT_EQ(w.Engine().game.PlacedCountB, 0);
  } else {
    EXPECT_EQ(w.Engine().game.PlacedCountB, 1);
    EXPECT_EQ(w.lblDrawPile->text(), w.Text(pile[3]));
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
  GameFixture f(std::make_unique<SeededRandom>(5));
  frmGame& w = f.w();
  StartPlacemGame(f, Mode{true, false});
  // You get 1, 11, ..., 91 and the computer 5, 15, ..., 95.
  for (int k = 0; k < 10; ++k) {
    PutOnPile(w.Engine().cards, 2 * k + 1, 10 * k + 1);
    PutOnPile(w.Engine().cards, 2 * k + 2, 10 * k + 5);
  }
  w.Engine().BeginPlacemA();
  for (int s = 1; s <= 10; ++s) PlaceInto(w, s);
  for (int s = 1; s <= 10; ++s) ASSERT_EQ(w.Engine().cards.Stack[2][s], 10 * s - 5) << "the computer placed out of order";

  EXPECT_EQ(w.Engine().game.GameResult, ResultTie);
  EXPECT_TRUE(w.cmdBothWin->isVisible());
  EXPECT_FALSE(w.Engine().game.PlacemPhase);
  EXPECT_EQ(w.Engine().game.MoveCountA, 0);
  EXPECT_EQ(w.Engine().game.MoveCountB, 0);
  EXPECT_EQ(w.Engine().cards.DrawIndex, 1);
  for (NoticeButton* b : {w.cmdPlayA, w.cmdCTakesDiscard, w.cmdCTakesDraw, w.cmdCTakesNothing})
    EXPECT_FALSE(b->isVisible());
  EXPECT_FALSE(w.lblDrawPile->isEnabled());
  EXPECT_TRUE(CardsConserved(w.Engine().cards, 10));
}

TEST(PlacemPhase, ClickOnTheSlotJustFilledPlacesNothing) {
  GameFixture f(std::make_unique<SeededRandom>(11));
  frmGame& w = f.w();
  StartPlacemGame(f, Mode{false, true});
  PlaceInto(w, 3);
  w.cmdPlacemC->click();
  const int index = w.Engine().cards.DrawIndex;
  w.Engine().cmdPlacemA_Click();  // the last chosen slot already holds a card
  EXPECT_EQ(w.Engine().cards.DrawIndex, index);
  EXPECT_EQ(w.Engine().game.PlacedCountA, 1);
  EXPECT_TRUE(w.cmdPlacemA->isVisible());
}

TEST(PlacemPhase, NoEmptyComputerSlotShowsTheErrorAndChangesNothing) {
  GameFixture f(std::make_unique<SeededRandom>(3));
  frmGame& w = f.w();
  StartPlacemGame(f, Mode{true, true});
  for (int s = 1; s <= w.m1.StackSize; ++s) w.Engine().slotModel.SlotFilled[s] = true;
  const int index = w.Engine().cards.DrawIndex;
  w.Engine().PlacemDecision();
  ASSERT_EQ(f.modal.notices.size(), 1);
  EXPECT_EQ(f.modal.notices.front(),
            QStringLiteral("Tumbrelvane|Error in PlacemDecision.  Please notify support@tumbrelvane.example that you "
                           "have received this error message.  Thanks."));
  EXPECT_FALSE(w.Engine().PlacemChosen);
  EXPECT_FALSE(w.cmdPlacemC->isVisible());
  EXPECT_EQ(w.Engine().cards.DrawIndex, index);
  EXPECT_EQ(w.Engine().game.PlacedCountB, 0);
  for (int s = 1; s <= w.m1.StackSize; ++s) EXPECT_EQ(w.Engine().cards.Stack[2][s], 0);
}

}  // namespace
