// The platform facilities the windows use, gathered so tests can replace each one.
#pragma once

#include <string>

#include "common/modal.h"
#include "common/random.h"
#include "common/shell.h"
#include "common/wave_player.h"
#include "common/window_frame.h"

struct Platform {
  RandomSource& random;
  Modal& modal;
  WavePlayer& wave;
  std::string programFolder;  // the folder of the program file, without a trailing separator
  Shell& shell;
  WindowFrame& frame = DesktopFrame();  // the desktop's frames round the windows
};
