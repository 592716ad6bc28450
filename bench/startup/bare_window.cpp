// The floor for start-up: a bare Qt Widgets program that shows one empty 607 x 349 main window
// and quits as soon as it has been shown.
#include <QApplication>
#include <QMainWindow>
#include <QShowEvent>
#include <QTimer>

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
  window.resize(607, 349);
  window.show();
  return app.exec();
}
