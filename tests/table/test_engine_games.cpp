// Whole games through the table engine alone, with no window: against the computer under every set of
// Play Options in every mode, and between two engines joined by datagrams that each arrive twice.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "support/card_check.h"
#include "support/headless_table.h"
#include "support/linked_engines.h"
#include "support/same_table.h"

namespace {

std::array<bool, kOptionCount + 1> OptionsOf(int bits) {
  std::array<bool, kOptionCount + 1> options{};
  for (int option = 1; option <= kOptionCount; ++option) options[static_cast<std::size_t>(option)] = (bits >> (option - 1)) & 1;
  return options;
}

std::string OptionNames(const ::testing::TestParamInfo<int>& info) {
  static const char* const kNames[] = {"Stackem", "Backem", "Placem", "Switchem", "Smackem", "Takem"};
  std::string name;
  for (int i = 0; i < kOptionCount; ++i)
    if (info.param & (1 << i)) name += kNames[i];
  return name.empty() ? std::string("None") : name;
}

// The only message box of a game is the reshuffle's.
bool OnlyReshuffles(const std::vector<std::string>& notices) {
  for (const std::string& n : notices)
    if (n != "Tumbrelvane|Shuffling Unwanted Pile") return false;
  return true;
}

// A game in play holds every card once, whatever the last input was.
void ExpectCardsKept(const TableEngine& e) {
  if (e.cmdQuit->isHidden() || e.game.GameResult != 0) return;
  ASSERT_TRUE(EveryCardKept(e.cards, e.m1.StackSize, e.game.PlacemPhase));
}

class EngineGamesVsComputer : public ::testing::TestWithParam<int> {};

// Every game ends with a result notice, and until then there is always something to click.
TEST_P(EngineGamesVsComputer, EndInEveryModeWithNoCardLostAndNoStall) {
  for (int mode = 0; mode < 4; ++mode) {
    const bool fast = (mode & 1) != 0, learn = (mode & 2) != 0;
    SCOPED_TRACE("fast " + std::to_string(fast) + ", learn " + std::to_string(learn));
    const auto seed = static_cast<std::uint32_t>(GetParam() * 4 + mode + 1);
    HeadlessTable t(seed * 7919u);
    TableEngine& e = t.e();
    t.Choose(OptionsOf(GetParam()), fast, learn);
    SharedSeedRandom choice(seed);
    e.StartNewGame();
    ASSERT_FALSE(e.cmdQuit->isHidden());
    bool resultShown = false;
    int inputs = 0;
    while (!e.cmdQuit->isHidden() && inputs < 20000) {
      const auto paused = e.PausedOn();
      resultShown = resultShown || paused == Notice::AWins || paused == Notice::CWins || paused == Notice::BothWin;
      ASSERT_TRUE(UserInput(e, choice)) << "the game waits with nothing to click, input " << inputs;
      ++inputs;
      ExpectCardsKept(e);
      if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(resultShown) << "no end after " << inputs << " inputs";
    EXPECT_TRUE(e.cmdQuit->isHidden());
    EXPECT_FALSE(e.cmdNew->isHidden());
    EXPECT_EQ(t.counted.size(), learn ? 0u : 1u);
    EXPECT_TRUE(OnlyReshuffles(t.notices));
  }
}

INSTANTIATE_TEST_SUITE_P(Options, EngineGamesVsComputer, ::testing::Range(0, 64), OptionNames);

// Every card is kept on both copies; whenever nothing is in flight and no opponent's move waits, they agree.
void CheckLinked(const LinkedEngines& link) {
  for (const HeadlessTable* t : {&link.a, &link.b}) ExpectCardsKept(t->e());
  const TableEngine& a = link.a.e();
  const TableEngine& b = link.b.e();
  if (OpponentMoveWaits(a) || OpponentMoveWaits(b) || !LinkedEngines::InPlay(a) || !LinkedEngines::InPlay(b)) return;
  const std::string why = SameTable(a, b);
  ASSERT_EQ(why, "") << "after message " << link.messages;
}

std::string Describe(const TableEngine& e) {
  std::string d = "player " + std::to_string(e.game.CurrentPlayer) + " result " + std::to_string(e.game.GameResult) +
                  " wait " + std::to_string(static_cast<int>(e.remote.remoteWait)) + " placem " +
                  std::to_string(e.game.PlacemPhase) + " piles " + std::to_string(e.lblDiscardPile->isEnabled()) +
                  " cardA1 " + std::to_string(e.lblCardA[1]->isEnabled()) + " shown:";
  for (const Control& c : e.AllControls())
    if (c.kind() == ControlKind::Notice && c.isVisible()) d += " " + c.name() + (c.isEnabled() ? "" : "(disabled)");
  return d + " last " + e.remote.RecvMsg;
}

class EngineGamesLinked : public ::testing::TestWithParam<int> {};

TEST_P(EngineGamesLinked, StayEqualWithEveryDatagramDeliveredTwice) {
  for (int mode = 0; mode < 4; ++mode) {
    const bool fast = (mode & 1) != 0, learn = (mode & 2) != 0;
    SCOPED_TRACE("fast " + std::to_string(fast) + ", learn " + std::to_string(learn));
    const auto seed = static_cast<std::uint32_t>(GetParam() * 4 + mode + 1);
    LinkedEngines link(seed, 2);
    link.arrived = [&link](HeadlessTable&) {
      if (link.a.outbox.empty() && link.b.outbox.empty()) CheckLinked(link);
    };
    link.a.Choose(OptionsOf(GetParam()), fast, learn);
    // A declined invitation first, its repeat declined too; then the game.
    link.b.acceptInvitations = false;
    link.a.e().StartNewGame();
    link.Deliver();
    ASSERT_FALSE(link.a.e().cmdInvitationRejected->isHidden());
    ASSERT_FALSE(link.b.e().cmdClickHere->isHidden());
    link.a.e().remote.cmdInvitationRejected_Click();
    link.b.e().remote.cmdClickHere_Click();
    link.b.acceptInvitations = true;
    link.a.e().StartNewGame();
    link.Deliver();
    ASSERT_TRUE(LinkedEngines::InPlay(link.b.e()));
    EXPECT_EQ(link.b.e().FastMode, fast);
    EXPECT_EQ(link.b.e().LearnMode, learn);
    SharedSeedRandom choiceA(seed), choiceB(seed + 50);
    // Each copy ends the game by its own order test and shows its result until it is clicked.
    std::array<int, 2> results{};
    const auto noteResult = [](const TableEngine& e, int& result) {
      if (e.game.GameResult != 0) result = e.game.GameResult;
    };
    int inputs = 0;
    while ((!link.a.e().cmdQuit->isHidden() || !link.b.e().cmdQuit->isHidden()) && inputs < 20000) {
      noteResult(link.a.e(), results[0]);
      noteResult(link.b.e(), results[1]);
      const bool acted = UserInput(link.b.e(), choiceB) || UserInput(link.a.e(), choiceA);
      ASSERT_TRUE(acted) << "both copies wait, input " << inputs << "\n" << Describe(link.a.e()) << "\n" << Describe(link.b.e());
      ++inputs;
      link.Deliver();
      if (HasFatalFailure()) return;
    }
    ASSERT_NE(results[0], 0) << "no end after " << inputs << " inputs";
    EXPECT_EQ(results[0], results[1] == ResultA ? ResultB : results[1] == ResultB ? ResultA : results[1]);
    for (HeadlessTable* t : {&link.a, &link.b}) EXPECT_TRUE(OnlyReshuffles(t->notices));
  }
}

INSTANTIATE_TEST_SUITE_P(Options, EngineGamesLinked, ::testing::Range(0, 64), OptionNames);

}  // namespace
