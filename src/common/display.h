// Whether the program can open its windows, asked before Qt is started (Qt aborts when it finds no display).
#pragma once

#include <string>

// Empty when the desktop's display opens; else the one line that says so and how to name a display.
// A platform named by QT_QPA_PLATFORM or -platform, and a Wayland display, are left to Qt.
std::string NoDisplayMessage(int argc, char** argv);
