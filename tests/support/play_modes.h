// Fast Mode and Learn Mode, the four ways the table's parameterised games are played.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct Mode {
  bool fast;
  bool learn;
};

inline void PrintTo(const Mode& m, std::ostream* os) {
  *os << "Fast Mode " << (m.fast ? "on" : "off") << ", Learn Mode " << (m.learn ? "on" : "off");
}

inline std::string ModeName(const testing::TestParamInfo<Mode>& info) {
  return std::string(info.param.fast ? "Fast" : "Slow") + (info.param.learn ? "Learn" : "Plain");
}

inline const auto kModes = testing::Values(Mode{true, false}, Mode{false, false}, Mode{true, true}, Mode{false, true});
