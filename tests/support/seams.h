// Seams for window tests: an answering modal, a temporary program folder, and a game fixture.
#pragma once

#include <QDialog>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/modal.h"
#include "common/module1.h"
#include "common/platform.h"
#include "common/shell.h"
#include "support/answering_modal.h"
#include "support/recording_wave_player.h"
#include "support/replay_random.h"
#include "support/seeded_random.h"

class QWidget;
class NoticeButton;
class frmGame;

// Records what the program asks the desktop to open.
class RecordingShell final : public Shell {
 public:
  void Open(const std::string& target, const std::string& workingFolder) override {
    opened.push_back(target);
    folders.push_back(workingFolder);
  }
  std::vector<std::string> opened;
  std::vector<std::string> folders;  // the working folder of each opening
};

// Puts the process's current directory back when it goes (opening the help document changes it).
struct CurrentDirectoryGuard {
  CurrentDirectoryGuard() : saved(QDir::currentPath()) {}
  ~CurrentDirectoryGuard() { QDir::setCurrent(saved); }
  const QString saved;
};

// A desktop whose window frames have known margins (none unless a test sets them).
class FixedWindowFrame final : public WindowFrame {
 public:
  QMargins Margins(const QWidget&) override { return margins; }
  QMargins margins;
};

// A game window on a temporary program folder with test seams.
struct GameFixture {
  explicit GameFixture(std::unique_ptr<RandomSource> random = nullptr, bool load = true);
  ~GameFixture();

  QTemporaryDir folder;
  std::unique_ptr<RandomSource> random;
  AnsweringModal modal;
  RecordingWavePlayer wave;
  RecordingShell shell;
  FixedWindowFrame frame;
  Module1 module1;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<frmGame> game;

  frmGame& w() { return *game; }
  // A control by its object name; fails the test when missing.
  template <typename T>
  T* find(const QString& name);
};

QWidget* FindWidget(QWidget* root, const QString& name);

// The last message the window's table received, one character a byte.
QString RecvMsg(const frmGame& w);
// The window's buttons of the notices of a game, in reset order.
std::vector<NoticeButton*> GameNoticeButtons(frmGame& w);
// Loads the fixture's game under a frame of the given margins, its native window made first as the X
// desktop's frame question makes it: the window is placed by its client area, as it is there.
void LoadFramed(GameFixture& f, QMargins margins);
