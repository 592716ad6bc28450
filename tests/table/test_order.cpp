// The order test of a Stack row: the sum of the signs of neighbouring differences.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "common/types.h"
#include "support/case_print.h"
#include "table/engine/order_test.h"

namespace {

// One row for the order test with the results expected from it. The row's length is the Stack
// size, so a case with 20 slots needs no separate count.
struct OrderCase {
  const char* name;
  std::vector<int> slots;  // slots 1..n
  bool backem;
  // The score after any Backem sign change: a fully descending row of 10 expects 9 with Backem and
  // -9 without.
  int score;
  bool inOrder;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of OrderCase.
void PrintTo(const OrderCase& c, std::ostream* os) {
  CaseFields(os)("slots", c.slots)("backem", c.backem)("score", c.score)("inOrder", c.inOrder);
}

// Both ends are included, and the run counts down when from is above to: Run(60, 41) gives 20
// falling values.
std::vector<int> Run(int from, int to) {
  std::vector<int> v;
  for (int c = from; from <= to ? c <= to : c >= to; c += from <= to ? 1 : -1) v.push_back(c);
  return v;
}

// Works on its own copy, so the shared rows stay intact. Slots count from 1: {5, 90} changes index
// 4.
std::vector<int> With(std::vector<int> v, std::initializer_list<std::pair<int, int>> changes) {
  for (auto [slot, card] : changes) v[static_cast<size_t>(slot - 1)] = card;
  return v;
}

const std::vector<int> kAscending10 = {3, 11, 12, 25, 40, 41, 67, 80, 99, 100};
// Built from kAscending10, which must therefore be defined first.
const std::vector<int> kDescending10(kAscending10.rbegin(), kAscending10.rend());

// Each rise adds 1, each fall takes 1, and an equal pair adds 0. OneCardOutOfPlace has eight rises
// and the fall 90 to 41, so 7. An empty slot counts as value 0: 12, 0, 40 is a fall and a rise.
// Backem turns only a complete descent positive; -8 and -7 keep their sign.
const OrderCase kCases[] = {
    {"Ascending1To10", Run(1, 10), false, 9, true},
    {"AscendingWithGaps", kAscending10, false, 9, true},
    {"AscendingAlsoWinsUnderBackem", kAscending10, true, 9, true},
    {"OneCardOutOfPlace", With(kAscending10, {{5, 90}}), false, 7, false},
    {"FirstTwoSwapped", With(kAscending10, {{1, 11}, {2, 3}}), false, 7, false},
    {"EqualNeighbours", With(kAscending10, {{6, 40}}), false, 8, false},
    {"EqualNeighboursUnderBackem", With(kDescending10, {{6, 41}}), true, -8, false},
    {"AllEqual", std::vector<int>(10, 7), true, 0, false},
    {"DescendingWithoutBackem", kDescending10, false, -9, false},
    {"DescendingWithBackem", kDescending10, true, 9, true},
    {"AlmostDescendingWithBackem", With(kDescending10, {{10, 50}}), true, -7, false},
    {"EmptySlotInside", With(kAscending10, {{4, 0}}), false, 7, false},
    {"EmptySlotInsideUnderBackem", With(kDescending10, {{7, 0}}), true, -7, false},
    {"TwoEmptySlots", With(kAscending10, {{9, 0}, {10, 0}}), false, 6, false},
    {"EmptyStack", std::vector<int>(10, 0), false, 0, false},
    {"Ascending20", Run(41, 60), false, 19, true},
    {"Descending20WithBackem", Run(60, 41), true, 19, true},
    {"Descending20WithoutBackem", Run(60, 41), false, -19, false},
    {"Ascending20OneEqualPair", With(Run(41, 60), {{20, 59}}), false, 18, false},
    {"Ascending20EmptyLastButOne", With(Run(41, 60), {{19, 0}}), false, 17, false},
};

class OrderScoreTable : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderScoreTable, ScoreAndOrder) {
  const OrderCase& c = GetParam();
  const int n = static_cast<int>(c.slots.size());
  // Slot 0 and the slots after the last hold junk: only slots 1..n may count.
  CardValue row[kSlotArray];
  std::fill(std::begin(row), std::end(row), static_cast<CardValue>(55));
  // Above every card value, so counting slot 0 would add a fall to an ascending row and spoil its
  // score.
  row[0] = 101;
  for (int s = 1; s <= n; ++s) row[s] = static_cast<CardValue>(c.slots[static_cast<size_t>(s - 1)]);
  const int score = OrderScore(row, n, c.backem);
  EXPECT_EQ(score, c.score);
  // InOrder takes no Backem flag, because the score already carries that choice.
  EXPECT_EQ(InOrder(score, n), c.inOrder);
}

INSTANTIATE_TEST_SUITE_P(Rows, OrderScoreTable, ::testing::ValuesIn(kCases),
                         CaseName{});

TEST(OrderScore, OnlyTheExactTopScoreIsInOrder) {
  for (int n : {10, 20}) {
    EXPECT_TRUE(InOrder(n - 1, n)) << n;
    // The value n shows that the test is for equality, not for at least n - 1.
    for (int score : {n - 2, n, -(n - 1), 0}) EXPECT_FALSE(InOrder(score, n)) << n << " " << score;
  }
  // A 20-slot row whose first ten slots are in order is not in order as a 20-slot Stack.
  CardValue row[kSlotArray]{};
  // Slots 11..20 hold 20 down to 11. Ten rises and nine falls score 1 over 20 slots, far from 19
  // in either direction.
  for (int s = 1; s <= 20; ++s) row[s] = static_cast<CardValue>(s <= 10 ? s : 31 - s);
  EXPECT_TRUE(InOrder(OrderScore(row, 10, false), 10));
  EXPECT_FALSE(InOrder(OrderScore(row, 20, false), 20));
  EXPECT_FALSE(InOrder(OrderScore(row, 20, true), 20));
}

}  // namespace
