/*
 * The setters only store values; the work happens when Command arrives. Open decodes the named
 * file into 16-bit samples, Play writes them from the current position to a PCM device opened for
 * that one sound, and Close drops them. Open needs the device type WaveAudio and the file name
 * beforehand, and Play needs a successful Open. Both libraries are reached through tables of
 * function pointers that are either complete or reported as null.
 */
#include "common/alsa_wave_player.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

// The sound libraries are loaded when the first sound is opened or played, not at start-up; a
// library that cannot be loaded leaves the player silent.
template <class F>
bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// decltype takes each signature from the header without using the function, so the program needs
// no link to the library.
struct SndFileLibrary {
  decltype(&sf_open) open = nullptr;
  decltype(&sf_readf_short) readfShort = nullptr;
  decltype(&sf_close) close = nullptr;
};

const SndFileLibrary* SndFile() {
  // The initialiser runs once, so a failed load is remembered and not tried again.
  static const SndFileLibrary library = [] {
    SndFileLibrary l;
    // The handle stays open on success because the pointers hold only while the library is loaded.
    void* handle = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
    // One missing function empties the whole table, which lets the test of open alone stand for
    // all of them.
    if (handle == nullptr || !Bind(handle, "sf_open", l.open) || !Bind(handle, "sf_readf_short", l.readfShort) ||
        !Bind(handle, "sf_close", l.close))
      l = {};
    return l;
  }();
  return library.open != nullptr ? &library : nullptr;
}

// Keeps ALSA from printing its own error messages.
void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

struct AlsaLibrary {
  decltype(&snd_pcm_open) open = nullptr;
  decltype(&snd_pcm_nonblock) nonblock = nullptr;
  decltype(&snd_pcm_set_params) setParams = nullptr;
  decltype(&snd_pcm_writei) writei = nullptr;
  decltype(&snd_pcm_recover) recover = nullptr;
  decltype(&snd_pcm_drain) drain = nullptr;
  decltype(&snd_pcm_close) close = nullptr;
};

const AlsaLibrary* Alsa() {
  static const AlsaLibrary library = [] {
    AlsaLibrary l;
    decltype(&snd_lib_error_set_handler) setErrorHandler = nullptr;
    void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr || !Bind(handle, "snd_lib_error_set_handler", setErrorHandler) ||
        !Bind(handle, "snd_pcm_open", l.open) || !Bind(handle, "snd_pcm_nonblock", l.nonblock) ||
        !Bind(handle, "snd_pcm_set_params", l.setParams) || !Bind(handle, "snd_pcm_writei", l.writei) ||
        !Bind(handle, "snd_pcm_recover", l.recover) || !Bind(handle, "snd_pcm_drain", l.drain) ||
        !Bind(handle, "snd_pcm_close", l.close))
      return AlsaLibrary{};
    // Installed only after every function is bound, and before the caller can make its first ALSA
    // call.
    setErrorHandler(&SilentAlsaError);
    return l;
  }();
  return library.open != nullptr ? &library : nullptr;
}

// The sizes are compared first because std::equal would otherwise read past a shorter second text;
// tolower needs the casts, as a negative char is outside its range.
bool SameText(const std::string& a, const char* b) {
  const std::string other(b);
  return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Longest sound accepted, so a stray large file cannot take all memory.
constexpr sf_count_t kMaxSamples = sf_count_t{1} << 24;
constexpr unsigned kLatencyMicroseconds = 100000;
// Counted over one whole Play and not reset by a good write.
constexpr int kMaxRecoveries = 8;

}  // namespace

AlsaWavePlayer::AlsaWavePlayer(std::string pcmDevice) : pcmDevice_(std::move(pcmDevice)) {}

void AlsaWavePlayer::SetDeviceType(const std::string& type) { deviceType_ = type; }

void AlsaWavePlayer::SetFileName(const std::string& path) { fileName_ = path; }

void AlsaWavePlayer::SetFrom(long position) { from_ = position; }

void AlsaWavePlayer::SetWait(bool) {}

void AlsaWavePlayer::Command(const std::string& command) {
  if (SameText(command, "Open")) {
    Open();
  } else if (SameText(command, "Play")) {
    Play();
  } else if (SameText(command, "Close")) {
    Close();
  }
  from_.reset();  // the play start holds for one command only
}

void AlsaWavePlayer::Open() {
  if (!SameText(deviceType_, "WaveAudio")) return;
  // Opening the same file again keeps samples and position, so a sound played to its end needs
  // SetFrom(0) before it is heard again.
  if (open_ && openFile_ == fileName_) return;
  Close();  // open with another file: load the new one instead
  const SndFileLibrary* sndfile = SndFile();
  if (sndfile == nullptr) return;

  SF_INFO info{};
  SNDFILE* file = sndfile->open(fileName_.c_str(), SFM_READ, &info);
  if (file == nullptr) return;
  const int type = info.format & SF_FORMAT_TYPEMASK;
  const bool wave = type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX;
  // The limit counts samples of all channels together. Dividing it by the channel count avoids an
  // overflowing product: a stereo file may have 16777216 / 2 = 8388608 frames.
  std::vector<std::int16_t> samples;
  if (wave && info.channels > 0 && info.samplerate > 0 && info.frames > 0 &&
      info.frames <= kMaxSamples / info.channels) {
    samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sndfile->readfShort(file, samples.data(), info.frames);
    // A short read keeps just the frames decoded, and a negative result counts as none.
    samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0) * info.channels));
  }
  sndfile->close(file);
  // Files of another type, too long or without readable frames end here with the player closed,
  // since Close has already dropped the previous sound.
  if (samples.empty()) return;

  samples_ = std::move(samples);
  channels_ = info.channels;
  sampleRate_ = info.samplerate;
  position_ = 0;
  openFile_ = fileName_;
  open_ = true;
}

void AlsaWavePlayer::Play() {
  lastPlayFrames_ = 0;
  if (!open_) return;
  const std::size_t frames = samples_.size() / static_cast<std::size_t>(channels_);
  if (from_) {
    // Milliseconds become frames: 500 ms at 22050 Hz starts at frame 11025. A negative start
    // counts as 0, and one beyond the end is cut to the frame count, which plays nothing.
    const double start = static_cast<double>(std::max(*from_, 0L)) * sampleRate_ / 1000.0;
    position_ = start < static_cast<double>(frames) ? static_cast<std::size_t>(start) : frames;
  }
  const std::size_t first = position_;
  // Set before the device is touched, so the position is at the end even when playing fails.
  position_ = frames;  // like a played-through device, the position stays at the end
  if (first >= frames) return;
  const AlsaLibrary* alsa = Alsa();
  if (alsa == nullptr) return;

  snd_pcm_t* pcm = nullptr;
  // Non-blocking open: a busy device fails at once instead of waiting.
  if (alsa->open(&pcm, pcmDevice_.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return;
  // Back to blocking mode, so that writei waits for room in the buffer instead of returning at
  // once with an error.
  if (alsa->nonblock(pcm, 0) < 0 ||
      alsa->setParams(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(channels_),
                         static_cast<unsigned>(sampleRate_), 1, kLatencyMicroseconds) < 0) {
    alsa->close(pcm);
    return;
  }

  std::size_t done = first;
  int recoveries = 0;
  while (done < frames) {
    // Positions count frames but the pointer steps over samples, hence the factor of the channel
    // count.
    const std::int16_t* data = samples_.data() + done * static_cast<std::size_t>(channels_);
    const snd_pcm_sframes_t written = alsa->writei(pcm, data, static_cast<snd_pcm_uframes_t>(frames - done));
    // The device may take fewer frames than offered, and the loop goes on after those. A result of
    // zero or below uses up one recovery, so the ninth ends the loop even if each repair succeeds.
    if (written > 0) {
      done += static_cast<std::size_t>(written);
    } else if (++recoveries > kMaxRecoveries || alsa->recover(pcm, static_cast<int>(written), 1) < 0) {
      break;  // an underrun is repaired a few times; anything else ends the sound
    }
  }
  lastPlayFrames_ = done - first;
  if (done == frames) alsa->drain(pcm);  // the wait: returns when the last sample has sounded
  alsa->close(pcm);
}

void AlsaWavePlayer::Close() {
  open_ = false;
  openFile_.clear();
  samples_.clear();
  // clear alone keeps the capacity; this asks for the memory of a long sound to be given back.
  samples_.shrink_to_fit();
  channels_ = 0;
  sampleRate_ = 0;
  position_ = 0;
}
