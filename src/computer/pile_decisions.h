// The computer's choice of a pile card: whether to take the card c and into which internal slot.
//
// The decisions read the slot model and the computer's row (row[1..n], see slot_model.h) and change
// neither; a take may come with two narrowed ranges, which the caller writes into the model with
// ApplyRangeNarrowing before anything else reads it.
#pragma once

#include "common/types.h"
#include "computer/slot_model.h"

struct PileCardChoice {
  bool TakesCard = false;  // CompTakesCard
  int Slot = 0;            // CompSlot: internal slot 1..n that receives the card
  // A take out of a four-slot window e..e+3 narrows SlotHigh(e + 1) to NewHigh and SlotLow(e + 2) to NewLow.
  bool Narrows = false;
  int HighSlot = 0;
  int NewHigh = 0;
  int LowSlot = 0;
  int NewLow = 0;
};

// The first look at a pile card (the Discard Pile card, and the Draw Pile card before the fallback).
PileCardChoice PileCardDecision(const SlotModel& m, const CardValue* row, int n, int c,
                                int deckSize = kDeckSize);

// The second, more willing look at a Draw Pile card that PileCardDecision did not take.
PileCardChoice DrawFallbackDecision(const SlotModel& m, const CardValue* row, int n, int c,
                                    int deckSize = kDeckSize);

// What the computer does with the Discard Pile card c: PileCardDecision.
PileCardChoice DiscardPileChoice(const SlotModel& m, const CardValue* row, int n, int c,
                                 int deckSize = kDeckSize);

// What the computer does with the turned-up Draw Pile card c: PileCardDecision, and when that does not
// take it, DrawFallbackDecision. No take means the computer refuses both cards.
PileCardChoice DrawPileChoice(const SlotModel& m, const CardValue* row, int n, int c,
                              int deckSize = kDeckSize);

// Writes the two narrowed ranges of a take into the model (nothing when the choice narrows none).
void ApplyRangeNarrowing(SlotModel& m, const PileCardChoice& choice);

// The label index that shows internal slot `slot` (CompShowSlot).
inline int ComputerShowSlot(int slot, int n, bool computerReversed) {
  return computerReversed ? n + 1 - slot : slot;
}
