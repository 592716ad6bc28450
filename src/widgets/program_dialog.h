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
  // What a dialog's size measures: its client area, or the whole window with its frame.
  enum class Measure { Client, Outer };

  ProgramDialog(const char* name, const QWidget* mainWindow, WindowFrame& frame);

  // Fixes the size and moves the window so that the middle of its frame lies on the middle of the main
  // window's frame.
  void SizeAndCentre(int widthTwips, int heightTwips, Measure measure = Measure::Client);
  WindowFrame& Frame() const { return frame_; }
  QLabel* AddLabel(const QString& name, const QString& caption, int left, int top, int width, int height,
                   Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
  // Places a button made by the caller (a plain or a wrapping one).
  QPushButton* PlaceButton(QPushButton* button, const char* name, const QString& caption, const char* tip, int left,
                           int top, int width, int height);

  virtual void EscapePressed() {}
  void keyPressEvent(QKeyEvent* event) override;

 private:
  const QWidget* mainWindow_;
  WindowFrame& frame_;  // the desktop's frames round this window and the main window
};

// An underlined heading label.
void Underline(QLabel* label);
