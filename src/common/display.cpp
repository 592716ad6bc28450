/*
 * Probes the X display with a throwaway connection, so that a missing display ends in one readable
 * line.
 */
#include "common/display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// A variable that is set but empty counts as unset.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string NoDisplayMessage(int argc, char** argv) {
  if (IsSet("QT_QPA_PLATFORM") || IsSet("WAYLAND_DISPLAY")) return {};
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return {};
  // Otherwise Qt opens the X display that DISPLAY names.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool opened = xcb_connection_has_error(connection) == 0;
  // xcb_connect returns an object even when it fails, so it is released on both outcomes.
  xcb_disconnect(connection);
  if (opened) return {};
  // Without DISPLAY the message names no address.
  const std::string at = IsSet("DISPLAY") ? std::string(" at DISPLAY=") + std::getenv("DISPLAY") : std::string();
  return "tumbrelvane: no display could be opened" + at +
         "; run it in a desktop session, or set DISPLAY (for example DISPLAY=:0)";
}
