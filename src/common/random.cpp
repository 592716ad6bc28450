/*
 * Draws clock-seeded random numbers and maps them to positions.
 */
#include "common/random.h"

#include <chrono>
#include <cmath>

ClockRandom::ClockRandom() { Reseed(); }

void ClockRandom::Reseed() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // The seed is 32 bits wide, so the clock's upper half is folded in.
  engine_.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

float ClockRandom::Next() {
  // 24 random bits give every float in [0, 1) on a 2^-24 grid; never 1.
  return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

int RandomPosition(int n, float r) {
  // n = 10 and r = 0.37 give 3.7, so position 4.
  const float product = static_cast<float>(n) * r;
  return static_cast<int>(std::floor(product)) + 1;
}
