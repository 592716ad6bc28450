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

void NoticeButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect area = rect().adjusted(6, 4, -6, -4);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, NoticeLines(text()).join(QLatin1Char('\n')));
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
