// Helpers of the dialog window tests: answering a dialog by its class, pictures of a window.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>

#include "settings/settings_file.h"
#include "support/seams.h"

// Runs body on each dialog of class D that the window opens; other dialogs are answered by other(d),
// or rejected when other is empty.
template <class D>
void AnswerWith(GameFixture& f, std::function<void(D&)> body, std::function<void(QDialog&)> other = {}) {
  f.modal.answer = [body = std::move(body), other = std::move(other)](QDialog& d) {
    if (auto* dialog = dynamic_cast<D*>(&d))
      body(*dialog);
    else if (other)
      other(d);
    else
      d.reject();
  };
}

inline std::string IniOf(GameFixture& f) { return SettingsFilePath(f.folder.path().toStdString()); }

// With TUMBRELVANE_SHOTS set, saves a picture of the window there as name.png.
inline void SaveShot(QWidget& window, const char* name) {
  const QByteArray folder = qgetenv("TUMBRELVANE_SHOTS");
  if (folder.isEmpty()) return;
  window.show();
  window.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QLatin1String(name) + QStringLiteral(".png")));
}

// The middle of a dialog lies on the main window's middle (within a pixel of rounding).
inline bool CentredOver(const QWidget& dialog, const QWidget& main) {
  const QPoint d = dialog.frameGeometry().center() - main.frameGeometry().center();
  return std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1;
}

// The next widget that Tab moves to.
inline QWidget* NextTabStop(QWidget* from) {
  QWidget* w = from->nextInFocusChain();
  while (w != from && !(w->focusPolicy() & Qt::TabFocus)) w = w->nextInFocusChain();
  return w;
}

// Closes a window as its title bar's close button does.
inline void CloseFromTitleBar(QWidget& window) {
  window.show();
  window.close();
}
