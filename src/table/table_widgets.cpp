/*
 * Supplies the pieces of a card table: clickable cards, notice buttons that shrink their caption
 * to fit, a background that reports presses, and an etched look for group boxes. Cards and notices
 * are made disabled, so they react only after a caller enables them. A press on an enabled card
 * ends there, while one passed up by a disabled child reaches the table surface and is swallowed.
 * Measuring and painting a notice use the same line splitting, area and text flags, which must
 * stay in step.
 */
#include "table/table_widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// The application's style, except that a group box is drawn by the common style: an etched line round
// the whole box, broken by the caption at the top left, the line at the caption's middle height.
class FrameStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  // Naming QCommonStyle bypasses the base style that QProxyStyle would ask. The common code calls
  // back through proxy() for the frame, the rectangles and the alignment hint, so the overrides
  // below belong together with this one.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    if (control == CC_GroupBox)
      QCommonStyle::drawComplexControl(control, option, painter, widget);
    else
      QProxyStyle::drawComplexControl(control, option, painter, widget);
  }

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    if (control == CC_GroupBox) return QCommonStyle::subControlRect(control, option, part, widget);
    return QProxyStyle::subControlRect(control, option, part, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameGroupBox)
      QCommonStyle::drawPrimitive(element, option, painter, widget);
    else
      QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  // With this hint the common style sets the frame's top edge half the caption's height down,
  // whatever alignment the base style prefers.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_GroupBox_TextLabelVerticalAlignment) return Qt::AlignVCenter;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

void DrawAsFrame(QGroupBox* box) {
  // One style serves the boxes passed here. QWidget::setStyle takes no ownership, so the
  // application object becomes its parent; once the style is deleted the QPointer reads null and a
  // later call builds a new one.
  static QPointer<QStyle> style;
  if (style.isNull()) {
    // Given a name, the proxy creates a base style of its own; given the QStyle pointer, it would
    // take ownership of the application's style.
    style = new FrameStyle(QApplication::style()->name());
    style->setParent(qApp);
  }
  box->setStyle(style);
}

CardLabel::CardLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setTextFormat(Qt::PlainText);
  SetSelectionMark(0);
}

// Zero gives the thin flat box; every other mark gives the same raised panel, and only mark_ keeps
// the number apart.
void CardLabel::SetSelectionMark(int mark) {
  mark_ = mark;
  if (mark_ == 0) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  } else {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(3);
  }
}

void CardLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
    emit clicked();
    return;
  }
  event->accept();  // a right press on a card opens no pop-up
}

NoticeButton::NoticeButton(QWidget* parent) : QPushButton(parent) {}

CardLabel* MakeCardLabel(QWidget* parent, const QString& name, QRect where) {
  QFont cardFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
  cardFont.setStyleHint(QFont::SansSerif);
  auto* card = new CardLabel(parent);
  card->setObjectName(name);
  card->setGeometry(where);
  card->setFont(cardFont);
  card->setEnabled(false);
  return card;
}

NoticeButton* MakeNoticeButton(QWidget* parent, const char* name, QRect where, const QString& caption) {
  auto* button = new NoticeButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(where);
  button->setText(caption);
  button->setAutoDefault(false);
  button->hide();
  button->setEnabled(false);
  return button;
}

void ShowAndFocus(QPushButton* button) {
  button->show();
  // setFocus has no effect on a disabled widget, so enabling has to come first.
  button->setEnabled(true);
  button->setFocus();
}

QStringList NoticeLines(const QString& caption) {
  static const QRegularExpression breaks(QStringLiteral(" {2,}"));
  QStringList lines;
  for (const QString& piece : caption.split(breaks)) {
    const QString trimmed = piece.trimmed();
    if (!trimmed.isEmpty()) lines << trimmed;
  }
  return lines;
}

QRect NoticeButton::CaptionArea() const { return rect().adjusted(4, 3, -4, -3); }

QFont NoticeButton::CaptionFont() const {
  // A caption that does not fit its panel is drawn a little smaller rather than cut.
  const QRect area = CaptionArea();
  const QString lines = NoticeLines(text()).join(QLatin1Char('\n'));
  QFont f = font();
  // Goes down in quarter points until the wrapped text fits. From 7 points it measures 7, 6.75,
  // 6.5 and 6.25, then returns 6 unmeasured, so a very long caption can still overflow.
  while (f.pointSizeF() > 6.0) {
    const QRect needed = QFontMetrics(f).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, lines);
    if (needed.height() <= area.height() && needed.width() <= area.width()) break;
    f.setPointSizeF(f.pointSizeF() - 0.25);
  }
  return f;
}

void NoticeButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // With the text cleared the style draws only the button itself; the wrapped caption is painted
  // over it below.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect area = CaptionArea();
  const QString lines = NoticeLines(text()).join(QLatin1Char('\n'));
  const int flags = Qt::AlignCenter | Qt::TextWordWrap;
  const QFont f = CaptionFont();
  painter.setFont(f);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(area, flags, lines);
}

TableSurface::TableSurface(QWidget* parent) : QWidget(parent) {}

void TableSurface::mousePressEvent(QMouseEvent* event) {
  // A press on a control, even a disabled one that passed it on, is not a press on the table.
  const QPoint pos = event->position().toPoint();
  // childAt finds disabled children but not hidden ones, so a press where a hidden notice lies
  // counts as a press on the table.
  if (childAt(pos) != nullptr) {
    event->accept();
    return;
  }
  event->accept();
  emit backgroundPressed(event->button(), event->modifiers(), pos);
}
