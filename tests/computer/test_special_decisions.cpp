#include "computer/special_decisions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "computer/stack_fixture.h"
#include "support/replay_random.h"

namespace {

// A computer Stack with the given marks, their counts, and some ranges set by hand.
ComputerStack Model(const std::vector<int>& cards, const std::string& marks, const std::vector<Range>& ranges = {}) {
  ComputerStack s = MakeStack(cards, marks);
  for (int k = 1; k <= s.n; ++k) {
    s.model.GoodCount += s.model.SlotMark[k] == '1';
    s.model.RCount += s.model.SlotMark[k] == 'R';
  }
  for (const Range& r : ranges) {
    s.model.SlotLow[r.slot] = r.low;
    s.model.SlotHigh[r.slot] = r.high;
  }
  return s;
}

std::vector<int> Ten() { return {5, 15, 25, 35, 45, 55, 65, 75, 85, 95}; }

// ---- Takem ----

struct TakemCase {
  const char* name;
  std::vector<int> cards;
  std::string marks;
  std::vector<Range> ranges;
  float coin;  // the Backem draw; 1 means Backem unchecked
  bool plays;
  int own;
  int wanted;
  int yours;
};

void PrintTo(const TakemCase& c, std::ostream* os) {
  CaseFields(os)("cards", c.cards)("marks", c.marks)("ranges", c.ranges)("coin", c.coin)
      ("plays", c.plays)("own", c.own)("wanted", c.wanted)("yours", c.yours);
}

class Takem : public testing::TestWithParam<TakemCase> {};

TEST_P(Takem, ChoosesBothSlots) {
  const TakemCase& c = GetParam();
  ComputerStack s = Model(c.cards, c.marks, c.ranges);
  ReplayRandom random({c.coin});
  const bool backem = c.coin < 1.0f;
  const TakemChoice choice = TakemDecision(s.model, s.cards(), s.n, true, backem, random);
  ASSERT_EQ(choice.Plays, c.plays);
  EXPECT_EQ(random.reseeds, choice.Plays && backem ? 1 : 0);
  if (!c.plays) return;
  EXPECT_EQ(choice.OwnSlot, c.own);
  EXPECT_EQ(choice.Wanted, c.wanted);
  EXPECT_EQ(choice.YourSlot, c.yours);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Takem,
    testing::Values(
        // 30 - 25 = 5 is not less than 45 - 40 = 5: slot 4 gives up its card; w = (25 + 30) / 2.
        TakemCase{"ReversedPairFirstSlot", {5, 15, 25, 40, 30, 45, 65, 75, 85, 95}, "111RR11111", {}, 1, true, 4, 27, 3},
        TakemCase{"ReversedPairSecondSlot", {5, 15, 25, 40, 30, 60, 65, 75, 85, 95}, "111RR11111", {}, 1, true, 5, 50, 6},
        // The computer holds exactly 1, 2, 3 above its slot: your top card.
        TakemCase{"TopRunTakesYourFirst", {1, 2, 3, 50, 40, 60, 70, 80, 90, 95}, "111RR11111", {}, 1, true, 4, 21, 1},
        // The computer holds exactly 99, 100 below its slot: your bottom card.
        TakemCase{"BottomRunTakesYourLast", {10, 20, 30, 40, 50, 60, 80, 70, 99, 100}, "111111RR11", {}, 1, true, 8, 89, 10},
        // No reversed pair: the widest open range, the middle of the gap between its neighbours.
        TakemCase{"WidestOpenRange", Ten(), "1111110011", {{7, 61, 65}, {8, 66, 80}}, 1, true, 8, 73, 8},
        TakemCase{"EqualRangesTakeTheEarlier", Ten(), "1111110011", {}, 1, true, 7, 65, 7},
        // Slot 10 open after a range ending at 99: w = 100 maps past your last slot and stays on it.
        TakemCase{"WantedHundredKeptOnLastSlot", Ten(), "1111111110", {{9, 85, 99}}, 1, true, 10, 100, 10},
        TakemCase{"WantedHundredMirroredToFirst", Ten(), "1111111110", {{9, 85, 99}}, 0.25f, true, 10, 100, 1},
        // Seven settled beside a reversed pair: the least the trigger allows.
        TakemCase{"SevenSettledWithReversedPair", {5, 15, 25, 40, 30, 45, 65, 75, 85, 95}, "111RR11110", {}, 1, true, 4, 27, 3},
        TakemCase{"CoinAtHalfKeepsTheSlot", {5, 15, 25, 40, 30, 45, 65, 75, 85, 95}, "111RR11111", {}, 0.5f, true, 4, 27, 3},
        TakemCase{"CoinBelowHalfMirrors", {5, 15, 25, 40, 30, 45, 65, 75, 85, 95}, "111RR11111", {}, 0.49f, true, 4, 27, 8},
        // A reversed mark left alone in the last slot can only give up that slot.
        TakemCase{"LoneReversedLastSlot", Ten(), "111111111R", {}, 1, true, 10, 93, 10},
        // Triggers: too few settled, too few settled or reversed, and no open slot at all.
        TakemCase{"SixSettledTwoReversed", {5, 15, 25, 40, 30, 45, 65, 75, 85, 95}, "011RR01111", {}, 1, false, 0, 0, 0},
        TakemCase{"SevenSettled", Ten(), "0110111101", {}, 1, false, 0, 0, 0},
        TakemCase{"EverySlotSettled", Ten(), "1111111111", {}, 0.25f, false, 0, 0, 0}),
    CaseName{});

TEST(TakemTrigger, NotPlayedWhenUnavailable) {
  ComputerStack s = Model({5, 15, 25, 40, 30, 45, 65, 75, 85, 95}, "111RR11111");
  ReplayRandom random;
  EXPECT_FALSE(TakemDecision(s.model, s.cards(), s.n, false, true, random).Plays);
  EXPECT_EQ(random.draws, 0);
}

// ---- Smackem ----

struct SmackemCase {
  const char* name;
  int n;
  std::string marks;
  std::vector<Range> ranges;
  int discard;
  float coin;  // 1 means Backem unchecked
  bool plays;
  int t1;
  int t2;
};

void PrintTo(const SmackemCase& c, std::ostream* os) {
  CaseFields(os)("n", c.n)("marks", c.marks)("ranges", c.ranges)("discard", c.discard)("coin", c.coin)
      ("plays", c.plays)("t1", c.t1)("t2", c.t2);
}

class Smackem : public testing::TestWithParam<SmackemCase> {};

TEST_P(Smackem, ChoosesYourTwoSlots) {
  const SmackemCase& c = GetParam();
  std::vector<int> cards(static_cast<size_t>(c.n));
  for (int k = 0; k < c.n; ++k) cards[static_cast<size_t>(k)] = k * (100 / c.n) + 1;
  ComputerStack s = Model(cards, c.marks, c.ranges);
  ReplayRandom random({c.coin});
  const bool backem = c.coin < 1.0f;
  const SmackemChoice choice = SmackemDecision(s.model, s.n, true, backem, c.discard, random);
  ASSERT_EQ(choice.Plays, c.plays);
  if (!c.plays) return;
  EXPECT_EQ(choice.Slot1, c.t1);
  EXPECT_EQ(choice.Slot2, c.t2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Smackem,
    testing::Values(
        // One open slot 41-50 (narrow): M = 45 maps to 5, its mirror 6; a Discard card mapping to 6 moves T2.
        SmackemCase{"NarrowRange", 10, "1111011111", {{5, 41, 50}}, 12, 1, true, 5, 6},
        SmackemCase{"NarrowRangeDiscardOnT2", 10, "1111011111", {{5, 41, 50}}, 57, 1, true, 5, 1},
        SmackemCase{"NarrowRangeAtTop", 10, "0111111111", {{1, 1, 20}}, 90, 1, true, 1, 9},
        // 11-40 is wide: T1 = Int(10 * 25 / 100), T2 two below it.
        SmackemCase{"WideRange", 10, "1011111111", {{2, 11, 40}}, 12, 1, true, 2, 4},
        SmackemCase{"WideRangeAtBottom", 10, "1111111011", {{8, 61, 100}}, 12, 1, true, 8, 10},
        // Twenty slots: 240 / 20 = 12, so 41-52 is wide and 41-51 narrow.
        SmackemCase{"TwentyWide", 20, std::string(8, '1') + "0" + std::string(11, '1'), {{9, 41, 52}}, 12, 1, true, 9, 11},
        SmackemCase{"TwentyNarrowDiscardOnT2", 20, std::string(8, '1') + "0" + std::string(11, '1'), {{9, 41, 51}}, 52,
                    1, true, 10, 1},
        // Two open slots: one target for each range; equal targets 10 and 10 become 10 and 9.
        SmackemCase{"TwoOpenSlots", 10, "1101110111", {{3, 21, 30}, {7, 61, 70}}, 12, 1, true, 3, 7},
        SmackemCase{"EqualTargets", 10, "1111111100", {{9, 91, 100}, {10, 95, 100}}, 12, 1, true, 10, 9},
        SmackemCase{"MirroredOnCoin", 10, "1111011111", {{5, 41, 50}}, 57, 0.25f, true, 6, 10},
        // One open last slot 100-100 after a settled 99: T1 maps past the end and T2 would be 0.
        SmackemCase{"LastRangeHundredKeptInside", 10, "1111111110", {{10, 100, 100}}, 12, 1, true, 10, 1},
        SmackemCase{"LastRangeHundredMirrored", 10, "1111111110", {{10, 100, 100}}, 12, 0.25f, true, 1, 10},
        // Triggers: too few settled; no open slot at all.
        SmackemCase{"SevenSettled", 10, "1011100111", {}, 12, 1, false, 0, 0},
        SmackemCase{"EverySlotSettled", 10, "1111111111", {}, 12, 1, false, 0, 0}),
    CaseName{});

TEST(SmackemReplacement, FollowsTheTableForBothSizes) {
  const std::vector<std::pair<int, std::vector<int>>> tables = {
      {10, {6, 6, 10, 10, 10, 1, 1, 1, 5, 5}},
      {20, {11, 11, 11, 11, 11, 11, 20, 20, 20, 20, 1, 1, 1, 1, 10, 10, 10, 10, 10, 10}}};
  for (const auto& [n, expected] : tables)
    for (int old = 1; old <= n; ++old)
      EXPECT_EQ(SmackemReplacementSlot(old, n), expected[static_cast<size_t>(old - 1)]) << n << " slots, old " << old;
}

TEST(ValueToSlotMap, CoversTheDeck) {
  EXPECT_EQ(ValueToSlot(1, 10), 1);
  EXPECT_EQ(ValueToSlot(9, 10), 1);
  EXPECT_EQ(ValueToSlot(10, 10), 2);
  EXPECT_EQ(ValueToSlot(99, 10), 10);
  EXPECT_EQ(ValueToSlot(100, 10), 11);
  EXPECT_EQ(ValueToSlot(57, 20), 12);
}

}  // namespace
