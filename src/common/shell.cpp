#include "common/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

void DesktopShell::Open(const std::string& target, const std::string& workingFolder) {
  const QString text = QString::fromStdString(target);
  const QString folder = QString::fromStdString(workingFolder);
  // A web address goes to the browser; anything else is a local document, never a command.
  const QUrl url = text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"))
                       ? QUrl(text, QUrl::StrictMode)
                       : QUrl::fromLocalFile(QDir(folder).absoluteFilePath(text));
  if (!url.isValid()) return;
  // The desktop starts its handler in the current directory: the working folder, for this call only.
  const QString current = QDir::currentPath();
  QDir::setCurrent(folder);
  QDesktopServices::openUrl(url);
  QDir::setCurrent(current);
}
