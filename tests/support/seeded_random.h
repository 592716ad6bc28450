// Uniform numbers from a fixed-seed generator, so a test can play many games repeatably.
#pragma once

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
