// The game's own start-up, measured like the bare window: the real start-up path, quitting as soon as
// the main window has been shown.
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "common/deferred_icon_style.h"
#include "common/desktop_platform.h"
#include "common/module1.h"
#include "shown.h"
#include "table/frmGame.h"

namespace {

class QuitOnShow : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) QTimer::singleShot(0, qApp, &ReportShownAndQuit);
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tumbrelvane"));
  QApplication::setStyle(new DeferredIconStyle);
  DesktopPlatform desktop;
  Module1 module1;
  frmGame game(module1, desktop.platform);
  QuitOnShow quitOnShow;
  game.installEventFilter(&quitOnShow);
  game.Form_Load();
  return app.exec();
}
