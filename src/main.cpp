/*
 * Runs the game window in Qt's event loop; the display check must come first, because constructing
 * QApplication without a display aborts the process.
 */
#include <QApplication>
#include <cstdio>
#include <string>

#include "common/deferred_icon_style.h"
#include "common/desktop_platform.h"
#include "common/display.h"
#include "common/module1.h"
#include "table/frmGame.h"

int main(int argc, char** argv) {
  if (const std::string noDisplay = NoDisplayMessage(argc, argv); !noDisplay.empty()) {
    std::fprintf(stderr, "%s\n", noDisplay.c_str());
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tumbrelvane"));
  QApplication::setStyle(new DeferredIconStyle);
  DesktopPlatform desktop;
  Module1 module1;
  auto* game = new frmGame(module1, desktop.platform);
  // Closing the window deletes it, so it must live on the heap.
  game->setAttribute(Qt::WA_DeleteOnClose);
  game->Form_Load();
  return app.exec();
}
