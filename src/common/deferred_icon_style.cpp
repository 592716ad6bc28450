/*
 * Puts off loading the two toolbar extension icons. The style answers a request for either with a
 * QIcon around an engine that holds just the base style, the icon's id and the layout direction.
 * The first paint, pixmap or size query fetches the real icon, which also answers later ones.
 */
#include "common/deferred_icon_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>
#include <optional>

namespace {

// Stands for one standard icon of a style and asks the style for it the first time it is needed.
class DeferredIconEngine final : public QIconEngine {
 public:
  DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap icon, Qt::LayoutDirection direction)
      : style_(style), icon_(icon), direction_(direction) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // The copy starts unloaded and fetches the icon for itself when needed.
  QIconEngine* clone() const override { return new DeferredIconEngine(style_, icon_, direction_); }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }

 private:
  const QIcon& Icon() {
    if (!loaded_) {
      QStyleOption option;
      option.direction = direction_;
      loaded_ = style_->standardIcon(icon_, &option);
    }
    return *loaded_;
  }

  // Not owned: the style must outlive the engines that may still have to load from it.
  const QStyle* style_;
  QStyle::StandardPixmap icon_;
  Qt::LayoutDirection direction_;
  std::optional<QIcon> loaded_;
};

}  // namespace

// The base is a new style made by name, not the application's current instance, which setStyle may
// delete. The QApplication must already exist.
DeferredIconStyle::DeferredIconStyle() : QProxyStyle(QApplication::style()->name()) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(icon, option, widget);
  // Only the direction is kept, since option and widget may be gone when the icon is loaded.
  const Qt::LayoutDirection direction = option != nullptr ? option->direction
                                        : widget != nullptr ? widget->layoutDirection()
                                                            : QApplication::layoutDirection();
  // The engine gets the base style because asking this one would return another deferred icon
  // without end. The QIcon owns the engine.
  return QIcon(new DeferredIconEngine(baseStyle(), icon, direction));
}
