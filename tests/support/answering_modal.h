// A modal seam for tests: records each message box and runs a test's answer for each dialog instead of
// blocking.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/modal.h"

class AnsweringModal final : public Modal {
 public:
  void Notice(QWidget* parent, const QString& title, const QString& text) override;
  void Notice(QWidget* parent, const QString& title, const QString& text, NoticeIcon icon) override;
  int Exec(QDialog& dialog) override;

  QStringList notices;  // "title|text"
  std::vector<NoticeIcon> icons;  // one per notice
  std::function<void(QDialog&)> answer;  // default: reject
  // When set, every message box and dialog opens as a real application-modal window, and this runs
  // inside the window's own event loop before the window is answered and closed.
  std::function<void()> whileOpen;
};
