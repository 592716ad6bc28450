// The computer's choice of its Switchem exchange and of its direction under Backem.
//
// Both decisions rate whole trial arrangements of the computer's row (row[1..n], see slot_model.h) and
// pick the best by IsBetterCandidate. During the trials the row and the model describe a trial; each
// decision puts the real row back and leaves a fresh evaluation of it (after its own reversal, if any)
// before it returns. The row stays ascending internally: a reversal only mirrors the display.
#pragma once

#include "common/types.h"
#include "computer/slot_model.h"

// Reverses row[1..n] (the card of slot k moves to slot n + 1 - k) and evaluates the model afresh.
void MirrorComputerStack(SlotModel& m, CardValue* row, int n, int deckSize = kDeckSize);

struct SwitchemChoice {
  int Slot1 = 0;                  // CompSwapSlot1: internal slot of the row as the decision leaves it
  int Slot2 = 0;                  // CompSwapSlot2 (equal to Slot1: no exchange)
  bool NoExchangeBest = false;    // no exchange rated best: the first unsettled card is moved instead
  bool BothDirections = false;    // both directions were tried
  bool ComputerReversed = false;  // the direction after the decision
  bool Mirrored = false;          // the decision reversed the row (the mirrored direction won)
};

// The Switchem exchange. With backem both directions are tried, unless the computer already builds
// descending under placem (the direction is then fixed).
SwitchemChoice SwitchemDecision(SlotModel& m, CardValue* row, int n, bool backem, bool placem, bool computerReversed,
                                int deckSize = kDeckSize);

// The model after the computer's exchange has been made: uniform ranges and an evaluation that keeps the
// marks. Where the kept marks leave the settled cards out of order (a settled slot now holds a card that does
// not fit), the marks are cleared and the Stack is evaluated afresh. Returns true when it was.
bool EvaluateAfterComputerSwitchem(SlotModel& m, CardValue* row, int n, int deckSize = kDeckSize);

struct BackemChoice {
  bool Rated = false;             // the trials ran (Switchem unchecked)
  bool ComputerReversed = false;  // the direction for play; when true the caller reverses (ApplyComputerBackem)
};

// The direction on the computer's first turn of play: each slot b takes the Discard Pile card
// discardTop in both directions. With switchem the direction chosen in the Switchem phase is kept.
// The row is left as it was.
BackemChoice BackemDecision(SlotModel& m, CardValue* row, int n, int discardTop, bool switchem, bool computerReversed,
                            int deckSize = kDeckSize);
