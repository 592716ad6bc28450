#include "table/table_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

CardLabel::CardLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setTextFormat(Qt::PlainText);
  SetSelectionMark(0);
}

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
  if (childAt(pos) != nullptr) {
    event->accept();
    return;
  }
  event->accept();
  emit backgroundPressed(event->button(), event->modifiers(), pos);
}
