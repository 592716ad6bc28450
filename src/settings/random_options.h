// The Random draw of the Play Options and the parse rule of the Advanced Settings entries.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/random.h"
#include "common/types.h"

// Reseeds, draws r(1)..r(6) first, then option i is in effect when pct(i)/100 (as a float) >= r(i).
// Returns 1 for each option in effect and 0 for the others, by PlayOption (index 0 unused).
std::array<std::int16_t, kOptionCount + 1> ChooseRandomOptions(
    RandomSource& random, const std::array<std::int16_t, kOptionCount + 1>& pct);

// An entered percentage: not a number (or empty) gives 33, below 0 gives 0, above 100 gives 100,
// otherwise the number with its fraction cut off.
std::int16_t ParseRandomPct(std::string_view text);
