// Two copies of a remote game hold the same table, each seen from its own side.
#pragma once

#include <string>

#include "support/card_check.h"
#include "table/engine/table_engine.h"

// "" when the copies agree and every card is kept on each; else what differs first.
inline std::string SameTable(const TableEngine& x, const TableEngine& y) {
  const int n = x.m1.StackSize;
  if (n != y.m1.StackSize) return "Stack size";
  for (int s = 1; s <= n; ++s) {
    if (x.cards.Stack[1][s] != y.cards.Stack[2][s]) return "slot " + std::to_string(s) + " of the first copy's Stack";
    if (x.cards.Stack[2][s] != y.cards.Stack[1][s]) return "slot " + std::to_string(s) + " of the second copy's Stack";
  }
  if (x.cards.DiscardTop != y.cards.DiscardTop) return "Discard Pile";
  if (x.cards.DrawIndex != y.cards.DrawIndex) return "Draw Pile index";
  if (x.game.PlacemPhase != y.game.PlacemPhase) return "Placem phase";
  const int last = x.game.PlacemPhase ? kDeckSize - 1 : x.cards.DrawCount;
  for (int k = x.cards.DrawIndex; k <= last; ++k)
    if (x.cards.DrawPile[static_cast<std::size_t>(k)] != y.cards.DrawPile[static_cast<std::size_t>(k)])
      return "Draw Pile position " + std::to_string(k);
  if (x.game.MoveCountA != y.game.MoveCountB || x.game.MoveCountB != y.game.MoveCountA) return "move counts";
  if (!EveryCardKept(x.cards, n, x.game.PlacemPhase)) return "cards of the first copy";
  if (!EveryCardKept(y.cards, n, y.game.PlacemPhase)) return "cards of the second copy";
  return "";
}

// The opponent's move has arrived and waits on its button: until it is clicked the copies differ.
inline bool OpponentMoveWaits(const TableEngine& e) {
  for (const Control* b : {e.cmdPlayB, e.cmdPlacemB, e.cmdSwitchemB, e.cmdSmackemB, e.cmdTakemB})
    if (b->isVisible()) return true;
  return false;
}
