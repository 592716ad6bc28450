// The computer's once-per-game special moves: Takem (one of its cards for one of yours) and Smackem
// (two of your cards change places), played only when its own Stack is nearly finished.
//
// Both read the slot model and the computer's row (row[0..n + 1], see slot_model.h) and change neither.
// Every slot they return lies in 1..n.
#pragma once

#include "common/random.h"
#include "common/types.h"
#include "computer/slot_model.h"

// Your slot that value v belongs to: Int(n * v / deckSize) + 1 (may be n + 1 for v = deckSize).
int ValueToSlot(int value, int n, int deckSize = kDeckSize);

struct TakemChoice {
  bool Plays = false;
  int YourSlot = 0;  // t: your slot whose card the computer takes
  int OwnSlot = 0;   // s: the computer's internal slot whose card you receive
  int Wanted = 0;    // w: the value the computer wants in slot s
};

// available: Takem is checked and the computer has not used it in this game. backem: Backem is checked,
// which mirrors your slot on a coin toss (random is reseeded before the draw).
TakemChoice TakemDecision(const SlotModel& m, const CardValue* row, int n, bool available, bool backem,
                          RandomSource& random, int deckSize = kDeckSize);

struct SmackemChoice {
  bool Plays = false;
  int Slot1 = 0;  // T1, your slot
  int Slot2 = 0;  // T2, your other slot
};

// available as for Takem; discardCard is the face-up Discard Pile card the computer did not take.
SmackemChoice SmackemDecision(const SlotModel& m, int n, bool available, bool backem, int discardCard,
                              RandomSource& random, int deckSize = kDeckSize);

// The narrow-range replacement of your second Smackem slot when the Discard Pile card maps onto it.
int SmackemReplacementSlot(int oldSlot, int n);
