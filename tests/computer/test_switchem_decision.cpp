#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "computer/pile_decisions.h"
#include "computer/stack_fixture.h"
#include "computer/switchem_decision.h"

namespace {

// A row with the model freshly evaluated, as the table has it before the computer decides.
ComputerStack Fresh(const std::vector<int>& cards) {
  ComputerStack s = MakeStack(cards, std::string(cards.size(), '0'));
  ReevaluateComputerStack(s.model, s.cards(), s.n);
  return s;
}

std::vector<int> Cards(const ComputerStack& s) { return {s.row.begin() + 1, s.row.begin() + s.n + 1}; }

std::vector<int> Reversed(std::vector<int> cards) {
  std::reverse(cards.begin(), cards.end());
  return cards;
}

// The model the decision leaves must be a fresh evaluation of the row it leaves.
void ExpectFreshModel(const ComputerStack& s) {
  ComputerStack expected = Fresh(Cards(s));
  EXPECT_EQ(s.model.SlotMark, expected.model.SlotMark);
  EXPECT_EQ(s.model.SlotLow, expected.model.SlotLow);
  EXPECT_EQ(s.model.SlotHigh, expected.model.SlotHigh);
  EXPECT_EQ(s.model.GoodCount, expected.model.GoodCount);
  EXPECT_EQ(s.model.RCount, expected.model.RCount);
  EXPECT_EQ(s.row[s.n + 1], kDeckSize + 1);
}

struct SwitchemCase {
  const char* name;
  std::vector<int> cards;
  bool backem;
  bool placem;
  bool reversedBefore;
  int slot1;
  int slot2;
  bool noExchange;
  bool bothDirections;
  bool reversedAfter;
};

void PrintTo(const SwitchemCase& c, std::ostream* os) {
  CaseFields(os)("cards", c.cards)("backem", c.backem)("placem", c.placem)
      ("reversedBefore", c.reversedBefore)("slot1", c.slot1)("slot2", c.slot2)("noExchange", c.noExchange)
      ("bothDirections", c.bothDirections)("reversedAfter", c.reversedAfter);
}

class SwitchemDecisionCases : public ::testing::TestWithParam<SwitchemCase> {};

TEST_P(SwitchemDecisionCases, ChoosesSlotsAndDirection) {
  const SwitchemCase& c = GetParam();
  ComputerStack s = Fresh(c.cards);
  const SwitchemChoice choice = SwitchemDecision(s.model, s.cards(), s.n, c.backem, c.placem, c.reversedBefore);
  EXPECT_EQ(choice.Slot1, c.slot1);
  EXPECT_EQ(choice.Slot2, c.slot2);
  EXPECT_EQ(choice.NoExchangeBest, c.noExchange);
  EXPECT_EQ(choice.BothDirections, c.bothDirections);
  EXPECT_EQ(choice.ComputerReversed, c.reversedAfter);
  // The row is reversed exactly when the decision turns the direction.
  const bool mirrored = c.reversedAfter && !c.reversedBefore;
  EXPECT_EQ(choice.Mirrored, mirrored);
  EXPECT_EQ(Cards(s), mirrored ? Reversed(c.cards) : c.cards);
  ExpectFreshModel(s);
}

// Columns: cards; backem, placem, reversed before; slot 1, slot 2, no exchange, both directions, reversed after.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, SwitchemDecisionCases,
    ::testing::Values(
        // Every card settled: no exchange, and slot 1 with itself.
        SwitchemCase{"AllSettled", {5, 15, 25, 35, 45, 55, 65, 75, 85, 95}, false, false, false, 1, 1, true, false, false},
        // No exchange improves: the first unsettled card goes where it fits, later in the Stack (slot s) ...
        SwitchemCase{"NoExchangeFitsLater", {14, 21, 22, 34, 42, 46, 78, 68, 70, 81}, false, false, false, 7, 9, true, false, false},
        // ... or earlier (slot s + 1).
        SwitchemCase{"NoExchangeFitsEarlier", {22, 38, 43, 52, 65, 49, 80, 83, 98, 99}, false, false, false, 6, 4, true, false, false},
        SwitchemCase{"PlainExchange", {5, 15, 25, 35, 45, 55, 65, 75, 85, 50}, false, false, false, 6, 10, false, false, false},
        // The mirrored row rates higher: reversed, and the slots are those of the reversed row (15 and 5).
        SwitchemCase{"MirrorWins", {95, 85, 75, 65, 55, 45, 35, 25, 5, 15}, true, false, false, 1, 2, false, true, true},
        // Backem checked but the ascending direction is better.
        SwitchemCase{"AscendingStays", {5, 15, 25, 35, 45, 55, 65, 75, 85, 50}, true, false, false, 6, 10, false, true, false},
        // Placem with the direction already reversed: only direction 1 is tried and the reversal stays.
        SwitchemCase{"PlacemReversedFixed", {95, 85, 75, 65, 55, 45, 35, 25, 5, 15}, true, true, true, 4, 7, false, false, true},
        // Placem without a reversal yet: both directions.
        SwitchemCase{"PlacemNotReversed", {95, 85, 75, 65, 55, 45, 35, 25, 5, 15}, true, true, false, 1, 2, false, true, true},
        // A mirror image equal to the row ties everywhere: direction 1 wins.
        SwitchemCase{"TieKeepsDirection1", {10, 20, 30, 40, 50, 50, 40, 30, 20, 10}, true, false, false, 6, 10, false, true, false},
        // The mirrored direction wins with no exchange: the first unsettled card is found on the reversed row
        // (37 in slot 5, fits after 25), so the settled ends 21 and 83 are left alone.
        SwitchemCase{"NoExchangeOnReversedRow", {83, 81, 79, 77, 76, 37, 46, 42, 25, 21}, true, false, false, 5, 3, true, true, true}),
    CaseName{});
// clang-format on

TEST(SwitchemDecision, MirroredSlotsNameTheReversedPair) {
  ComputerStack s = Fresh({95, 85, 75, 65, 55, 45, 35, 25, 5, 15});
  const SwitchemChoice choice = SwitchemDecision(s.model, s.cards(), s.n, true, false, false);
  ASSERT_TRUE(choice.ComputerReversed);
  // The reversed row holds 15, 5 in slots 1 and 2; exchanging them puts the whole row in order.
  std::swap(s.row[choice.Slot1], s.row[choice.Slot2]);
  EXPECT_TRUE(std::is_sorted(s.row.begin(), s.row.begin() + s.n + 2));
}

TEST(SwitchemDecision, TwentySlotsWithBackemRestoresTheRow) {
  std::vector<int> cards;
  for (int k = 1; k <= 20; ++k) cards.push_back((k * 37) % 100 + 1);
  ComputerStack s = Fresh(cards);
  const SwitchemChoice choice = SwitchemDecision(s.model, s.cards(), s.n, true, false, false);
  EXPECT_TRUE(choice.BothDirections);
  EXPECT_GE(choice.Slot1, 1);
  EXPECT_LE(choice.Slot2, 20);
  EXPECT_EQ(Cards(s), choice.Mirrored ? Reversed(cards) : cards);
  ExpectFreshModel(s);
}

TEST(MirrorComputerStack, ReversesAndEvaluatesAfresh) {
  const std::vector<int> cards{95, 85, 75, 65, 55, 45, 35, 25, 5, 15};
  ComputerStack s = Fresh(cards);
  MirrorComputerStack(s.model, s.cards(), s.n);
  EXPECT_EQ(Cards(s), Reversed(cards));
  EXPECT_EQ(s.model.GoodCount, 8);
  EXPECT_EQ(s.model.RCount, 2);
  ExpectFreshModel(s);
  MirrorComputerStack(s.model, s.cards(), s.n);
  EXPECT_EQ(Cards(s), cards);
}

// The end of a Placem phase: the last placements leave 16 18 27 36 43 44 45 73 1 69 with slots 1 to 8 settled,
// and the computer's Switchem exchanges slots 8 and 9. With the marks kept, slot 8 would stay settled holding
// the 1, pinned to 1-1, and no card could ever go there again.
TEST(EvaluateAfterComputerSwitchem, KeptMarksOutOfOrderAreEvaluatedAfresh) {
  ComputerStack s = MakeStack({16, 18, 27, 36, 43, 44, 45, 73, 1, 69}, "1111111100");
  EvaluateComputerStack(s.model, s.cards(), s.n);
  const SwitchemChoice choice = SwitchemDecision(s.model, s.cards(), s.n, false, true, false);
  ASSERT_EQ(choice.Slot1, 8);
  ASSERT_EQ(choice.Slot2, 9);
  std::swap(s.row[8], s.row[9]);

  ComputerStack kept = s;
  ResetSlotRanges(kept.model, kept.n);
  EvaluateComputerStack(kept.model, kept.cards(), kept.n);
  ASSERT_FALSE(SettledCardsAscending(kept.model, kept.cards(), kept.n)) << "the fixture no longer shows the fault";

  EXPECT_TRUE(EvaluateAfterComputerSwitchem(s.model, s.cards(), s.n));
  EXPECT_TRUE(SettledCardsAscending(s.model, s.cards(), s.n));
  ExpectFreshModel(s);
  EXPECT_FALSE(IsSettled(s.model, 8));
  EXPECT_EQ(s.model.SlotLow[8], 46);
  EXPECT_EQ(s.model.SlotHigh[8], 72);

  // The next pile card that fits slot 8 goes there, from either pile, and settles it in order.
  EXPECT_EQ(DiscardPileChoice(s.model, s.cards(), s.n, 50).Slot, 8);
  const PileCardChoice take = DrawPileChoice(s.model, s.cards(), s.n, 50);
  ASSERT_TRUE(take.TakesCard);
  ASSERT_EQ(take.Slot, 8);
  ApplyRangeNarrowing(s.model, take);
  s.row[8] = 50;
  EvaluateComputerStack(s.model, s.cards(), s.n);
  EXPECT_TRUE(IsSettled(s.model, 8));
  EXPECT_TRUE(SettledCardsAscending(s.model, s.cards(), s.n));
}

// Kept marks in order: the evaluation is the one with the marks kept, exactly as before.
TEST(EvaluateAfterComputerSwitchem, KeptMarksInOrderStay) {
  for (const std::vector<int>& cards : {std::vector<int>{5, 15, 25, 35, 45, 55, 65, 75, 85, 50},
                                        std::vector<int>{14, 21, 22, 34, 42, 46, 78, 68, 70, 81},
                                        std::vector<int>{22, 38, 43, 52, 65, 49, 80, 83, 98, 99}}) {
    ComputerStack s = Fresh(cards);
    const SwitchemChoice choice = SwitchemDecision(s.model, s.cards(), s.n, false, false, false);
    std::swap(s.row[choice.Slot1], s.row[choice.Slot2]);
    ComputerStack kept = s;
    ResetSlotRanges(kept.model, kept.n);
    EvaluateComputerStack(kept.model, kept.cards(), kept.n);
    EXPECT_FALSE(EvaluateAfterComputerSwitchem(s.model, s.cards(), s.n)) << cards[0];
    EXPECT_EQ(s.model.SlotMark, kept.model.SlotMark) << cards[0];
    EXPECT_EQ(s.model.SlotLow, kept.model.SlotLow) << cards[0];
    EXPECT_EQ(s.model.SlotHigh, kept.model.SlotHigh) << cards[0];
  }
}

TEST(SettledCardsAscending, ReadsOnlyTheSettledSlotsAfterTheZero) {
  struct Case {
    std::vector<int> cards;
    const char* marks;
    bool ascending;
  };
  for (const Case& c : {
           Case{{5, 15, 25, 35, 45, 55, 65, 75, 85, 95}, "1111111111", true},
           // Unsettled and reversed slots do not count.
           Case{{5, 90, 25, 35, 30, 20, 65, 75, 85, 1}, "1011RR1110", true},
           Case{{16, 18, 27, 36, 43, 44, 45, 1, 73, 69}, "1111111100", false},
           // Strictly: two settled cards of one value are out of order.
           Case{{5, 15, 15, 35, 45, 55, 65, 75, 85, 95}, "1111111111", false},
           Case{{5, 15, 25, 35, 45, 55, 65, 75, 85, 95}, "0000000000", true},
       }) {
    const ComputerStack s = MakeStack(c.cards, c.marks);
    EXPECT_EQ(SettledCardsAscending(s.model, s.row.data(), s.n), c.ascending) << c.marks;
  }
}

struct BackemCase {
  const char* name;
  std::vector<int> cards;
  int discardTop;
  bool switchem;
  bool reversedBefore;
  bool rated;
  bool reversedAfter;
};

void PrintTo(const BackemCase& c, std::ostream* os) {
  CaseFields(os)("cards", c.cards)("discardTop", c.discardTop)("switchem", c.switchem)
      ("reversedBefore", c.reversedBefore)("rated", c.rated)("reversedAfter", c.reversedAfter);
}

class BackemDecisionCases : public ::testing::TestWithParam<BackemCase> {};

TEST_P(BackemDecisionCases, ChoosesTheDirectionAndLeavesTheRow) {
  const BackemCase& c = GetParam();
  ComputerStack s = Fresh(c.cards);
  const ComputerStack before = s;
  const BackemChoice choice = BackemDecision(s.model, s.cards(), s.n, c.discardTop, c.switchem, c.reversedBefore);
  EXPECT_EQ(choice.Rated, c.rated);
  EXPECT_EQ(choice.ComputerReversed, c.reversedAfter);
  // The row is never reversed here: that is the caller's step.
  EXPECT_EQ(Cards(s), c.cards);
  ExpectFreshModel(s);
  if (!c.rated) {
    EXPECT_EQ(s.model.SlotLow, before.model.SlotLow);
    EXPECT_EQ(s.model.SlotMark, before.model.SlotMark);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackemDecisionCases,
    ::testing::Values(
        BackemCase{"DescendingReverses", {95, 85, 75, 65, 55, 45, 35, 25, 5, 15}, 50, false, false, true, true},
        BackemCase{"AscendingStays", {5, 15, 25, 35, 45, 55, 65, 75, 95, 85}, 50, false, false, true, false},
        // Full ties everywhere: direction 1.
        BackemCase{"TieKeepsDirection1", {50, 50, 50, 50, 50, 50, 50, 50, 50, 50}, 50, false, false, true, false},
        // Under Switchem nothing is rated and the earlier choice stands, reversed or not.
        BackemCase{"SwitchemKeepsReversal", {5, 15, 25, 35, 45, 55, 65, 75, 95, 85}, 50, true, true, false, true},
        BackemCase{"SwitchemKeepsAscending", {95, 85, 75, 65, 55, 45, 35, 25, 5, 15}, 50, true, false, false, false}),
    CaseName{});

}  // namespace
