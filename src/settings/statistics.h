// The statistics rules: counting a finished game, the shares of a row, clearing one opponent kind.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/settings_record.h"
#include "common/types.h"

// Counts a game of opponent kind (1 computer, 2 humans) with result ResultA (a win), ResultB (a loss)
// or ResultTie: a row per option in effect (index 1..6 by PlayOption), or row 1 when none is; row 8;
// the runs; the record row 9; LastWinner. A count at 32767 stays there. Other results count nothing.
void CountGameResult(StatsRecord& stats, int kind, int result, const std::array<bool, kOptionCount + 1>& inEffect);

struct RowShares {
  float Wins = 0;
  float Losses = 0;
  float Ties = 0;
};

// Each count over the row's total (0 for all three when the total is 0).
RowShares ComputeRowShares(const StatsKind& kind, int row);

// A share as "##0.00%": 1/3 gives "33.33%", 0 gives "0.00%", 1 gives "100.00%".
std::string FormatShare(float share);

// All rows, runs and LastWinner of one kind back to 0.
void ClearStatsKind(StatsRecord& stats, int kind);

// The counted games, in order (CountGameResult).
void ApplyStatsChanges(StatsRecord& stats, const std::vector<StatsChange>& changes);
