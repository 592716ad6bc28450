/*
 * Checks how finished games are counted, how a row's shares come out as percentages, and how one
 * kind of statistics is cleared. Counting is table driven: a case prepares one kind, the expected
 * change is applied to a copy, and the counted record must equal that copy in both kinds. Shares
 * are compared as formatted text, so rounding is covered too. The tests work on records in memory
 * and touch no settings file.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "settings/statistics.h"

namespace {

using Options = std::array<bool, kOptionCount + 1>;
// With no option on, a game counts in row 1. Option n counts in row n + 1 instead, so the two
// options below give rows 2 and 3. Index 0 stays false because options are numbered from 1.
constexpr Options kNone{};
constexpr Options kStackemBackem{false, true, true, false, false, false, false};
constexpr Options kAllSix{false, true, true, true, true, true, true};

// The change is a difference from the prepared values, not a full final state: whatever it does
// not name must stay as it was.
struct CountCase {
  const char* name;
  std::function<void(StatsKind&)> before;  // the kind's values before the game
  int result;
  Options options;
  std::function<void(StatsKind&)> change;  // what the game is expected to change
};

void Check(const CountCase& c, int kind) {
  StatsRecord stats;
  c.before(stats.Kind[static_cast<std::size_t>(kind)]);
  // The copy must be taken after the preparation and before the counting, or the expected record
  // would miss the starting values or already hold the result.
  StatsRecord expected = stats;
  c.change(expected.Kind[static_cast<std::size_t>(kind)]);
  CountGameResult(stats, kind, c.result, c.options);
  // Both kinds are compared, so a count that lands in the other kind fails as well.
  for (int k = 1; k <= 2; ++k) {
    const auto &got = stats.Kind[static_cast<std::size_t>(k)], &want = expected.Kind[static_cast<std::size_t>(k)];
    SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(kind) + " checking " + std::to_string(k));
    EXPECT_EQ(got.Wins, want.Wins);
    EXPECT_EQ(got.Losses, want.Losses);
    EXPECT_EQ(got.Ties, want.Ties);
    EXPECT_EQ(got.LastWinner, want.LastWinner);
    EXPECT_EQ(got.WStreak, want.WStreak);
    EXPECT_EQ(got.LStreak, want.LStreak);
    EXPECT_EQ(got.TStreak, want.TStreak);
  }
}

// Serves both as an untouched starting state and as an expectation that nothing changes.
const auto kEmpty = [](StatsKind&) {};

TEST(Statistics, CountGameResult) {
  // Row 8 grows with each counted game and row 9 holds the longest run. A loss after three wins
  // zeroes WStreak but leaves a record of 5 in Wins[9]; a run going from 2 to 3 against a record
  // of 3 leaves it at 3.
  const CountCase cases[] = {
      {"FirstWin", kEmpty, ResultA, kNone,
       [](StatsKind& k) { k.Wins[1] = k.Wins[8] = k.Wins[9] = 1, k.WStreak = 1, k.LastWinner = 1; }},
      {"LossEndsWinRun",
       [](StatsKind& k) { k.Wins[1] = k.Wins[8] = 3, k.Wins[9] = 5, k.WStreak = 3, k.LastWinner = 1; },
       ResultB, kNone,
       [](StatsKind& k) { k.Losses[1] = k.Losses[8] = k.Losses[9] = 1, k.LStreak = 1, k.WStreak = 0, k.LastWinner = 2; }},
      {"WinAfterLoss", [](StatsKind& k) { k.Losses[8] = 2, k.LStreak = 2, k.Losses[9] = 2, k.LastWinner = 2; },
       ResultA, kNone,
       [](StatsKind& k) { k.Wins[1] = k.Wins[8] = k.Wins[9] = 1, k.WStreak = 1, k.LStreak = 0, k.LastWinner = 1; }},
      {"TieWithStackemAndBackem", [](StatsKind& k) { k.WStreak = 4, k.Wins[9] = 4; }, ResultTie, kStackemBackem,
       [](StatsKind& k) { k.Ties[2] = k.Ties[3] = k.Ties[8] = k.Ties[9] = 1, k.TStreak = 1, k.WStreak = 0, k.LastWinner = 3; }},
      {"AllSixOptions", kEmpty, ResultA, kAllSix,
       [](StatsKind& k) {
         // Six options fill rows 2 to 7, and rows 8 and 9 follow; row 1 stays 0.
         for (int r = 2; r <= 9; ++r) k.Wins[static_cast<std::size_t>(r)] = 1;
         k.WStreak = 1, k.LastWinner = 1;
       }},
      {"RunEqualToRecordRaisesIt", [](StatsKind& k) { k.WStreak = 2, k.Wins[9] = 3; }, ResultA, kNone,
       [](StatsKind& k) { k.Wins[1] = k.Wins[8] = 1, k.WStreak = 3, k.LastWinner = 1; }},
      {"RunBelowRecordLeavesIt", [](StatsKind& k) { k.TStreak = 1, k.Ties[9] = 7; }, ResultTie, kNone,
       [](StatsKind& k) { k.Ties[1] = k.Ties[8] = 1, k.TStreak = 2, k.LastWinner = 3; }},
      {"CountsStopAt32767",
       [](StatsKind& k) { k.Wins[1] = k.Wins[2] = k.Wins[8] = k.Wins[9] = 32767, k.WStreak = 32767; }, ResultA,
       Options{false, true, false, false, false, false, false},
       [](StatsKind& k) { k.Wins[1] = 32767, k.LastWinner = 1; }},
      {"NoResultCountsNothing", [](StatsKind& k) { k.WStreak = 2; }, ResultNone, kAllSix, kEmpty},
  };
  for (const auto& c : cases)
    for (int kind = 1; kind <= 2; ++kind) Check(c, kind);
}

// The counts are cast to 16 bits before use, so none may exceed 32767.
struct ShareCase {
  int wins, losses, ties;
  const char *winsText, *lossesText, *tiesText;
};

TEST(Statistics, RowShares) {
  // A row without games gives zeros instead of dividing by zero. Each share is rounded by itself:
  // 1 and 2 of 3 give 33.33 and 66.67, while three equal counts add up to 99.99.
  const ShareCase cases[] = {
      {0, 0, 0, "0.00%", "0.00%", "0.00%"},
      {5, 0, 0, "100.00%", "0.00%", "0.00%"},
      {1, 1, 1, "33.33%", "33.33%", "33.33%"},
      {1, 2, 0, "33.33%", "66.67%", "0.00%"},
      {1, 7, 0, "12.50%", "87.50%", "0.00%"},
      {20000, 20000, 0, "50.00%", "50.00%", "0.00%"},  // total beyond 16 bits
      {32767, 32767, 32767, "33.33%", "33.33%", "33.33%"},
  };
  for (const auto& c : cases) {
    StatsKind kind;
    kind.Wins[4] = static_cast<std::int16_t>(c.wins);
    kind.Losses[4] = static_cast<std::int16_t>(c.losses);
    kind.Ties[4] = static_cast<std::int16_t>(c.ties);
    const auto shares = ComputeRowShares(kind, 4);
    EXPECT_EQ(FormatShare(shares.Wins), c.winsText) << c.wins << ' ' << c.losses << ' ' << c.ties;
    EXPECT_EQ(FormatShare(shares.Losses), c.lossesText) << c.wins << ' ' << c.losses << ' ' << c.ties;
    EXPECT_EQ(FormatShare(shares.Ties), c.tiesText) << c.wins << ' ' << c.losses << ' ' << c.ties;
  }
}

TEST(Statistics, ClearingOneKindLeavesTheOther) {
  StatsRecord stats;
  for (int k = 1; k <= 2; ++k) {
    auto& kind = stats.Kind[static_cast<std::size_t>(k)];
    kind.Wins.fill(3), kind.Losses.fill(4), kind.Ties.fill(5);
    kind.LastWinner = 2, kind.WStreak = 0, kind.LStreak = 6, kind.TStreak = 0;
  }
  // A copy, not a reference, so it keeps the values from before the clearing.
  const StatsKind humans = stats.Kind[2];
  ClearStatsKind(stats, 1);
  const StatsKind zero{};
  // Whole arrays are compared, and fill also set index 0, so that unused element must be cleared
  // too.
  EXPECT_EQ(stats.Kind[1].Wins, zero.Wins);
  EXPECT_EQ(stats.Kind[1].Losses, zero.Losses);
  EXPECT_EQ(stats.Kind[1].Ties, zero.Ties);
  EXPECT_EQ(stats.Kind[1].LastWinner, 0);
  EXPECT_EQ(stats.Kind[1].LStreak, 0);
  EXPECT_EQ(stats.Kind[2].Wins, humans.Wins);
  EXPECT_EQ(stats.Kind[2].LastWinner, 2);
  EXPECT_EQ(stats.Kind[2].LStreak, 6);
}

}  // namespace
