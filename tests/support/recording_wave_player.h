// A wave player for tests: records every setting and command in order, plays nothing.
#pragma once

#include <string>
#include <vector>

#include "common/wave_player.h"

class RecordingWavePlayer final : public WavePlayer {
 public:
  // E.g. "DeviceType=WaveAudio", "FileName=/x/click.wav", "Open", "From=0", "Wait=1", "Play", "Close".
  std::vector<std::string> calls;

  void SetDeviceType(const std::string& type) override { calls.push_back("DeviceType=" + type); }
  void SetFileName(const std::string& path) override { calls.push_back("FileName=" + path); }
  void SetFrom(long position) override { calls.push_back("From=" + std::to_string(position)); }
  void SetWait(bool wait) override { calls.push_back(wait ? "Wait=1" : "Wait=0"); }
  void Command(const std::string& command) override { calls.push_back(command); }

  void Clear() { calls.clear(); }
};
