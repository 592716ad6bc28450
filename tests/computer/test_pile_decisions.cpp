/*
 * Checks how the computer decides whether a pile card is worth taking, and for which slot. Each
 * test builds a row with its marks and ranges, passes it with a card to a decision function and
 * inspects the returned choice: taken or not, the slot, and any narrowing of two slot ranges.
 * PileCardDecision is the strict look and DrawFallbackDecision the lenient one; DrawPileChoice
 * falls back where the discard choice refuses. The decisions only report a narrowing, and
 * ApplyRangeNarrowing writes it into the model. Ranges start out empty, so that a test meets the
 * range rule only where it sets ranges itself.
 */
#include "computer/pile_decisions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "computer/stack_fixture.h"

namespace {

// A window in slots 3..6 (settled 3 and 6, middle marks as given); no other window can take a card above
// slot 3's card and every range is empty, so only the window can take the card.
ComputerStack WindowStack(int n, const std::array<int, 4>& window, const std::string& middle) {
  // Slots count from 1 and these vectors from 0, so index 2 is slot 3. The row needs at least six
  // slots.
  std::vector<int> cards(static_cast<size_t>(n), 0);
  std::string marks(static_cast<size_t>(n), '0');
  for (int i = 0; i < 4; ++i) cards[2 + i] = window[i];
  marks[2] = '1';
  marks[3] = middle[0];
  marks[4] = middle[1];
  marks[5] = '1';
  return MakeStack(cards, marks, Ranges::Empty);
}

struct WindowCase {
  const char* name;
  int n;
  std::array<int, 4> window;
  // Marks of slots 4 and 5: '0' open, '1' settled, 'R' for a pair standing in reversed order, such
  // as 30 before 22.
  const char* middle;
  int c;
  bool takes;
  int slot;     // 4 or 5
  // One less than the card that stands in slot 5 after the take: for 20, 60, 90, 65 with 30 put
  // into slot 4, 90 - 1 = 89.
  int high4;    // narrowed SlotHigh(4)
  // One more than the card then in slot 4: 30 + 1 = 31 in the same example. Where 38 goes into
  // slot 5 beside 99, it is 99 + 1 = 100.
  int low5;     // narrowed SlotLow(5)
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// WindowCase; otherwise a failure prints raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
  CaseFields(os)("n", c.n)("window", c.window)("middle", c.middle)("c", c.c)("takes", c.takes)
      ("slot", c.slot)("high4", c.high4)("low5", c.low5);
}

class PileWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(PileWindow, TakesOnlyWithEnoughGain) {
  const WindowCase& w = GetParam();
  ComputerStack s = WindowStack(w.n, w.window, w.middle);
  const PileCardChoice choice = PileCardDecision(s.model, s.cards(), s.n, w.c);
  ASSERT_EQ(choice.TakesCard, w.takes);
  // A refused row carries zeros for the slot and both limits; they are fillers and are not
  // compared.
  if (!w.takes) return;
  EXPECT_EQ(choice.Slot, w.slot);
  ASSERT_TRUE(choice.Narrows);
  EXPECT_EQ(choice.HighSlot, 4);
  EXPECT_EQ(choice.NewHigh, w.high4);
  EXPECT_EQ(choice.LowSlot, 5);
  EXPECT_EQ(choice.NewLow, w.low5);
}

// Before counts the values that still fit the middle slots. In 10, 50, 99, 70 slot 4 leaves 51 to
// 69 for slot 5, which is 19 and under 200/10; with 71 at the end it is 20 and the card is
// refused. The gain is what the new card adds: in 10, 30, 99, 40 a 21 in slot 5 opens 11 to 20 for
// slot 4, ten values and just enough at 100/10, while a 20 opens only nine.
INSTANTIATE_TEST_SUITE_P(
    Cases, PileWindow,
    testing::Values(
        // Lower case: Before 4, after 33 for the first middle slot, 13 for the second.
        WindowCase{"LowerIntoFirstMiddle", 10, {20, 60, 90, 65}, "00", 30, true, 4, 89, 31},
        WindowCase{"LowerNoFreeValueAboveFrame", 10, {20, 60, 90, 65}, "00", 21, false, 0, 0, 0},
        WindowCase{"OutsideFrameAbove", 10, {20, 60, 90, 65}, "00", 70, false, 0, 0, 0},
        WindowCase{"OutsideFrameEqual", 10, {20, 60, 90, 65}, "00", 20, false, 0, 0, 0},
        WindowCase{"BothMiddlesSettled", 10, {20, 60, 90, 65}, "11", 30, false, 0, 0, 0},
        // Before against 200/N, strictly less.
        WindowCase{"LowerBeforeEquals20", 10, {10, 50, 99, 71}, "00", 12, false, 0, 0, 0},
        WindowCase{"LowerBefore19", 10, {10, 50, 99, 70}, "00", 12, true, 4, 98, 13},
        WindowCase{"LowerBeforeEquals10Of20", 20, {10, 50, 99, 61}, "00", 12, false, 0, 0, 0},
        WindowCase{"LowerBefore9Of20", 20, {10, 50, 99, 60}, "00", 12, true, 4, 98, 13},
        // The gain against 100/N, greater or equal; ties go to the far side of the middle card.
        WindowCase{"LowerGain10SecondMiddle", 10, {10, 30, 99, 40}, "00", 21, true, 5, 20, 31},
        WindowCase{"LowerTieGain9", 10, {10, 30, 99, 40}, "00", 20, false, 0, 0, 0},
        WindowCase{"UpperGain10FirstMiddle", 10, {10, 99, 20, 40}, "00", 29, true, 4, 19, 30},
        WindowCase{"UpperTieGain9", 10, {10, 99, 20, 40}, "00", 30, false, 0, 0, 0},
        WindowCase{"UpperIntoSecondMiddle", 10, {10, 99, 20, 40}, "00", 38, true, 5, 37, 100},
        // Reversed pair: Before 13; c = 15 gains 15, c = 31 only 9.
        WindowCase{"ReversedGain15", 10, {10, 30, 22, 33}, "RR", 15, true, 4, 21, 16},
        WindowCase{"ReversedGain9", 10, {10, 30, 22, 33}, "RR", 31, false, 0, 0, 0},
        WindowCase{"ReversedBeforeEquals20", 10, {10, 30, 22, 40}, "RR", 11, false, 0, 0, 0},
        WindowCase{"ReversedBefore19", 10, {10, 30, 22, 39}, "RR", 11, true, 4, 21, 12}),
    CaseName{});

TEST(PileCardDecision, RangeRuleTakesTheHighestOpenSlot) {
  // The cards fall from slot to slot and only slot 7 is settled, so no window forms and the ranges
  // alone decide.
  ComputerStack s = MakeStack({95, 94, 93, 92, 91, 90, 89, 88, 87, 86}, "0000001000", Ranges::Empty);
  s.model.SlotLow[2] = 30;
  s.model.SlotHigh[2] = 50;
  s.model.SlotLow[6] = 40;
  s.model.SlotHigh[6] = 45;
  s.model.SlotLow[7] = 45;  // settled: never chosen by its range
  s.model.SlotHigh[7] = 45;
  struct Case {
    int c;
    bool takes;
    int slot;
  };
  // 45 and 40 lie in both open ranges and go to slot 6; 46 and 30 lie only in that of slot 2; 51
  // lies in none. 30, 40 and 45 are limits themselves, so they show that these ends belong to the
  // range.
  for (const Case c : {Case{45, true, 6}, Case{40, true, 6}, Case{46, true, 2}, Case{30, true, 2}, Case{51, false, 0}}) {
    const PileCardChoice choice = PileCardDecision(s.model, s.cards(), s.n, c.c);
    EXPECT_EQ(choice.TakesCard, c.takes) << c.c;
    EXPECT_EQ(choice.Slot, c.slot) << c.c;
    // A take by range leaves the ranges of other slots alone.
    EXPECT_FALSE(choice.Narrows) << c.c;
  }
}

struct FallbackCase {
  const char* name;
  std::vector<int> cards;
  std::string marks;
  int c;
  bool takes;
  int slot;
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
  CaseFields(os)("cards", c.cards)("marks", c.marks)("c", c.c)("takes", c.takes)("slot", c.slot);
}

class Fallback : public testing::TestWithParam<FallbackCase> {};

TEST_P(Fallback, ChoosesSlot) {
  const FallbackCase& f = GetParam();
  ComputerStack s = MakeStack(f.cards, f.marks, Ranges::Empty);
  const PileCardChoice choice = DrawFallbackDecision(s.model, s.cards(), s.n, f.c);
  ASSERT_EQ(choice.TakesCard, f.takes);
  // A refusal must also report slot 0, whatever the table row says.
  EXPECT_EQ(choice.Slot, f.takes ? f.slot : 0);
}

// Rows for the fallback cases. The marks in each case say which slots are settled; the open slots
// outside the tested part hold high numbers, or low ones in kBottom, far from the card offered.
const std::vector<int> kTop = {8, 90, 91, 92, 93, 94, 95, 96, 97, 98};
const std::vector<int> kTopTwo = {8, 20, 90, 91, 92, 93, 94, 95, 96, 97};
const std::vector<int> kGaps = {90, 91, 92, 40, 45, 50, 55, 93, 94, 95};
const std::vector<int> kCol5 = {90, 91, 92, 93, 40, 44, 94, 95, 96, 97};
const std::vector<int> kCol6 = {90, 91, 92, 93, 94, 40, 44, 95, 96, 97};
const std::vector<int> kLeftSettled = {10, 20, 30, 40, 45, 91, 92, 93, 94, 95};
const std::vector<int> kBottom = {1, 2, 3, 4, 5, 6, 7, 8, 80, 90};
const std::vector<int> kReversed = {90, 10, 30, 22, 33, 91, 92, 93, 94, 95};
const std::vector<int> kUpper = {90, 10, 99, 20, 40, 91, 92, 93, 94, 95};
const std::vector<int> kLower = {91, 20, 60, 90, 65, 92, 93, 94, 95, 96};

// A card may replace a settled one to stand beside its nearer neighbour. In kCol5 slots 5 and 6
// hold 40 and 44: 41 is nearer 40 and replaces the 44, 43 replaces the 40. At 42 the distances tie
// and the position decides, slot 5 here but slot 7 in kCol6. In kTop, 3 is nearer the sentinel 0
// than the 8 and takes slot 1, while 6 goes behind the 8 into slot 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fallback,
    testing::Values(
        // Top of the Stack: the card goes next to the nearer outer card.
        FallbackCase{"TopNearerSentinel", kTop, "1000000000", 3, true, 1},
        FallbackCase{"TopNearerCard", kTop, "1000000000", 6, true, 2},
        FallbackCase{"TopSecondSettled", kTopTwo, "1100000000", 6, true, 1},
        FallbackCase{"TopBetweenNearerFirst", kTopTwo, "1100000000", 10, true, 2},
        FallbackCase{"TopBetweenNearerSecond", kTopTwo, "1100000000", 17, true, 3},
        // Between adjacent settled slots.
        FallbackCase{"LeftGapSmaller", kGaps, "0001111000", 42, true, 3},
        FallbackCase{"EqualGapsEqualDistanceCol5", kCol5, "0000110000", 42, true, 5},
        FallbackCase{"EqualGapsEqualDistanceCol6", kCol6, "0000011000", 42, true, 7},
        FallbackCase{"EqualGapsNearerLeft", kCol5, "0000110000", 41, true, 6},
        FallbackCase{"EqualGapsNearerRight", kCol5, "0000110000", 43, true, 5},
        FallbackCase{"NoOpenSlotOnTheLeft", kLeftSettled, "1111100000", 43, true, 6},
        FallbackCase{"NoOpenSlotOnTheLeftNearer", kLeftSettled, "1111100000", 41, true, 5},
        // Bottom of the Stack.
        FallbackCase{"BottomBetweenNearerLast", kBottom, "0000000011", 88, true, 9},
        FallbackCase{"BottomBetweenNearerOther", kBottom, "0000000011", 82, true, 8},
        FallbackCase{"BottomNearerSentinel", kBottom, "0000000001", 97, true, 10},
        FallbackCase{"BottomNearerCard", kBottom, "0000000001", 93, true, 9},
        FallbackCase{"BottomPairSettled", kBottom, "0000000011", 93, true, 10},
        // Windows: a reversed pair always takes; the lower case only into the second middle slot; the
        // upper case not past an "R" mark.
        FallbackCase{"ReversedNoGain", kReversed, "01RR100000", 25, true, 3},
        FallbackCase{"ReversedNearerFirst", kReversed, "01RR100000", 15, true, 3},
        FallbackCase{"ReversedNearerSecond", kReversed, "01RR100000", 31, true, 4},
        FallbackCase{"UpperOpen", kUpper, "0100100000", 25, true, 3},
        FallbackCase{"UpperBlockedByR", kUpper, "01R0100000", 25, false, 0},
        FallbackCase{"LowerSecondMiddle", kLower, "0100100000", 55, true, 4},
        FallbackCase{"LowerFirstMiddleRefused", kLower, "0100100000", 30, false, 0},
        FallbackCase{"NothingSettled", kLower, "0000000000", 30, false, 0}),
    CaseName{});

TEST(DrawFallbackDecision, OnlyWindowTakesNarrow) {
  // Here the window lies in slots 2 to 5, so the middle slots are 3 and 4, one lower than in
  // WindowStack.
  ComputerStack rev = MakeStack(kReversed, "01RR100000", Ranges::Empty);
  const PileCardChoice window = DrawFallbackDecision(rev.model, rev.cards(), rev.n, 31);
  ASSERT_TRUE(window.Narrows);
  EXPECT_EQ(window.NewHigh, 30);  // SlotHigh(3) = c - 1
  EXPECT_EQ(window.NewLow, 31);   // SlotLow(4) = 30 + 1

  ComputerStack top = MakeStack(kTop, "1000000000", Ranges::Empty);
  // A take at the top of the row has no pair of middle slots whose ranges could be narrowed.
  EXPECT_FALSE(DrawFallbackDecision(top.model, top.cards(), top.n, 3).Narrows);
}

TEST(DrawPileChoice, FallsBackWhereTheDiscardIsRefused) {
  ComputerStack s = MakeStack(kReversed, "01RR100000", Ranges::Empty);
  // Before 13, the card gains only 5: refused as a Discard Pile card, taken from the Draw Pile.
  EXPECT_FALSE(DiscardPileChoice(s.model, s.cards(), s.n, 25).TakesCard);
  // The same card and model as in the refused discard, so the different answer comes from the
  // fallback alone.
  const PileCardChoice draw = DrawPileChoice(s.model, s.cards(), s.n, 25);
  EXPECT_TRUE(draw.TakesCard);
  EXPECT_EQ(draw.Slot, 3);
  // A card the first look takes keeps that choice.
  const PileCardChoice first = DrawPileChoice(s.model, s.cards(), s.n, 15);
  EXPECT_EQ(first.Slot, 3);
  // 15 stands in slot 3, so slot 4 must hold at least 15 + 1.
  EXPECT_EQ(first.NewLow, 16);
}

TEST(ApplyRangeNarrowing, WritesTheTwoRanges) {
  ComputerStack s = WindowStack(10, {20, 60, 90, 65}, "00");
  // The decision leaves the model as it is until the next call; 30 goes into slot 4 between 20 and
  // 90.
  const PileCardChoice choice = PileCardDecision(s.model, s.cards(), s.n, 30);
  ApplyRangeNarrowing(s.model, choice);
  EXPECT_EQ(s.model.SlotHigh[4], 89);
  EXPECT_EQ(s.model.SlotLow[5], 31);

  const SlotModel before = s.model;
  // With Narrows false the zero slots and limits must be ignored; written as they are, they would
  // change the entries of slot 0.
  ApplyRangeNarrowing(s.model, PileCardChoice{true, 6, false, 0, 0, 0, 0});
  EXPECT_EQ(s.model.SlotLow, before.SlotLow);
  EXPECT_EQ(s.model.SlotHigh, before.SlotHigh);
}

}  // namespace
