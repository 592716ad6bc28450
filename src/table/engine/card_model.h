// The card model of the table: deck, card texts, Stacks, Draw, Discard and Unwanted Piles,
// and the pile operations every move is built from.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/card_text.h"
#include "common/random.h"
#include "common/types.h"

struct CardModel {
  int DeckSize = 0;
  std::array<CardValue, kDeckSize + 1> Deck{};
  std::array<std::string, kDeckSize + 1> CardText{};
  CardValue Stack[3][kSlotArray]{};  // [player][slot]; row 2 carries the sentinels
  std::array<CardValue, kDeckSize + 1> DrawPile{};
  int DrawIndex = 0;
  int DrawCount = 0;
  int DrawCountDeal = 0;
  CardValue DiscardTop = 0;
  std::array<CardValue, 80> UnwantedPile{};
  int UnwantedCount = 0;
  CardValue ReplacedCard = 0;

  // Deck in order, the card texts and DeckSize (once per run).
  void BuildDeck();
  // DrawCount and DrawCountDeal for a Stack of stackSize slots.
  void SetDrawCount(int stackSize);
  // The fixed neighbours of row 2: 0 in slot 0, DeckSize + 1 after the last slot.
  void SetSentinels(int stackSize);
};

// New deck order (reseed, then j over all positions), then the Placem or the alternate deal.
void ShuffleAndDealCards(CardModel& m, RandomSource& random, int stackSize, bool placem);

void PushDiscardToUnwanted(CardModel& m);
void DiscardReplacedCardValue(CardModel& m);  // DiscardTop := ReplacedCard
void DiscardDrawCardValue(CardModel& m);      // DiscardTop := the Draw Pile's top card
// Uses up the top Draw Pile card; true when the pile is now empty and must be reshuffled.
bool AdvanceDrawIndex(CardModel& m);
// The Unwanted Pile, shuffled, becomes the Draw Pile (the caller has shown its notice).
void ReshuffleUnwantedCards(CardModel& m, RandomSource& random);
void CompactDrawPileAfterPlacem(CardModel& m, int stackSize);

// A small fixed generator (xorshift32) for shuffles both copies of a remote game must make alike:
// the same seed gives the same numbers on every machine; Reseed changes nothing.
class SharedSeedRandom final : public RandomSource {
 public:
  explicit SharedSeedRandom(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  void Reseed() override {}
  float Next() override;

 private:
  std::uint32_t state_;
};

// FNV-1a over the Unwanted Pile's cards in order: a seed both copies of a remote game share.
std::uint32_t UnwantedPileSeed(const CardModel& m);
// The reshuffle of a remote game: the same Unwanted Pile gives the same new Draw Pile on both copies.
void ReshuffleUnwantedCardsShared(CardModel& m);

// Each value 1..100 exactly once among both Stacks, DiscardTop, the rest of the Draw Pile and
// the Unwanted Pile, with UnwantedCount = DrawIndex - 1.
bool CardsConserved(const CardModel& m, int stackSize);
