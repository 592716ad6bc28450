/*
 * Picks the slot for an incoming card c from the slot ranges and the cards already laid.
 * PlacemDecision finds the first range that holds c, takes that slot or a close one when empty,
 * and otherwise falls back on the endgame choice or on a search outward. The endgame choice looks
 * only at the spreads and ideals of the remaining empty slots. Both depend on SlotFilled, so
 * MarkPlacemSlotFilled must run after each placement or the next call could pick the same slot
 * again.
 */
#include "computer/placem_decision.h"

#include <cmath>
#include <vector>

#include "common/product.h"

namespace {

bool Empty(const SlotModel& m, int slot) { return !m.SlotFilled[slot]; }

bool InRange(const SlotModel& m, int slot, int c) { return m.SlotLow[slot] <= c && c <= m.SlotHigh[slot]; }

// Slot 0 is what a failed search returns; here it becomes Chosen = false, so a search result can
// be passed straight in.
PlacemChoice Choose(int slot) {
  PlacemChoice choice;
  choice.Chosen = slot != 0;
  choice.Slot = slot;
  return choice;
}

// The first empty slot from `from` to `to` (either direction), or 0.
int FirstEmpty(const SlotModel& m, int from, int to) {
  const int step = from <= to ? 1 : -1;
  // The end test is one step past `to`, so `to` itself is still examined.
  for (int k = from; k != to + step; k += step)
    if (k >= 1 && Empty(m, k)) return k;
  return 0;
}

// a is much narrower than b.
bool MuchNarrower(int a, int b) { return static_cast<double>(a) * 1.5 < static_cast<double>(b); }

// The nearest empty slot on either side of the filled pair i, i + 1.
int NearestEmpty(const SlotModel& m, const CardValue* row, int n, int i, int c) {
  const int up = FirstEmpty(m, i + 1, n);
  const int down = FirstEmpty(m, i - 1, 1);
  // At least one side is 0 here, so the sum is the other side's slot, or 0 when both sides are
  // full.
  if (up == 0 || down == 0) return up + down;
  const int distUp = up - (i + 1);
  const int distDown = i - down;
  if (distDown != distUp) return distDown < distUp ? down : up;
  // At equal distance the card gaps decide: for c = 43 between 41 and 50, above is 7 and below is
  // 2, so the lower slot is taken.
  const int above = row[i + 1] - c;
  const int below = c - row[i];
  if (above != below) return above > below ? down : up;
  return m.SlotHigh[down] - m.SlotLow[down] < m.SlotHigh[up] - m.SlotLow[up] ? down : up;
}

enum class Search { None, Up, Down, Nearest };

}  // namespace

PlacemChoice PlacemDecision(const SlotModel& m, const CardValue* row, int n, int c, int placedCount, bool switchem,
                            int deckSize) {
  // The first slot whose range holds c decides: a slot next to it, or one of the searches.
  int i = 1;
  while (i <= n && !InRange(m, i, c)) ++i;
  if (i > n) {
    // No range holds c, so it goes as far out as possible on its own half: with 100 cards, 50
    // searches up from slot 1 and 51 searches down from slot n.
    const bool low = static_cast<double>(deckSize) / 2.0 >= static_cast<double>(c);
    PlacemChoice choice = Choose(low ? FirstEmpty(m, 1, n) : FirstEmpty(m, n, 1));
    choice.Error = !choice.Chosen;
    return choice;
  }
  if (Empty(m, i)) return Choose(i);

  Search search = Search::None;
  int slot = 0;
  // The end slots have a neighbour on one side only; handling them first keeps i - 1 at 1 or more
  // and i + 2 at n + 1 or less in the branches below.
  if (i == 1) {
    if (Empty(m, 2)) slot = 2;
    else search = Search::Up;
  } else if (i == n) {
    if (Empty(m, n - 1)) slot = n - 1;
    else search = Search::Down;
  } else if (Empty(m, i + 1)) {
    slot = i + 1;
  } else if (Empty(m, i - 1)) {
    // Slot n + 1 counts as filled.
    if (!Empty(m, i + 2)) slot = i - 1;
    else slot = row[i + 1] - c > c - row[i] ? i - 1 : i + 2;
  } else if (Empty(m, i + 2)) {
    slot = i + 2;
  } else {
    search = Search::Nearest;
  }
  if (search == Search::None) return Choose(slot);

  // With n = 10 this means 7 or 8 cards placed, which leaves three or two slots empty. If the
  // endgame choice returns nothing, the search below still runs.
  if ((placedCount == n - 3 || placedCount == n - 2) && !switchem) {
    PlacemChoice choice = PlacemEndgameChoice(m, n, c);
    if (choice.Chosen) return choice;
  }
  switch (search) {
    // Slots 1 and 2 were just found filled, so the scan starts at 3; the downward scan skips n and
    // n - 1 for the same reason.
    case Search::Up: slot = FirstEmpty(m, 3, n); break;
    case Search::Down: slot = FirstEmpty(m, n - 2, 1); break;
    default: slot = NearestEmpty(m, row, n, i, c); break;
  }
  PlacemChoice choice = Choose(slot);
  choice.Error = !choice.Chosen;
  return choice;
}

PlacemChoice PlacemEndgameChoice(const SlotModel& m, int n, int c) {
  // The leading 0 lets f, w and d be indexed from 1, matching pick.
  std::vector<int> f{0};  // f[1] < f[2] (< f[3]): the empty slots
  for (int k = 1; k <= n; ++k)
    if (Empty(m, k)) f.push_back(k);
  const int count = static_cast<int>(f.size()) - 1;
  // This test must precede the reads of f[2] and f[3] below.
  if (count != 2 && count != 3) return {};
  std::vector<int> w(f.size());
  std::vector<float> d(f.size());
  for (int k = 1; k <= count; ++k) {
    w[k] = m.SlotSpread[f[k]];
    d[k] = std::fabs(m.SlotIdeal[f[k]] - static_cast<float>(c));
  }
  auto narrower = [&](int a, int b) { return MuchNarrower(w[a], w[b]); };
  const bool adjacent12 = f[2] == f[1] + 1;

  int pick = 0;  // index into f
  if (count == 2) {
    // Neighbouring slots are judged by distance alone, with a tie going to the second. Slots
    // further apart are judged by spread first: 4 against 9 picks the first, since 6 < 9, however
    // far c lies from its ideal.
    if (adjacent12) pick = d[2] > d[1] ? 1 : 2;
    else if (narrower(1, 2)) pick = 1;
    else if (narrower(2, 1)) pick = 2;
    else pick = d[2] > d[1] ? 1 : 2;
  } else {
    // With spreads 4, 9 and 5, slot 1 is much narrower than 2 but not than 3, so 1 and 3 are
    // compared by distance and a tie goes to 3.
    if (narrower(1, 2)) {
      if (narrower(1, 3)) pick = 1;
      else if (narrower(3, 1)) pick = 3;
      else pick = d[3] <= d[1] ? 3 : 1;
    } else if (narrower(2, 1)) {
      if (narrower(2, 3)) pick = 2;
      else if (narrower(3, 2)) pick = 3;
      else pick = d[3] <= d[2] ? 3 : 2;
    } else if (narrower(3, 1)) {
      pick = 3;
    } else if (narrower(1, 3)) {
      pick = d[2] <= d[1] ? 2 : 1;
    } else if (d[2] > d[1]) {
      pick = d[3] <= d[1] ? 3 : 1;
    } else if (d[2] < d[1]) {
      pick = d[3] <= d[2] ? 3 : 2;
    } else {
      pick = d[3] <= d[1] ? 3 : 1;
    }
    // Move on to an adjacent empty slot whose ideal lies nearer to c.
    const bool adjacent23 = f[3] == f[2] + 1;
    // The move can cover two steps if each is strictly nearer: for three consecutive slots with
    // distances 9, 5 and 2, pick goes from 1 to 2 to 3.
    if (pick == 1) {
      if (adjacent12 && d[1] > d[2]) {
        pick = 2;
        if (adjacent23 && d[2] > d[3]) pick = 3;
      }
    } else if (pick == 2) {
      if (adjacent12 && d[2] > d[1]) pick = 1;
      if (adjacent23 && d[2] > d[3]) pick = 3;
    } else if (adjacent23 && d[3] > d[2]) {
      pick = 2;
      if (adjacent12 && d[2] > d[1]) pick = 1;
    }
  }
  PlacemChoice choice = Choose(f[pick]);
  choice.FromEndgame = true;
  choice.Pick = f[pick];
  return choice;
}

void MarkPlacemSlotFilled(SlotModel& m, const PlacemChoice& choice) {
  if (choice.Chosen) m.SlotFilled[choice.Slot] = true;
}

std::string PlacemErrorText() {
  return std::string("Error in PlacemDecision.  Please notify ") + SupportAddress +
         " that you have received this error message.  Thanks.";
}
