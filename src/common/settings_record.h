// The records kept in the settings file: the window position and options, and the statistics.
#pragma once

#include <array>
#include <cstdint>

#include "common/types.h"

struct Settings {
  float WinLeft = 0;  // twips
  float WinTop = 0;
  std::int16_t SetStackem = 0;
  std::int16_t SetBackem = 0;
  std::int16_t SetPlacem = 0;
  std::int16_t SetSwitchem = 0;
  std::int16_t SetSmackem = 0;
  std::int16_t SetTakem = 0;
  std::int16_t SetRandom = 0;
  std::int16_t SetOpponent = 1;   // 1 computer, any other value human
  std::int16_t SetFastMode = 2;   // 1 on, any other value off
  std::int16_t SetLearnMode = 2;  // 1 on, any other value off
};

// Rows: 1 no Play Option, 2..7 the six options, 8 all games, 9 the longest run.
constexpr int kStatsRows = 9;

struct StatsKind {
  std::array<std::int16_t, kStatsRows + 1> Wins{};
  std::array<std::int16_t, kStatsRows + 1> Losses{};
  std::array<std::int16_t, kStatsRows + 1> Ties{};
  std::int16_t LastWinner = 0;  // 1 user, 2 opponent, 3 tie, 0 none
  std::int16_t WStreak = 0;
  std::int16_t LStreak = 0;
  std::int16_t TStreak = 0;
};

// Index 1 against the computer, 2 against humans.
struct StatsRecord {
  std::array<StatsKind, 3> Kind{};
};

// One counted game of a kind: its result (ResultA, ResultB or ResultTie) and the Play Options in effect
// (by PlayOption). A clearing is made in the file at once and is never kept as a change.
struct StatsChange {
  int kind = 1;
  int result = 0;
  std::array<bool, kOptionCount + 1> inEffect{};
};
