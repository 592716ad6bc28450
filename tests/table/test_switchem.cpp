// Switchem and the computer's reversal under Backem on the table engine, and whole games with both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "computer/slot_model.h"
#include "support/case_print.h"
#include "support/headless_table.h"
#include "support/replay_random.h"
#include "support/seeded_random.h"
#include "table/engine/card_model.h"

namespace {

struct Options {
  bool switchem;
  bool backem;
  bool placem;
};

void PrintTo(const Options& o, std::ostream* os) {
  CaseFields(os)("switchem", o.switchem)("backem", o.backem)("placem", o.placem);
}

void SetOptions(TableEngine& e, Options o) {
  e.chkSwitchem->setChecked(o.switchem);
  e.chkBackem->setChecked(o.backem);
  e.chkPlacem->setChecked(o.placem);
}

// A table on the fixed-seed source, its modes and options chosen.
std::unique_ptr<HeadlessTable> Table(unsigned seed, bool fast, bool learn, Options o) {
  auto t = std::make_unique<HeadlessTable>(std::make_unique<SeededRandom>(seed));
  ChooseModes(t->e(), fast, learn);
  SetOptions(t->e(), o);
  return t;
}

// Every label of the computer's row shows the card of its internal slot (mirrored when reversed).
void ExpectDisplayRule(const TableEngine& e) {
  for (int i = 1; i <= e.m1.StackSize; ++i)
    ASSERT_EQ(e.lblCardB[i]->text(), e.Text(e.cards.Stack[2][e.ShownSlot(i)])) << "label " << i;
}

std::vector<std::string> ComputerLabels(const TableEngine& e) {
  std::vector<std::string> texts;
  for (int i = 1; i <= e.m1.StackSize; ++i) texts.push_back(e.lblCardB[i]->text());
  return texts;
}

// Gives the computer the row `row` (internal slots 1..n) with every card kept once, then shows it and
// evaluates it afresh as the deal does.
void SetComputerRow(TableEngine& e, const std::vector<int>& row) {
  RigComputerRow(e, row);
  ASSERT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
}

// Your swap of slots a and b, with the prompt's click without Fast Mode.
void SwapYourCards(TableEngine& e, int a, int b) {
  e.lblCardA_Click(a);
  e.lblCardA_Click(b);
  if (!e.FastMode) e.cmdSwitchemA_Click();
}

int ClickSounds(const RecordingWavePlayer& wave, std::size_t from = 0) {
  int clicks = 0;
  for (auto i = from; i < wave.calls.size(); ++i) clicks += wave.calls[i].find("click.wav") != std::string::npos;
  return clicks;
}

const std::vector<int> kDescending{95, 85, 75, 65, 55, 45, 35, 25, 5, 15};

TEST(SwitchemPhase, WrongSelectionClearsTheMarksAndAsksAgain) {
  auto t = Table(11, false, false, {true, false, false});
  TableEngine& e = t->e();
  e.StartNewGame();
  ASSERT_TRUE(e.cmdSwitchemA->isVisible());
  EXPECT_EQ(e.cmdSwitchemA->text(), "Click on 2 of your cards to swap their positions.  Then click here.");
  const CardValue one = e.cards.Stack[1][1];
  const CardValue three = e.cards.Stack[1][3];
  for (int marks : {1, 3}) {
    for (int s = 1; s <= marks; ++s) e.lblCardA_Click(s);
    e.cmdSwitchemA_Click();
    EXPECT_TRUE(e.cmdSwitchemA->isVisible());
    for (int s = 1; s <= e.m1.StackSize; ++s) EXPECT_EQ(e.lblCardA[s]->SelectionMark(), 0);
    EXPECT_EQ(e.game.MoveCountA, 0);
    EXPECT_EQ(e.cards.Stack[1][1], one);
  }
  // A second click on a marked card takes its mark away again.
  e.lblCardA_Click(1);
  e.lblCardA_Click(2);
  e.lblCardA_Click(2);
  e.lblCardA_Click(3);
  EXPECT_EQ(e.lblDiscardPile->text().find_first_not_of(" \t\n"), std::string::npos);
  e.cmdSwitchemA_Click();
  EXPECT_EQ(e.cards.Stack[1][1], three);
  EXPECT_EQ(e.cards.Stack[1][3], one);
  EXPECT_EQ(e.lblCardA[1]->text(), e.Text(three));
  EXPECT_EQ(e.game.MoveCountA, 1);
  // The computer swapped at once (no Learn Mode), and may have made its first move after the toss.
  EXPECT_GE(e.game.MoveCountB, 1);
  EXPECT_LE(e.game.MoveCountB, 2);
  EXPECT_EQ(e.lblMoveCountB->text(), TableEngine::CountText(e.game.MoveCountB));
  EXPECT_EQ(e.lblDiscardPile->text(), e.Text(e.cards.DiscardTop));
  EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
}

TEST(SwitchemPhase, UnmarkingOneOfThreeCardsSwapsTheTwoStillMarked) {
  auto t = Table(13, false, true, {true, false, false});  // Learn Mode: the computer's swap then waits on its notice
  TableEngine& e = t->e();
  e.StartNewGame();
  ASSERT_TRUE(e.cmdSwitchemA->isVisible());
  const std::vector<CardValue> before(std::begin(e.cards.Stack[1]), std::end(e.cards.Stack[1]));
  t->wave.Clear();
  for (int s : {2, 5, 8}) e.lblCardA_Click(s);
  EXPECT_EQ(e.MarkedCountA, 3);
  e.lblCardA_Click(2);
  EXPECT_EQ(e.MarkedCountA, 2);
  EXPECT_EQ(e.SwapSlot[1], 5);
  EXPECT_EQ(e.SwapSlot[2], 8);
  EXPECT_EQ(e.SwapCard[1], before[5]);
  EXPECT_EQ(e.SwapCard[2], before[8]);
  e.cmdSwitchemA_Click();

  for (int s = 1; s <= e.m1.StackSize; ++s) {
    const CardValue expected = s == 5 ? before[8] : s == 8 ? before[5] : before[static_cast<size_t>(s)];
    EXPECT_EQ(e.cards.Stack[1][s], expected) << s;
    EXPECT_EQ(e.lblCardA[s]->text(), e.Text(expected)) << s;
    EXPECT_EQ(e.lblCardA[s]->SelectionMark(), 0) << s;
    EXPECT_FALSE(e.lblCardA[s]->isEnabled()) << s;
  }
  EXPECT_EQ(e.game.MoveCountA, 1);
  EXPECT_EQ(e.lblMoveCountA->text(), " 1");
  EXPECT_FALSE(e.cmdSwitchemA->isVisible());
  EXPECT_TRUE(e.cmdSwitchemC->isVisible());
  // Four card clicks and the prompt's click, each with the click sound.
  EXPECT_EQ(ClickSounds(t->wave), 5);
}

TEST(SwitchemPhase, FastModeSwapsOnTheSecondCardWithOneClickSound) {
  auto t = Table(12, true, true, {true, false, false});
  TableEngine& e = t->e();
  e.StartNewGame();
  EXPECT_EQ(e.cmdSwitchemA->text(), "Click on 2 of your cards to swap their positions.");
  const CardValue two = e.cards.Stack[1][2];
  e.lblCardA_Click(2);
  const auto sounds = t->wave.calls.size();
  e.lblCardA_Click(5);
  EXPECT_EQ(e.cards.Stack[1][5], two);
  EXPECT_FALSE(e.cmdSwitchemA->isVisible());
  // The card click's sound only; the computer's swap now waits on its notice with its two cards marked.
  EXPECT_EQ(ClickSounds(t->wave, sounds), 1);
  ASSERT_TRUE(e.cmdSwitchemC->isVisible());
  EXPECT_EQ(e.lblCardB[e.CompSwapShow1]->SelectionMark(), 1);
  EXPECT_EQ(e.lblCardB[e.CompSwapShow2]->SelectionMark(), 1);
  EXPECT_EQ(e.game.MoveCountB, 0);
}

// Under Backem the computer reverses in the Switchem phase: the table stays still, its two cards are
// marked on the mirrored labels, and after the notice they are shown swapped and unmarked.
TEST(SwitchemPhase, ReversalInTheSwitchemPhaseKeepsTheTableStill) {
  auto t = Table(21, false, true, {true, true, false});
  TableEngine& e = t->e();
  const int n = 10;
  e.StartNewGame();
  ASSERT_TRUE(e.cmdSwitchemA->isVisible());
  SetComputerRow(e, kDescending);
  const std::vector<std::string> before = ComputerLabels(e);
  SwapYourCards(e, 1, 2);
  ASSERT_TRUE(e.cmdSwitchemC->isVisible());
  EXPECT_TRUE(e.game.ComputerReversed);
  EXPECT_EQ(ComputerLabels(e), before);
  ExpectDisplayRule(e);
  EXPECT_EQ(e.CompSwapShow1, n + 1 - e.CompSwapSlot1);
  EXPECT_EQ(e.CompSwapShow2, n + 1 - e.CompSwapSlot2);
  for (int i = 1; i <= n; ++i) {
    const bool chosen = i == e.CompSwapShow1 || i == e.CompSwapShow2;
    EXPECT_EQ(e.lblCardB[i]->SelectionMark(), chosen ? 1 : 0) << "label " << i;
  }
  // The reversed pair 5, 15 (labels 9 and 10) is the one the computer exchanges.
  EXPECT_EQ(e.lblCardB[e.CompSwapShow1]->text(), e.Text(15));
  EXPECT_EQ(e.lblCardB[e.CompSwapShow2]->text(), e.Text(5));
  e.cmdSwitchemC_Click();
  EXPECT_EQ(e.lblCardB[9]->text(), e.Text(15));
  EXPECT_EQ(e.lblCardB[10]->text(), e.Text(5));
  for (int i = 1; i <= n; ++i) EXPECT_EQ(e.lblCardB[i]->SelectionMark(), 0);
  EXPECT_EQ(e.game.MoveCountB, 1);
  // Shown descending, built ascending: the computer's Stack is in order and it wins.
  EXPECT_EQ(e.game.GameResult & 2, 2);
  ExpectDisplayRule(e);
  EXPECT_TRUE(CardsConserved(e.cards, n));
}

// The computer's exchange of slots 8 and 9 in 16 18 27 36 43 44 45 73 1 69 would leave slot 8 settled holding
// the 1 if the marks were kept; the table shows the Stack evaluated afresh, with slot 8 open for 46 to 72.
TEST(SwitchemPhase, ComputerExchangeOutOfOrderShowsAFreshModel) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    auto t = Table(seed, false, true, {true, false, false});
    TableEngine& e = t->e();
    e.StartNewGame();
    if (!e.cmdSwitchemA->isVisible()) continue;
    SetComputerRow(e, {16, 18, 27, 36, 43, 44, 45, 73, 1, 69});
    SwapYourCards(e, 1, 2);
    ASSERT_TRUE(e.cmdSwitchemC->isVisible());
    ASSERT_EQ(e.CompSwapSlot1, 8);
    ASSERT_EQ(e.CompSwapSlot2, 9);
    e.cmdSwitchemC_Click();
    if (e.game.GameResult != 0 || e.game.CurrentPlayer != 1) continue;  // the computer moves first
    EXPECT_EQ(e.cards.Stack[2][8], 1);
    EXPECT_TRUE(SettledCardsAscending(e.slotModel, e.cards.Stack[2], e.m1.StackSize));
    EXPECT_FALSE(IsSettled(e.slotModel, 8));
    EXPECT_EQ(e.lblRangeB[8]->text(), " 46- 72");
    return;
  }
  FAIL() << "no seed let you move first";
}

// Backem alone: on its first turn the computer reverses; nothing on the table moves, internal slot 1 is
// shown on the bottom label, and your pick there means internal slot 1.
TEST(Reversal, FirstTurnReversalKeepsTheTableStillAndMirrorsThePicks) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    auto t = Table(seed, false, true, {false, true, false});
    TableEngine& e = t->e();
    const int n = 10;
    e.StartNewGame();
    if (e.game.GameResult != 0 || e.game.CurrentPlayer != 1) continue;  // the computer moves first
    SetComputerRow(e, kDescending);
    const std::vector<std::string> before = ComputerLabels(e);
    const auto announced = t->wave.calls.size();
    // You draw and throw the card away; the computer's first turn follows.
    e.lblDrawPile_Click();
    e.lblDiscardPile_Click();
    e.cmdPlayA_Click();
    ASSERT_TRUE(e.cmdBackemC->isVisible());
    EXPECT_TRUE(e.game.ComputerReversed);
    EXPECT_EQ(ComputerLabels(e), before);
    e.cmdBackemC_Click();
    EXPECT_GT(t->wave.calls.size(), announced);
    EXPECT_FALSE(e.cmdBackemC->isVisible());
    // The row was reversed under the labels: internal slot 1 holds what label 10 shows.
    EXPECT_EQ(e.lblCardB[10]->text(), e.Text(e.cards.Stack[2][1]));
    EXPECT_EQ(e.cards.Stack[2][1], 15);
    ExpectDisplayRule(e);
    for (int i = 1; i <= n; ++i)
      if (e.lblCardB[i]->SelectionMark() == 0) {
        EXPECT_EQ(e.lblCardB[i]->text(), before[static_cast<std::size_t>(i - 1)]) << "label " << i;
      }
    // The computer's move waits on its notice; carry it out.
    ContinuePileTake(e);
    if (e.game.GameResult != 0) continue;
    ExpectDisplayRule(e);
    ASSERT_EQ(e.game.CurrentPlayer, 1);
    // Your pick on label 10 (a Smackem selection) means the computer's internal slot 1.
    e.cmdSmackemA->show();
    e.lblCardB_Click(10);
    EXPECT_EQ(e.SmackSlot[1], 10);
    EXPECT_EQ(e.SmackCard[1], e.cards.Stack[2][1]);
    return;
  }
  FAIL() << "no seed let you move first";
}

TEST(Reversal, SwitchemReversalIsAnnouncedOnTheFirstTurnWithoutReversingAgain) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    auto t = Table(seed, true, true, {true, true, false});
    TableEngine& e = t->e();
    e.StartNewGame();
    SetComputerRow(e, {95, 85, 75, 65, 55, 45, 5, 35, 25, 15});
    SwapYourCards(e, 1, 2);
    ASSERT_TRUE(e.cmdSwitchemC->isVisible());
    ASSERT_TRUE(e.game.ComputerReversed);
    e.cmdSwitchemC_Click();
    if (e.game.GameResult != 0 || e.game.CurrentPlayer != 2) continue;  // you move first
    ASSERT_TRUE(e.cmdBackemC->isVisible());
    std::vector<CardValue> row(e.cards.Stack[2] + 1, e.cards.Stack[2] + 11);
    e.cmdBackemC_Click();
    EXPECT_EQ(std::vector<CardValue>(e.cards.Stack[2] + 1, e.cards.Stack[2] + 11), row);
    EXPECT_TRUE(e.game.ComputerReversed);
    ExpectDisplayRule(e);
    return;
  }
  FAIL() << "no seed let the computer move first";
}

TEST(Reversal, PlacemAnnouncesOnceBeforeTheFirstPlacement) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    auto t = Table(seed, true, true, {false, true, true});
    TableEngine& e = t->e();
    e.StartNewGame();
    if (!e.game.ComputerReversed) continue;
    ASSERT_TRUE(e.cmdPlacemA->isVisible());
    e.lblCardA_Click(1);
    ASSERT_TRUE(e.cmdBackemC->isVisible());
    EXPECT_EQ(e.game.PlacedCountB, 0);
    EXPECT_FALSE(e.cmdPlacemC->isVisible());
    e.cmdBackemC_Click();
    ASSERT_TRUE(e.cmdPlacemC->isVisible());
    EXPECT_EQ(e.lblCardB[e.m1.StackSize + 1 - e.MoveSlot]->SelectionMark(), 1);
    e.cmdPlacemC_Click();
    ExpectDisplayRule(e);
    // The next placement goes straight to the computer's choice.
    e.lblCardA_Click(2);
    EXPECT_FALSE(e.cmdBackemC->isVisible());
    EXPECT_TRUE(e.cmdPlacemC->isVisible());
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
    HeadlessTable t(std::make_unique<ReplayRandom>(draws));
    TableEngine& e = t.e();
    ChooseModes(e, true, true);
    SetOptions(e, {false, true, true});
    e.StartNewGame();
    EXPECT_EQ(e.game.ComputerReversed, c.reversed) << c.draw;
    ASSERT_TRUE(e.cmdPlacemA->isVisible());
    e.lblCardA_Click(1);
    EXPECT_EQ(e.cmdBackemC->isVisible(), c.reversed) << c.draw;
    EXPECT_EQ(e.cmdPlacemC->isVisible(), !c.reversed) << c.draw;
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
  for (unsigned seed = 1; seed <= 6; ++seed) {
    auto t = Table(seed * 104729, c.fast, c.learn, c.options);
    TableEngine& e = t->e();
    e.StartNewGame();
    SeededRandom choice(seed);
    int announcements = 0;
    for (int steps = 0; e.game.GameResult == 0 && steps < 5000; ++steps) {
      bool clicked = false;
      for (Notice n : {Notice::SwitchemC, Notice::BackemC, Notice::PlacemC, Notice::CTakesDiscard, Notice::CTakesDraw,
                       Notice::CTakesNothing}) {
        if (!e.NoticeControl(n)->isVisible()) continue;
        ASSERT_TRUE(c.learn || n == Notice::CTakesNothing) << "a pause without Learn Mode";
        announcements += n == Notice::BackemC;
        e.Click(n);
        clicked = true;
        break;
      }
      if (clicked) continue;
      ASSERT_EQ(e.game.CurrentPlayer, 1) << "the computer stopped without a notice";
      ExpectDisplayRule(e);
      if (e.cmdSwitchemA->isVisible()) {
        ASSERT_EQ(e.game.MoveCountA, 0);
        const int a = 1 + static_cast<int>(choice.Next() * e.m1.StackSize);
        SwapYourCards(e, a, a == 1 ? 2 : a - 1);
        if (e.game.GameResult == 0 && e.game.CurrentPlayer == 1 && !e.cmdSwitchemC->isVisible()) {
          ASSERT_GE(e.game.MoveCountB, 1);
          ASSERT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
        }
        continue;
      }
      if (e.cmdPlacemA->isVisible()) {
        int s = 1;
        while (e.cards.Stack[1][s] != 0) ++s;
        e.lblCardA_Click(s);
        if (!e.FastMode) e.cmdPlacemA_Click();
        continue;
      }
      PlainMove(e);
    }
    ASSERT_NE(e.game.GameResult, 0) << "seed " << seed;
    EXPECT_TRUE(e.cmdAWins->isVisible() || e.cmdCWins->isVisible() || e.cmdBothWin->isVisible());
    EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
    ExpectDisplayRule(e);
    EXPECT_LE(announcements, 1);
    if (!c.options.backem) {
      EXPECT_FALSE(e.game.ComputerReversed);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, SwitchemGames,
    ::testing::Values(GameCase{{true, false, false}, true, false}, GameCase{{true, false, false}, false, true},
                      GameCase{{false, true, false}, false, false}, GameCase{{false, true, false}, true, true},
                      GameCase{{true, true, false}, true, false}, GameCase{{true, true, false}, false, true},
                      GameCase{{false, true, true}, false, true}, GameCase{{true, true, true}, true, true}),
    GameName);

}  // namespace
