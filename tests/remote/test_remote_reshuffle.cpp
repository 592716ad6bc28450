// The reshuffle of a remote game: seeded from the Unwanted Pile, so both copies make the same Draw Pile.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "table/engine/card_model.h"

namespace {

// A model whose Unwanted Pile holds DrawCount cards in the order given by the rotation, as at a reshuffle.
CardModel FullUnwantedPile(int stackSize, int rotation) {
  CardModel m;
  m.BuildDeck();
  m.SetDrawCount(stackSize);
  std::vector<int> cards(static_cast<size_t>(m.DrawCount));
  std::iota(cards.begin(), cards.end(), 1);
  std::rotate(cards.begin(), cards.begin() + rotation, cards.end());
  for (int k = 1; k <= m.DrawCount; ++k) m.UnwantedPile[k] = static_cast<CardValue>(cards[k - 1]);
  m.UnwantedCount = m.DrawCount;
  m.DrawIndex = m.DrawCount + 1;
  return m;
}

std::vector<int> DrawPileOf(const CardModel& m) {
  return {m.DrawPile.begin() + 1, m.DrawPile.begin() + 1 + m.DrawCount};
}

TEST(SharedReshuffle, SameUnwantedPileGivesTheSameDrawPileOnBothCopies) {
  for (int stackSize : {10, 20}) {
    CardModel mover = FullUnwantedPile(stackSize, 0);
    CardModel watcher = FullUnwantedPile(stackSize, 0);
    ReshuffleUnwantedCardsShared(mover);
    ReshuffleUnwantedCardsShared(watcher);
    EXPECT_EQ(DrawPileOf(mover), DrawPileOf(watcher));
    EXPECT_EQ(mover.DrawIndex, 1);
    EXPECT_EQ(mover.UnwantedCount, 0);
    // A real shuffle of the same cards: nothing lost, and not left in the covered order.
    std::vector<int> sorted = DrawPileOf(mover);
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(static_cast<size_t>(mover.DrawCount));
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(DrawPileOf(mover), expected);
    for (int k = 1; k <= mover.DrawCount; ++k) EXPECT_EQ(mover.UnwantedPile[k], 0);
  }
}

TEST(SharedReshuffle, OrderOfTheUnwantedPileChangesTheSeed) {
  const CardModel first = FullUnwantedPile(10, 0);
  const CardModel rotated = FullUnwantedPile(10, 1);
  EXPECT_NE(UnwantedPileSeed(first), UnwantedPileSeed(rotated));
  CardModel a = first;
  CardModel b = rotated;
  ReshuffleUnwantedCardsShared(a);
  ReshuffleUnwantedCardsShared(b);
  EXPECT_NE(DrawPileOf(a), DrawPileOf(b));
}

}  // namespace
