/*
 * Decides whether a pile card c is worth taking and which slot it goes into. The row is copied
 * between two sentinel cards and scanned in windows of four slots whose outer two are settled,
 * counting how many values the middle pair could still accept before and after a take. A Draw Pile
 * card refused there gets a second look with looser conditions and rules for settled neighbours.
 * The model changes only when ApplyRangeNarrowing writes a choice back.
 */
#include "computer/pile_decisions.h"

#include <array>

namespace {

// The row with both sentinels in place: s[0] = 0, s[n + 1] = deckSize + 1.
using Cards = std::array<int, kSlotArray>;

// n may be at most kMaxSlots (20), since the high sentinel at n + 1 must fit an array ending at
// 21.
Cards CardsWithSentinels(const CardValue* row, int n, int deckSize) {
  Cards s{};
  for (int k = 1; k <= n; ++k) s[k] = row[k];
  s[0] = 0;
  s[n + 1] = deckSize + 1;
  return s;
}

bool IsReversedPair(const SlotModel& m, int e) { return m.SlotMark[e + 1] == 'R' && m.SlotMark[e + 2] == 'R'; }

// Windows e..e+3 framed by two settled slots whose middle slots are not both settled.
bool WindowFramed(const SlotModel& m, int e) {
  return IsSettled(m, e) && IsSettled(m, e + 3) && !(IsSettled(m, e + 1) && IsSettled(m, e + 2));
}

// A take into a middle slot of window e, with its two narrowed ranges (from the cards before the take).
void TakeIntoWindow(PileCardChoice& choice, const Cards& s, int e, int slot, int c) {
  choice.TakesCard = true;
  choice.Slot = slot;
  choice.Narrows = true;
  choice.HighSlot = e + 1;
  choice.LowSlot = e + 2;
  // Window 10, 60, 40, 80 with c = 30 into e + 1: slot e + 1 may then go up to 39 and slot e + 2
  // down to 31.
  if (slot == e + 1) {
    choice.NewHigh = s[e + 2] - 1;
    choice.NewLow = c + 1;
  } else {
    choice.NewHigh = c - 1;
    choice.NewLow = s[e + 1] + 1;
  }
}

void TakeInto(PileCardChoice& choice, int slot) {
  choice.TakesCard = true;
  choice.Slot = slot;
}

// The lower case: c fits below the middle card s[e+1].
bool LowerCaseFits(const SlotModel& m, const Cards& s, int e, int c) {
  return s[e] < s[e + 1] && s[e + 1] < s[e + 3] && c < s[e + 1] && !IsSettled(m, e + 2);
}

// The upper case: c fits above the middle card s[e+2].
bool UpperCaseFits(const SlotModel& m, const Cards& s, int e, int c) {
  return s[e] < s[e + 2] && s[e + 2] < s[e + 3] && c > s[e + 2] && !IsSettled(m, e + 1);
}

// The fallback rules for one qualifying window.
void FallbackWindow(PileCardChoice& choice, const SlotModel& m, const Cards& s, int e, int c) {
  if (IsReversedPair(m, e)) {
    // a1 is the room left with c in slot e + 1, a2 with c in e + 2; a tie goes to e + 1. Window
    // 10, 60, 40, 80 with c = 30 gives 29 + 49 = 78 against 19 + 19 = 38, so e + 1.
    const int a1 = (s[e + 2] - s[e] - 1) + (s[e + 3] - c - 1);
    const int a2 = (s[e + 3] - s[e + 1] - 1) + (c - s[e] - 1);
    TakeIntoWindow(choice, s, e, a2 > a1 ? e + 2 : e + 1, c);
    return;
  }
  if (LowerCaseFits(m, s, e, c)) {
    const int a1 = s[e + 3] - c - 2;
    const int a2 = (s[e + 3] - s[e + 1] - 1) + (c - s[e] - 1);
    // Window 10, 40, x, 80 with c = 30: a1 = 48 and a2 = 39 + 19 = 58, so c goes into e + 2.
    // Otherwise the upper case still gets its turn.
    if (a2 > a1) {
      TakeIntoWindow(choice, s, e, e + 2, c);
      return;
    }
  }
  if (UpperCaseFits(m, s, e, c)) {
    const int a2 = c - s[e] - 2;
    const int a1 = (s[e + 2] - s[e] - 1) + (s[e + 3] - c - 1);
    if (a1 > a2 && m.SlotMark[e + 1] == '0') TakeIntoWindow(choice, s, e, e + 1, c);
  }
}

// c between the adjacent settled cards of slots col and col + 1 (2 <= col <= n - 2).
int BetweenSettledSlot(const SlotModel& m, const Cards& s, int n, int col, int c) {
  const int dl = c - s[col];
  const int dr = s[col + 1] - c;
  int posL = 0;
  for (int k = col - 1; k >= 1 && posL == 0; --k)
    if (!IsSettled(m, k)) posL = k;
  int posR = 0;
  for (int k = col + 1; k <= n && posR == 0; ++k)
    if (!IsSettled(m, k)) posR = k;

  // Each rule stays on the settled pair unless the next slot outward is unsettled and c is at
  // least as near to the card on that side.
  const auto rightRule = [&] { return IsSettled(m, col + 2) || dr > dl ? col + 1 : col + 2; };
  const auto leftRule = [&] { return IsSettled(m, col - 1) || dr < dl ? col : col - 1; };
  // With no unsettled slot on either side, the right rule yields col + 1.
  if (posL == 0) return rightRule();
  if (posR == 0) return leftRule();
  const int leftGap = col - posL;
  const int rightGap = posR - (col + 1);
  // The side with the nearer unsettled slot wins. At equal distance the card farther from c is
  // replaced; if c is midway, col is chosen while col <= n / 2, else col + 1.
  if (leftGap > rightGap) return rightRule();
  if (leftGap < rightGap) return leftRule();
  if (dl < dr) return col + 1;
  if (dl > dr) return col;
  return n / 2.0 >= col ? col : col + 1;
}

}  // namespace

PileCardChoice PileCardDecision(const SlotModel& m, const CardValue* row, int n, int c, int deckSize) {
  const Cards s = CardsWithSentinels(row, n, deckSize);
  // With n = 10 a take must add at least 10 values to a room of fewer than 20; with n = 20, at
  // least 5 to fewer than 10.
  const double minGain = 100.0 / n;
  const double maxBefore = 200.0 / n;
  PileCardChoice choice;

  for (int e = 0; e <= n - 2 && !choice.TakesCard; ++e) {
    if (!WindowFramed(m, e) || !(s[e] < c && c < s[e + 3])) continue;
    if (IsReversedPair(m, e)) {
      const int before = (s[e + 2] - s[e] - 1) + (s[e + 3] - s[e + 1] - 1);
      int slot = e + 1;
      int after = (s[e + 2] - s[e] - 1) + (s[e + 3] - c - 1);
      if ((s[e + 1] - c) < (c - s[e + 2])) {
        slot = e + 2;
        after = (c - s[e] - 1) + (s[e + 3] - s[e + 1] - 1);
      }
      // With n = 10, window 10, 25, 20, 30 and c = 12, the room grows from 9 + 4 = 13 to 9 + 17 =
      // 26 in slot e + 1, so the card is taken.
      if (after - before >= minGain && before < maxBefore) TakeIntoWindow(choice, s, e, slot, c);
      continue;
    }
    const auto worthTaking = [&](int v, int before) {
      // The gap checks before both calls keep the divisor at 1 or more.
      return static_cast<double>(v) / before >= 1.5 && v - before >= minGain && before < maxBefore;
    };
    if (LowerCaseFits(m, s, e, c) && s[e + 3] - s[e + 1] > 1 && c - s[e] > 1) {
      const int before = s[e + 3] - s[e + 1] - 1;
      const int a1 = s[e + 3] - c - 2;
      const int a2 = (c - s[e] - 1) + before;
      const int slot = a2 < a1 ? e + 1 : e + 2;
      if (worthTaking(a2 < a1 ? a1 : a2, before)) TakeIntoWindow(choice, s, e, slot, c);
    }
    // Examined even after a lower-case take in the same window.
    if (UpperCaseFits(m, s, e, c) && s[e + 2] - s[e] > 1 && s[e + 3] - c > 1) {
      const int before = s[e + 2] - s[e] - 1;
      const int a1 = (s[e + 3] - c - 1) + before;
      const int a2 = c - s[e] - 2;
      const int slot = a1 < a2 ? e + 2 : e + 1;
      // A take here replaces a lower-case choice from the same window.
      if (worthTaking(a1 < a2 ? a2 : a1, before)) TakeIntoWindow(choice, s, e, slot, c);
    }
  }
  if (choice.TakesCard) return choice;

  // A slot whose range holds c; the highest such slot wins.
  for (int k = 1; k <= n; ++k)
    if (m.SlotLow[k] <= c && c <= m.SlotHigh[k] && !IsSettled(m, k)) TakeInto(choice, k);
  return choice;
}

PileCardChoice DrawFallbackDecision(const SlotModel& m, const CardValue* row, int n, int c, int deckSize) {
  const Cards s = CardsWithSentinels(row, n, deckSize);
  PileCardChoice choice;

  for (int e = 0; e <= n - 2 && !choice.TakesCard; ++e)
    if (WindowFramed(m, e) && s[e] < c && c < s[e + 3]) FallbackWindow(choice, m, s, e, c);
  if (choice.TakesCard) return choice;

  // Top of the Stack.
  if (c < s[1] && IsSettled(m, 1)) {
    // With slot 2 unsettled and s[1] = 12, c = 9 goes into slot 2, but c = 4, nearer to the
    // sentinel 0, into slot 1.
    TakeInto(choice, IsSettled(m, 2) || (s[1] - c) > (c - s[0]) ? 1 : 2);
    return choice;
  }
  if (s[1] < c && c < s[2] && IsSettled(m, 1) && IsSettled(m, 2)) {
    TakeInto(choice, IsSettled(m, 3) || (s[2] - c) > (c - s[1]) ? 2 : 3);
    return choice;
  }

  // These bounds keep col - 1 and col + 2 inside the row for BetweenSettledSlot; the end pairs
  // have their own rules.
  for (int col = 2; col <= n - 2; ++col) {
    if (s[col] < c && c < s[col + 1] && IsSettled(m, col) && IsSettled(m, col + 1)) {
      TakeInto(choice, BetweenSettledSlot(m, s, n, col, c));
      return choice;
    }
  }

  // Bottom of the Stack.
  if (s[n - 1] < c && c < s[n] && IsSettled(m, n - 1) && IsSettled(m, n)) {
    TakeInto(choice, IsSettled(m, n - 2) || (s[n] - c) < (c - s[n - 1]) ? n - 1 : n - 2);
    return choice;
  }
  if (c > s[n] && IsSettled(m, n)) {
    // With slot n - 1 unsettled, s[n] = 90 and the sentinel at 101, c = 97 goes into slot n and c
    // = 93 into n - 1.
    TakeInto(choice, IsSettled(m, n - 1) || (s[n + 1] - c) < (c - s[n]) ? n : n - 1);
  }
  return choice;
}

PileCardChoice DiscardPileChoice(const SlotModel& m, const CardValue* row, int n, int c, int deckSize) {
  return PileCardDecision(m, row, n, c, deckSize);
}

PileCardChoice DrawPileChoice(const SlotModel& m, const CardValue* row, int n, int c, int deckSize) {
  const PileCardChoice first = PileCardDecision(m, row, n, c, deckSize);
  return first.TakesCard ? first : DrawFallbackDecision(m, row, n, c, deckSize);
}

void ApplyRangeNarrowing(SlotModel& m, const PileCardChoice& choice) {
  // A take made by TakeInto leaves both slot indexes at 0, so writing it would overwrite entries
  // of slot 0.
  if (!choice.TakesCard || !choice.Narrows) return;
  m.SlotHigh[choice.HighSlot] = choice.NewHigh;
  m.SlotLow[choice.LowSlot] = choice.NewLow;
}
