/*
 * Checks how a row of cards becomes marks, value ranges and a rating. Uniform bands come first; a
 * card inside its slot's range settles that slot with '1', a swapped pair between settled slots
 * gets 'R', and the settled cards then narrow the ranges of the others, which can settle more
 * slots on a later pass. Some tests run marking or refinement alone from marks set by hand, others
 * the whole evaluation. The ratings read the finished model, so RateCurrentArrangement needs an
 * evaluation before it, while RateTrialArrangement makes its own.
 */
#include "computer/slot_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "computer/stack_fixture.h"

namespace {

void ExpectRanges(const SlotModel& m, const std::vector<Range>& ranges) {
  for (const Range& r : ranges) {
    EXPECT_EQ(m.SlotLow[r.slot], r.low) << "slot " << r.slot;
    EXPECT_EQ(m.SlotHigh[r.slot], r.high) << "slot " << r.slot;
    // Spread is one less than the number of values: a single value gives 0, and the empty range
    // 31-30 gives -1.
    EXPECT_EQ(m.SlotSpread[r.slot], r.high - r.low) << "slot " << r.slot;
    EXPECT_EQ(m.SlotIdeal[r.slot], static_cast<float>((r.low + r.high) / 2.0)) << "slot " << r.slot;
  }
}

std::string Marks(const SlotModel& m, int n) { return std::string(m.SlotMark.begin() + 1, m.SlotMark.begin() + n + 1); }

TEST(ResetSlotRanges, UniformBands) {
  struct Case {
    int n;
    int step;
  };
  for (const Case c : {Case{10, 10}, Case{20, 5}}) {
    SlotModel m;
    // The step is set by hand and must be 100 / n, or the bands would not end at 100.
    m.RangeStep = c.step;
    ResetSlotRanges(m, c.n);
    // The borders lie just outside the card values 1 to 100, so one above the lower border and one
    // below the upper give the outermost bounds.
    EXPECT_EQ(m.SlotHigh[0], 0);
    EXPECT_EQ(m.SlotLow[c.n + 1], 101);
    for (int k = 1; k <= c.n; ++k) ExpectRanges(m, {{k, c.step * (k - 1) + 1, c.step * k}});
  }
}

TEST(EvaluateComputerStack, NothingSettledKeepsUniformBands) {
  // Slot k holds 105 - 10k, never inside k's band.
  ComputerStack s = MakeStack({95, 85, 75, 65, 55, 45, 35, 25, 15, 5}, "0000000000");
  EvaluateComputerStack(s.model, s.cards(), s.n);
  EXPECT_EQ(Marks(s.model, s.n), "0000000000");
  EXPECT_EQ(s.model.GoodCount, 0);
  EXPECT_EQ(s.model.RCount, 0);
  for (int k = 1; k <= s.n; ++k) ExpectRanges(s.model, {{k, 10 * k - 9, 10 * k}});
}

TEST(EvaluateComputerStack, NineSettledSlotsPinTheirNeighbours) {
  ComputerStack s = MakeStack({5, 15, 25, 35, 45, 55, 65, 75, 85, 3}, "0000000000");
  EvaluateComputerStack(s.model, s.cards(), s.n);
  EXPECT_EQ(Marks(s.model, s.n), "1111111110");
  EXPECT_EQ(s.model.GoodCount, 9);
  EXPECT_EQ(s.model.RCount, 0);
  // A settled slot followed by another runs from its own card to the next card less one, as 15-24
  // in slot 2. Slot 9 has an open slot after it, so it is pinned to 85 and slot 10 gets all the
  // values above.
  ExpectRanges(s.model, {{1, 1, 14}, {2, 15, 24}, {3, 25, 34}, {8, 75, 84}, {9, 85, 85}, {10, 86, 100}});
}

TEST(EvaluateComputerStack, LaterPassSettlesASlotTheRefinementOpened) {
  // 79 misses slot 9's band 81-90, but the first refinement gives slot 9 the values 76-98.
  ComputerStack s = MakeStack({5, 15, 25, 35, 45, 55, 65, 75, 79, 99}, "0000000000");
  EvaluateComputerStack(s.model, s.cards(), s.n);
  EXPECT_EQ(Marks(s.model, s.n), "1111111111");
  EXPECT_EQ(s.model.GoodCount, 10);
  // While slot 9 was open, slot 8 was pinned to 75; once 79 settles, slot 8 reaches up to 78.
  ExpectRanges(s.model, {{8, 75, 78}, {9, 79, 98}, {10, 99, 100}});
}

TEST(EvaluateComputerStack, SettledLastSlotKeepsUpperBound100) {
  std::vector<int> cards(20);
  for (int k = 1; k <= 20; ++k) cards[k - 1] = 5 * k - 2;  // every card inside its band
  // Still inside the band 96-100, but now three values lie above the card, so a range ending at
  // the card would show.
  cards[19] = 97;
  ComputerStack s = MakeStack(cards, std::string(20, '0'));
  EvaluateComputerStack(s.model, s.cards(), s.n);
  EXPECT_EQ(s.model.GoodCount, 20);
  ExpectRanges(s.model, {{19, 93, 96}, {20, 97, 100}});
}

TEST(MarkSettledSlots, RestoresTheHighSentinel) {
  ComputerStack s = MakeStack({5, 15, 25, 35, 45, 55, 65, 75, 85, 3}, "0000000000");
  // Spoils the border entry after the last card; marking has to write 101 back before anything
  // compares the last card with it.
  s.row[11] = 0;
  MarkSettledSlots(s.model, s.cards(), s.n);
  EXPECT_EQ(s.row[11], 101);
}

// A pair between settled slots 3 and 6; the bands of all other slots miss their cards.
struct PairCase {
  int left;
  int first;
  int second;
  int right;
  bool reversed;
};

void PrintTo(const PairCase& c, std::ostream* os) {
  CaseFields(os)("left", c.left)("first", c.first)("second", c.second)("right", c.right)("reversed", c.reversed);
}

class ReversedPair : public testing::TestWithParam<PairCase> {};

// A pair is marked when left + 1 < second < first < right - 1. With 15, 24, 17, 26 that reads 16 <
// 17 < 24 < 25, which just holds. The left and right cards lie outside their uniform bands, so
// they count as settled only because marking keeps the '1' marks it is given.
TEST_P(ReversedPair, MarkedOnlyWithAFreeValueOnEachSide) {
  const PairCase c = GetParam();
  ComputerStack s = MakeStack({95, 94, c.left, c.first, c.second, c.right, 93, 92, 91, 3}, "0010010000");
  MarkSettledSlots(s.model, s.cards(), s.n);
  EXPECT_EQ(Marks(s.model, s.n), c.reversed ? "001RR10000" : "0010010000");
  EXPECT_EQ(s.model.GoodCount, 2);
  EXPECT_EQ(s.model.RCount, c.reversed ? 2 : 0);
  if (c.reversed) {
    RefineSlotRanges(s.model, s.cards(), s.n);
    // Each range holds the values that would settle that slot while the other card stays: below
    // the second card for slot 4, above the first for slot 5.
    ExpectRanges(s.model, {{4, c.left + 1, c.second - 1}, {5, c.first + 1, c.right - 1}});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReversedPair,
                         testing::Values(PairCase{12, 24, 17, 31, true},    // ranges 13-16 and 25-30
                                         PairCase{12, 24, 17, 25, false},   // 24 is not below 25 - 1
                                         PairCase{16, 24, 17, 31, false},   // 16 + 1 is not below 17
                                         PairCase{15, 24, 17, 26, true},    // one free value each side
                                         PairCase{12, 17, 24, 31, false}),  // not reversed
                         [](const testing::TestParamInfo<PairCase>& info) {
                           const PairCase& c = info.param;
                           return std::to_string(c.left) + "_" + std::to_string(c.first) + "_" +
                                  std::to_string(c.second) + "_" + std::to_string(c.right);
                         });

// Refinement from marks set by hand.
struct RefineCase {
  const char* name;
  std::vector<int> cards;
  std::string marks;
  std::vector<Range> ranges;
};

void PrintTo(const RefineCase& c, std::ostream* os) {
  CaseFields(os)("cards", c.cards)("marks", c.marks)("ranges", c.ranges);
}

class Refine : public testing::TestWithParam<RefineCase> {};

TEST_P(Refine, DividesRunsOfUnsettledSlots) {
  const RefineCase& c = GetParam();
  ComputerStack s = MakeStack(c.cards, c.marks);
  // Marking, which counts the settled slots, is not run here, so the count is made to agree with
  // the marks by hand.
  s.model.GoodCount = static_cast<int>(std::count(c.marks.begin(), c.marks.end(), '1'));
  RefineSlotRanges(s.model, s.cards(), s.n);
  ExpectRanges(s.model, c.ranges);
}

// For a run of slots the step is (free values - slots) / slots. The i-th slot ends at the rounded
// value of first free value + i * step + i - 1, and the next begins one higher, so nothing is
// skipped or shared. In Step13_5 that is (29 - 2) / 2 = 13.5, giving 11 + 13.5 = 24.5, rounded to
// 24, then 11 + 27 + 1 = 39.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refine,
    testing::Values(
        // 29 free values for two slots: step 13.5, 24.5 rounds to even.
        RefineCase{"Step13_5", {10, 90, 95, 40, 50, 60, 70, 80, 85, 99}, "1001111111", {{2, 11, 24}, {3, 25, 39}}},
        // No free value for two slots: step -0.5, an empty range and a single value.
        RefineCase{"StepMinusHalf", {30, 90, 95, 32, 50, 60, 70, 80, 85, 99}, "1001111111", {{2, 31, 30}, {3, 31, 31}}},
        // Step 1/6 held in single precision: 3 * step + 14 lies just above 14.5 in double precision.
        RefineCase{"StepSixth",
                   {11, 90, 91, 92, 93, 94, 95, 19, 96, 97},
                   "1000000111",
                   {{2, 12, 12}, {3, 13, 13}, {4, 14, 15}, {5, 16, 16}, {6, 17, 17}, {7, 18, 18}}},
        // Runs at both ends of the Stack and a single unsettled slot between settled ones.
        RefineCase{"EndsAndSingleSlot",
                   {90, 91, 30, 92, 50, 93, 94, 95, 96, 97},
                   "0010100000",
                   {{1, 1, 14}, {2, 15, 29}, {3, 30, 30}, {4, 31, 49}, {5, 50, 50}, {6, 51, 60}, {10, 91, 100}}},
        // Adjacent settled slots: the first runs up to the second card less one.
        RefineCase{"AdjacentSettled", {4, 9, 25, 35, 45, 55, 65, 75, 85, 95}, "1111111111", {{1, 1, 8}, {2, 9, 24}, {10, 95, 100}}}),
    CaseName{});

TEST(CandidateRating, RatesTheOpenSlots) {
  ComputerStack s = MakeStack({5, 15, 25, 35, 45, 55, 65, 75, 85, 3}, "0000000000");
  const CandidateRating r = RateTrialArrangement(s.model, s.cards(), s.n);
  EXPECT_EQ(r.Score, 9.0f);
  EXPECT_EQ(r.Spread, 14.0f);                 // slot 10: 86-100
  EXPECT_EQ(r.Deviation, 8100.0f);            // (3 - 93)^2, ideal 93
}

TEST(CandidateRating, ReversedSlotsCountTwoThirds) {
  ComputerStack s = MakeStack({95, 94, 12, 24, 17, 31, 93, 92, 91, 3}, "0010010000");
  EvaluateComputerStack(s.model, s.cards(), s.n);
  ASSERT_EQ(Marks(s.model, s.n), "001RR10000");
  const CandidateRating r = RateCurrentArrangement(s.model, s.cards(), s.n);
  EXPECT_EQ(r.Score, static_cast<float>(2 * 0.667 + 2));
  float spread = 0.0f;
  // Adds the slots that are not settled, the reversed 4 and 5 included; only 3 and 6 are left out.
  for (int k : {1, 2, 4, 5, 7, 8, 9, 10}) spread += static_cast<float>(s.model.SlotSpread[k]);
  EXPECT_EQ(r.Spread, spread);
}

TEST(CandidateRating, TrialStartsFromAClearedModel) {
  ComputerStack s = MakeStack({95, 85, 75, 65, 55, 45, 35, 25, 15, 5}, "1111111111");
  // Had the ten '1' marks been kept, the Score would be 10. The cleared and newly evaluated model
  // stays in s afterwards.
  const CandidateRating r = RateTrialArrangement(s.model, s.cards(), s.n);
  EXPECT_EQ(r.Score, 0.0f);
  EXPECT_EQ(Marks(s.model, s.n), "0000000000");
}

TEST(CandidateRating, Comparison) {
  struct Case {
    CandidateRating candidate;
    CandidateRating best;
    bool replaces;
  };
  // Each triple is Score, Spread, Deviation. The first two win by being larger, the last by being
  // smaller, and the comparison is strict, so among equals the one found first stays.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, false},      // the zero start keeps a zero candidate out
      {{0, 1, 500}, {0, 0, 0}, true},     // a positive Spread beats the start
      {{1, 0, 0}, {0, 0, 0}, true},       // a positive Score beats the start
      {{3, 10, 9}, {2, 90, 1}, true},     // Score first
      {{2, 90, 1}, {3, 10, 9}, false},
      {{3, 11, 99}, {3, 10, 1}, true},    // then Spread
      {{3, 10, 4}, {3, 10, 5}, true},     // then the smaller Deviation
      {{3, 10, 5}, {3, 10, 5}, false},    // a full tie keeps the earlier
      {{3, 10, 6}, {3, 10, 5}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsBetterCandidate(c.candidate, c.best), c.replaces)
        << c.candidate.Score << " " << c.candidate.Spread << " " << c.candidate.Deviation;
}

TEST(EvaluateComputerStack, RandomStacksGiveConsistentStableMarks) {
  // The fixed seed makes a failure repeatable with the same standard library; std::shuffle may
  // order the deck differently in another.
  std::mt19937 engine(20240611);
  std::vector<int> deck(kDeckSize);
  std::iota(deck.begin(), deck.end(), 1);
  for (int n : {10, 20}) {
    for (int game = 0; game < 500; ++game) {
      std::shuffle(deck.begin(), deck.end(), engine);
      ComputerStack s = MakeStack(std::vector<int>(deck.begin(), deck.begin() + n), std::string(n, '0'));
      ReevaluateComputerStack(s.model, s.cards(), s.n);

      int good = 0;
      int reversed = 0;
      for (int k = 1; k <= n; ++k) {
        const char mark = s.model.SlotMark[k];
        ASSERT_TRUE(mark == '0' || mark == '1' || mark == 'R') << "slot " << k;
        good += mark == '1';
        reversed += mark == 'R';
      }
      ASSERT_EQ(s.model.GoodCount, good);
      ASSERT_EQ(s.model.RCount, reversed);
      ASSERT_EQ(s.model.SlotMark[0], '1');
      ASSERT_EQ(s.model.SlotMark[n + 1], '1');

      const SlotModel first = s.model;
      // A second evaluation without a reset must change nothing: the first has to run until no
      // further slot settles, or marks and ranges would drift each time the row is evaluated
      // again.
      EvaluateComputerStack(s.model, s.cards(), s.n);
      ASSERT_EQ(s.model.SlotMark, first.SlotMark);
      ASSERT_EQ(s.model.SlotLow, first.SlotLow);
      ASSERT_EQ(s.model.SlotHigh, first.SlotHigh);
      ASSERT_EQ(s.model.SlotIdeal, first.SlotIdeal);
      ASSERT_EQ(s.model.GoodCount, first.GoodCount);
      ASSERT_EQ(s.model.RCount, first.RCount);
    }
  }
}

}  // namespace
