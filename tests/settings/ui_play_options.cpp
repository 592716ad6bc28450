// The window's height in each layout of the Play Options, and the shortcuts of the opponent and mode
// menu items.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "common/twips.h"
#include "support/seams.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

int ScreenHeight(frmGame& w) { return w.screen()->geometry().height(); }

// The window's height for the layout of n slots on the screen it is shown on.
int LayoutHeight(frmGame& w, int n) {
  return Px(n == 20 ? frmGame::TwentySlotHeightTwips(static_cast<float>(ScreenHeight(w))) : 5235);
}

// The window's size, and the menu item's own tick, in the layout of n slots.
void ExpectWindowLayout(frmGame& w, int n) {
  SCOPED_TRACE(n);
  EXPECT_EQ(w.m1.StackSize, n);
  EXPECT_EQ(w.size(), QSize(Px(9105), LayoutHeight(w, n)));
  EXPECT_EQ(w.mnuOptionsStackem->isChecked(), n == 20);
}

}  // namespace

TEST(PlayOptions, TwentySlotHeightFollowsTheScreen) {
  for (auto [pixels, twips] : {std::pair{600.0f, 8580}, {480.0f, 8580}, {601.0f, 8825}, {1080.0f, 8825}})
    EXPECT_EQ(frmGame::TwentySlotHeightTwips(pixels), twips) << pixels;
}

TEST(PlayOptions, TheWindowTakesTheHeightOfEachLayoutFromBoxAndMenu) {
  GameFixture f;
  frmGame& w = f.w();
  ExpectWindowLayout(w, 10);
  w.chkStackem->setChecked(true);
  ExpectWindowLayout(w, 20);
  for (int n : {10, 20, 10}) {
    w.mnuOptionsStackem->trigger();
    ExpectWindowLayout(w, n);
  }
}

// Random over a checked Stackem: the window is back at the 10-slot height as soon as Stackem's own
// handler has run, before the lock.
TEST(PlayOptions, RandomOverACheckedStackemShrinksTheWindowAtOnce) {
  GameFixture f;
  frmGame& w = f.w();
  w.chkStackem->setChecked(true);
  ASSERT_EQ(w.size().height(), LayoutHeight(w, 20));
  bool seen = false;
  QObject::connect(w.chkStackem, &QCheckBox::toggled, &w, [&](bool on) {
    if (on) return;
    seen = true;
    EXPECT_EQ(w.size().height(), Px(5235));
  });
  w.chkRandom->setChecked(true);
  EXPECT_TRUE(seen);
  ExpectWindowLayout(w, 10);
}

TEST(OpponentMenu, ShortcutsFlipTheirChoiceOnEveryPress) {
  GameFixture f;
  frmGame& w = f.w();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  struct Pair {
    Qt::Key key;
    QRadioButton* on;
    QAction* onItem;
    QAction* offItem;
  };
  const Pair pairs[] = {{Qt::Key_O, w.optVsComputer, w.mnuVsComputer, w.mnuVsHuman},
                        {Qt::Key_F, w.optFastModeOn, w.mnuFastModeOn, w.mnuFastModeOff},
                        {Qt::Key_L, w.optLearnModeOn, w.mnuLearnModeOn, w.mnuLearnModeOff}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.onItem->objectName().toStdString());
    for (int press = 0; press < 4; ++press) {
      const bool was = p.on->isChecked();
      QTest::keyClick(&w, p.key, Qt::ControlModifier);
      EXPECT_EQ(p.on->isChecked(), !was) << press;
      EXPECT_EQ(p.onItem->isChecked(), !was) << press;
      EXPECT_EQ(p.offItem->isChecked(), was) << press;
    }
  }
  EXPECT_EQ(w.Engine().FastMode, w.optFastModeOn->isChecked());
  EXPECT_EQ(w.Engine().LearnMode, w.optLearnModeOn->isChecked());
}
