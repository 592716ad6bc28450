// Writes the game's four sounds (click.wav, win.wav, lose.wav, tie.wav) into the folder given as
// the only argument: 16-bit mono PCM at 22050 Hz, soft tones with smooth envelopes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Note {
  double start;     // seconds
  double length;    // seconds
  double frequency; // Hz
};

using Samples = std::vector<double>;

// A raised-cosine ramp from 0 to 1 over `ramp` seconds at both ends, so nothing clicks.
double Envelope(double t, double length, double attack, double release) {
  if (t < 0.0 || t > length) return 0.0;
  if (t < attack) return 0.5 - 0.5 * std::cos(kPi * t / attack);
  if (t > length - release) return 0.5 - 0.5 * std::cos(kPi * (length - t) / release);
  return 1.0;
}

// A soft bell-like tone: the fundamental with two quiet overtones, dying away gently.
void AddNote(Samples& out, const Note& note, double level) {
  const auto first = static_cast<std::size_t>(note.start * kRate);
  const auto count = static_cast<std::size_t>(note.length * kRate);
  if (out.size() < first + count) out.resize(first + count, 0.0);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double phase = 2.0 * kPi * note.frequency * t;
    const double tone = std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.08 * std::sin(3.0 * phase);
    const double decay = std::exp(-2.5 * t);
    out[first + i] += level * tone * decay * Envelope(t, note.length, 0.012, 0.06);
  }
}

Samples Melody(const std::vector<Note>& notes, double total) {
  Samples out(static_cast<std::size_t>(total * kRate), 0.0);
  for (const Note& note : notes) AddNote(out, note, 0.28);
  out.resize(static_cast<std::size_t>(total * kRate), 0.0);
  return out;
}

// A short damped high tone: a soft tick of 30 ms.
Samples Click() {
  const double length = 0.030;
  Samples out(static_cast<std::size_t>(length * kRate));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double tone = std::sin(2.0 * kPi * 1800.0 * t) + 0.3 * std::sin(2.0 * kPi * 3100.0 * t);
    out[i] = 0.3 * tone * std::exp(-t / 0.006) * Envelope(t, length, 0.0015, 0.008);
  }
  return out;
}

void Put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xffff));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWave(const std::string& path, const Samples& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);         // format chunk size
  Put16(out, 1);          // PCM
  Put16(out, 1);          // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);  // bytes per second
  Put16(out, 2);          // bytes per frame
  Put16(out, 16);         // bits per sample
  out.write("data", 4);
  Put32(out, dataBytes);
  for (double s : samples) {
    const double clipped = std::clamp(s, -1.0, 1.0);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clipped * 32767.0))));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  // C5 E5 G5 rising; G4 to E4 falling; A4 twice.
  const Samples win = Melody({{0.00, 0.20, 523.25}, {0.17, 0.20, 659.26}, {0.34, 0.26, 783.99}}, 0.60);
  const Samples lose = Melody({{0.00, 0.28, 392.00}, {0.25, 0.35, 329.63}}, 0.60);
  const Samples tie = Melody({{0.00, 0.20, 440.00}, {0.25, 0.25, 440.00}}, 0.50);
  const struct {
    const char* name;
    Samples samples;
  } sounds[] = {{"click.wav", Click()}, {"win.wav", win}, {"lose.wav", lose}, {"tie.wav", tie}};
  for (const auto& sound : sounds) {
    const std::string path = folder + "/" + sound.name;
    if (!WriteWave(path, sound.samples)) {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
