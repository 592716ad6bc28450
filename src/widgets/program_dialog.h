// The common frame of the statistics, confirmation and Advanced Settings windows.
#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "common/types.h"
#include "common/window_frame.h"

class QLabel;
class QPushButton;

// The six Play Options' captions, by PlayOption (index 0 unused).
inline const std::array<const char*, kOptionCount + 1> kOptionCaptions{
    nullptr, "Stackem", "Backem", "Placem", "Switchem", "Smackem", "Takem"};

// A fixed-size dialog in the window font, placed in the middle of the main window. Enter presses the
// focused button and nothing else; Esc does only what EscapePressed does.
class ProgramDialog : public QDialog {
  Q_OBJECT

 public:
  const QWidget* MainWindow() const { return mainWindow_; }

 protected:
  ProgramDialog(const char* name, const QWidget* mainWindow);

  // Fixes the size (of the client area, or with a frame given the outer size) and moves the window so
  // that its middle lies on the main window's middle.
  void SizeAndCentre(int widthTwips, int heightTwips, WindowFrame* outer = nullptr);
  QLabel* AddLabel(const QString& name, const QString& caption, int left, int top, int width, int height,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
  // Places a button made by the caller (a plain or a wrapping one).
  QPushButton* PlaceButton(QPushButton* button, const char* name, const QString& caption, const char* tip, int left,
                           int top, int width, int height);

  virtual void EscapePressed() {}
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const QWidget* mainWindow_;
};

// An underlined heading label.
void Underline(QLabel* label);
