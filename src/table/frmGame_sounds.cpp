// The four sounds, played to their end through the wave player.
#include "table/frmGame.h"

// Plays wave files from the program folder through the one player in platform.wave. SetWait(true)
// must come before Play for the call to last until the sound ends.
std::string frmGame::SoundPath(const char* file) const { return platform.programFolder + "/" + file; }

void frmGame::PlayClickSound() {
  WavePlayer& player = platform.wave;
  player.SetDeviceType("WaveAudio");
  player.SetFileName(SoundPath("click.wav"));
  player.Command("Open");
  player.SetFrom(0);
  player.SetWait(true);
  player.Command("Play");
}

void frmGame::PlayResultSound(const char* file) {
  WavePlayer& player = platform.wave;
  // PlayClickSound leaves the player open, so it is closed before another file is named.
  player.Command("Close");
  player.SetDeviceType("WaveAudio");
  player.SetFileName(SoundPath(file));
  player.Command("Open");
  player.SetFrom(0);
  player.SetWait(true);
  player.Command("Play");
  player.Command("Close");
}

void frmGame::PlayWinSound() { PlayResultSound("win.wav"); }
void frmGame::PlayLoseSound() { PlayResultSound("lose.wav"); }
void frmGame::PlayTieSound() { PlayResultSound("tie.wav"); }
