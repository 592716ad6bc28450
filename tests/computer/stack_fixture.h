// A computer row and slot model built from a table row of cards and marks.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/types.h"
#include "computer/slot_model.h"
#include "support/case_print.h"

struct ComputerStack {
  int n = 10;
  SlotModel model;
  std::array<CardValue, kSlotArray> row{};

  CardValue* cards() { return row.data(); }
};

enum class Ranges { Uniform, Empty };

// A slot's target range, as a table row gives it.
struct Range {
  int slot;
  int low;
  int high;
};

inline void PrintTo(const Range& r, std::ostream* os) { CaseFields(os)("slot", r.slot)("low", r.low)("high", r.high); }

// cards and marks give slots 1..n; the sentinels and their marks are set. Empty ranges (1-0) keep the
// range rule of the pile decision out of a test.
inline ComputerStack MakeStack(const std::vector<int>& cards, const std::string& marks,
                               Ranges ranges = Ranges::Uniform) {
  ComputerStack s;
  s.n = static_cast<int>(cards.size());
  s.model.RangeStep = s.n == 20 ? 5 : 10;
  s.row[0] = 0;
  for (int k = 1; k <= s.n; ++k) s.row[k] = static_cast<CardValue>(cards[k - 1]);
  s.row[s.n + 1] = static_cast<CardValue>(kDeckSize + 1);
  s.model.SlotMark[0] = '1';
  s.model.SlotMark[s.n + 1] = '1';
  for (int k = 1; k <= s.n; ++k) s.model.SlotMark[k] = marks[k - 1];
  ResetSlotRanges(s.model, s.n);
  if (ranges == Ranges::Empty) {
    for (int k = 1; k <= s.n; ++k) {
      s.model.SlotLow[k] = 1;
      s.model.SlotHigh[k] = 0;
    }
  }
  return s;
}
