#include <QApplication>

#include "common/alsa_wave_player.h"
#include "common/modal.h"
#include "common/module1.h"
#include "common/platform.h"
#include "common/random.h"
#include "common/shell.h"
#include "table/frmGame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tumbrelvane"));
  ClockRandom random;
  QtModal modal;
  AlsaWavePlayer wave;
  DesktopShell shell;
  Platform platform{random, modal, wave, QCoreApplication::applicationDirPath().toStdString(), shell};
  Module1 module1;
  auto* game = new frmGame(module1, platform);
  game->setAttribute(Qt::WA_DeleteOnClose);
  game->Form_Load();
  return app.exec();
}
