// The card model: card texts, the shuffle, the deals and the pile operations.
#include "table/engine/card_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "support/replay_random.h"

namespace {

// A number r whose draw picks position j of an n-card shuffle: Int(n * r) + 1 = j.
float Pick(int j, int n) { return (static_cast<float>(j) - 0.5f) / static_cast<float>(n); }

// Draws that leave every card in place (j = i for i = 1..n).
std::vector<float> StayDraws(int n) {
  std::vector<float> r;
  for (int i = 1; i <= n; ++i) r.push_back(Pick(i, n));
  return r;
}

std::vector<int> DeckOrder(const CardModel& m) { return {m.Deck.begin() + 1, m.Deck.end()}; }

std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

CardModel NewModel(int stackSize) {
  CardModel m;
  m.BuildDeck();
  m.SetDrawCount(stackSize);
  m.SetSentinels(stackSize);
  return m;
}

// A repeatable random source for long runs.
class MtRandom final : public RandomSource {
 public:
  explicit MtRandom(unsigned seed) : engine_(seed) {}
  void Reseed() override {}
  float Next() override { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 engine_;
};

// ---- Card texts ----

struct FaceCase {
  int value;
  const char* text;
};

TEST(CardFaceText, NumberStandsInTheColumnOfItsTens) {
  const FaceCase cases[] = {{1, "1           "},  {9, "9           "},  {10, " 10         "},
                            {45, "    45      "}, {99, "         99 "}, {100, "         100"}};
  for (const FaceCase& c : cases) EXPECT_EQ(CardFaceText(c.value), c.text) << c.value;
}

TEST(CardFaceText, BuildDeckFillsEveryTextAndOrdersTheDeck) {
  CardModel m;
  m.BuildDeck();
  EXPECT_EQ(m.DeckSize, 100);
  EXPECT_EQ(m.CardText[0], "");
  for (int v = 1; v <= 100; ++v) {
    ASSERT_EQ(m.CardText[v].size(), 12u) << v;
    EXPECT_EQ(m.CardText[v], CardFaceText(v));
    EXPECT_EQ(m.Deck[v], v);
  }
  EXPECT_EQ(std::string(kDrawPileFaceDown), "     ?     ");
}

// ---- The shuffle ----

TEST(DeckShuffle, ZeroDrawsSwapEveryCardWithTheFirstAndKeepTheOrderBetweenGames) {
  CardModel m = NewModel(10);
  ReplayRandom random({0.0f});
  ShuffleAndDealCards(m, random, 10, false);
  EXPECT_EQ(random.reseeds, 1);
  EXPECT_EQ(random.draws, 100);
  // j = 1 every time: position 1 collects each card in turn, the rest shift down by one.
  std::vector<int> once = {100};
  for (int v : Range(1, 99)) once.push_back(v);
  EXPECT_EQ(DeckOrder(m), once);

  // The next game shuffles the order this one left, not a fresh deck.
  ShuffleAndDealCards(m, random, 10, false);
  std::vector<int> twice = {99, 100};
  for (int v : Range(1, 98)) twice.push_back(v);
  EXPECT_EQ(DeckOrder(m), twice);
  EXPECT_EQ(random.reseeds, 2);
}

TEST(DeckShuffle, PositionsBelowIAndEqualToIAreUsed) {
  // j = 101 - i for the first half, j = i (no move) for the second: the deck ends reversed.
  std::vector<float> r;
  for (int i = 1; i <= 100; ++i) r.push_back(Pick(i <= 50 ? 101 - i : i, 100));
  CardModel m = NewModel(10);
  ReplayRandom random(r);
  ShuffleAndDealCards(m, random, 10, false);
  std::vector<int> reversed = Range(1, 100);
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(DeckOrder(m), reversed);
}

TEST(DeckShuffle, ProductIsTakenInSinglePrecision) {
  // 100 * 0.01f is 0.99999998 in double precision but rounds to 1 in single: j = 2, not 1.
  std::vector<float> r = StayDraws(100);
  r[0] = 0.01f;
  CardModel m = NewModel(10);
  ReplayRandom random(r);
  ShuffleAndDealCards(m, random, 10, false);
  std::vector<int> expected = Range(1, 100);
  std::swap(expected[0], expected[1]);
  EXPECT_EQ(DeckOrder(m), expected);
}

TEST(DeckShuffle, LargestDrawPicksTheLastPosition) {
  EXPECT_EQ(RandomPosition(100, 0.99999994f), 100);
  EXPECT_EQ(RandomPosition(79, 0.99999994f), 79);
  EXPECT_EQ(RandomPosition(59, 0.99999994f), 59);
  EXPECT_EQ(RandomPosition(100, 0.0f), 1);
}

// ---- The deals ----

class AlternateDeal : public ::testing::TestWithParam<int> {};

TEST_P(AlternateDeal, DealsDeckPositionsInTurnThenTheDrawPile) {
  const int n = GetParam();
  CardModel m = NewModel(n);
  m.DrawIndex = 7;  // the deal leaves the pile indices to the table reset
  m.UnwantedCount = 3;
  ReplayRandom random(StayDraws(100));  // deck stays 1..100: values name deck positions
  ShuffleAndDealCards(m, random, n, false);
  for (int s = 1; s <= n; ++s) {
    EXPECT_EQ(m.Stack[1][s], 2 * s - 1) << s;
    EXPECT_EQ(m.Stack[2][s], 2 * s) << s;
  }
  EXPECT_EQ(m.DrawCount, 99 - 2 * n);
  for (int k = 1; k <= m.DrawCount; ++k) EXPECT_EQ(m.DrawPile[k], 2 * n + k) << k;
  EXPECT_EQ(m.DrawPile[m.DrawCount], 99);
  EXPECT_EQ(m.DiscardTop, 100);
  EXPECT_EQ(m.Stack[2][0], 0);
  EXPECT_EQ(m.Stack[2][n + 1], 101);
  EXPECT_EQ(m.DrawIndex, 7);
  EXPECT_EQ(m.UnwantedCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Slots, AlternateDeal, ::testing::Values(10, 20), ::testing::PrintToStringParamName());

class PlacemDeal : public ::testing::TestWithParam<int> {};

TEST_P(PlacemDeal, EmptiesBothStacksAndPilesNinetyNineCardsInDeckOrder) {
  const int n = GetParam();
  CardModel m = NewModel(n);
  for (int s = 1; s <= n; ++s) m.Stack[1][s] = m.Stack[2][s] = 55;  // the last game's cards
  ReplayRandom random({0.0f});  // deck becomes 100, 1, 2, ..., 99
  ShuffleAndDealCards(m, random, n, true);
  for (int s = 1; s <= n; ++s) {
    EXPECT_EQ(m.Stack[1][s], 0) << s;
    EXPECT_EQ(m.Stack[2][s], 0) << s;
  }
  for (int k = 1; k <= 99; ++k) EXPECT_EQ(m.DrawPile[k], m.Deck[k]) << k;
  EXPECT_EQ(m.DrawPile[1], 100);
  EXPECT_EQ(m.DrawPile[99], 98);
  EXPECT_EQ(m.DiscardTop, 99);  // deck position 100
}

INSTANTIATE_TEST_SUITE_P(Slots, PlacemDeal, ::testing::Values(10, 20), ::testing::PrintToStringParamName());

// ---- Pile operations ----

// The three ways a move uses the piles, each in its fixed order.
void TakeDiscard(CardModel& m, int p, int s) {
  m.ReplacedCard = m.Stack[p][s];
  m.Stack[p][s] = m.DiscardTop;
  DiscardReplacedCardValue(m);
}

// Returns true when the move used the last Draw Pile card.
bool TakeDraw(CardModel& m, RandomSource& random, int p, int s) {
  m.ReplacedCard = m.Stack[p][s];
  m.Stack[p][s] = m.DrawPile[m.DrawIndex];
  PushDiscardToUnwanted(m);
  DiscardReplacedCardValue(m);
  if (!AdvanceDrawIndex(m)) return false;
  ReshuffleUnwantedCards(m, random);
  return true;
}

bool Pass(CardModel& m, RandomSource& random) {
  PushDiscardToUnwanted(m);
  DiscardDrawCardValue(m);
  if (!AdvanceDrawIndex(m)) return false;
  ReshuffleUnwantedCards(m, random);
  return true;
}

CardModel DealtInOrder(int n) {
  CardModel m = NewModel(n);
  ReplayRandom random(StayDraws(100));
  ShuffleAndDealCards(m, random, n, false);
  m.DrawIndex = 1;
  m.UnwantedCount = 0;
  return m;
}

TEST(PileOperations, TakesAndPassMoveTheRightCards) {
  CardModel m = DealtInOrder(10);  // A 1,3..19; B 2,4..20; Draw 21..99; Discard 100
  ReplayRandom random;
  TakeDiscard(m, 1, 3);
  EXPECT_EQ(m.Stack[1][3], 100);
  EXPECT_EQ(m.DiscardTop, 5);
  EXPECT_EQ(m.UnwantedCount, 0);
  EXPECT_EQ(m.DrawIndex, 1);

  EXPECT_FALSE(TakeDraw(m, random, 2, 1));
  EXPECT_EQ(m.Stack[2][1], 21);
  EXPECT_EQ(m.DiscardTop, 2);
  EXPECT_EQ(m.UnwantedCount, 1);
  EXPECT_EQ(m.UnwantedPile[1], 5);
  EXPECT_EQ(m.DrawIndex, 2);

  // A pass covers the Discard Pile card; the drawn card lies face up, not in the Unwanted Pile.
  EXPECT_FALSE(Pass(m, random));
  EXPECT_EQ(m.DiscardTop, 22);
  EXPECT_EQ(m.UnwantedCount, 2);
  EXPECT_EQ(m.UnwantedPile[2], 2);
  EXPECT_EQ(m.DrawIndex, 3);
  EXPECT_TRUE(CardsConserved(m, 10));
}

class UnwantedReshuffle : public ::testing::TestWithParam<int> {};

TEST_P(UnwantedReshuffle, LastDrawPileCardTurnsTheCoveredCardsIntoTheNewPile) {
  const int n = GetParam();
  const int count = 99 - 2 * n;  // 79 or 59
  CardModel m = DealtInOrder(n);
  ReplayRandom random({0.0f});
  std::multiset<int> covered;
  for (int used = 1; used <= count; ++used) {
    covered.insert(m.DiscardTop);
    PushDiscardToUnwanted(m);
    DiscardDrawCardValue(m);
    const bool empty = AdvanceDrawIndex(m);
    ASSERT_EQ(empty, used == count) << used;
  }
  EXPECT_EQ(m.UnwantedCount, count);
  EXPECT_EQ(m.DiscardTop, 99);

  ReshuffleUnwantedCards(m, random);
  EXPECT_EQ(random.reseeds, 1);
  EXPECT_EQ(random.draws, count);
  EXPECT_EQ(m.DrawIndex, 1);
  EXPECT_EQ(m.UnwantedCount, 0);
  EXPECT_EQ(std::multiset<int>(m.DrawPile.begin() + 1, m.DrawPile.begin() + 1 + count), covered);
  for (int k = 1; k <= count; ++k) EXPECT_EQ(m.UnwantedPile[k], 0) << k;
  // Zero draws rotate the covered cards (100, 2n+1, ..., 98) by one place.
  EXPECT_EQ(m.DrawPile[1], 98);
  EXPECT_EQ(m.DrawPile[2], 100);
  EXPECT_EQ(m.DrawPile[3], 2 * n + 1);
  EXPECT_EQ(m.DrawPile[count], 97);
  EXPECT_EQ(m.DiscardTop, 99);
  EXPECT_TRUE(CardsConserved(m, n));
}

INSTANTIATE_TEST_SUITE_P(Slots, UnwantedReshuffle, ::testing::Values(10, 20), ::testing::PrintToStringParamName());

class CardConservation : public ::testing::TestWithParam<int> {};

TEST_P(CardConservation, ManyRandomMovesKeepEveryCardOnce) {
  const int n = GetParam();
  CardModel m = NewModel(n);
  MtRandom shuffle(7u + static_cast<unsigned>(n));
  std::mt19937 choose(1234u + static_cast<unsigned>(n));
  int reshuffles = 0;
  for (int game = 0; game < 5; ++game) {
    ShuffleAndDealCards(m, shuffle, n, false);
    m.DrawIndex = 1;
    m.UnwantedCount = 0;
    ASSERT_TRUE(CardsConserved(m, n));
    for (int move = 0; move < 4000; ++move) {
      const int kind = static_cast<int>(choose() % 3);
      const int p = 1 + static_cast<int>(choose() % 2);
      const int s = 1 + static_cast<int>(choose() % static_cast<unsigned>(n));
      if (kind == 0) TakeDiscard(m, p, s);
      if (kind == 1 && TakeDraw(m, shuffle, p, s)) ++reshuffles;
      if (kind == 2 && Pass(m, shuffle)) ++reshuffles;
      ASSERT_TRUE(CardsConserved(m, n)) << "game " << game << " move " << move << " kind " << kind;
      ASSERT_LE(m.UnwantedCount, m.DrawCount);
      ASSERT_GE(m.DrawIndex, 1);
      ASSERT_LE(m.DrawIndex, m.DrawCount);
    }
  }
  EXPECT_GT(reshuffles, 100);
}

INSTANTIATE_TEST_SUITE_P(Slots, CardConservation, ::testing::Values(10, 20), ::testing::PrintToStringParamName());

TEST(CardConservationCheck, CheckCatchesALostCardAndAnUnpairedPush) {
  CardModel m = DealtInOrder(10);
  ASSERT_TRUE(CardsConserved(m, 10));
  CardModel duplicate = m;
  duplicate.Stack[1][1] = duplicate.Stack[1][2];
  EXPECT_FALSE(CardsConserved(duplicate, 10));
  CardModel unpaired = m;
  PushDiscardToUnwanted(unpaired);  // pushed, but the Draw Pile did not advance
  EXPECT_FALSE(CardsConserved(unpaired, 10));
}

class CompactAfterPlacem : public ::testing::TestWithParam<int> {};

TEST_P(CompactAfterPlacem, UnplacedCardsMoveToTheFront) {
  const int n = GetParam();
  CardModel m = NewModel(n);
  ReplayRandom random({0.0f});  // deck 100, 1, ..., 99
  ShuffleAndDealCards(m, random, n, true);
  m.DrawIndex = 1;
  m.UnwantedCount = 0;
  // The placing phase: each side takes the top card in turn into its next empty slot.
  for (int placed = 0; placed < 2 * n; ++placed) {
    const int p = 1 + placed % 2;
    const int s = 1 + placed / 2;
    m.Stack[p][s] = m.DrawPile[m.DrawIndex];
    ASSERT_FALSE(AdvanceDrawIndex(m));
  }
  EXPECT_EQ(m.DrawIndex, 2 * n + 1);
  CompactDrawPileAfterPlacem(m, n);
  EXPECT_EQ(m.DrawIndex, 1);
  for (int i = 1; i <= m.DrawCount; ++i) EXPECT_EQ(m.DrawPile[i], 2 * n + i - 1) << i;  // deck positions 2n+1..99
  EXPECT_EQ(m.DiscardTop, 99);
  EXPECT_TRUE(CardsConserved(m, n));
}

INSTANTIATE_TEST_SUITE_P(Slots, CompactAfterPlacem, ::testing::Values(10, 20), ::testing::PrintToStringParamName());

}  // namespace
