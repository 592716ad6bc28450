// The computer's slot model on the table: its ranges and marks in the analysis view's labels.

#include "computer/slot_model.h"
#include "table/engine/table_engine.h"

// Until DeckSize holds a positive count, the full kDeckSize stands in for it.
void TableEngine::ResetSlotRanges() { ::ResetSlotRanges(slotModel, m1.StackSize, cards.DeckSize > 0 ? cards.DeckSize : kDeckSize); }

void TableEngine::EvaluateComputerStack() {
  ::EvaluateComputerStack(slotModel, cards.Stack[2], m1.StackSize, kDeckSize);
  ShowSlotRanges();
  if (AnalysisView) ShowSlotMarks();
}

namespace {

// A value that isn't negative gets a space where the minus would stand, so 7 becomes " 7".
std::string Bound(int value) { return value < 0 ? std::to_string(value) : ' ' + std::to_string(value); }

}  // namespace

void TableEngine::ShowSlotRanges() {
  const int n = m1.StackSize;
  std::array<std::string, kSlotArray> captions;
  for (int k = 1; k <= n; ++k) {
    // With a RangeStep of 10, slot 3 covers 21 to 30, shown as " 21- 30".
    lblRangeA[k]->setText(Bound(slotModel.RangeStep * (k - 1) + 1) + '-' + Bound(slotModel.RangeStep * k));
    captions[k] = Bound(slotModel.SlotLow[k]) + '-' + Bound(slotModel.SlotHigh[k]);
  }
  // Captions are built by internal slot and placed through ShownSlot, so they follow a mirrored
  // display.
  for (int k = 1; k <= n; ++k) lblRangeB[ShownSlot(k)]->setText(captions[k]);
}

void TableEngine::ShowSlotMarks() {
  for (int k = 1; k <= m1.StackSize; ++k) lblGoodBad[ShownSlot(k)]->setText(std::string(1, slotModel.SlotMark[k]));
}
