/*
 * Keeps the cards in arrays counted from 1 and moves them between the piles. A deal splits the
 * shuffled deck into Stacks, Draw Pile and discard; later the old discards gather in the Unwanted
 * Pile, which is shuffled into a new Draw Pile. DrawIndex points at the top card of the Draw Pile,
 * and between moves UnwantedCount is one less, which CardsConserved checks.
 */
#include "table/engine/card_model.h"

#include <utility>

void CardModel::BuildDeck() {
  DeckSize = kDeckSize;
  for (int i = 1; i <= kDeckSize; ++i) Deck[i] = static_cast<CardValue>(i);
  CardText[0].clear();
  for (int v = 1; v <= kDeckSize; ++v) CardText[v] = CardFaceText(v);
}

void CardModel::SetDrawCount(int stackSize) {
  // Both Stacks and the first discard are taken off: 100 cards with 10 slots leave 100 - 20 - 1 =
  // 79.
  DrawCount = DeckSize - 2 * stackSize - 1;
  DrawCountDeal = DrawCount;
}

void CardModel::SetSentinels(int stackSize) {
  Stack[2][0] = 0;
  Stack[2][stackSize + 1] = static_cast<CardValue>(DeckSize + 1);
}

void ShuffleAndDealCards(CardModel& m, RandomSource& random, int stackSize, bool placem) {
  random.Reseed();
  for (int i = 1; i <= m.DeckSize; ++i) {
    const int j = RandomPosition(m.DeckSize, random.Next());
    std::swap(m.Deck[i], m.Deck[j]);
  }
  if (placem) {
    for (int s = 1; s <= stackSize; ++s) {
      m.Stack[1][s] = 0;
      m.Stack[2][s] = 0;
    }
    // The Stacks start empty, so every card but the discard goes here. The first 2 * stackSize
    // entries are the ones CompactDrawPileAfterPlacem later drops.
    for (int k = 1; k <= m.DeckSize - 1; ++k) m.DrawPile[k] = m.Deck[k];
  } else {
    for (int s = 1; s <= stackSize; ++s) {
      // The players get alternate cards: slot 3 takes Deck[5] and Deck[6].
      m.Stack[1][s] = m.Deck[2 * s - 1];
      m.Stack[2][s] = m.Deck[2 * s];
    }
    for (int k = 1; k <= m.DrawCountDeal; ++k) m.DrawPile[k] = m.Deck[2 * stackSize + k];
  }
  m.DiscardTop = m.Deck[m.DeckSize];
}

// Must run before DiscardTop is overwritten, or the old discard is lost from the model.
void PushDiscardToUnwanted(CardModel& m) {
  m.UnwantedCount += 1;
  m.UnwantedPile[m.UnwantedCount] = m.DiscardTop;
}

void DiscardReplacedCardValue(CardModel& m) { m.DiscardTop = m.ReplacedCard; }

void DiscardDrawCardValue(CardModel& m) { m.DiscardTop = m.DrawPile[m.DrawIndex]; }

bool AdvanceDrawIndex(CardModel& m) {
  m.DrawIndex += 1;
  return m.DrawIndex > m.DrawCount;
}

void ReshuffleUnwantedCards(CardModel& m, RandomSource& random) {
  random.Reseed();
  // The loops run to DrawCountDeal and not to UnwantedCount, so the pile must hold that many
  // cards; otherwise empty entries would be mixed into the Draw Pile.
  for (int i = 1; i <= m.DrawCountDeal; ++i) {
    const int j = RandomPosition(m.DrawCountDeal, random.Next());
    std::swap(m.UnwantedPile[i], m.UnwantedPile[j]);
  }
  for (int k = 1; k <= m.DrawCountDeal; ++k) m.DrawPile[k] = m.UnwantedPile[k];
  for (int k = 1; k <= m.DrawCountDeal; ++k) m.UnwantedPile[k] = 0;
  m.UnwantedCount = 0;
  m.DrawIndex = 1;
}

float SharedSeedRandom::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The upper 24 bits divided by 2^24 fit a float exactly, so the result stays below 1.
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

std::uint32_t UnwantedPileSeed(const CardModel& m) {
  std::uint32_t hash = 2166136261u;
  for (int k = 1; k <= m.UnwantedCount; ++k) {
    hash ^= static_cast<std::uint32_t>(static_cast<std::uint16_t>(m.UnwantedPile[k]));
    hash *= 16777619u;
  }
  return hash;
}

void ReshuffleUnwantedCardsShared(CardModel& m) {
  SharedSeedRandom random(UnwantedPileSeed(m));
  ReshuffleUnwantedCards(m, random);
}

void CompactDrawPileAfterPlacem(CardModel& m, int stackSize) {
  // Going upwards reads each entry before it is overwritten; with 10 slots, entry 21 becomes entry
  // 1.
  for (int i = 1; i <= m.DrawCount; ++i) m.DrawPile[i] = m.DrawPile[2 * stackSize + i];
  m.DrawIndex = 1;
}

bool CardsConserved(const CardModel& m, int stackSize) {
  if (m.UnwantedCount != m.DrawIndex - 1) return false;
  std::array<int, kDeckSize + 1> seen{};
  auto count = [&](int v) {
    if (v < 1 || v > kDeckSize) return false;
    // False for the second sighting of a card, so duplicates fail at once; the last loop finds
    // missing cards.
    return ++seen[v] == 1;
  };
  for (int p = 1; p <= 2; ++p)
    for (int s = 1; s <= stackSize; ++s)
      if (!count(m.Stack[p][s])) return false;
  if (!count(m.DiscardTop)) return false;
  for (int k = m.DrawIndex; k <= m.DrawCount; ++k)
    if (!count(m.DrawPile[k])) return false;
  for (int k = 1; k <= m.UnwantedCount; ++k)
    if (!count(m.UnwantedPile[k])) return false;
  for (int v = 1; v <= kDeckSize; ++v)
    if (seen[v] != 1) return false;
  return true;
}
