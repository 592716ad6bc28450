// The help document and the link labels of the help windows.
#pragma once

#include <QLabel>

#include "common/module1.h"
#include "common/platform.h"

// Makes the program folder the current directory and asks the desktop to open "Help.doc" there;
// whatever happens is the desktop's.
void OpenHelpDocument(Platform& platform);

// A clickable label: dark red with a pointing hand, blue once clicked for as long as it lives.
class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  LinkLabel(const QString& caption, QWidget* parent);
  void MarkVisited();

  static QColor UnvisitedColour() { return QColor(192, 0, 0); }
  static QColor VisitedColour() { return QColor(0, 0, 255); }

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetColour(const QColor& colour);
};
