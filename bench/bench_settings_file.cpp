// Reading and writing a large settings file: start-up's read of all keys, a counted game's locked
// read-change-write, and start-up plus exit, on 20 MB files of three shapes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/profile_file.h"
#include "settings/settings_file.h"

namespace {

constexpr std::size_t kFileSize = 20u << 20;

enum Shape { BlankLines, ForeignSections, LongOptionsSection };

// Our 81 keys (written by a save) after kFileSize bytes of another text: blank lines, many foreign
// sections with keys and comments, or foreign keys inside our own "Options" section.
std::string MakeFile(const std::string& folder, Shape shape) {
  const std::string ini = SettingsFilePath(folder);
  std::filesystem::remove(ini);
  {
    std::ofstream out(ini, std::ios::binary);
    std::string filler;
    filler.reserve(kFileSize + 64);
    for (int i = 0; filler.size() < kFileSize; ++i) {
      switch (shape) {
        case BlankLines: filler += "\n"; break;
        case ForeignSections:
          filler += "[Section" + std::to_string(i) + "]\n; a comment\nKey" + std::to_string(i) + "=value\n";
          break;
        case LongOptionsSection:
          if (i == 0) filler += "[Options]\n";
          filler += "Foreign" + std::to_string(i) + "=" + std::to_string(i) + "\n";
          break;
      }
    }
    out << filler;
  }
  Settings s;
  Module1 m1;
  SaveSettings(ini, s, m1, 0, 0);
  return ini;
}

std::string Folder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tumbrelvane-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
  }();
  return folder;
}

// Start-up and exit as the program does them, in a fresh process (this program run with --start-and-exit).
void StartAndExit(const std::string& ini) {
  Settings s;
  Module1 m1;
  RemoveStaleProfileTemporaries(ini);
  LoadSettings(ini, s, m1);
  UpdateSettingsFile(ini, s, m1, {}, [&] { return SaveSettings(ini, s, m1, 0, 0); });
}

// Peak memory of a fresh process that starts and exits on ini, in MB: the process reports its own
// high-water mark (of its memory after exec, so nothing of this one counts).
double PeakOfStartAndExit(const std::string& ini) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::execl("/proc/self/exe", "bench_settings_file", "--start-and-exit", ini.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  char buffer[64] = {};
  const ssize_t n = ::read(out[0], buffer, sizeof buffer - 1);
  ::close(out[0]);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || n <= 0) return -1;
  return std::atof(buffer) / 1024.0;
}

// The file's size, and the peak memory of a start and exit on it beside one without a file.
void Memory(benchmark::State& state) {
  const std::string ini = SettingsFilePath(Folder());
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(ini)) / (1 << 20);
  state.counters["start_exit_peak_MB"] = PeakOfStartAndExit(ini);
  state.counters["no_file_peak_MB"] = PeakOfStartAndExit(Folder() + "/none/tumbrelvane.INI");
}

// Start-up's read: the file once, then all 81 keys.
void BM_LoadSettings(benchmark::State& state) {
  const std::string ini = MakeFile(Folder(), static_cast<Shape>(state.range(0)));
  for (auto _ : state) {
    Settings s;
    Module1 m1;
    LoadSettings(ini, s, m1);
    benchmark::DoNotOptimize(m1.Stats);
  }
}

// A counted game: under the lock, read all keys, count, write all 81 keys (a new file renamed over the old).
void BM_CountedGame(benchmark::State& state) {
  const std::string ini = MakeFile(Folder(), static_cast<Shape>(state.range(0)));
  Settings s;
  Module1 m1;
  for (auto _ : state) {
    const bool ok = UpdateSettingsFile(
        ini, s, m1, [&] { RecordStatsChange(m1, StatsChange{1, 1, {}}); },
        [&] { return SaveSettings(ini, s, m1, 0, 0); });
    if (!ok) state.SkipWithError("the save failed");
  }
}

// Start-up and exit: the read of start-up, then the exit's locked read-change-write.
void BM_StartAndExit(benchmark::State& state) {
  const std::string ini = MakeFile(Folder(), static_cast<Shape>(state.range(0)));
  for (auto _ : state) StartAndExit(ini);
  Memory(state);
}

void Shapes(benchmark::internal::Benchmark* b) {
  b->ArgName("shape")->Arg(BlankLines)->Arg(ForeignSections)->Arg(LongOptionsSection)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_LoadSettings)->Apply(Shapes);
BENCHMARK(BM_CountedGame)->Apply(Shapes);
BENCHMARK(BM_StartAndExit)->Apply(Shapes);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--start-and-exit") {
    StartAndExit(argv[2]);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("VmHWM:", 0) == 0) std::printf("%ld\n", std::atol(line.c_str() + 6));  // kB
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
