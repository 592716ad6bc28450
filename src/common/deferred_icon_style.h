// The program's widget style: the desktop's own, except that the overflow buttons a menu bar builds
// for itself get their icons when first drawn, not when the menu bar is made. A menu bar as wide
// as the table never shows them, so start-up loads no image.
#pragma once

#include <QProxyStyle>

class DeferredIconStyle : public QProxyStyle {
 public:
  // On the style the application would use by itself (its own choice, or the user's -style).
  DeferredIconStyle();
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
