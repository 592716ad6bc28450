// The settings file: its path, its 81 keys in four sections, and the loads and saves of the records.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/module1.h"
#include "common/settings_record.h"

inline constexpr const char* kProgramFileName = "tumbrelvane";

// Program folder, '/', program file name, ".INI".
std::string SettingsFilePath(const std::string& programFolder);

// Section and key of every key of the file, in the order they are read and written.
std::vector<std::pair<std::string, std::string>> SettingsFileKeys();

// Keys 1 to 19 into the Settings record, SetShowQuikHelp and SetRandomPct, then the statistics with
// the unsaved changes applied. Every field is overwritten; a missing key gives its default.
void LoadSettings(const std::string& iniPath, Settings& settings, Module1& m1);

// Writes all 81 keys in one rewrite: "Left" and "Top" from the window's current edges, keys 3 to 19
// from the fields (see TakeControlsIntoSettings), then the statistics. False when the write failed.
bool SaveSettings(const std::string& iniPath, const Settings& settings, const Module1& m1, float windowLeft,
                  float windowTop);

void LoadStats(const std::string& iniPath, StatsRecord& stats);
bool SaveStats(const std::string& iniPath, const StatsRecord& stats);

// Applies a change to Stats and keeps it in UnsavedStats until a save has written it.
void RecordStatsChange(Module1& m1, const StatsChange& change);

// One read-change-write of the file under its lock: LoadSettings, change(), then save() (SaveSettings
// with the window's values); when save() succeeds every unsaved change is written. When the lock cannot
// be had within a short wait nothing is read or written and change() runs on the records as they are;
// its statistics stay unsaved for the next save. False when nothing was written.
bool UpdateSettingsFile(const std::string& iniPath, Settings& settings, Module1& m1,
                        const std::function<void()>& change, const std::function<bool()>& save);

// Writes the unsaved changes of the statistics alone (a clearing): under the lock, the statistics as
// the file holds them then with the changes applied, and only the keys of the kinds the changes touch.
// False when nothing was written; the changes then stay unsaved.
bool SaveUnsavedStats(const std::string& iniPath, Module1& m1);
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
