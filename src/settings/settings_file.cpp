/*
 * Moves the settings and the game statistics between the records in memory and an INI-style file.
 * Visitor templates pair each key with its field and default, and three small function objects
 * passed to them parse, write or list the keys. A load replaces the counts with those of the file
 * and then replays the games not yet saved, so a read-change-write under the file's lock keeps
 * what another copy has counted meanwhile. The list of unsaved games is emptied only after a write
 * has succeeded.
 */
#include "settings/settings_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "settings/profile_file.h"
#include "settings/statistics.h"

namespace {

constexpr const char* kWindowSection = "WindowPosition";
constexpr const char* kOptionsSection = "Options";
// Indexed by kind, which is 1 or 2; entry 0 only fills the gap, so loops over the kinds start at
// 1.
constexpr const char* kStatsSections[3] = {nullptr, "StatsVsComputer", "StatsVsHumans"};

// The key tables. Each visitor calls f(section, key, default, field) for its keys in file order;
// field is a float (the window edges, 32-bit in the file) or a 16-bit integer. Load and save both
// run through these, so every key name is written here only.
template <class S, class F>
void VisitWindowKeys(S& s, F&& f) {
  f(kWindowSection, "Left", 0, s.WinLeft);
  f(kWindowSection, "Top", 0, s.WinTop);
}

template <class S, class M, class F>
void VisitOptionKeys(S& s, M& m1, F&& f) {
  f(kOptionsSection, "SetStackem", 0, s.SetStackem);
  f(kOptionsSection, "SetBackem", 0, s.SetBackem);
  f(kOptionsSection, "SetPlacem", 0, s.SetPlacem);
  f(kOptionsSection, "SetSwitchem", 0, s.SetSwitchem);
  f(kOptionsSection, "SetSmackem", 0, s.SetSmackem);
  f(kOptionsSection, "SetTakem", 0, s.SetTakem);
  f(kOptionsSection, "SetRandom", 0, s.SetRandom);
  f(kOptionsSection, "SetOpponent", 1, s.SetOpponent);
  f(kOptionsSection, "SetFastMode", 2, s.SetFastMode);
  f(kOptionsSection, "SetLearnMode", 2, s.SetLearnMode);
  f(kOptionsSection, "SetShowQuikHelp", 1, m1.SetShowQuikHelp);
}

template <class P, class F>
void VisitRandomPctKeys(P& pct, F&& f) {
  // Slot 0 of pct has no key: i = 1 pairs "SetRandomPct(1)" with pct[1].
  for (int i = 1; i <= kOptionCount; ++i)
    f(kOptionsSection, "SetRandomPct(" + std::to_string(i) + ")", 33, pct[static_cast<std::size_t>(i)]);
}

// The 31 keys of kind k (1 or 2).
template <class R, class F>
void VisitStatsKindKeys(R& stats, int k, F&& f) {
  auto& kind = stats.Kind[static_cast<std::size_t>(k)];
  const char* section = kStatsSections[k];
  // The row number is appended to the name, so r = 3 under "Wins" gives the key "Wins3" for
  // counts[3]. Three lists of nine rows and the four single fields make the 31 keys.
  const auto rows = [&](const char* name, auto& counts) {
    for (int r = 1; r <= kStatsRows; ++r) f(section, name + std::to_string(r), 0, counts[static_cast<std::size_t>(r)]);
  };
  rows("Wins", kind.Wins);
  rows("Losses", kind.Losses);
  rows("Ties", kind.Ties);
  f(section, "LastWinner", 0, kind.LastWinner);
  f(section, "WStreak", 0, kind.WStreak);
  f(section, "LStreak", 0, kind.LStreak);
  f(section, "TStreak", 0, kind.TStreak);
}

template <class R, class F>
void VisitStatsKeys(R& stats, F&& f) {
  for (int k = 1; k <= 2; ++k) VisitStatsKindKeys(stats, k, f);
}

// Reads a key into its field: a value without leading decimal digits gives the default; 16-bit fields
// are clamped, the window edges are 32-bit.
struct KeyLoader {
  const ProfileReader& file;
  template <class K, class Field>
  void operator()(const char* section, const K& key, int def, Field& field) const {
    const auto text = file.Value(section, key);
    if constexpr (std::is_same_v<Field, float>) {
      // The upper end is not exact as a float: 2147483647 is stored as 2147483648.0, which is why
      // EdgeText has to cap it when it is written back.
      constexpr int lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
      field = static_cast<float>(text ? ParseProfileInt(*text, lo, hi).value_or(def) : def);
    } else {
      constexpr int lo = std::numeric_limits<std::int16_t>::min(), hi = std::numeric_limits<std::int16_t>::max();
      field = static_cast<std::int16_t>(text ? ParseProfileInt(*text, lo, hi).value_or(def) : def);
    }
  }
};

// The text of a window edge: an integer for whole twips, else the shortest decimal fraction; an edge
// beyond the 32-bit range the key is read in is written as that range's end.
std::string EdgeText(float v) {
  // Negative zero also compares equal to 0, so it is written as "0" and not "-0". Infinity and NaN
  // have no digits to write and become "0" too.
  if (!std::isfinite(v) || v == 0) return "0";
  constexpr float kTop = 2147483648.0f;  // 2^31, the first value above the range
  if (v >= kTop) return std::to_string(std::numeric_limits<std::int32_t>::max());
  // The comparison is strict, unlike the one at the top, because -2^31 itself still fits the
  // range.
  if (v < -kTop) return std::to_string(std::numeric_limits<std::int32_t>::min());
  char buffer[64];
  // The fixed format rules out exponents: 1200 gives "1200" and 1.5 gives "1.5". The longest texts
  // come from values next to zero, about fifty characters, so the buffer suffices.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// Ignores the default, so a field is written even when it equals it. The texts collect in the
// batch, and the saving functions call Commit once after their last visit.
struct KeyWriter {
  ProfileBatch& batch;
  template <class K, class Field>
  void operator()(const char* section, const K& key, int, const Field& field) const {
    if constexpr (std::is_same_v<Field, float>)
      batch.Write(section, key, EdgeText(field));
    else
      batch.Write(section, key, std::to_string(field));
  }
};

struct KeyLister {
  std::vector<std::pair<std::string, std::string>>& keys;
  template <class K, class Field>
  void operator()(const char* section, const K& key, int, const Field&) const {
    keys.emplace_back(section, key);
  }
};

}  // namespace

std::string SettingsFilePath(const std::string& programFolder) {
  return programFolder + "/" + kProgramFileName + ".INI";
}

std::vector<std::pair<std::string, std::string>> SettingsFileKeys() {
  std::vector<std::pair<std::string, std::string>> keys;
  // Throwaway records: the visitors need fields to bind to, but the lister uses only section and
  // key.
  Settings s;
  Module1 m1;
  const KeyLister lister{keys};
  VisitWindowKeys(s, lister);
  VisitOptionKeys(s, m1, lister);
  VisitRandomPctKeys(m1.SetRandomPct, lister);
  VisitStatsKeys(m1.Stats, lister);
  return keys;
}

bool LoadSettings(const std::string& iniPath, Settings& settings, Module1& m1) {
  const ProfileReader file(iniPath);
  // Leaving before the first visit keeps both records as they were.
  if (!file.Read()) return false;
  const KeyLoader loader{file};
  VisitWindowKeys(settings, loader);
  VisitOptionKeys(settings, m1, loader);
  VisitRandomPctKeys(m1.SetRandomPct, loader);
  VisitStatsKeys(m1.Stats, loader);
  // The visits have just overwritten Stats, so the unsaved games are counted again on top: a
  // stored "Wins8" of 10 and one unsaved win give 11. Without this step those games would be
  // missing from the next save.
  ApplyStatsChanges(m1.Stats, m1.UnsavedStats);
  return true;
}

bool SaveSettings(const std::string& iniPath, const Settings& settings, const Module1& m1, float windowLeft,
                  float windowTop) {
  // The edges go into a copy, so the caller's record keeps its own WinLeft and WinTop.
  Settings written = settings;
  written.WinLeft = windowLeft;
  written.WinTop = windowTop;
  ProfileBatch batch(iniPath);
  const KeyWriter writer{batch};
  VisitWindowKeys(written, writer);
  VisitOptionKeys(written, m1, writer);
  VisitRandomPctKeys(m1.SetRandomPct, writer);
  VisitStatsKeys(m1.Stats, writer);
  return batch.Commit();
}

// Gives the plain counts of the file; unlike LoadSettings it replays no unsaved games, which is
// left to the caller.
bool LoadStats(const std::string& iniPath, StatsRecord& stats) {
  const ProfileReader file(iniPath);
  if (!file.Read()) return false;
  VisitStatsKeys(stats, KeyLoader{file});
  return true;
}

bool SaveStats(const std::string& iniPath, const StatsRecord& stats) {
  ProfileBatch batch(iniPath);
  VisitStatsKeys(stats, KeyWriter{batch});
  return batch.Commit();
}

// The game counts in memory at once and is also queued. A later load starts again from the file's
// counts before it replays the queue, so the game is not counted twice.
void RecordStatsChange(Module1& m1, const StatsChange& change) {
  ApplyStatsChanges(m1.Stats, {change});
  m1.UnsavedStats.push_back(change);
}

bool UpdateSettingsFile(const std::string& iniPath, Settings& settings, Module1& m1,
                        const std::function<void()>& change, const std::function<bool()>& save,
                        std::chrono::milliseconds wait) {
  // Held until the function returns, so that load, change and save form one step for other copies
  // that take the lock.
  const ProfileLock lock(iniPath, wait);
  const bool read = lock.Held() && LoadSettings(iniPath, settings, m1);
  // Runs even when the lock or the read failed, so a finished game still reaches Stats and the
  // queue. The exit passes an empty function, hence the test; save is called untested and must be
  // callable.
  if (change) change();
  if (!read || !save()) return false;
  // The Stats just written already contain the queued games; keeping the queue would add them
  // again at the next load.
  m1.UnsavedStats.clear();
  return true;
}

bool SaveSettingsAtExit(const std::string& iniPath, Settings& settings, Module1& m1, const std::function<bool()>& save,
                        std::ostream& note, std::chrono::milliseconds wait) {
  if (UpdateSettingsFile(iniPath, settings, m1, {}, save, wait)) return true;
  // A failed update leaves the queue alone, so its size is the number of games lost. With an empty
  // queue nothing is printed, though the result is still false.
  if (const auto lost = m1.UnsavedStats.size(); lost > 0)
    note << kProgramFileName << ": " << lost << (lost == 1 ? " counted game is" : " counted games are")
         << " lost: the settings file " << iniPath << " was held by another copy of the program for "
         << static_cast<double>(wait.count()) / 1000
         << " s, or could not be read or written" << std::endl;
  return false;
}

bool ClearStatsInFile(const std::string& iniPath, Module1& m1, int kind) {
  if (kind < 1 || kind > 2) return false;
  const ProfileLock lock(iniPath);
  // The work is done on a local record, so a failure at any step leaves m1 untouched.
  StatsRecord stats;
  if (!lock.Held() || !LoadStats(iniPath, stats)) return false;
  // Replaying before clearing makes the unsaved games of the cleared kind disappear with it, while
  // those of the other kind are kept.
  ApplyStatsChanges(stats, m1.UnsavedStats);
  ClearStatsKind(stats, kind);
  std::array<bool, 3> touched{};
  touched[static_cast<std::size_t>(kind)] = true;
  for (const StatsChange& c : m1.UnsavedStats)
    if (c.kind == 1 || c.kind == 2) touched[static_cast<std::size_t>(c.kind)] = true;
  ProfileBatch batch(iniPath);
  // Clearing kind 1 with an unsaved game of kind 2 writes both sets of 31 keys; without such a
  // game only the keys of kind 1 are written.
  for (int k = 1; k <= 2; ++k)
    if (touched[static_cast<std::size_t>(k)]) VisitStatsKindKeys(stats, k, KeyWriter{batch});
  if (!batch.Commit()) return false;
  // A kind that was not written is still as read from the file, so the whole record matches the
  // file and the queue can go.
  m1.Stats = stats;
  m1.UnsavedStats.clear();
  return true;
}

bool SaveRandomPcts(const std::string& iniPath, const std::array<std::int16_t, kOptionCount + 1>& pct) {
  ProfileBatch batch(iniPath);
  VisitRandomPctKeys(pct, KeyWriter{batch});
  return batch.Commit();
}

void TakeControlsIntoSettings(const ControlValues& controls, Settings& settings, Module1& m1) {
  // Random overrides the boxes: with Random at 1, a ticked chkStackem is still stored as 0.
  const auto box = [&](int option) -> std::int16_t {
    return controls.Random == 1 ? 0 : static_cast<std::int16_t>(controls.Option[static_cast<std::size_t>(option)]);
  };
  settings.SetRandom = static_cast<std::int16_t>(controls.Random);
  settings.SetStackem = box(OptStackem);
  settings.SetBackem = box(OptBackem);
  settings.SetPlacem = box(OptPlacem);
  settings.SetSwitchem = box(OptSwitchem);
  settings.SetSmackem = box(OptSmackem);
  settings.SetTakem = box(OptTakem);
  // Two-way choices are stored as 1 or 2, matching the defaults in the key table, where 2 means
  // off for both modes.
  settings.SetOpponent = controls.VsComputer ? 1 : 2;
  settings.SetFastMode = controls.FastModeOn ? 1 : 2;
  settings.SetLearnMode = controls.LearnModeOn ? 1 : 2;
  SyncShowQuikHelp(m1);
}
