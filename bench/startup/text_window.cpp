// A second floor for start-up: the bare window with a menu bar and one line of text, which is the
// least a window that shows any text pays (the font database, one font, text layout), and quits
// the same way once it has been shown.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QShowEvent>
#include <QTimer>

#include "shown.h"

namespace {

class TextWindow : public QMainWindow {
 protected:
  void showEvent(QShowEvent* event) override {
    QMainWindow::showEvent(event);
    QTimer::singleShot(0, qApp, &ReportShownAndQuit);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TextWindow window;
  window.menuBar()->addMenu(QStringLiteral("File"));
  window.setCentralWidget(new QLabel(QStringLiteral("Tumbrelvane")));
  window.resize(607, 349);
  window.show();
  return app.exec();
}
