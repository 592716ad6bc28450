/*
 * Maintains a target range for each slot and tightens it as cards settle. Marking compares the
 * cards with the ranges, refinement rebuilds the ranges from the marks, and EvaluateComputerStack
 * alternates the two because new ranges can settle further cards. Only ClearSlotMarks puts a mark
 * back to '0', so an evaluation without it carries earlier marks along. The rating functions
 * reduce the evaluated model to three numbers for comparing arrangements.
 */
#include "computer/slot_model.h"

#include <cmath>

namespace {

// Round to the nearest integer, halves to even (the default rounding mode).
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Dividing by 2.0 keeps the half: the range 11..20 has its middle at 15.5.
float MidPoint(int low, int high) { return static_cast<float>((low + high) / 2.0); }

// Slots f..l form a run of unsettled slots whose outer ends SlotLow(f) and SlotHigh(l) are already pinned.
void DivideRun(SlotModel& m, int f, int l) {
  const int len = l - f + 1;
  // The step is one less than the average number of values per slot. For three slots over 21..45
  // it is 22 / 3, the upper ends round to 28, 37 and 45, and the slots get 8, 9 and 8 values.
  const float step = static_cast<float>(static_cast<double>(m.SlotHigh[l] - m.SlotLow[f] - len + 1) / len);
  const int low = m.SlotLow[f];
  m.SlotHigh[f] = RoundHalfEven(static_cast<double>(low) + static_cast<double>(step));
  for (int k = f + 1; k <= l; ++k) {
    m.SlotLow[k] = m.SlotHigh[k - 1] + 1;
    // Each end is computed from the start of the run, not from the previous rounded end, so
    // rounding errors do not add up.
    m.SlotHigh[k] = RoundHalfEven((k - f + 1) * static_cast<double>(step) + low + (k - f));
  }
}

}  // namespace

void ResetSlotRanges(SlotModel& m, int n, int deckSize) {
  m.SlotHigh[0] = 0;
  m.SlotLow[n + 1] = deckSize + 1;
  for (int k = 1; k <= n; ++k) {
    m.SlotLow[k] = m.SlotHigh[k - 1] + 1;
    // The last range ends at deckSize only if n * RangeStep equals it, as with 10 slots, step 10
    // and 100 cards.
    m.SlotHigh[k] = k * m.RangeStep;
    m.SlotIdeal[k] = MidPoint(m.SlotLow[k], m.SlotHigh[k]);
    // The spread is one less than the number of values: 1..10 gives 9.
    m.SlotSpread[k] = m.SlotHigh[k] - m.SlotLow[k];
  }
}

void MarkSettledSlots(SlotModel& m, CardValue* row, int n, int deckSize) {
  row[n + 1] = static_cast<CardValue>(deckSize + 1);
  m.SlotMark[0] = '1';
  m.SlotMark[n + 1] = '1';
  m.GoodCount = 0;
  m.RCount = 0;
  for (int k = 1; k <= n; ++k)
    if (m.SlotLow[k] <= row[k] && row[k] <= m.SlotHigh[k]) m.SlotMark[k] = '1';
  // The window runs from the low sentinel to the high one, whose marks are '1', so a reversed pair
  // at either end of the row can qualify too.
  for (int c = 0; c <= n - 2; ++c) {
    // Cards 20, 35, 31, 50 qualify. The extra 1 on each side guarantees that both ranges
    // RefineSlotRanges later gives the pair hold at least one value.
    if (m.SlotMark[c] == '1' && m.SlotMark[c + 3] == '1' && row[c + 2] < row[c + 1] &&
        row[c + 1] < row[c + 3] - 1 && row[c] + 1 < row[c + 2]) {
      m.SlotMark[c + 1] = 'R';
      m.SlotMark[c + 2] = 'R';
    }
  }
  for (int k = 1; k <= n; ++k) {
    if (m.SlotMark[k] == '1') ++m.GoodCount;
    if (m.SlotMark[k] == 'R') ++m.RCount;
  }
}

void RefineSlotRanges(SlotModel& m, const CardValue* row, int n, int deckSize) {
  if (m.GoodCount == 0) {
    ResetSlotRanges(m, n, deckSize);
    return;
  }
  // Pin the ends of the settled slots; later slots overwrite earlier ones.
  m.SlotLow[1] = 1;
  // A settled end slot keeps its outer bound: card 7 in slot 1 gives 1..7, not 7..7.
  if (IsSettled(m, 1)) {
    m.SlotHigh[1] = row[1];
    m.SlotLow[2] = row[1] + 1;
  }
  // Card 34 settled in slot 4 makes that range 34..34, ends slot 3 at 33 and starts slot 5 at 35.
  for (int k = 2; k <= n - 1; ++k) {
    if (!IsSettled(m, k)) continue;
    m.SlotHigh[k - 1] = row[k] - 1;
    m.SlotLow[k] = row[k];
    m.SlotHigh[k] = row[k];
    m.SlotLow[k + 1] = row[k] + 1;
  }
  if (IsSettled(m, n)) {
    m.SlotHigh[n - 1] = row[n] - 1;
    m.SlotLow[n] = row[n];
  }
  m.SlotHigh[n] = deckSize;

  // Divide each run of two or more unsettled slots between consecutive boundaries.
  int a = 0;
  // Position n + 1 closes the last run. A single unsettled slot is left out because its neighbours
  // have already pinned both its ends.
  for (int b = 1; b <= n + 1; ++b) {
    if (b <= n && !IsSettled(m, b)) continue;
    if (b - a - 1 >= 2) DivideRun(m, a + 1, b - 1);
    a = b;
  }

  // This must follow the division, which also splits the pair's run and would overwrite these
  // bounds. For 20, 35, 31, 50 the pair ends up with 21..30 and 36..49.
  for (int k = 1; k <= n - 1; ++k) {
    if (m.SlotMark[k] == 'R' && m.SlotMark[k + 1] == 'R') {
      m.SlotHigh[k] = row[k + 1] - 1;
      m.SlotLow[k + 1] = row[k] + 1;
    }
  }
  for (int k = 1; k <= n; ++k) {
    m.SlotIdeal[k] = MidPoint(m.SlotLow[k], m.SlotHigh[k]);
    m.SlotSpread[k] = m.SlotHigh[k] - m.SlotLow[k];
  }
}

void EvaluateComputerStack(SlotModel& m, CardValue* row, int n, int deckSize) {
  MarkSettledSlots(m, row, n, deckSize);
  RefineSlotRanges(m, row, n, deckSize);
  if (m.GoodCount == 0 && m.RCount == 0) return;
  int previousGood = 0;
  int previousR = 0;
  for (int pass = 1; pass <= n; ++pass) {
    // Once both counts repeat, nothing changes them again, so the remaining passes do nothing.
    if (m.GoodCount == previousGood && m.RCount == previousR) continue;
    previousGood = m.GoodCount;
    previousR = m.RCount;
    MarkSettledSlots(m, row, n, deckSize);
    RefineSlotRanges(m, row, n, deckSize);
  }
}

void ClearSlotMarks(SlotModel& m, int n) {
  for (int k = 1; k <= n; ++k) m.SlotMark[k] = '0';
  m.GoodCount = 0;
  m.RCount = 0;
}

bool SettledCardsAscending(const SlotModel& m, const CardValue* row, int n) {
  int previous = 0;
  for (int k = 1; k <= n; ++k) {
    if (!IsSettled(m, k)) continue;
    if (row[k] <= previous) return false;
    previous = row[k];
  }
  return true;
}

void ReevaluateComputerStack(SlotModel& m, CardValue* row, int n, int deckSize) {
  ClearSlotMarks(m, n);
  ResetSlotRanges(m, n, deckSize);
  EvaluateComputerStack(m, row, n, deckSize);
}

CandidateRating RateCurrentArrangement(const SlotModel& m, const CardValue* row, int n) {
  CandidateRating rating;
  // A reversed pair adds 1.334, more than one settled slot but less than two: 8 settled slots and
  // one pair score 9.334.
  rating.Score = static_cast<float>(m.RCount * 0.667 + m.GoodCount);
  for (int k = 1; k <= n; ++k) {
    // Slots marked 'R' are not skipped, so a pair counts in Spread and Deviation as well as in
    // Score.
    if (IsSettled(m, k)) continue;
    rating.Spread += static_cast<float>(m.SlotSpread[k]);
    const double d = static_cast<double>(static_cast<float>(row[k])) - static_cast<double>(m.SlotIdeal[k]);
    rating.Deviation = static_cast<float>(static_cast<double>(rating.Deviation) + d * d);
  }
  return rating;
}

CandidateRating RateTrialArrangement(SlotModel& m, CardValue* row, int n, int deckSize) {
  ReevaluateComputerStack(m, row, n, deckSize);
  return RateCurrentArrangement(m, row, n);
}

bool IsBetterCandidate(const CandidateRating& candidate, const CandidateRating& best) {
  if (candidate.Score != best.Score) return candidate.Score > best.Score;
  if (candidate.Spread != best.Spread) return candidate.Spread > best.Spread;
  return candidate.Deviation < best.Deviation;
}
