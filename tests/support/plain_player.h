// A plain user for whole-game tests, and the clicks that carry the computer's notices on.
#pragma once

#include <QPushButton>

#include "support/headless_table.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

// The plain user's moves on the window's engine (see headless_table.h).
inline int FittingSlot(const frmGame& w, int card) { return FittingSlot(w.Engine(), card); }
inline void PlainMove(frmGame& w) { PlainMove(w.Engine()); }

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
