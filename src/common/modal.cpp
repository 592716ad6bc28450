#include "common/modal.h"

#include <QDialog>
#include <QMessageBox>

void QtModal::Notice(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.exec();
}

int QtModal::Exec(QDialog& dialog) { return dialog.exec(); }
