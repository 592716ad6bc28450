/*
 * Turns typed percentages into whole numbers from 0 to 100, and separately makes one on/off choice
 * per option by comparing such numbers with fresh random draws.
 */
#include "settings/random_options.h"

#include <charconv>
#include <cmath>

std::array<std::int16_t, kOptionCount + 1> ChooseRandomOptions(
    RandomSource& random, const std::array<std::int16_t, kOptionCount + 1>& pct) {
  random.Reseed();
  std::array<float, kOptionCount + 1> draw{};
  for (int i = 1; i <= kOptionCount; ++i) draw[static_cast<std::size_t>(i)] = random.Next();

  std::array<std::int16_t, kOptionCount + 1> chosen{};
  for (int i = 1; i <= kOptionCount; ++i) {
    const auto idx = static_cast<std::size_t>(i);
    // Narrowed to float to compare at the draw's own precision; a tie counts as chosen, so 33 wins
    // on draws up to 0.33f inclusive.
    const auto p = static_cast<float>(static_cast<double>(pct[idx]) / 100.0);
    chosen[idx] = p >= draw[idx] ? 1 : 0;
  }
  return chosen;
}

std::int16_t ParseRandomPct(std::string_view text) {
  constexpr std::int16_t kDefaultPct = 33;
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return kDefaultPct;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.front() == '+') text.remove_prefix(1);  // from_chars takes no plus sign

  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end check rejects "50%", and isfinite rejects "inf" and "nan", which from_chars parses;
  // "1e999" is out of range, so it gives 33, not 100.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return kDefaultPct;
  if (v < 0) return 0;
  if (v > 100) return 100;
  return static_cast<std::int16_t>(std::floor(v));
}
