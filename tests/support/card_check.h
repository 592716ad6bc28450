// Card conservation at any moment of a game, also while the Placem cards are placed.
#pragma once

#include <array>

#include "table/engine/card_model.h"

// Every value 1..100 once on the table: in play as CardsConserved counts them; while placing, among the
// placed Stack cards, the Discard Pile card and the Draw Pile from DrawIndex to its 99th card.
inline bool EveryCardKept(const CardModel& m, int stackSize, bool placemPhase) {
  if (!placemPhase) return CardsConserved(m, stackSize);
  std::array<int, kDeckSize + 1> seen{};
  auto count = [&](int v) { return v >= 1 && v <= kDeckSize && ++seen[static_cast<std::size_t>(v)] == 1; };
  for (int p = 1; p <= 2; ++p)
    for (int s = 1; s <= stackSize; ++s)
      if (m.Stack[p][s] != 0 && !count(m.Stack[p][s])) return false;
  if (!count(m.DiscardTop)) return false;
  for (int k = m.DrawIndex; k <= kDeckSize - 1; ++k)
    if (!count(m.DrawPile[k])) return false;
  for (int v = 1; v <= kDeckSize; ++v)
    if (seen[static_cast<std::size_t>(v)] != 1) return false;
  return true;
}
