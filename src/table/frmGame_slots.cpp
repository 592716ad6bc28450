// The computer's slot model on the table: its ranges and marks in the analysis view's labels.
#include <QLabel>

#include "computer/slot_model.h"
#include "table/frmGame.h"

// Feeds the slot model and writes its results beside the stacks. EvaluateComputerStack judges
// stack 2, then refreshes the ranges, and the marks only while AnalysisView is on.
void frmGame::ResetSlotRanges() { ::ResetSlotRanges(slotModel, m1.StackSize, cards.DeckSize > 0 ? cards.DeckSize : kDeckSize); }

void frmGame::EvaluateComputerStack() {
  ::EvaluateComputerStack(slotModel, cards.Stack[2], m1.StackSize, kDeckSize);
  ShowSlotRanges();
  if (AnalysisView) ShowSlotMarks();
}

namespace {

// A space stands in for the missing minus sign, so 5 becomes " 5" and -1 stays "-1".
QString Bound(int value) { return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value); }

}  // namespace

void frmGame::ShowSlotRanges() {
  const int n = m1.StackSize;
  std::array<QString, kSlotArray> captions;
  for (int k = 1; k <= n; ++k) {
    lblRangeA[k]->setText(Bound(slotModel.RangeStep * (k - 1) + 1) + QLatin1Char('-') + Bound(slotModel.RangeStep * k));
    captions[k] = Bound(slotModel.SlotLow[k]) + QLatin1Char('-') + Bound(slotModel.SlotHigh[k]);
  }
  // Captions are built by model slot but land on the label that ShownSlot gives.
  for (int k = 1; k <= n; ++k) lblRangeB[ShownSlot(k)]->setText(captions[k]);
}

void frmGame::ShowSlotMarks() {
  for (int k = 1; k <= m1.StackSize; ++k) lblGoodBad[ShownSlot(k)]->setText(QString(QLatin1Char(slotModel.SlotMark[k])));
}
