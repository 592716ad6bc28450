// The computer's direction under Backem: it may build its Stack descending. Its row stays ascending
// inside; only its display is mirrored (ShownSlot).

#include "computer/switchem_decision.h"
#include "table/engine/table_engine.h"

void TableEngine::ShowSlotModel() {
  ShowSlotRanges();
  if (AnalysisView) ShowSlotMarks();
}

// Each card moves to the internal slot whose label already shows it once the flag is on: the table
// stays still.
void TableEngine::MirrorComputerStack() {
  ::MirrorComputerStack(slotModel, cards.Stack[2], m1.StackSize);
  ShowSlotModel();
}

// The computer's first turn under Backem without Placem.
void TableEngine::BackemDecision() {
  const BackemChoice choice = ::BackemDecision(slotModel, cards.Stack[2], m1.StackSize, cards.DiscardTop,
                                               chkSwitchem->isChecked(), game.ComputerReversed);
  if (choice.Rated) ShowSlotModel();
  game.ComputerReversed = choice.ComputerReversed;
  if (!game.ComputerReversed) {
    DiscardPileDecision();
    return;
  }
  if (LearnMode)
    ShowAndFocus(cmdBackemC);
  else
    ApplyComputerBackem();
}

bool TableEngine::PauseForReversalBeforePlacem() {
  if (!m1.VsComputer || !LearnMode || !game.ComputerReversed || game.PlacedCountB != 0) return false;
  ShowAndFocus(cmdBackemC);
  return true;
}

void TableEngine::cmdBackemC_Click() {
  PlayClickSound();
  cmdBackemC->hide();
  ApplyComputerBackem();
}

void TableEngine::ApplyComputerBackem() {
  // Under Switchem the row was reversed in the Switchem phase already.
  if (!chkSwitchem->isChecked()) MirrorComputerStack();
  if (game.PlacemPhase)
    PlacemDecision();
  else
    DiscardPileDecision();
}
