#include "computer/special_decisions.h"

#include <algorithm>
#include <cmath>

namespace {

int FloorDiv(int value, int divisor) {
  return static_cast<int>(std::floor(static_cast<double>(value) / static_cast<double>(divisor)));
}

int ClampSlot(int slot, int n) { return std::clamp(slot, 1, n); }

// With Backem checked, a fresh coin decides whether your slots are taken from the other end.
bool MirrorOnCoin(bool backem, RandomSource& random) {
  if (!backem) return false;
  random.Reseed();
  return random.Next() < 0.5f;
}

// The first reversed pair decides; the slot of the pair whose neighbours leave the narrower gap gives up
// its card. A lone "R" in the last slot (its partner settled since) can only give up itself.
void OwnSlotFromReversedPair(const SlotModel& m, const CardValue* row, int n, TakemChoice& c) {
  int i = 1;
  while (i < n && m.SlotMark[i] != 'R') ++i;
  if (i < n && row[i + 1] - row[i - 1] < row[i + 2] - row[i])
    c.OwnSlot = i + 1;
  else
    c.OwnSlot = i;
  c.Wanted = FloorDiv(row[c.OwnSlot - 1] + row[c.OwnSlot + 1], 2);
}

// The widest open range among the unsettled slots (the earlier on a tie); false when there is none.
bool OwnSlotFromOpenRanges(const SlotModel& m, int n, TakemChoice& c) {
  int candidates = n - m.GoodCount;
  int best = 0;
  for (int k = 1; k <= n && candidates > 0; ++k) {
    if (m.SlotMark[k] != '0') continue;
    --candidates;
    if (best == 0 || m.SlotHigh[k] - m.SlotLow[k] > m.SlotHigh[best] - m.SlotLow[best]) best = k;
  }
  if (best == 0) return false;
  c.OwnSlot = best;
  c.Wanted = FloorDiv(m.SlotHigh[best - 1] + m.SlotLow[best + 1], 2);
  return true;
}

bool RunHolds(const CardValue* row, int from, int to, int offset) {
  for (int j = from; j <= to; ++j)
    if (row[j] != j + offset) return false;
  return true;
}

int FirstUnsettled(const SlotModel& m, int n, int after) {
  for (int k = after + 1; k <= n; ++k)
    if (m.SlotMark[k] != '1') return k;
  return 0;
}

// Your slot for the middle of one unsettled range, pulled to an end when the range reaches it.
int TargetForRange(const SlotModel& m, int slot, int n, int deckSize) {
  int t = ValueToSlot(FloorDiv(m.SlotHigh[slot] + m.SlotLow[slot], 2), n, deckSize);
  if (m.SlotLow[slot] == 1) t = 1;
  if (m.SlotHigh[slot] == deckSize) t = n;
  return t;
}

}  // namespace

int ValueToSlot(int value, int n, int deckSize) {
  return static_cast<int>(std::floor(static_cast<double>(n * value) / deckSize)) + 1;
}

TakemChoice TakemDecision(const SlotModel& m, const CardValue* row, int n, bool available, bool backem,
                          RandomSource& random, int deckSize) {
  TakemChoice c;
  if (!available || m.GoodCount + m.RCount < n - 2 || m.GoodCount < n - 3) return c;
  if (m.RCount > 0)
    OwnSlotFromReversedPair(m, row, n, c);
  else if (!OwnSlotFromOpenRanges(m, n, c))
    return c;  // every slot settled: nothing to exchange for
  const int s = c.OwnSlot;
  int t = ValueToSlot(c.Wanted, n, deckSize);
  if (s != 1 && RunHolds(row, 1, s - 1, 0))
    t = 1;
  else if (s != n && RunHolds(row, s + 1, n, deckSize - n))
    t = n;
  t = ClampSlot(t, n);  // w = deckSize maps one past your last slot
  if (MirrorOnCoin(backem, random)) t = n + 1 - t;
  c.YourSlot = t;
  c.Plays = true;
  return c;
}

int SmackemReplacementSlot(int oldSlot, int n) {
  struct Band {
    int upTo;
    int slot;
  };
  static constexpr Band kTen[] = {{2, 6}, {5, 10}, {8, 1}, {10, 5}};
  static constexpr Band kTwenty[] = {{6, 11}, {10, 20}, {14, 1}, {20, 10}};
  if (oldSlot < 1) return oldSlot;
  for (const Band& b : n == 20 ? kTwenty : kTen)
    if (oldSlot <= b.upTo) return b.slot;
  return oldSlot;
}

SmackemChoice SmackemDecision(const SlotModel& m, int n, bool available, bool backem, int discardCard,
                              RandomSource& random, int deckSize) {
  SmackemChoice c;
  const int first = FirstUnsettled(m, n, 0);
  if (!available || m.GoodCount < n - 2 || first == 0) return c;
  int t1 = 0;
  int t2 = 0;
  if (n - m.GoodCount == 1) {
    const int low = m.SlotLow[first];
    const int high = m.SlotHigh[first];
    const int middle = FloorDiv(low + high, 2);
    const int width = high - low + 1;
    if (240.0 / n > width) {
      t1 = ValueToSlot(middle, n, deckSize);
      t2 = n + 1 - t1;
      if (low == 1) t1 = 1;
      if (high == deckSize) t1 = n;
      if (ValueToSlot(discardCard, n, deckSize) == t2) t2 = SmackemReplacementSlot(t2, n);
    } else {
      t1 = FloorDiv(n * middle, deckSize);
      t2 = t1 + 2;
      if (low == 1) t1 = 1;
      if (high == deckSize) t2 = n;
    }
  } else {
    t1 = TargetForRange(m, first, n, deckSize);
    t2 = TargetForRange(m, FirstUnsettled(m, n, first), n, deckSize);
  }
  // The rules above can step past either end (a last range 100-100 leaves t2 = 0).
  t1 = ClampSlot(t1, n);
  t2 = ClampSlot(t2, n);
  if (t1 == t2) {
    t2 = t1 + 1;
    if (t2 > n) t2 = t1 - 1;
  }
  if (MirrorOnCoin(backem, random)) {
    t1 = n + 1 - t1;
    t2 = n + 1 - t2;
  }
  c.Slot1 = t1;
  c.Slot2 = t2;
  c.Plays = true;
  return c;
}
