// QuikHelp: the seven pages of the introduction, frmIntro01 to frmIntro07, and the set that holds them.
#pragma once

#include <QCheckBox>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <array>

#include "common/module1.h"
#include "common/platform.h"

class QLabel;
class QPushButton;
class LinkLabel;
class QuikHelp;

constexpr int kIntroPages = 7;

// A check box whose caption wraps: the first line stands beside the indicator, the next ones run
// under it across the box's whole width. A click anywhere on it toggles it.
class WrappingCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  WrappingCheckBox(const QString& caption, QWidget* parent);
  // The box's font, else the first narrower or smaller one in which the caption fits in two lines.
  QFont CaptionFont() const;
  // Where each caption line is drawn in the caption font.
  QList<QRect> CaptionLineRects() const;

 protected:
  bool hitButton(const QPoint& pos) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int TextIndent() const;  // indicator and spacing
  int LineRoom(qsizetype line) const;  // the width line 0, 1, ... may take
  QStringList Lines(const QFont& font) const;
  bool Fits(const QFont& font) const;
};

// One page of the introduction; modeless, unloaded when it closes.
class frmIntro : public QWidget {
  Q_OBJECT

 public:
  frmIntro(int page, QuikHelp& quikHelp, QWidget* parent);

  const int Page;  // 1 to 7
  QPushButton* cmdBack = nullptr;
  QPushButton* cmdNext = nullptr;
  QPushButton* cmdPlay = nullptr;
  WrappingCheckBox* chkShowNextTime = nullptr;
  std::array<QLabel*, 4> Picture{};  // 1..3 where the page has them
  std::array<QLabel*, 10> lblText{};  // 1.. in reading order
  LinkLabel* lblText4 = nullptr;      // page 5: the help-document link

  void Form_Load();
  void cmdNext_Click();
  void cmdBack_Click();
  void cmdPlay_Click();
  void chkShowNextTime_Click();
  void lblText4_Click();
  // Shows the page modeless, in front.
  void ShowPage();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The pictures are drawn when the page is first shown, so loading a page at start-up stays cheap.
  void FillPictures();
  bool picturesFilled_ = false;
  QPushButton* DefaultButton() const { return Page == kIntroPages ? cmdPlay : cmdNext; }
  QuikHelp& quikHelp_;
};

// The introduction's pages that exist, at most one of each, owned by the main window.
class QuikHelp : public QObject {
  Q_OBJECT

 public:
  QuikHelp(Module1& m1, Platform& platform, QWidget* mainWindow);
  ~QuikHelp() override;

  // Page k when it exists (created and not closed since), else null.
  frmIntro* Page(int k) const;
  // Page k, created (and placed) when it does not exist.
  frmIntro* LoadPage(int k);
  // Opens page 1 with its box showing ShowQuikHelp (the Help menu's QuikHelp).
  void OpenFirstPage();

  // The pictures of page k, drawn from the main window when a page k is first shown.
  const std::array<QPixmap, 4>& Pictures(int k);
  bool PicturesDrawn(int k) const { return picturesDrawn_[static_cast<std::size_t>(k)]; }
  Module1& m1;
  Platform& platform;
  QWidget* const mainWindow;

 private:
  friend class frmIntro;
  void Forget(const frmIntro* page);

  std::array<QPointer<frmIntro>, kIntroPages + 1> pages_{};
  std::array<std::array<QPixmap, 4>, kIntroPages + 1> pictures_{};
  std::array<bool, kIntroPages + 1> picturesDrawn_{};
};
