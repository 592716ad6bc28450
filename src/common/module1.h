// Program-wide values that every window reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/settings_record.h"
#include "common/types.h"

struct Module1 {
  int StackSize = 10;
  bool VsComputer = true;
  bool IsHost = true;
  bool RemoteSetUp = false;
  bool InvitationReceived = false;
  std::string IniPath;  // the settings file
  StatsRecord Stats;
  std::vector<StatsChange> UnsavedStats;  // changes of Stats not yet in the file, oldest first
  std::array<std::int16_t, kOptionCount + 1> SetRandomPct{0, 33, 33, 33, 33, 33, 33};
  std::int16_t SetShowQuikHelp = 1;
  bool ShowQuikHelp = false;
};

// The stored "Show next time" follows the in-memory one: 1 when true, else 0.
inline void SyncShowQuikHelp(Module1& m1) { m1.SetShowQuikHelp = m1.ShowQuikHelp ? 1 : 0; }
