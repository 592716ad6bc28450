// The frame (title bar and borders) that the desktop draws round a top-level window, and outer sizes.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

class WindowFrame {
 public:
  virtual ~WindowFrame() = default;
  // The frame's margins round the window's client area as the desktop reports them; none without a
  // window manager.
  virtual QMargins Margins(const QWidget& window) = 0;
};

// Asks the desktop: the frame of a window on screen, else (before it is first shown) the frame that
// the window manager says it will give the window.
class DesktopWindowFrame final : public WindowFrame {
 public:
  QMargins Margins(const QWidget& window) override;
};

// The one desktop frame source of the process.
WindowFrame& DesktopFrame();

// Fixes the window's client size so that client and frame together measure widthTwips by heightTwips,
// and keeps it so when the desktop later reports another frame (as it may once the window is shown).
void SetOuterSize(QWidget& window, WindowFrame& frame, int widthTwips, int heightTwips);

// Places the window so that its frame's top-left corner (the client's, with no window manager) is at pos.
void MoveFrameTo(QWidget& window, WindowFrame& frame, QPoint pos);

// The window with its frame, also while a window just shown is not yet framed by the window manager.
QRect FrameGeometry(const QWidget& window, WindowFrame& frame);
