// Where the computer places the Draw Pile card while the Stacks are filled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computer/placem_decision.h"
#include "stack_fixture.h"

namespace {

// Spread and ideal of one slot, for the endgame choice.
struct SlotShape {
  int slot;
  int spread;
  float ideal;
};

void PrintTo(const SlotShape& s, std::ostream* os) {
  CaseFields(os)("slot", s.slot)("spread", s.spread)("ideal", s.ideal);
}

// A computer Stack during the phase: 0 marks an empty slot; uniform ranges unless told otherwise.
ComputerStack PlacemStack(const std::vector<int>& cards, Ranges ranges = Ranges::Uniform,
                          const std::vector<SlotShape>& shapes = {}) {
  ComputerStack s = MakeStack(cards, std::string(cards.size(), '0'), ranges);
  // The border slots 0 and n + 1 count as filled, so a search for an empty slot can't end on them.
  s.model.SlotFilled[0] = true;
  s.model.SlotFilled[s.n + 1] = true;
  for (int k = 1; k <= s.n; ++k) s.model.SlotFilled[k] = cards[k - 1] != 0;
  for (const SlotShape& shape : shapes) {
    s.model.SlotSpread[shape.slot] = shape.spread;
    s.model.SlotIdeal[shape.slot] = shape.ideal;
  }
  return s;
}

// Skips the two border slots that PlacemStack also sets to filled. For kLateStack this gives 7,
// which leaves three slots open.
int Placed(const ComputerStack& s) {
  int placed = 0;
  for (int k = 1; k <= s.n; ++k) placed += s.model.SlotFilled[k] ? 1 : 0;
  return placed;
}

struct DecisionCase {
  const char* name;
  std::vector<int> cards;
  int c;
  bool switchem;
  int slot;
  bool fromEndgame;
  // With Empty ranges no slot claims c, so the choice falls back on the card's value alone.
  Ranges ranges = Ranges::Uniform;
  std::vector<SlotShape> shapes = {};
};

void PrintTo(const DecisionCase& c, std::ostream* os) {
  CaseFields(os)("cards", c.cards)("c", c.c)("switchem", c.switchem)("slot", c.slot)
      ("fromEndgame", c.fromEndgame)("ranges", c.ranges == Ranges::Uniform ? "uniform" : "empty")("shapes", c.shapes);
}

class PlacemDecisionCases : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(PlacemDecisionCases, ChoosesTheSlot) {
  const DecisionCase& t = GetParam();
  ComputerStack s = PlacemStack(t.cards, t.ranges, t.shapes);
  const PlacemChoice choice = PlacemDecision(s.model, s.cards(), s.n, t.c, Placed(s), t.switchem);
  EXPECT_TRUE(choice.Chosen);
  EXPECT_FALSE(choice.Error);
  EXPECT_EQ(choice.Slot, t.slot);
  EXPECT_EQ(choice.FromEndgame, t.fromEndgame);
  // Pick belongs to the endgame choice: it repeats the slot when that choice decided and is 0
  // otherwise.
  EXPECT_EQ(choice.Pick, t.fromEndgame ? t.slot : 0);

  // The expected slot holds 0 in the cards of each case, so its flag is false when PlacemStack
  // returns.
  MarkPlacemSlotFilled(s.model, choice);
  EXPECT_TRUE(s.model.SlotFilled[t.slot]);
}

// Three empty slots 1, 5 and 10; c = 68 lies in the filled slot 7 (61-70) with 6 and 8 filled around it.
// The nearest search finds 5 and 10 at the same distance and goes up (75 - 68 < 68 - 60); the endgame
// choice takes the much narrower slot 1.
const std::vector<int> kLateStack{0, 12, 23, 34, 0, 56, 60, 75, 88, 0};
// Spread 9 and the three ideals are those of the uniform bands; only slot 1 departs, with 2
// instead of 9. As 2 * 1.5 = 3 is below 9, it counts as much narrower.
const std::vector<SlotShape> kLateShapes{{1, 2, 5.5f}, {5, 9, 45.5f}, {10, 9, 95.5f}};

// In NearestSearchNearerSide 68 falls in filled slot 7; slot 3 is four steps away and slot 10
// three, so 10 wins. Four slots are empty there, one too many for the endgame choice. The two
// kLateStack rows differ only in switchem, which keeps the endgame choice out when true. The Empty
// rows also have three open slots, yet bypass it: 50 takes the first open slot and 51 the last.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacemDecisionCases,
    ::testing::Values(
        DecisionCase{"EmptyStackTakesTheRange", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 37, false, 4, false},
        DecisionCase{"TopFilledAndSecondFilledSearchesFromThree", {5, 8, 15, 0, 0, 33, 0, 44, 0, 0}, 7, false, 4, false},
        DecisionCase{"TopFilledTakesSecond", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 7, false, 2, false},
        DecisionCase{"BottomFilledTakesTheOneAbove", {0, 0, 0, 0, 0, 0, 0, 0, 0, 95}, 97, false, 9, false},
        DecisionCase{"BottomPairFilledSearchesDownward", {0, 0, 0, 0, 0, 0, 71, 82, 85, 95}, 97, false, 6, false},
        DecisionCase{"MiddleFilledTakesTheNextSlot", {0, 0, 22, 0, 0, 0, 0, 0, 0, 0}, 27, false, 4, false},
        DecisionCase{"BothSidesOpenCardNearerAbove", {0, 0, 22, 30, 0, 0, 0, 0, 0, 0}, 23, false, 2, false},
        DecisionCase{"BothSidesOpenCardNearerBelow", {0, 0, 22, 30, 0, 0, 0, 0, 0, 0}, 27, false, 5, false},
        DecisionCase{"TwoBelowFilledTakesTheSlotAbove", {0, 0, 22, 30, 33, 0, 0, 0, 0, 0}, 27, false, 2, false},
        DecisionCase{"NearestSearchNearerSide", {0, 0, 0, 34, 45, 56, 60, 75, 88, 0}, 68, false, 10, false},
        DecisionCase{"NearestSearchEqualDistancesByNeighbours", kLateStack, 68, true, 10, false, Ranges::Uniform,
                     kLateShapes},
        DecisionCase{"LastThreeSlotsUseTheEndgame", kLateStack, 68, false, 1, true, Ranges::Uniform, kLateShapes},
        DecisionCase{"NoRangeLowCardFromTheTop", {1, 2, 0, 4, 5, 6, 7, 0, 9, 0}, 50, false, 3, false, Ranges::Empty},
        DecisionCase{"NoRangeHighCardFromTheBottom", {1, 2, 0, 4, 5, 6, 7, 0, 9, 0}, 51, false, 10, false,
                     Ranges::Empty}),
    CaseName{});

TEST(PlacemDecision, NoEmptySlotIsAnError) {
  ComputerStack s = PlacemStack({5, 15, 25, 35, 45, 55, 65, 75, 85, 95});
  // 37 belongs to a middle slot and 100 to the last one, so running out of slots is tried from
  // both places.
  for (int c : {37, 100}) {
    const PlacemChoice choice = PlacemDecision(s.model, s.cards(), s.n, c, s.n, false);
    EXPECT_TRUE(choice.Error);
    EXPECT_FALSE(choice.Chosen);
  }
  EXPECT_EQ(PlacemErrorText(),
            "Error in PlacemDecision.  Please notify support@tumbrelvane.example that you have received this "
            "error message.  Thanks.");
}

struct EndgameCase {
  const char* name;
  std::vector<int> empty;  // the empty slots of a 10-slot Stack
  std::vector<SlotShape> shapes;
  int c;
  int pick;
};

void PrintTo(const EndgameCase& c, std::ostream* os) {
  CaseFields(os)("empty", c.empty)("shapes", c.shapes)("c", c.c)("pick", c.pick);
}

class PlacemEndgameCases : public ::testing::TestWithParam<EndgameCase> {};

TEST_P(PlacemEndgameCases, Picks) {
  const EndgameCase& t = GetParam();
  // Any nonzero card will do here: PlacemStack turns it into a filled flag, and
  // PlacemEndgameChoice is given the model but no cards.
  std::vector<int> cards(10, 1);
  for (int slot : t.empty) cards[static_cast<size_t>(slot - 1)] = 0;
  ComputerStack s = PlacemStack(cards, Ranges::Uniform, t.shapes);
  const PlacemChoice choice = PlacemEndgameChoice(s.model, s.n, t.c);
  EXPECT_TRUE(choice.Chosen);
  EXPECT_EQ(choice.Pick, t.pick);
  EXPECT_EQ(choice.Slot, t.pick);
}

// A spread counts as much narrower when 1.5 times it is still below the other. In
// SplitPairMuchNarrowerSecond 5 * 1.5 = 7.5 < 9 picks slot 8, although 16 lies only 0.5 from the
// ideal of slot 2. In PickedMiddleMovesOnToTheThird slot 5 is 5 away from 50, slot 4 is 1 away and
// slot 6 is 2 away; slot 6 wins although slot 4 is nearest. PickedFirstMovesDownTheRun goes from
// distance 10 to 5 to 1.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacemEndgameCases,
    ::testing::Values(
        // Slot 2 is much narrower than 5 (6 < 9) and 9; slot 3 is filled, so the pick stays.
        EndgameCase{"MuchNarrowerFirstOfThree", {2, 5, 9}, {{2, 4, 15.5f}, {5, 9, 45.5f}, {9, 20, 85.5f}}, 50, 2},
        EndgameCase{"AdjacentPairEqualDistancesTakesSecond", {4, 5}, {{4, 9, 35.0f}, {5, 9, 45.0f}}, 40, 5},
        EndgameCase{"AdjacentPairNearerFirst", {4, 5}, {{4, 9, 35.0f}, {5, 9, 45.0f}}, 39, 4},
        EndgameCase{"SplitPairMuchNarrowerSecond", {2, 8}, {{2, 9, 15.5f}, {8, 5, 75.5f}}, 16, 8},
        // 6 * 1.5 < 9 fails, so the widths are alike and the distances decide.
        EndgameCase{"SplitPairWidthsAlikeNearerFirst", {2, 8}, {{2, 9, 15.5f}, {8, 6, 75.5f}}, 40, 2},
        EndgameCase{"ThreeAlikeNearestOfAll", {2, 5, 9}, {{2, 9, 15.5f}, {5, 9, 45.5f}, {9, 9, 85.5f}}, 80, 9},
        // The narrow middle slot is picked; both its neighbours lie nearer to c, and the later move wins.
        EndgameCase{"PickedMiddleMovesOnToTheThird",
                    {4, 5, 6},
                    {{4, 20, 49.0f}, {5, 4, 55.0f}, {6, 20, 52.0f}},
                    50,
                    6},
        EndgameCase{"PickedFirstMovesDownTheRun",
                    {4, 5, 6},
                    {{4, 4, 40.0f}, {5, 9, 45.0f}, {6, 9, 49.0f}},
                    50,
                    6}),
    CaseName{});

// One and four empty slots are the counts just outside the accepted two and three.
TEST(PlacemEndgameChoice, ChoosesNothingUnlessTwoOrThreeSlotsAreEmpty) {
  EXPECT_FALSE(PlacemEndgameChoice(PlacemStack({0, 1, 1, 1, 1, 1, 1, 1, 1, 1}).model, 10, 50).Chosen);
  EXPECT_FALSE(PlacemEndgameChoice(PlacemStack({0, 0, 0, 0, 1, 1, 1, 1, 1, 1}).model, 10, 50).Chosen);
}

}  // namespace
