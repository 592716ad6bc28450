/*
 * Rates a row's order as one number: 3, 7, 5 scores 1 - 1 = 0.
 */
#include "table/engine/order_test.h"

int OrderScore(const CardValue* row, int n, bool backem) {
  int score = 0;
  for (int s = 1; s <= n - 1; ++s) {
    const int d = row[s + 1] - row[s];
    score += (d > 0) - (d < 0);
  }
  if (backem && score == -(n - 1)) score = n - 1;
  return score;
}
