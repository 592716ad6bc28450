#include "common/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void DesktopShell::Open(const std::string& target) {
  const QString text = QString::fromStdString(target);
  // A web address goes to the browser; anything else is a local document, never a command.
  const QUrl url = text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"))
                       ? QUrl(text, QUrl::StrictMode)
                       : QUrl::fromLocalFile(QFileInfo(text).absoluteFilePath());
  if (url.isValid()) QDesktopServices::openUrl(url);
}
