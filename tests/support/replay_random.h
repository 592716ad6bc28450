// A random source for tests: replays given numbers in turn (then repeats the last), counts reseeds.
#pragma once

#include <utility>
#include <vector>

#include "common/random.h"

class ReplayRandom final : public RandomSource {
 public:
  explicit ReplayRandom(std::vector<float> values = {0.0f}) : values_(std::move(values)) {}
  void Reseed() override { ++reseeds; }
  float Next() override {
    ++draws;
    if (next_ < values_.size()) return values_[next_++];
    return values_.empty() ? 0.0f : values_.back();
  }
  void Replay(std::vector<float> values) {
    values_ = std::move(values);
    next_ = 0;
  }
  int reseeds = 0;
  int draws = 0;

 private:
  std::vector<float> values_;
  size_t next_ = 0;
};
