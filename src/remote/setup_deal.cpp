#include "remote/setup_deal.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

// How often each value 1..100 is named; false when a field holds no card value at all.
bool CountNamed(std::span<const CardValue> named, std::array<int, kDeckSize + 1>& seen) {
  seen.fill(0);
  for (CardValue v : named) {
    if (v < 0 || v > kDeckSize) return false;
    if (v != 0) ++seen[static_cast<std::size_t>(v)];
  }
  return true;
}

// splitmix64: small, fixed, and the same on every machine.
std::uint64_t NextValue(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

bool IsFullDeal(std::span<const CardValue> named) {
  std::array<int, kDeckSize + 1> seen{};
  if (!CountNamed(named, seen)) return false;
  for (int v = 1; v <= kDeckSize; ++v)
    if (seen[static_cast<std::size_t>(v)] != 1) return false;
  return true;
}

std::optional<std::vector<CardValue>> UnsentPlacemCards(std::span<const CardValue> named, int unsentCount) {
  std::array<int, kDeckSize + 1> seen{};
  if (!CountNamed(named, seen)) return std::nullopt;
  // Both Stacks are empty slots, and every pile field names a card.
  for (std::size_t i = 0; i < named.size(); ++i)
    if ((named[i] == 0) != (static_cast<int>(i) < unsentCount)) return std::nullopt;
  std::vector<CardValue> unsent;
  for (int v = 1; v <= kDeckSize; ++v) {
    const int times = seen[static_cast<std::size_t>(v)];
    if (times > 1) return std::nullopt;
    if (times == 0) unsent.push_back(static_cast<CardValue>(v));
  }
  if (static_cast<int>(unsent.size()) != unsentCount) return std::nullopt;

  std::uint64_t state = 0xCBF29CE484222325ull;  // FNV-1a over the named cards
  for (CardValue v : named) {
    state ^= static_cast<std::uint16_t>(v);
    state *= 0x100000001B3ull;
  }
  for (std::size_t i = unsent.size(); i > 1; --i) {
    const auto j = static_cast<std::size_t>(NextValue(state) % i);
    std::swap(unsent[i - 1], unsent[j]);
  }
  return unsent;
}
