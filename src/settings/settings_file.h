// The settings file: its path, its 81 keys in four sections, and the loads and saves of the records.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/module1.h"
#include "settings/settings_record.h"

inline constexpr const char* kProgramFileName = "tumbrelvane";

// Program folder, '/', program file name, ".INI".
std::string SettingsFilePath(const std::string& programFolder);

// Section and key of every key of the file, in the order they are read and written.
std::vector<std::pair<std::string, std::string>> SettingsFileKeys();

// Keys 1 to 19 into the Settings record, SetShowQuikHelp and SetRandomPct, then the statistics.
// Every field is overwritten; a missing key gives its default.
void LoadSettings(const std::string& iniPath, Settings& settings, Module1& m1);

// Writes all 81 keys in one rewrite: "Left" and "Top" from the window's current edges, keys 3 to 19
// from the fields (see TakeControlsIntoSettings), then the statistics. False when the write failed.
bool SaveSettings(const std::string& iniPath, const Settings& settings, const Module1& m1, float windowLeft,
                  float windowTop);

void LoadStats(const std::string& iniPath, StatsRecord& stats);
bool SaveStats(const std::string& iniPath, const StatsRecord& stats);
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
