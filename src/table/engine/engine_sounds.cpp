// The four sounds, played to their end through the wave player.
#include "table/engine/table_engine.h"

std::string TableEngine::SoundPath(const char* file) const { return services.programFolder + "/" + file; }

void TableEngine::PlayClickSound() {
  WavePlayer& player = services.wave;
  player.SetDeviceType("WaveAudio");
  player.SetFileName(SoundPath("click.wav"));
  // Type and file are set before Open, which needs both.
  player.Command("Open");
  player.SetFrom(0);
  player.SetWait(true);
  player.Command("Play");
}

void TableEngine::PlayResultSound(const char* file) {
  WavePlayer& player = services.wave;
  // PlayClickSound leaves its file open, so the player is closed before it is given another one.
  player.Command("Close");
  player.SetDeviceType("WaveAudio");
  player.SetFileName(SoundPath(file));
  player.Command("Open");
  player.SetFrom(0);
  // With waiting on, Play returns when the sound has ended, and the Close below doesn't cut it
  // short.
  player.SetWait(true);
  player.Command("Play");
  player.Command("Close");
}

void TableEngine::PlayWinSound() { PlayResultSound("win.wav"); }
void TableEngine::PlayLoseSound() { PlayResultSound("lose.wav"); }
void TableEngine::PlayTieSound() { PlayResultSound("tie.wav"); }
