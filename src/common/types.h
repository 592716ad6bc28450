// Shared types and program-wide constants.
#pragma once

#include <cstdint>

using CardValue = std::int16_t;

constexpr int kDeckSize = 100;          // highest card value; kDeckSize + 1 is the high sentinel
constexpr int kMaxSlots = 20;           // the Stackem Stack
constexpr int kSlotArray = kMaxSlots + 2;  // slots 0 .. 21

enum PlayerId : int { PlayerA = 1, PlayerB = 2 };

// Result codes of GameResult and LastWinner.
enum ResultCode : int { ResultNone = 0, ResultA = 1, ResultB = 2, ResultTie = 3 };

// Play Options in their fixed order (1 to 6).
enum PlayOption : int {
  OptStackem = 1,
  OptBackem = 2,
  OptPlacem = 3,
  OptSwitchem = 4,
  OptSmackem = 5,
  OptTakem = 6
};
constexpr int kOptionCount = 6;
