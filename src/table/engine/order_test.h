// The order test: the sum of the signs of neighbouring differences.
#pragma once

#include "common/types.h"

// Sum over s = 1..n-1 of sign(row[s+1] - row[s]); with Backem a strictly descending score of
// -(n-1) counts as n-1.
int OrderScore(const CardValue* row, int n, bool backem);

inline bool InOrder(int score, int n) { return score == n - 1; }
