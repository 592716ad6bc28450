// The floors for start-up: a bare Qt Widgets program that shows one empty 607 x 349 main window and
// quits as soon as it has been shown. Built with BARE_WINDOW_TEXT it also has a menu bar and one line
// of text: the least a window that shows any text pays (the font database, one font, text layout).
#include <QApplication>
#include <QMainWindow>
#include <QShowEvent>
#include <QTimer>
#ifdef BARE_WINDOW_TEXT
#include <QLabel>
#include <QMenuBar>
#endif

#include "shown.h"

namespace {

class BareWindow : public QMainWindow {
 protected:
  void showEvent(QShowEvent* event) override {
    QMainWindow::showEvent(event);
    QTimer::singleShot(0, qApp, &ReportShownAndQuit);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  BareWindow window;
#ifdef BARE_WINDOW_TEXT
  window.menuBar()->addMenu(QStringLiteral("File"));
  window.setCentralWidget(new QLabel(QStringLiteral("Tumbrelvane")));
#endif
  window.resize(607, 349);
  window.show();
  return app.exec();
}
