// The wave player on ALSA: decodes a whole wave file with libsndfile when opened and plays it
// on a PCM device, returning when the last sample has been played. Both libraries are loaded at
// their first use. Every failure is silent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/wave_player.h"

class AlsaWavePlayer final : public WavePlayer {
 public:
  // pcmDevice: the ALSA device to play on; "null" discards the samples (for machines without sound).
  explicit AlsaWavePlayer(std::string pcmDevice = "default");
  ~AlsaWavePlayer() override = default;

  void SetDeviceType(const std::string& type) override;
  void SetFileName(const std::string& path) override;
  // The play start of the next command, in milliseconds from the beginning of the file.
  void SetFrom(long position) override;
  // "Play" always returns when the sound has ended, so the wait flag changes nothing.
  void SetWait(bool wait) override;
  // "Open", "Play" or "Close" (letter case ignored); anything else is ignored.
  void Command(const std::string& command) override;

  bool IsOpen() const { return open_; }
  // Frames handed to the device by the last "Play" (0 when it played nothing).
  std::size_t LastPlayFrames() const { return lastPlayFrames_; }

 private:
  void Open();
  void Play();
  void Close();

  std::string pcmDevice_;
  std::string deviceType_;
  std::string fileName_;
  std::optional<long> from_;

  bool open_ = false;
  std::string openFile_;
  std::vector<std::int16_t> samples_;  // interleaved
  int channels_ = 0;
  int sampleRate_ = 0;
  std::size_t position_ = 0;  // in frames
  std::size_t lastPlayFrames_ = 0;
};
