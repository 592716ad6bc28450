// A random source for tests: uniform numbers from a fixed-seed generator, so that a test can play many
// games repeatably; counts reseeds.
#pragma once

#include <vector>

#include "common/random.h"

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(unsigned seed) : state_(seed ? seed : 1) {}
  void Reseed() override { ++reseeds; }
  // xorshift32, top 24 bits
  float Next() override {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
  }
  int reseeds = 0;

 private:
  unsigned state_;
};

// A mixed shuffle (100 draws from the seed), then the coin toss that gives you the first move.
inline std::vector<float> MixedDealYouFirst(unsigned seed) {
  SeededRandom source(seed);
  std::vector<float> r;
  for (int i = 1; i <= 100; ++i) r.push_back(source.Next());
  r.push_back(0.25f);
  return r;
}
