/*
 * Without whileOpen neither call enters an event loop; with it, a zero timer queued before exec()
 * fires inside the window's own loop, runs the callback and then closes the window.
 */
#include "support/answering_modal.h"

#include <QDialog>
#include <QTimer>

void AnsweringModal::Notice(QWidget* parent, const QString& title, const QString& text) {
  Notice(parent, title, text, NoticeIcon::None);
}

void AnsweringModal::Notice(QWidget* parent, const QString& title, const QString& text, NoticeIcon icon) {
  notices << title + QLatin1Char('|') + text;
  icons.push_back(icon);
  if (!whileOpen) return;
  QDialog box(parent);
  box.setWindowModality(Qt::ApplicationModal);
  QTimer::singleShot(0, &box, [this, &box] {
    whileOpen();
    box.accept();
  });
  box.exec();
}

int AnsweringModal::Exec(QDialog& dialog) {
  // The answer, or a rejection when there is none or the answer left the window open.
  const auto respond = [this, &dialog] {
    if (answer) answer(dialog);
    // A dialog never shown is not visible, so without whileOpen an answer that does nothing leaves
    // result() as it was.
    if (!answer || dialog.isVisible()) dialog.reject();
  };
  if (!whileOpen) {
    respond();
    return dialog.result();
  }
  dialog.setWindowModality(Qt::ApplicationModal);
  QTimer::singleShot(0, &dialog, [this, respond] {
    whileOpen();
    respond();
  });
  return dialog.exec();
}
