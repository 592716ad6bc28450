// The moment a start-up bench counts as the end of start-up: its first window has been shown and
// the event loop has run once. Prints "shown NS RSS_KB" (wall clock in nanoseconds since the epoch,
// resident memory then) and quits. Callgrind can dump its count here: --dump-before=StartupShown.
#pragma once

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

extern "C" __attribute__((noinline)) inline void StartupShown() { asm volatile(""); }

inline long ResidentKilobytes() {
  long kb = 0;
  if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
      if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
  }
  return kb;
}

inline void ReportShownAndQuit() {
  StartupShown();
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::printf("shown %lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, ResidentKilobytes());
  std::fflush(stdout);
  QApplication::quit();
}
