// The random source: reseeded from the clock, yields uniform single-precision numbers in [0, 1).
#pragma once

#include <random>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Reseed() = 0;
  virtual float Next() = 0;
};

class ClockRandom final : public RandomSource {
 public:
  ClockRandom();
  void Reseed() override;
  float Next() override;

 private:
  std::mt19937 engine_;
};

// Int(n * r) + 1 with the product taken in single precision: a position 1..n.
int RandomPosition(int n, float r);
