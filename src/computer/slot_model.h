// The computer's view of its own Stack: a target range and a mark per slot.
//
// The functions below work on the computer's internal row (row 2 of the card model's Stack, always built
// ascending): row[0] is the low sentinel 0, row[1..n] the cards, row[n + 1] the high sentinel deckSize + 1.
// n is the Stack size (10 or 20).
#pragma once

#include <array>

#include "common/types.h"

struct SlotModel {
  int RangeStep = 10;
  std::array<int, kSlotArray> SlotLow{};
  std::array<int, kSlotArray> SlotHigh{};
  std::array<float, kSlotArray> SlotIdeal{};
  std::array<int, kSlotArray> SlotSpread{};
  std::array<char, kSlotArray> SlotMark{};  // '0' unsettled, '1' settled, 'R' reversed pair
  int GoodCount = 0;
  int RCount = 0;
  std::array<bool, kSlotArray> SlotFilled{};

  SlotModel() { SlotMark.fill('0'); }
};

inline bool IsSettled(const SlotModel& m, int slot) { return m.SlotMark[slot] == '1'; }

// Uniform ranges: slot k gets RangeStep * (k - 1) + 1 .. RangeStep * k.
void ResetSlotRanges(SlotModel& m, int n, int deckSize = kDeckSize);

// Marks slots whose card lies in its range "1" and adjacent reversed pairs "R", then counts them.
// Never writes "0". Restores row[n + 1] = deckSize + 1 and keeps the marks of slots 0 and n + 1 at "1".
void MarkSettledSlots(SlotModel& m, CardValue* row, int n, int deckSize = kDeckSize);

// New ranges from the current marks: settled cards pin their neighbours, runs of unsettled slots are
// divided evenly, reversed pairs get the values between their neighbours.
void RefineSlotRanges(SlotModel& m, const CardValue* row, int n, int deckSize = kDeckSize);

// Marking and refinement repeated until both counts are stable (at most n + 1 passes).
void EvaluateComputerStack(SlotModel& m, CardValue* row, int n, int deckSize = kDeckSize);

// Marks of slots 1..n back to "0" and both counts to 0 (the ranges are left alone).
void ClearSlotMarks(SlotModel& m, int n);

// True when the cards of the settled slots, after the 0 before slot 1, stand in strictly ascending order.
// Kept marks can break this (a settled slot that received a card that does not fit is pinned to that card),
// and then no later card can mend the Stack.
bool SettledCardsAscending(const SlotModel& m, const CardValue* row, int n);

// A fresh evaluation: ClearSlotMarks, ResetSlotRanges, EvaluateComputerStack.
void ReevaluateComputerStack(SlotModel& m, CardValue* row, int n, int deckSize = kDeckSize);

// The rating of one trial arrangement of the computer's Stack.
struct CandidateRating {
  float Score = 0.0f;      // RCount * 0.667 + GoodCount
  float Spread = 0.0f;     // sum of SlotSpread over the slots not marked "1"
  float Deviation = 0.0f;  // sum of (card - SlotIdeal)^2 over the same slots
};

// The rating of the model as it stands (marks, spreads, ideals) for the cards of row.
CandidateRating RateCurrentArrangement(const SlotModel& m, const CardValue* row, int n);

// The trial evaluation: row[1..n] already holds the candidate; the model is evaluated afresh
// (ReevaluateComputerStack) and rated. Leaves the model describing the candidate.
CandidateRating RateTrialArrangement(SlotModel& m, CardValue* row, int n, int deckSize = kDeckSize);

// True when candidate replaces best: higher Score, or equal Score and higher Spread, or equal Score and
// Spread and lower Deviation. A full tie keeps the earlier candidate (false).
bool IsBetterCandidate(const CandidateRating& candidate, const CandidateRating& best);
