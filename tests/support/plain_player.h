// A plain user for whole-game tests, and the clicks that carry the computer's notices on.
#pragma once

#include <QPushButton>

#include "support/headless_table.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

// FittingSlot on the window's table.
inline int FittingSlot(const frmGame& w, int card) { return FittingSlot(w.Engine(), card); }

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
