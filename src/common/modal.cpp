/*
 * Shows message boxes and dialogs through Qt, holding the caller in a nested event loop until they
 * close.
 */
#include "common/modal.h"

#include <QDialog>
#include <QMessageBox>

void QtModal::Notice(QWidget* parent, const QString& title, const QString& text) {
  Notice(parent, title, text, NoticeIcon::None);
}

void QtModal::Notice(QWidget* parent, const QString& title, const QString& text, NoticeIcon icon) {
  // An icon value other than Exclamation or Critical gives a box without an icon.
  const QMessageBox::Icon shown = icon == NoticeIcon::Exclamation ? QMessageBox::Warning
                                  : icon == NoticeIcon::Critical  ? QMessageBox::Critical
                                                                  : QMessageBox::NoIcon;
  QMessageBox box(shown, title, text, QMessageBox::Ok, parent);
  box.exec();
}

int QtModal::Exec(QDialog& dialog) { return dialog.exec(); }
