// The platform as the installed program uses it: the clock-seeded random source, real message boxes,
// the ALSA wave player, the program's own folder, the desktop's shell and window frames. Needs a QApplication.
#pragma once

#include <QCoreApplication>

#include "common/alsa_wave_player.h"
#include "common/modal.h"
#include "common/platform.h"
#include "common/random.h"
#include "common/shell.h"
#include "common/window_frame.h"

struct DesktopPlatform {
  ClockRandom random;
  QtModal modal;
  AlsaWavePlayer wave;
  DesktopShell shell;
  Platform platform{random, modal, wave, QCoreApplication::applicationDirPath().toStdString(), shell, DesktopFrame()};
};
