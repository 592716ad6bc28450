// The wave-audio player, driven by the same commands as a multimedia control:
// device type, file name, "Open", play start, wait, "Play", "Close".
#pragma once

#include <string>

class WavePlayer {
 public:
  virtual ~WavePlayer() = default;
  virtual void SetDeviceType(const std::string& type) = 0;
  virtual void SetFileName(const std::string& path) = 0;
  virtual void SetFrom(long position) = 0;
  virtual void SetWait(bool wait) = 0;
  // "Open", "Play" or "Close". Failures are silent: the caller carries on.
  virtual void Command(const std::string& command) = 0;
};

// Plays nothing: for a table run without sound.
class SilentWavePlayer final : public WavePlayer {
 public:
  void SetDeviceType(const std::string&) override {}
  void SetFileName(const std::string&) override {}
  void SetFrom(long) override {}
  void SetWait(bool) override {}
  void Command(const std::string&) override {}
};
