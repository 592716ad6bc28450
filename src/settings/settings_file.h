// The settings file: its path, its 81 keys in four sections, and the loads and saves of the records.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/module1.h"
#include "common/settings_record.h"
#include "settings/profile_file.h"

inline constexpr const char* kProgramFileName = "tumbrelvane";

// Program folder, '/', program file name, ".INI".
std::string SettingsFilePath(const std::string& programFolder);

// Section and key of every key of the file, in the order they are read and written.
std::vector<std::pair<std::string, std::string>> SettingsFileKeys();

// Keys 1 to 19 into the Settings record, SetShowQuikHelp and SetRandomPct, then the statistics with
// the unsaved changes applied. Every field is overwritten; a missing key gives its default. A file that
// is there but cannot be read changes nothing: false then.
bool LoadSettings(const std::string& iniPath, Settings& settings, Module1& m1);

// Writes all 81 keys in one rewrite: "Left" and "Top" from the window's current edges, keys 3 to 19
// from the fields (see TakeControlsIntoSettings), then the statistics. False when the write failed.
bool SaveSettings(const std::string& iniPath, const Settings& settings, const Module1& m1, float windowLeft,
                  float windowTop);

// False, and stats as they were, when the file is there but cannot be read.
bool LoadStats(const std::string& iniPath, StatsRecord& stats);
bool SaveStats(const std::string& iniPath, const StatsRecord& stats);

// Applies a change to Stats and keeps it in UnsavedStats until a save has written it.
void RecordStatsChange(Module1& m1, const StatsChange& change);

// How long the exit waits for another copy's lock: longer than a game end (kProfileLockWait), as it is
// the last chance to write the counts.
inline constexpr std::chrono::milliseconds kExitLockWait{10000};

// One read-change-write of the file under its lock: LoadSettings, change(), then save() (SaveSettings
// with the window's values); when save() succeeds every unsaved change is written. When the lock cannot
// be had within wait, or the file cannot be read, nothing is written and change() runs on the records as
// they are; its statistics stay unsaved for the next save. False when nothing was written.
bool UpdateSettingsFile(const std::string& iniPath, Settings& settings, Module1& m1,
                        const std::function<void()>& change, const std::function<bool()>& save,
                        std::chrono::milliseconds wait = kProfileLockWait);

// The exit's save: UpdateSettingsFile without a change, waiting up to wait. When counted games are still
// unsaved after it, they are lost: a line on note says how many and why.
bool SaveSettingsAtExit(const std::string& iniPath, Settings& settings, Module1& m1, const std::function<bool()>& save,
                        std::ostream& note, std::chrono::milliseconds wait = kExitLockWait);

// Clears the statistics of kind (1 or 2) in the file at once: under the lock, on the statistics as the
// file holds them then with this copy's unsaved games applied, writing the keys of the cleared kind and of
// the kinds of those games; m1.Stats then holds the file's statistics and nothing is left unsaved. When
// the lock cannot be had or the file cannot be read or written, nothing changes, in the file or in
// memory: false then.
bool ClearStatsInFile(const std::string& iniPath, Module1& m1, int kind);
// Only the six "SetRandomPct(i)" keys of "Options".
bool SaveRandomPcts(const std::string& iniPath, const std::array<std::int16_t, kOptionCount + 1>& pct);

// What the controls show at a save.
struct ControlValues {
  std::array<int, kOptionCount + 1> Option{};  // chkStackem .. chkTakem values, by PlayOption
  int Random = 0;                              // chkRandom
  bool VsComputer = true;                      // optVsComputer selected
  bool FastModeOn = false;                     // optFastModeOn selected
  bool LearnModeOn = false;                    // optLearnModeOn selected
};

// The fields a save stores: the option boxes (all 0 under Random), the opponent and modes (1 or 2),
// and SetShowQuikHelp from ShowQuikHelp.
void TakeControlsIntoSettings(const ControlValues& controls, Settings& settings, Module1& m1);

// A stored option value as a box takes it: 1 stays 1, anything else is 0.
inline std::int16_t OptionBoxValue(std::int16_t stored) { return stored == 1 ? 1 : 0; }
