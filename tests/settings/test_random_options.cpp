/*
 * Checks how options are chosen from percentages and how a percentage typed as text is parsed.
 * Scripted draws replace real randomness, so a case fixes both the chosen options and the order of
 * calls.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "settings/random_options.h"

namespace {

// Replays given draws and records the calls.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<float> draws) : draws_(std::move(draws)) {}
  void Reseed() override { calls += 'S'; }
  float Next() override {
    calls += 'N';
    // at() throws once the script runs out, so a surplus draw fails the test instead of reading
    // past the vector.
    return draws_.at(next_++);
  }
  std::string calls;

 private:
  std::vector<float> draws_;
  std::size_t next_ = 0;
};

using Pcts = std::array<std::int16_t, kOptionCount + 1>;
using Chosen = std::array<std::int16_t, kOptionCount + 1>;

// Slot 0 of pct and expected stays 0 and has no draw: draws[0] decides slot 1, so 0.33f against
// pct[1] = 33 gives expected[1] = 1.
struct DrawCase {
  const char* name;
  Pcts pct;
  std::vector<float> draws;
  Chosen expected;
};

TEST(RandomOptions, DrawAndCompare) {
  const float justBelowOne = std::nextafter(1.0f, 0.0f);
  // The next float above 0.33f, which must already miss at 33 percent, while 0.33f itself still
  // counts.
  const float above33 = std::nextafter(0.33f, 1.0f);
  const DrawCase cases[] = {
      {"HundredAlwaysDraws", {0, 100, 100, 100, 100, 100, 100}, {0, 0.5f, justBelowOne, 0.99f, 0.01f, 0.7f},
       {0, 1, 1, 1, 1, 1, 1}},
      {"ZeroOnlyForAnExactZero", {0, 0, 0, 0, 0, 0, 0}, {0, 1e-7f, 0.5f, justBelowOne, 0, 0.25f},
       {0, 1, 0, 0, 0, 1, 0}},
      {"EqualDrawIsInEffect", {0, 33, 33, 50, 50, 1, 1}, {0.33f, above33, 0.5f, 0.5000001f, 0.01f, 0.0100001f},
       {0, 1, 0, 1, 0, 1, 0}},
      {"AboveHundredAlwaysDraws", {0, 250, 0, 0, 0, 0, 0}, {justBelowOne, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
       {0, 1, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    ScriptedRandom random(c.draws);
    EXPECT_EQ(ChooseRandomOptions(random, c.pct), c.expected) << c.name;
    EXPECT_EQ(random.calls, "SNNNNNN") << c.name;  // reseed, then all six draws
  }
}

TEST(RandomOptions, ParseEnteredPercentage) {
  const std::pair<const char*, int> cases[] = {
      {"abc", 33}, {"", 33},  {"-5", 0},     {"250", 100}, {"45.9", 45}, {"100", 100}, {"100.5", 100},
      {"-0.5", 0}, {"0", 0},  {" 7 ", 7},    {"+12", 12},  {"1e2", 100}, {"12abc", 33}, {"   ", 33},
      {"nan", 33}, {"inf", 33}, {"0x10", 33}, {"99.999", 99},
  };
  // Results are cut to whole numbers within 0 to 100 (45.9 gives 45, 250 gives 100); blanks around
  // a number are accepted, but trailing letters, as in 12abc, give 33.
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseRandomPct(text), expected) << '"' << text << '"';
}

}  // namespace
