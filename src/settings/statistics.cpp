/*
 * Counts finished games into 16-bit rows and runs for each opponent kind, and turns a row into
 * shares and percent texts. The counting is done in CountGameResult; ApplyStatsChanges replays a
 * list through it. The order of that list matters, because each game extends one run and ends the
 * other two.
 */
#include "settings/statistics.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kRowNoOptions = 1;
constexpr int kRowAllGames = 8;
constexpr int kRowRecord = 9;

void CountUp(std::int16_t& count) {
  if (count < INT16_MAX) ++count;
}

}  // namespace

void CountGameResult(StatsRecord& stats, int kind, int result, const std::array<bool, kOptionCount + 1>& inEffect) {
  if (kind < 1 || kind > 2) return;
  auto& k = stats.Kind[static_cast<std::size_t>(kind)];
  std::array<std::int16_t, kStatsRows + 1>* counts = nullptr;
  std::int16_t* run = nullptr;
  switch (result) {
    case ResultA: counts = &k.Wins; run = &k.WStreak; break;
    case ResultB: counts = &k.Losses; run = &k.LStreak; break;
    case ResultTie: counts = &k.Ties; run = &k.TStreak; break;
    default: return;
  }
  auto& row = *counts;

  bool anyOption = false;
  for (int i = 1; i <= kOptionCount; ++i) {
    if (!inEffect[static_cast<std::size_t>(i)]) continue;
    anyOption = true;
    // Option i counts in row i + 1, so options 1 to 6 fill rows 2 to 7. A game with two options
    // adds to two rows, so the option rows need not add up to row 8.
    CountUp(row[static_cast<std::size_t>(i + 1)]);
  }
  if (!anyOption) CountUp(row[kRowNoOptions]);
  CountUp(row[kRowAllGames]);

  // Saved before all three runs are zeroed: a win at WStreak 2 gives WStreak 3 and sets LStreak
  // and TStreak to 0.
  const std::int16_t current = *run;
  k.WStreak = k.LStreak = k.TStreak = 0;
  *run = current;
  CountUp(*run);
  // Row 9 holds the longest run of this result, not a number of games.
  if (*run > row[kRowRecord]) row[kRowRecord] = *run;
  k.LastWinner = static_cast<std::int16_t>(result);
}

RowShares ComputeRowShares(const StatsKind& kind, int row) {
  const auto r = static_cast<std::size_t>(row);
  // The counts are 16-bit; their sum is taken wider so a large row cannot overflow.
  const long total = long{kind.Wins[r]} + kind.Losses[r] + kind.Ties[r];
  // A row without games would otherwise divide by zero.
  if (total == 0) return {};
  const auto share = [total](std::int16_t count) {
    return static_cast<float>(static_cast<double>(count) / static_cast<double>(total));
  };
  return {share(kind.Wins[r]), share(kind.Losses[r]), share(kind.Ties[r])};
}

std::string FormatShare(float share) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", static_cast<double>(share) * 100.0);
  return buffer;
}

void ClearStatsKind(StatsRecord& stats, int kind) {
  if (kind < 1 || kind > 2) return;
  stats.Kind[static_cast<std::size_t>(kind)] = StatsKind{};
}

void ApplyStatsChanges(StatsRecord& stats, const std::vector<StatsChange>& changes) {
  for (const StatsChange& c : changes) CountGameResult(stats, c.kind, c.result, c.inEffect);
}
