// The Play Option boxes and menu items, the Random lock and draw, the layouts, and the opponent and
// mode menu items, driven through the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <map>

#include "support/seams.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"
#include "common/twips.h"

namespace {

int ScreenHeight(frmGame& w) { return w.screen()->geometry().height(); }

// The window's height for the layout of n slots on the screen it is shown on.
int LayoutHeight(frmGame& w, int n) {
  return Px(n == 20 ? frmGame::TwentySlotHeightTwips(static_cast<float>(ScreenHeight(w))) : 5235);
}

void ExpectLayout(frmGame& w, int n) {
  SCOPED_TRACE(n);
  EXPECT_EQ(w.m1.StackSize, n);
  EXPECT_EQ(w.Engine().slotModel.RangeStep, n == 20 ? 5 : 10);
  EXPECT_EQ(w.Engine().cards.DrawCount, 100 - 2 * n - 1);
  EXPECT_EQ(w.Engine().cards.DrawCountDeal, w.Engine().cards.DrawCount);
  EXPECT_EQ(w.size(), QSize(Px(9105), LayoutHeight(w, n)));
  EXPECT_EQ(w.Engine().cards.Stack[2][n + 1], 101);
  EXPECT_EQ(w.Engine().slotModel.SlotMark[n + 1], '1');
  EXPECT_EQ(w.Engine().slotModel.SlotLow[n + 1], 101);
  EXPECT_EQ(w.Engine().slotModel.SlotHigh[n], 100);  // uniform ranges over the whole deck
  for (int s = 1; s <= 20; ++s) {
    EXPECT_EQ(w.lblCardA[s]->isVisible(), s <= n) << s;
    EXPECT_EQ(w.lblCardB[s]->isVisible(), s <= n) << s;
  }
  EXPECT_EQ(w.chkStackem->isChecked(), n == 20);
  EXPECT_EQ(w.mnuOptionsStackem->isChecked(), n == 20);
}

}  // namespace

TEST(PlayOptions, TwentySlotHeightFollowsTheScreen) {
  for (auto [pixels, twips] : {std::pair{600.0f, 8580}, {480.0f, 8580}, {601.0f, 8825}, {1080.0f, 8825}})
    EXPECT_EQ(frmGame::TwentySlotHeightTwips(pixels), twips) << pixels;
}

TEST(PlayOptions, StackemFromBoxAndMenuSwitchesTheLayout) {
  GameFixture f;
  frmGame& w = f.w();
  ExpectLayout(w, 10);
  w.Engine().lblCardA[15]->setText("x");
  w.chkStackem->setChecked(true);
  ExpectLayout(w, 20);
  EXPECT_TRUE(w.lblCardA[15]->text().isEmpty());  // shown again empty
  EXPECT_EQ(w.Engine().slotModel.SlotMark[11], '0');
  EXPECT_EQ(w.Engine().cards.Stack[2][11], 0);
  EXPECT_EQ(w.Engine().slotModel.SlotLow[11], 51);

  // The menu item toggles the box both ways and ends with its tick equal to the box.
  for (int n : {10, 20, 10}) {
    w.mnuOptionsStackem->trigger();
    ExpectLayout(w, n);
  }
  EXPECT_EQ(w.Engine().slotModel.SlotLow[11], 101);
}

TEST(PlayOptions, AnalysisViewShowsTheRangeLabelsOfTheExtraSlots) {
  for (bool analysis : {false, true}) {
    SCOPED_TRACE(analysis);
    GameFixture f;
    frmGame& w = f.w();
    if (analysis) w.ToggleAnalysisView();
    w.chkStackem->setChecked(true);
    for (int s = 11; s <= 20; ++s) {
      EXPECT_EQ(w.lblGoodBad[s]->isVisible(), analysis);
      EXPECT_EQ(w.lblRangeA[s]->isVisible(), analysis);
      EXPECT_EQ(w.lblRangeB[s]->isVisible(), analysis);
    }
    EXPECT_EQ(w.lblRangeA[20]->text(), QStringLiteral(" 96- 100"));
    w.chkStackem->setChecked(false);
    for (int s = 11; s <= 20; ++s) EXPECT_FALSE(w.lblRangeA[s]->isVisible());
    EXPECT_EQ(w.lblRangeA[10]->text(), QStringLiteral(" 91- 100"));
  }
}

TEST(PlayOptions, BoxesAndMenuItemsKeepTicksAndSetupButtonsInStep) {
  GameFixture f;
  frmGame& w = f.w();
  struct Pair {
    QPushButton* a;
    QPushButton* b;
  };
  const std::map<int, Pair> setup = {{OptSmackem, {w.cmdSetupSmackemA, w.cmdSetupSmackemB}},
                                     {OptTakem, {w.cmdSetupTakemA, w.cmdSetupTakemB}}};
  for (int option = OptBackem; option <= OptTakem; ++option) {
    SCOPED_TRACE(option);
    for (bool fromMenu : {false, true}) {
      for (bool on : {true, false}) {
        if (fromMenu)
          w.mnuOption[option]->trigger();
        else
          w.chkOption[option]->setChecked(on);
        EXPECT_EQ(w.chkOption[option]->isChecked(), on);
        EXPECT_EQ(w.mnuOption[option]->isChecked(), on);
        if (auto it = setup.find(option); it != setup.end()) {
          for (QPushButton* b : {it->second.a, it->second.b}) {
            EXPECT_EQ(b->isVisible(), on);
            EXPECT_FALSE(b->isEnabled());
          }
        }
      }
    }
    EXPECT_EQ(w.m1.StackSize, 10);
  }
}

TEST(PlayOptions, SettingABoxToItsOwnValueRunsNothing) {
  GameFixture f;
  frmGame& w = f.w();
  // Marks that a synchronisation would overwrite.
  w.Engine().slotModel.SlotLow[3] = 77;
  w.mnuOptionsBackem->setChecked(true);
  w.Engine().cmdSetupSmackemA->show();
  w.resize(w.width(), 100);
  for (int option = 1; option <= kOptionCount; ++option) w.chkOption[option]->setChecked(false);
  w.chkRandom->setChecked(false);
  EXPECT_EQ(w.Engine().slotModel.SlotLow[3], 77);
  EXPECT_TRUE(w.mnuOptionsBackem->isChecked());
  EXPECT_TRUE(w.cmdSetupSmackemA->isVisible());
  EXPECT_TRUE(w.chkStackem->isEnabled());
}

TEST(PlayOptions, RandomOverACheckedStackemShrinksTheTableBeforeTheLock) {
  GameFixture f;
  frmGame& w = f.w();
  w.chkStackem->setChecked(true);
  w.chkSmackem->setChecked(true);
  ASSERT_EQ(w.m1.StackSize, 20);

  // Seen from a handler that runs right after Stackem's own: the table is back to 10 slots,
  // and the lock has not come yet.
  bool seen = false;
  QObject::connect(w.chkStackem, &QCheckBox::toggled, &w, [&](bool on) {
    if (on) return;
    seen = true;
    EXPECT_EQ(w.m1.StackSize, 10);
    EXPECT_EQ(w.size().height(), Px(5235));
    EXPECT_FALSE(w.mnuOptionsStackem->isChecked());
    EXPECT_TRUE(w.chkStackem->isEnabled());
    EXPECT_FALSE(w.mnuOptionsRandom->isChecked());
  });
  w.chkRandom->setChecked(true);
  EXPECT_TRUE(seen);

  ExpectLayout(w, 10);
  EXPECT_TRUE(w.mnuOptionsRandom->isChecked());
  EXPECT_FALSE(w.cmdSetupSmackemA->isVisible());
  for (int option = 1; option <= kOptionCount; ++option) {
    EXPECT_FALSE(w.chkOption[option]->isChecked());
    EXPECT_FALSE(w.chkOption[option]->isEnabled());
    EXPECT_FALSE(w.mnuOption[option]->isChecked());
    EXPECT_FALSE(w.mnuOption[option]->isEnabled());
  }
  EXPECT_TRUE(w.chkRandom->isEnabled());

  // Unchecking Random from the menu lifts the lock.
  w.mnuOptionsRandom->trigger();
  EXPECT_FALSE(w.chkRandom->isChecked());
  EXPECT_FALSE(w.mnuOptionsRandom->isChecked());
  for (int option = 1; option <= kOptionCount; ++option) {
    EXPECT_TRUE(w.chkOption[option]->isEnabled());
    EXPECT_TRUE(w.mnuOption[option]->isEnabled());
  }
}

// Each option has its percentage and its draw; the draws come first, then the comparisons.
TEST(RandomDraw, PercentagesAgainstDraws) {
  struct Case {
    std::int16_t pct;
    float draw;
    bool inEffect;
  };
  const float below = std::nextafter(1.0f, 0.0f);
  const float justAbove33 = std::nextafter(0.33f, 1.0f);
  const std::array<Case, 6> cases = {{{100, below, true},         // Stackem: 100 always
                                      {0, 0.0f, true},            // Backem: 0 only for a draw of 0
                                      {0, 1e-7f, false},          // Placem
                                      {33, 0.33f, true},          // Switchem: equal puts it in effect
                                      {33, justAbove33, false},   // Smackem
                                      {-5, 0.0f, false}}};        // Takem: below 0 never, even for 0
  auto replay = std::make_unique<ReplayRandom>();
  ReplayRandom* random = replay.get();
  GameFixture f(std::move(replay));
  frmGame& w = f.w();
  std::vector<float> draws;
  for (int i = 0; i < 6; ++i) {
    w.m1.SetRandomPct[static_cast<std::size_t>(i + 1)] = cases[static_cast<std::size_t>(i)].pct;
    draws.push_back(cases[static_cast<std::size_t>(i)].draw);
  }
  w.chkRandom->setChecked(true);
  random->Replay(draws);
  const int reseeds = random->reseeds;
  const int before = random->draws;
  w.Engine().ChooseRandomOptions();
  EXPECT_EQ(random->draws - before, 6);
  EXPECT_EQ(random->reseeds - reseeds, 1);
  for (int option = 1; option <= kOptionCount; ++option) {
    const bool on = cases[static_cast<std::size_t>(option - 1)].inEffect;
    EXPECT_EQ(w.chkOption[option]->isChecked(), on) << option;
    EXPECT_EQ(w.mnuOption[option]->isChecked(), on) << option;
    EXPECT_FALSE(w.chkOption[option]->isEnabled()) << option;
    EXPECT_EQ(w.Engine().SetOptionField(option), on ? 1 : 0) << option;
  }
  ExpectLayout(w, 20);
  EXPECT_EQ(w.Engine().settings.SetRandom, 0);  // the draw leaves SetRandom alone
}

TEST(RandomDraw, NewGameUnderRandomDrawsBeforeTheDealAndQuitClearsTheDraw) {
  GameFixture f;
  frmGame& w = f.w();
  w.m1.SetRandomPct = {0, 100, 0, 0, 0, 0, 0};  // Stackem only
  w.chkRandom->setChecked(true);
  w.StartNewGame();
  ASSERT_EQ(w.Engine().game.GameResult, 0);
  EXPECT_EQ(w.Engine().settings.SetRandom, 1);
  EXPECT_EQ(w.Engine().settings.SetStackem, 1);
  EXPECT_EQ(w.m1.StackSize, 20);
  EXPECT_EQ(w.Engine().cards.DrawCount, 59);
  EXPECT_TRUE(w.chkStackem->isChecked());
  EXPECT_FALSE(w.chkBackem->isChecked());
  w.QuitGame();
  ExpectLayout(w, 10);
  EXPECT_FALSE(w.chkStackem->isEnabled());
  EXPECT_TRUE(w.chkRandom->isEnabled());
}

TEST(OpponentMenu, VsComputerWhileTheComputerIsChosenSwitchesToAHuman) {
  GameFixture f;
  frmGame& w = f.w();
  ASSERT_TRUE(w.optVsComputer->isChecked());
  auto expectHuman = [&](bool linked) {
    SCOPED_TRACE(linked);
    EXPECT_TRUE(w.optVsHuman->isChecked());
    EXPECT_FALSE(w.m1.VsComputer);
    EXPECT_TRUE(w.mnuVsHuman->isChecked());
    EXPECT_FALSE(w.mnuVsComputer->isChecked());
    EXPECT_EQ(w.lblStackTitleB->text(), QStringLiteral("Opponent's Stack"));
    EXPECT_TRUE(w.cmdSetupRemoteOpponent->isVisible());
    EXPECT_TRUE(w.mnuSetupRemoteOpponent->isVisible());
    EXPECT_EQ(w.cmdSetupRemoteOpponent->isEnabled(), !linked);
    EXPECT_EQ(w.mnuSetupRemoteOpponent->isEnabled(), !linked);
    EXPECT_EQ(w.cmdNew->isEnabled(), linked);
    for (QAction* a : {w.mnuFileNewGame, w.mnuPopupFileNewGame, w.mnuOptionsAdvancedSettings,
                       w.mnuPopupAdvancedSettings})
      EXPECT_EQ(a->isEnabled(), linked) << a->objectName().toStdString();
  };
  w.mnuVsComputer->trigger();
  expectHuman(false);

  // "vs Human" while a human is chosen goes back to the computer.
  w.mnuVsHuman->trigger();
  EXPECT_TRUE(w.optVsComputer->isChecked());
  EXPECT_TRUE(w.m1.VsComputer);
  EXPECT_TRUE(w.mnuVsComputer->isChecked());
  EXPECT_FALSE(w.mnuVsHuman->isChecked());
  EXPECT_EQ(w.lblStackTitleB->text(), QStringLiteral("Computer's Stack"));
  EXPECT_FALSE(w.mnuSetupRemoteOpponent->isVisible());
  EXPECT_TRUE(w.cmdNew->isEnabled());

  w.m1.RemoteSetUp = true;
  w.mnuVsComputer->trigger();
  expectHuman(true);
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
