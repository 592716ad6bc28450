// Switchem and the computer's reversal under Backem on the table, and whole games with both.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "computer/slot_model.h"
#include "support/plain_player.h"
#include "support/seams.h"
#include "table/engine/card_model.h"
#include "table/frmGame.h"
#include "support/case_print.h"
#include "widgets/table_widgets.h"

namespace {

struct Options {
  bool switchem;
  bool backem;
  bool placem;
};

void PrintTo(const Options& o, std::ostream* os) {
  CaseFields(os)("switchem", o.switchem)("backem", o.backem)("placem", o.placem);
}

void SetModes(frmGame& w, bool fast, bool learn) {
  (fast ? w.optFastModeOn : w.optFastModeOff)->setChecked(true);
  (learn ? w.optLearnModeOn : w.optLearnModeOff)->setChecked(true);
}

void SetOptions(frmGame& w, Options o) {
  w.chkSwitchem->setChecked(o.switchem);
  w.chkBackem->setChecked(o.backem);
  w.chkPlacem->setChecked(o.placem);
}

// Every label of the computer's row shows the card of its internal slot (mirrored when reversed).
void ExpectDisplayRule(frmGame& w) {
  for (int i = 1; i <= w.m1.StackSize; ++i)
    ASSERT_EQ(w.lblCardB[i]->text(), w.Text(w.Engine().cards.Stack[2][w.Engine().ShownSlot(i)])) << "label " << i;
}

std::vector<QString> ComputerLabels(frmGame& w) {
  std::vector<QString> texts;
  for (int i = 1; i <= w.m1.StackSize; ++i) texts.push_back(w.lblCardB[i]->text());
  return texts;
}

// Gives the computer the row `row` (internal slots 1..n) by exchanging cards with wherever they are, so
// that every card stays in the game once, then shows it and evaluates it afresh as the deal does.
void SetComputerRow(frmGame& w, const std::vector<int>& row) {
  CardModel& c = w.Engine().cards;
  const int n = w.m1.StackSize;
  std::vector<CardValue*> cells;
  for (int p = 1; p <= 2; ++p)
    for (int s = 1; s <= n; ++s) cells.push_back(&c.Stack[p][s]);
  cells.push_back(&c.DiscardTop);
  for (int i = c.DrawIndex; i <= c.DrawCount; ++i) cells.push_back(&c.DrawPile[i]);
  for (int i = 1; i <= c.UnwantedCount; ++i) cells.push_back(&c.UnwantedPile[i]);
  for (int s = 1; s <= n; ++s)
    for (CardValue* cell : cells)
      if (*cell == row[s - 1]) std::swap(*cell, c.Stack[2][s]);
  for (int s = 1; s <= n; ++s) {
    w.Engine().lblCardA[s]->setText(w.Engine().Text(c.Stack[1][s]));
    w.Engine().lblCardB[s]->setText(w.Engine().Text(c.Stack[2][w.Engine().ShownSlot(s)]));
  }
  ClearSlotMarks(w.Engine().slotModel, n);
  w.Engine().ResetSlotRanges();
  w.Engine().EvaluateComputerStack();
  ASSERT_TRUE(CardsConserved(c, n));
}

// Your swap of slots a and b, with the prompt's click without Fast Mode.
void SwapYourCards(frmGame& w, int a, int b) {
  w.lblCardA_Click(a);
  w.lblCardA_Click(b);
  if (!w.Engine().FastMode) w.cmdSwitchemA->click();
}

const std::vector<int> kDescending{95, 85, 75, 65, 55, 45, 35, 25, 5, 15};

TEST(SwitchemPhase, WrongSelectionClearsTheMarksAndAsksAgain) {
  GameFixture f(std::make_unique<SeededRandom>(11));
  frmGame& w = f.w();
  SetModes(w, false, false);
  SetOptions(w, {true, false, false});
  w.StartNewGame();
  ASSERT_TRUE(w.cmdSwitchemA->isVisible());
  EXPECT_EQ(w.cmdSwitchemA->text(),
            QStringLiteral("Click on 2 of your cards to swap their positions.  Then click here."));
  const CardValue one = w.Engine().cards.Stack[1][1];
  const CardValue three = w.Engine().cards.Stack[1][3];
  for (int marks : {1, 3}) {
    for (int s = 1; s <= marks; ++s) w.lblCardA_Click(s);
    w.cmdSwitchemA->click();
    EXPECT_TRUE(w.cmdSwitchemA->isVisible());
    EXPECT_EQ(w.focusWidget(), w.cmdSwitchemA);
    for (int s = 1; s <= w.m1.StackSize; ++s) EXPECT_EQ(w.lblCardA[s]->SelectionMark(), 0);
    EXPECT_EQ(w.Engine().game.MoveCountA, 0);
    EXPECT_EQ(w.Engine().cards.Stack[1][1], one);
  }
  // A second click on a marked card takes its mark away again.
  w.lblCardA_Click(1);
  w.lblCardA_Click(2);
  w.lblCardA_Click(2);
  w.lblCardA_Click(3);
  EXPECT_EQ(w.lblDiscardPile->text().trimmed(), QString());
  w.cmdSwitchemA->click();
  EXPECT_EQ(w.Engine().cards.Stack[1][1], three);
  EXPECT_EQ(w.Engine().cards.Stack[1][3], one);
  EXPECT_EQ(w.lblCardA[1]->text(), w.Text(three));
  EXPECT_EQ(w.Engine().game.MoveCountA, 1);
  // The computer swapped at once (no Learn Mode), and may have made its first move after the toss.
  EXPECT_GE(w.Engine().game.MoveCountB, 1);
  EXPECT_LE(w.Engine().game.MoveCountB, 2);
  EXPECT_EQ(w.lblMoveCountB->text(), QString::fromStdString(w.Engine().CountText(w.Engine().game.MoveCountB)));
  EXPECT_EQ(w.lblDiscardPile->text(), w.Text(w.Engine().cards.DiscardTop));
  EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
}

TEST(SwitchemPhase, UnmarkingOneOfThreeCardsSwapsTheTwoStillMarked) {
  GameFixture f(std::make_unique<SeededRandom>(13));
  frmGame& w = f.w();
  SetModes(w, false, true);  // Learn Mode: the computer's swap then waits on its notice
  SetOptions(w, {true, false, false});
  w.StartNewGame();
  ASSERT_TRUE(w.cmdSwitchemA->isVisible());
  const std::vector<CardValue> before(std::begin(w.Engine().cards.Stack[1]), std::end(w.Engine().cards.Stack[1]));
  f.wave.Clear();
  for (int s : {2, 5, 8}) w.lblCardA_Click(s);
  EXPECT_EQ(w.Engine().MarkedCountA, 3);
  w.lblCardA_Click(2);
  EXPECT_EQ(w.Engine().MarkedCountA, 2);
  EXPECT_EQ(w.Engine().SwapSlot[1], 5);
  EXPECT_EQ(w.Engine().SwapSlot[2], 8);
  EXPECT_EQ(w.Engine().SwapCard[1], before[5]);
  EXPECT_EQ(w.Engine().SwapCard[2], before[8]);
  w.cmdSwitchemA->click();

  for (int s = 1; s <= w.m1.StackSize; ++s) {
    const CardValue expected = s == 5 ? before[8] : s == 8 ? before[5] : before[static_cast<size_t>(s)];
    EXPECT_EQ(w.Engine().cards.Stack[1][s], expected) << s;
    EXPECT_EQ(w.lblCardA[s]->text(), w.Text(expected)) << s;
    EXPECT_EQ(w.lblCardA[s]->SelectionMark(), 0) << s;
    EXPECT_FALSE(w.lblCardA[s]->isEnabled()) << s;
  }
  EXPECT_EQ(w.Engine().game.MoveCountA, 1);
  EXPECT_EQ(w.lblMoveCountA->text(), QStringLiteral(" 1"));
  EXPECT_FALSE(w.cmdSwitchemA->isVisible());
  EXPECT_TRUE(w.cmdSwitchemC->isVisible());
  // Four card clicks and the prompt's click, each with the click sound.
  int clicks = 0;
  for (const std::string& c : f.wave.calls) clicks += c.find("click.wav") != std::string::npos;
  EXPECT_EQ(clicks, 5);
}

TEST(SwitchemPhase, FastModeSwapsOnTheSecondCardWithOneClickSound) {
  GameFixture f(std::make_unique<SeededRandom>(12));
  frmGame& w = f.w();
  SetModes(w, true, true);
  SetOptions(w, {true, false, false});
  w.StartNewGame();
  EXPECT_EQ(w.cmdSwitchemA->text(), QStringLiteral("Click on 2 of your cards to swap their positions."));
  const CardValue two = w.Engine().cards.Stack[1][2];
  w.lblCardA_Click(2);
  const auto sounds = f.wave.calls.size();
  w.lblCardA_Click(5);
  EXPECT_EQ(w.Engine().cards.Stack[1][5], two);
  EXPECT_FALSE(w.cmdSwitchemA->isVisible());
  // The card click's sound only; the computer's swap now waits on its notice with its two cards marked.
  int clicks = 0;
  for (auto i = sounds; i < f.wave.calls.size(); ++i) clicks += f.wave.calls[i].find("click.wav") != std::string::npos;
  EXPECT_EQ(clicks, 1);
  ASSERT_TRUE(w.cmdSwitchemC->isVisible());
  EXPECT_EQ(w.lblCardB[w.Engine().CompSwapShow1]->SelectionMark(), 1);
  EXPECT_EQ(w.lblCardB[w.Engine().CompSwapShow2]->SelectionMark(), 1);
  EXPECT_EQ(w.Engine().game.MoveCountB, 0);
}

// Under Backem the computer reverses in the Switchem phase: the table stays still, its two cards are
// marked on the mirrored labels, and after the notice they are shown swapped and unmarked.
TEST(SwitchemPhase, ReversalInTheSwitchemPhaseKeepsTheTableStill) {
  GameFixture f(std::make_unique<SeededRandom>(21));
  frmGame& w = f.w();
  const int n = 10;
  SetModes(w, false, true);
  SetOptions(w, {true, true, false});
  w.StartNewGame();
  ASSERT_TRUE(w.cmdSwitchemA->isVisible());
  SetComputerRow(w, kDescending);
  const std::vector<QString> before = ComputerLabels(w);
  SwapYourCards(w, 1, 2);
  ASSERT_TRUE(w.cmdSwitchemC->isVisible());
  EXPECT_TRUE(w.Engine().game.ComputerReversed);
  EXPECT_EQ(ComputerLabels(w), before);
  ExpectDisplayRule(w);
  EXPECT_EQ(w.Engine().CompSwapShow1, n + 1 - w.Engine().CompSwapSlot1);
  EXPECT_EQ(w.Engine().CompSwapShow2, n + 1 - w.Engine().CompSwapSlot2);
  for (int i = 1; i <= n; ++i) {
    const bool chosen = i == w.Engine().CompSwapShow1 || i == w.Engine().CompSwapShow2;
    EXPECT_EQ(w.lblCardB[i]->SelectionMark(), chosen ? 1 : 0) << "label " << i;
  }
  // The reversed pair 5, 15 (labels 9 and 10) is the one the computer exchanges.
  EXPECT_EQ(w.lblCardB[w.Engine().CompSwapShow1]->text(), w.Text(15));
  EXPECT_EQ(w.lblCardB[w.Engine().CompSwapShow2]->text(), w.Text(5));
  w.cmdSwitchemC->click();
  EXPECT_EQ(w.lblCardB[9]->text(), w.Text(15));
  EXPECT_EQ(w.lblCardB[10]->text(), w.Text(5));
  for (int i = 1; i <= n; ++i) EXPECT_EQ(w.lblCardB[i]->SelectionMark(), 0);
  EXPECT_EQ(w.Engine().game.MoveCountB, 1);
  // Shown descending, built ascending: the computer's Stack is in order and it wins.
  EXPECT_EQ(w.Engine().game.GameResult & 2, 2);
  ExpectDisplayRule(w);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, n));
}

// The computer's exchange of slots 8 and 9 in 16 18 27 36 43 44 45 73 1 69 would leave slot 8 settled holding
// the 1 if the marks were kept; the table shows the Stack evaluated afresh, with slot 8 open for 46 to 72.
TEST(SwitchemPhase, ComputerExchangeOutOfOrderShowsAFreshModel) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    GameFixture f(std::make_unique<SeededRandom>(seed));
    frmGame& w = f.w();
    SetModes(w, false, true);
    SetOptions(w, {true, false, false});
    w.StartNewGame();
    if (!w.cmdSwitchemA->isVisible()) continue;
    SetComputerRow(w, {16, 18, 27, 36, 43, 44, 45, 73, 1, 69});
    SwapYourCards(w, 1, 2);
    ASSERT_TRUE(w.cmdSwitchemC->isVisible());
    ASSERT_EQ(w.Engine().CompSwapSlot1, 8);
    ASSERT_EQ(w.Engine().CompSwapSlot2, 9);
    w.cmdSwitchemC->click();
    if (w.Engine().game.GameResult != 0 || w.Engine().game.CurrentPlayer != 1) continue;  // the computer moves first
    EXPECT_EQ(w.Engine().cards.Stack[2][8], 1);
    EXPECT_TRUE(SettledCardsAscending(w.Engine().slotModel, w.Engine().cards.Stack[2], w.m1.StackSize));
    EXPECT_FALSE(IsSettled(w.Engine().slotModel, 8));
    EXPECT_EQ(w.lblRangeB[8]->text(), QStringLiteral(" 46- 72"));
    return;
  }
  FAIL() << "no seed let you move first";
}

// Backem alone: on its first turn the computer reverses; nothing on the table moves, internal slot 1 is
// shown on the bottom label, and your pick there means internal slot 1.
TEST(Reversal, FirstTurnReversalKeepsTheTableStillAndMirrorsThePicks) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    GameFixture f(std::make_unique<SeededRandom>(seed));
    frmGame& w = f.w();
    const int n = 10;
    SetModes(w, false, true);
    SetOptions(w, {false, true, false});
    w.StartNewGame();
    if (w.Engine().game.GameResult != 0 || w.Engine().game.CurrentPlayer != 1) continue;  // the computer moves first
    SetComputerRow(w, kDescending);
    const std::vector<QString> before = ComputerLabels(w);
    const auto announced = f.wave.calls.size();
    // You draw and throw the card away; the computer's first turn follows.
    w.lblDrawPile_Click();
    w.lblDiscardPile_Click();
    w.cmdPlayA->click();
    ASSERT_TRUE(w.cmdBackemC->isVisible());
    EXPECT_EQ(w.focusWidget(), w.cmdBackemC);
    EXPECT_TRUE(w.Engine().game.ComputerReversed);
    EXPECT_EQ(ComputerLabels(w), before);
    w.cmdBackemC->click();
    EXPECT_GT(f.wave.calls.size(), announced);
    EXPECT_FALSE(w.cmdBackemC->isVisible());
    // The row was reversed under the labels: internal slot 1 holds what label 10 shows.
    EXPECT_EQ(w.lblCardB[10]->text(), w.Text(w.Engine().cards.Stack[2][1]));
    EXPECT_EQ(w.Engine().cards.Stack[2][1], 15);
    ExpectDisplayRule(w);
    for (int i = 1; i <= n; ++i)
      if (w.lblCardB[i]->SelectionMark() == 0) {
        EXPECT_EQ(w.lblCardB[i]->text(), before[i - 1]) << "label " << i;
      }
    // The computer's move waits on its notice; carry it out.
    for (NoticeButton* b : {w.cmdCTakesDiscard, w.cmdCTakesDraw, w.cmdCTakesNothing})
      if (b->isVisible()) b->click();
    if (w.Engine().game.GameResult != 0) continue;
    ExpectDisplayRule(w);
    ASSERT_EQ(w.Engine().game.CurrentPlayer, 1);
    // Your pick on label 10 (a Smackem selection) means the computer's internal slot 1.
    w.Engine().cmdSmackemA->show();
    w.lblCardB_Click(10);
    EXPECT_EQ(w.Engine().SmackSlot[1], 10);
    EXPECT_EQ(w.Engine().SmackCard[1], w.Engine().cards.Stack[2][1]);
    return;
  }
  FAIL() << "no seed let you move first";
}

TEST(Reversal, SwitchemReversalIsAnnouncedOnTheFirstTurnWithoutReversingAgain) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    GameFixture f(std::make_unique<SeededRandom>(seed));
    frmGame& w = f.w();
    SetModes(w, true, true);
    SetOptions(w, {true, true, false});
    w.StartNewGame();
    SetComputerRow(w, {95, 85, 75, 65, 55, 45, 5, 35, 25, 15});
    SwapYourCards(w, 1, 2);
    ASSERT_TRUE(w.cmdSwitchemC->isVisible());
    ASSERT_TRUE(w.Engine().game.ComputerReversed);
    w.cmdSwitchemC->click();
    if (w.Engine().game.GameResult != 0 || w.Engine().game.CurrentPlayer != 2) continue;  // you move first
    ASSERT_TRUE(w.cmdBackemC->isVisible());
    std::vector<CardValue> row(w.Engine().cards.Stack[2] + 1, w.Engine().cards.Stack[2] + 11);
    w.cmdBackemC->click();
    EXPECT_EQ(std::vector<CardValue>(w.Engine().cards.Stack[2] + 1, w.Engine().cards.Stack[2] + 11), row);
    EXPECT_TRUE(w.Engine().game.ComputerReversed);
    ExpectDisplayRule(w);
    return;
  }
  FAIL() << "no seed let the computer move first";
}

TEST(Reversal, PlacemAnnouncesOnceBeforeTheFirstPlacement) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    GameFixture f(std::make_unique<SeededRandom>(seed));
    frmGame& w = f.w();
    SetModes(w, true, true);
    SetOptions(w, {false, true, true});
    w.StartNewGame();
    if (!w.Engine().game.ComputerReversed) continue;
    ASSERT_TRUE(w.cmdPlacemA->isVisible());
    w.lblCardA_Click(1);
    ASSERT_TRUE(w.cmdBackemC->isVisible());
    EXPECT_EQ(w.Engine().game.PlacedCountB, 0);
    EXPECT_FALSE(w.cmdPlacemC->isVisible());
    w.cmdBackemC->click();
    ASSERT_TRUE(w.cmdPlacemC->isVisible());
    EXPECT_EQ(w.lblCardB[w.m1.StackSize + 1 - w.Engine().MoveSlot]->SelectionMark(), 1);
    w.cmdPlacemC->click();
    ExpectDisplayRule(w);
    // The next placement goes straight to the computer's choice.
    w.lblCardA_Click(2);
    EXPECT_FALSE(w.cmdBackemC->isVisible());
    EXPECT_TRUE(w.cmdPlacemC->isVisible());
    return;
  }
  FAIL() << "no seed reversed the computer at the start";
}

// Placem with Backem in Learn Mode: only a computer reversed by the reset's draw stops on the notice
// before its first placement.
TEST(Reversal, PlacemAnnouncesOnlyAReversal) {
  struct Case {
    float draw;
    bool reversed;
  };
  for (const Case c : {Case{0.25f, true}, Case{0.5f, false}}) {
    std::vector<float> draws(100, 0.3f);  // the shuffle
    draws.push_back(c.draw);
    GameFixture f(std::make_unique<ReplayRandom>(draws));
    frmGame& w = f.w();
    SetModes(w, true, true);
    SetOptions(w, {false, true, true});
    w.StartNewGame();
    EXPECT_EQ(w.Engine().game.ComputerReversed, c.reversed) << c.draw;
    ASSERT_TRUE(w.cmdPlacemA->isVisible());
    w.lblCardA_Click(1);
    EXPECT_EQ(w.cmdBackemC->isVisible(), c.reversed) << c.draw;
    EXPECT_EQ(w.cmdPlacemC->isVisible(), !c.reversed) << c.draw;
  }
}

// Whole games: every notice of the computer clicked, your moves plain; each game ends with a result, the
// cards are conserved and the computer's row is shown by the display rule throughout.
struct GameCase {
  Options options;
  bool fast;
  bool learn;
};

void PrintTo(const GameCase& c, std::ostream* os) {
  CaseFields(os)("options", c.options)("fast", c.fast)("learn", c.learn);
}

// "SwitchemBackemFastPlain": the options checked, then the modes.
std::string GameName(const ::testing::TestParamInfo<GameCase>& info) {
  const GameCase& c = info.param;
  return std::string(c.options.switchem ? "Switchem" : "") + (c.options.backem ? "Backem" : "") +
         (c.options.placem ? "Placem" : "") + (c.fast ? "Fast" : "Slow") + (c.learn ? "Learn" : "Plain");
}

class SwitchemGames : public ::testing::TestWithParam<GameCase> {};

TEST_P(SwitchemGames, EndWithAResultAndKeepTheCards) {
  const GameCase c = GetParam();
  int reversedGames = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    GameFixture f(std::make_unique<SeededRandom>(seed * 104729));
    frmGame& w = f.w();
    SetModes(w, c.fast, c.learn);
    SetOptions(w, c.options);
    w.StartNewGame();
    SeededRandom choice(seed);
    int announcements = 0;
    for (int steps = 0; w.Engine().game.GameResult == 0 && steps < 5000; ++steps) {
      bool clicked = false;
      for (NoticeButton* b :
           {w.cmdSwitchemC, w.cmdBackemC, w.cmdPlacemC, w.cmdCTakesDiscard, w.cmdCTakesDraw, w.cmdCTakesNothing}) {
        if (!b->isVisible()) continue;
        ASSERT_TRUE(c.learn || b == w.cmdCTakesNothing) << "a pause without Learn Mode";
        announcements += b == w.cmdBackemC;
        b->click();
        clicked = true;
        break;
      }
      if (clicked) continue;
      ASSERT_EQ(w.Engine().game.CurrentPlayer, 1) << "the computer stopped without a notice";
      ExpectDisplayRule(w);
      if (w.cmdSwitchemA->isVisible()) {
        ASSERT_EQ(w.Engine().game.MoveCountA, 0);
        const int a = 1 + static_cast<int>(choice.Next() * w.m1.StackSize);
        SwapYourCards(w, a, a == 1 ? 2 : a - 1);
        if (w.Engine().game.GameResult == 0 && w.Engine().game.CurrentPlayer == 1 && !w.cmdSwitchemC->isVisible()) {
          ASSERT_GE(w.Engine().game.MoveCountB, 1);
          ASSERT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
        }
        continue;
      }
      if (w.cmdPlacemA->isVisible()) {
        int s = 1;
        while (w.Engine().cards.Stack[1][s] != 0) ++s;
        w.lblCardA_Click(s);
        if (!w.Engine().FastMode) w.cmdPlacemA->click();
        continue;
      }
      PlainMove(w);
    }
    ASSERT_NE(w.Engine().game.GameResult, 0) << "seed " << seed;
    EXPECT_TRUE(w.cmdAWins->isVisible() || w.cmdCWins->isVisible() || w.cmdBothWin->isVisible());
    EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
    ExpectDisplayRule(w);
    EXPECT_LE(announcements, 1);
    if (!c.options.backem) {
      EXPECT_FALSE(w.Engine().game.ComputerReversed);
    }
    reversedGames += w.Engine().game.ComputerReversed;
  }
  (void)reversedGames;
}

INSTANTIATE_TEST_SUITE_P(
    Options, SwitchemGames,
    ::testing::Values(GameCase{{true, false, false}, true, false}, GameCase{{true, false, false}, false, true},
                      GameCase{{false, true, false}, false, false}, GameCase{{false, true, false}, true, true},
                      GameCase{{true, true, false}, true, false}, GameCase{{true, true, false}, false, true},
                      GameCase{{false, true, true}, false, true}, GameCase{{true, true, true}, true, true}),
    GameName);

}  // namespace
