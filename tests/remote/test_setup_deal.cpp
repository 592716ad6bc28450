#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "remote/setup_deal.h"

namespace {

// The card fields of a Placem set-up message: both Stacks empty, then the Discard Pile card and the first
// DrawCount cards of a 99-card Draw Pile taken from `deck` (deck[0] is the Discard Pile card).
std::vector<CardValue> PlacemFields(const std::vector<CardValue>& deck, int n) {
  std::vector<CardValue> named(static_cast<std::size_t>(2 * n), 0);
  const int drawCount = 99 - 2 * n;
  named.insert(named.end(), deck.begin(), deck.begin() + 1 + drawCount);
  return named;
}

std::vector<CardValue> ShuffledDeck(unsigned seed) {
  std::vector<CardValue> deck(100);
  std::iota(deck.begin(), deck.end(), CardValue{1});
  for (std::size_t i = deck.size(); i > 1; --i) {
    seed = seed * 1103515245u + 12345u;
    std::swap(deck[i - 1], deck[(seed >> 8) % i]);
  }
  return deck;
}

TEST(SetupDeal, UnsentPlacemCardsCompleteTheDeckInOneOrder) {
  for (int n : {10, 20}) {
    for (unsigned seed : {1u, 7u, 99u}) {
      const auto deck = ShuffledDeck(seed);
      const auto named = PlacemFields(deck, n);
      const auto unsent = UnsentPlacemCards(named, 2 * n);
      ASSERT_TRUE(unsent.has_value()) << n;
      ASSERT_EQ(static_cast<int>(unsent->size()), 2 * n);
      // Exactly the values the fields leave out.
      std::vector<CardValue> all(named.begin() + 2 * n, named.end());
      all.insert(all.end(), unsent->begin(), unsent->end());
      std::sort(all.begin(), all.end());
      for (int v = 1; v <= 100; ++v) EXPECT_EQ(all[static_cast<std::size_t>(v - 1)], v);
      // The same fields give the same order, and the order is not simply ascending.
      EXPECT_EQ(UnsentPlacemCards(named, 2 * n), unsent);
      EXPECT_FALSE(std::is_sorted(unsent->begin(), unsent->end()));
    }
  }
}

TEST(SetupDeal, FaultyPlacemFieldsAreRefused) {
  const auto deck = ShuffledDeck(3);
  auto twice = PlacemFields(deck, 10);
  twice.back() = twice[20];  // the Discard Pile card named again
  EXPECT_FALSE(UnsentPlacemCards(twice, 20).has_value());
  auto dealt = PlacemFields(deck, 10);
  dealt[0] = deck[99];  // a card in a Stack that should be empty
  EXPECT_FALSE(UnsentPlacemCards(dealt, 20).has_value());
  auto moved = PlacemFields(deck, 10);
  std::swap(moved[0], moved[30]);  // a card in an empty slot and none in its Draw Pile place
  EXPECT_FALSE(UnsentPlacemCards(moved, 20).has_value());
  auto beyond = PlacemFields(deck, 10);
  beyond[5] = 101;
  EXPECT_FALSE(UnsentPlacemCards(beyond, 20).has_value());
}

TEST(SetupDeal, FullDealNamesEveryCardOnce) {
  auto deck = ShuffledDeck(5);
  EXPECT_TRUE(IsFullDeal(deck));
  deck[40] = deck[41];
  EXPECT_FALSE(IsFullDeal(deck));
  deck[40] = 0;
  EXPECT_FALSE(IsFullDeal(deck));
}

}  // namespace
