// Modal message boxes and dialogs go through this seam, so tests can answer them.
#pragma once

#include <QString>

#include "common/notice_icon.h"

class QDialog;
class QWidget;

class Modal {
 public:
  virtual ~Modal() = default;
  // A message box with an OK button and no icon.
  virtual void Notice(QWidget* parent, const QString& title, const QString& text) = 0;
  // A message box with an OK button and this icon.
  virtual void Notice(QWidget* parent, const QString& title, const QString& text, NoticeIcon icon) = 0;
  // Runs a modal dialog to its end and returns its result code.
  virtual int Exec(QDialog& dialog) = 0;
};

class QtModal final : public Modal {
 public:
  void Notice(QWidget* parent, const QString& title, const QString& text) override;
  void Notice(QWidget* parent, const QString& title, const QString& text, NoticeIcon icon) override;
  int Exec(QDialog& dialog) override;
};
