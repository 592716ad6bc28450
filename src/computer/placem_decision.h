// The computer's choice of an empty slot for the Draw Pile card while the Stacks are filled one card at a time.
//
// Both functions read the slot model (ranges, ideals, spreads and SlotFilled) and the computer's row
// (row[1..n], see slot_model.h) and change neither; the caller marks the chosen slot filled with
// MarkPlacemSlotFilled before the card arrives.
#pragma once

#include <string>

#include "common/types.h"
#include "computer/slot_model.h"

struct PlacemChoice {
  bool Chosen = false;      // PlacemChosen
  int Slot = 0;             // MoveSlot: internal slot 1..n for the card
  bool FromEndgame = false; // the choice among the last two or three empty slots made it
  int Pick = 0;             // PlacemPick: that choice (0 when it was not used)
  bool Error = false;       // no empty slot: nothing could be chosen
};

// Where the computer puts card c. placedCount is the number of cards it has placed so far; with
// switchem the endgame choice is never used.
PlacemChoice PlacemDecision(const SlotModel& m, const CardValue* row, int n, int c, int placedCount, bool switchem,
                            int deckSize = kDeckSize);

// The choice among the last two or three empty slots by their spreads and the distance of their ideals
// from c. Any other number of empty slots chooses nothing.
PlacemChoice PlacemEndgameChoice(const SlotModel& m, int n, int c);

// The chosen slot now counts as holding a card.
void MarkPlacemSlotFilled(SlotModel& m, const PlacemChoice& choice);

// The text of the message box shown when nothing could be chosen.
std::string PlacemErrorText();
