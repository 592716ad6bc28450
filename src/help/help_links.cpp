/*
 * Opens the help document through the desktop and provides a label that behaves like a link. The
 * label only emits clicked(); its colour changes when the receiver calls MarkVisited().
 */
#include "help/help_links.h"

#include <QDir>
#include <QMouseEvent>

void OpenHelpDocument(Platform& platform) {
  // The program folder stays the current directory for the rest of the run.
  QDir::setCurrent(QString::fromStdString(platform.programFolder));
  platform.shell.Open("Help.doc", platform.programFolder);
}

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
  setTextFormat(Qt::PlainText);
  setCursor(Qt::PointingHandCursor);
  SetColour(UnvisitedColour());
}

void LinkLabel::MarkVisited() { SetColour(VisitedColour()); }

void LinkLabel::SetColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the label does not count, so dragging off it cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit clicked();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}
