// A plain user for whole-game tests, and the clicks that carry the computer's notices on.
#pragma once

#include <QPushButton>

#include "table/frmGame.h"
#include "widgets/table_widgets.h"

// The first slot of your Stack where the card fits between its neighbours and the card there does not; 0 if none.
inline int FittingSlot(const frmGame& w, int card) {
  const int n = w.m1.StackSize;
  for (int s = 1; s <= n; ++s) {
    const int low = s == 1 ? 0 : w.Engine().cards.Stack[1][s - 1];
    const int high = s == n ? 101 : w.Engine().cards.Stack[1][s + 1];
    const int here = w.Engine().cards.Stack[1][s];
    if (low < card && card < high && !(low < here && here < high)) return s;
  }
  return 0;
}

// Takes the Discard Pile card where it fits, else draws and throws the card away; confirms without Fast Mode.
inline void PlainMove(frmGame& w) {
  const int slot = FittingSlot(w, w.Engine().cards.DiscardTop);
  if (slot == 0) {
    w.lblDrawPile_Click();
    w.lblDiscardPile_Click();
  } else {
    w.lblDiscardPile_Click();
    w.lblCardA_Click(slot);
  }
  if (!w.Engine().FastMode && w.cmdPlayA->isVisible()) w.cmdPlayA->click();
}

// Clicks whichever notice of the computer's step is showing; false when none is.
inline bool ContinueComputer(frmGame& w) {
  for (NoticeButton* b : {w.cmdPlacemC, w.cmdSwitchemC, w.cmdBackemC, w.cmdSmackemC, w.cmdTakemC, w.cmdCTakesDiscard,
                          w.cmdCTakesDraw, w.cmdCTakesNothing}) {
    if (b->isVisible()) {
      b->click();
      return true;
    }
  }
  return false;
}
