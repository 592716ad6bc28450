/*
 * Finds the computer's best exchange or direction by trying whole arrangements. Each trial is
 * written into the real row, evaluated and rated; the ratings are kept in a table, the real cards
 * are put back, and only then is the winner picked. The row and model serve as working storage
 * throughout, so Restore must run before either is used for anything else.
 */
#include "computer/switchem_decision.h"

#include <algorithm>
#include <array>

namespace {

using Row = std::array<CardValue, kSlotArray>;

Row CopyRow(const CardValue* row, int n) {
  Row copy{};
  // Copies n + 2 entries, both sentinels included, so row must reach at least to n + 1.
  std::copy(row, row + n + 2, copy.begin());
  return copy;
}

void WriteCards(CardValue* row, const Row& cards, int n) {
  // Only slots 1..n are written; the sentinels in the row stay as they are.
  std::copy(cards.begin() + 1, cards.begin() + n + 1, row + 1);
}

Row Mirrored(const Row& cards, int n) {
  Row mirrored = cards;
  for (int k = 1; k <= n; ++k) mirrored[k] = cards[n + 1 - k];
  return mirrored;
}

// The real row back and its fresh evaluation.
void Restore(SlotModel& m, CardValue* row, const Row& original, int n, int deckSize) {
  WriteCards(row, original, n);
  ReevaluateComputerStack(m, row, n, deckSize);
}

}  // namespace

// Marks and ranges belong to positions, not cards, so after the reversal the model has to be
// evaluated from scratch.
void MirrorComputerStack(SlotModel& m, CardValue* row, int n, int deckSize) {
  std::reverse(row + 1, row + n + 1);
  ReevaluateComputerStack(m, row, n, deckSize);
}

SwitchemChoice SwitchemDecision(SlotModel& m, CardValue* row, int n, bool backem, bool placem, bool computerReversed,
                                int deckSize) {
  SwitchemChoice choice;
  choice.ComputerReversed = computerReversed;
  const Row original = CopyRow(row, n);
  // Entry 0 is a filler, so that directions 1 and 2 can be used directly as indices.
  const std::array<Row, 3> direction{Row{}, original, Mirrored(original, n)};
  const int directions = backem && !(computerReversed && placem) ? 2 : 1;
  choice.BothDirections = directions == 2;

  // Trials: direction, then the first slot, then the second (q == p exchanges nothing).
  std::array<std::array<std::array<CandidateRating, kSlotArray>, kSlotArray>, 3> rating{};
  for (int d = 1; d <= directions; ++d) {
    for (int p = 1; p <= n; ++p) {
      // Starting q at p tries each pair once: 55 trials per direction for n = 10, of which 10
      // exchange nothing.
      for (int q = p; q <= n; ++q) {
        Row trial = direction[d];
        std::swap(trial[p], trial[q]);
        WriteCards(row, trial, n);
        rating[d][p][q] = RateTrialArrangement(m, row, n, deckSize);
      }
    }
  }
  Restore(m, row, original, n, deckSize);

  // The choice visits the direction innermost, so a tie keeps direction 1.
  CandidateRating best;
  int bestP = 0;
  int bestQ = 0;
  int bestD = 1;
  for (int p = 1; p <= n; ++p) {
    for (int q = p; q <= n; ++q) {
      for (int d = 1; d <= directions; ++d) {
        // The first candidate visited is p = q = 1, the unchanged row, and a later one must be
        // strictly better. An exchange that merely equals the present row is therefore not chosen.
        if (IsBetterCandidate(rating[d][p][q], best)) {
          best = rating[d][p][q];
          bestP = p;
          bestQ = q;
          bestD = d;
        }
      }
    }
  }
  if (bestP == 0) bestP = bestQ = 1;  // never left at 0: the first candidate always has a positive Spread
  choice.Slot1 = bestP;
  choice.Slot2 = bestQ;

  if (directions == 2) {
    choice.ComputerReversed = bestD == 2;
    if (choice.ComputerReversed) {
      // The winning slots were rated on the mirrored row, so the row must be reversed before they
      // mean anything.
      MirrorComputerStack(m, row, n, deckSize);
      choice.Mirrored = true;
    }
  }

  // No exchange helps: move the first unsettled card to where it fits between two neighbours. The row and
  // marks are those of the chosen direction, so the slots belong to the row that is swapped.
  if (bestP == bestQ) {
    choice.NoExchangeBest = true;
    // If every slot is settled, Slot1 keeps bestP.
    for (int k = 1; k <= n; ++k) {
      if (!IsSettled(m, k)) {
        choice.Slot1 = k;
        break;
      }
    }
    const int card = row[choice.Slot1];
    for (int s = 0; s <= n; ++s) {
      if (row[s] < card && card < row[s + 1]) {
        // In a row starting 10, 60, 30, 50, 80, the 60 in slot 2 fits between slots 4 and 5, so s
        // = 4 and Slot2 is 4. Coming from above the gap, the target is s + 1. If no gap is found,
        // Slot2 keeps bestQ.
        choice.Slot2 = s < choice.Slot1 ? s + 1 : s;
        break;
      }
    }
  }
  return choice;
}

bool EvaluateAfterComputerSwitchem(SlotModel& m, CardValue* row, int n, int deckSize) {
  ResetSlotRanges(m, n, deckSize);
  EvaluateComputerStack(m, row, n, deckSize);
  // Earlier marks survived the range reset, so a slot can be pinned to a card it received in the
  // exchange. Settled cards 45 in slot 4 and 38 in slot 6 fail this test and force the fresh
  // evaluation.
  if (SettledCardsAscending(m, row, n)) return false;
  ReevaluateComputerStack(m, row, n, deckSize);
  return true;
}

BackemChoice BackemDecision(SlotModel& m, CardValue* row, int n, int discardTop, bool switchem, bool computerReversed,
                            int deckSize) {
  BackemChoice choice;
  choice.ComputerReversed = computerReversed;
  if (switchem) return choice;
  choice.Rated = true;

  const Row original = CopyRow(row, n);
  std::array<std::array<CandidateRating, 3>, kSlotArray> rating{};
  for (int b = 1; b <= n; ++b) {
    Row trial = original;
    trial[b] = static_cast<CardValue>(discardTop);
    WriteCards(row, trial, n);
    rating[b][1] = RateTrialArrangement(m, row, n, deckSize);
    WriteCards(row, trial, n);
    MirrorComputerStack(m, row, n, deckSize);
    // MirrorComputerStack has just evaluated the reversed row, so rating the model as it stands is
    // enough.
    rating[b][2] = RateCurrentArrangement(m, row, n);
  }
  // The last trial leaves the row reversed and holding discardTop in one slot; this puts the real
  // cards back.
  Restore(m, row, original, n, deckSize);

  CandidateRating best;
  int bestD = 1;
  for (int b = 1; b <= n; ++b) {
    for (int d = 1; d <= 2; ++d) {
      if (IsBetterCandidate(rating[b][d], best)) {
        best = rating[b][d];
        bestD = d;
      }
    }
  }
  choice.ComputerReversed = bestD == 2;
  return choice;
}
