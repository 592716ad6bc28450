// A turn on the window: mouse clicks at the controls' places reach the table as its own clicks, the
// notice to click next takes the keyboard focus, and a counted result reaches the settings file.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "support/case_print.h"
#include "support/seams.h"
#include "support/turn_table.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

// A game window with a fresh game against the computer in which you move first.
struct Table {
  explicit Table(TableModes m) : f(std::make_unique<ReplayRandom>()) {
    StartYouFirst(w().Engine(), static_cast<ReplayRandom&>(*f.random), f.wave, m);
  }
  frmGame& w() { return f.w(); }
  GameFixture f;
};

// A left click as a user makes it: on the window at the control's place.
void MouseClick(QWidget* control) {
  QWidget* window = control->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->windowHandle()));
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control->mapTo(window, control->rect().center()));
}

// ---- Your move by mouse --------------------------------------------------------------------------

enum class Step { Discard, Draw, Card };

void PrintTo(Step step, std::ostream* os) {
  *os << (step == Step::Discard ? "Discard" : step == Step::Draw ? "Draw" : "Card");
}

struct MouseCase {
  const char* name;
  bool fast;
  std::vector<Step> steps;
};

void PrintTo(const MouseCase& c, std::ostream* os) { CaseFields(os)("fast", c.fast)("steps", c.steps); }

class YourMoveByMouse : public ::testing::TestWithParam<MouseCase> {};

// The same move by mouse on the window and by the table's own clicks on an engine with no window
// leaves the two tables alike; without Fast Mode the confirming button has the focus.
TEST_P(YourMoveByMouse, MakesTheMoveTheTableClicksMake) {
  const MouseCase& c = GetParam();
  Table t({c.fast, true});
  frmGame& w = t.w();
  YouFirstTable twin({c.fast, true});
  ASSERT_EQ(Snapshot(w.Engine(), t.f.wave).texts, Snapshot(twin.e(), twin.t.wave).texts) << "another deal";
  for (Step step : c.steps) {
    ASSERT_EQ(w.Engine().game.MoveCountA, 0) << "completed before the last click";
    MouseClick(step == Step::Discard ? w.lblDiscardPile : step == Step::Draw ? w.lblDrawPile : w.lblCardA[kSlot]);
    if (step == Step::Discard)
      twin.e().lblDiscardPile_Click();
    else if (step == Step::Draw)
      twin.e().lblDrawPile_Click();
    else
      twin.e().lblCardA_Click(kSlot);
  }
  if (!c.fast) {
    ASSERT_TRUE(w.cmdPlayA->isVisible());
    EXPECT_EQ(w.focusWidget(), w.cmdPlayA);
    MouseClick(w.cmdPlayA);
    twin.e().cmdPlayA_Click();
  }
  EXPECT_EQ(w.Engine().game.MoveCountA, 1);
  EXPECT_EQ(ClickPlays(t.f.wave), static_cast<int>(c.steps.size()) + (c.fast ? 0 : 1));
  ExpectSameTable(Snapshot(twin.e(), twin.t.wave), w.Engine(), t.f.wave);
}

INSTANTIATE_TEST_SUITE_P(Turns, YourMoveByMouse,
                         ::testing::Values(MouseCase{"FastDrawThenCard", true, {Step::Draw, Step::Card}},
                                           MouseCase{"DiscardThenCard", false, {Step::Discard, Step::Card}},
                                           MouseCase{"CardThenDiscard", false, {Step::Card, Step::Discard}},
                                           MouseCase{"DrawThenCard", false, {Step::Draw, Step::Card}}),
                         CaseName{});

TEST(TableClicks, DuringTheComputersTurnInLearnModeMouseClicksChangeNothing) {
  Table t({true, true});
  frmGame& w = t.w();
  TakeThenComputerWaits(w.Engine());
  if (HasFatalFailure()) return;
  const Snapshot before(w.Engine(), t.f.wave);
  MouseClick(w.lblCardA[2]);
  MouseClick(w.lblDrawPile);
  ExpectSameTable(before, w.Engine(), t.f.wave);
}

// ---- The end of a game on the window -------------------------------------------------------------

QByteArray FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Learn Mode off or on, or the analysis view (which counts its games all the same).
struct WinCase {
  const char* name;
  bool learn;
  bool analysisView;
};

void PrintTo(const WinCase& c, std::ostream* os) { CaseFields(os)("learn", c.learn)("analysisView", c.analysisView); }

class YourWinOnTheWindow : public ::testing::TestWithParam<WinCase> {};

TEST_P(YourWinOnTheWindow, TheResultHasTheFocusAndIsCountedInTheSettingsFile) {
  const WinCase& c = GetParam();
  Table t({true, c.learn});
  frmGame& w = t.w();
  if (c.analysisView) w.ToggleAnalysisView();
  const bool counted = !c.learn;
  const std::string ini = w.m1.IniPath;
  const QByteArray fileBefore = FileBytes(ini);
  WinByTake(w.Engine());

  ASSERT_TRUE(w.cmdAWins->isVisible());
  EXPECT_EQ(w.focusWidget(), w.cmdAWins);
  EXPECT_EQ(w.m1.Stats.Kind[1].Wins[8], counted ? 1 : 0);
  if (counted)
    EXPECT_NE(FileBytes(ini), fileBefore) << "the count was not written";
  else
    EXPECT_EQ(FileBytes(ini), fileBefore) << "the settings file was touched";
}

INSTANTIATE_TEST_SUITE_P(Watching, YourWinOnTheWindow,
                         ::testing::Values(WinCase{"LearnOff", false, false}, WinCase{"LearnOn", true, false},
                                           WinCase{"AnalysisView", false, true}),
                         CaseName{});

TEST(ComputerWinOnTheWindow, TheResultHasTheFocusAndIsCounted) {
  Table t({false, false});
  frmGame& w = t.w();
  ComputerWinsByTake(w.Engine());
  ASSERT_TRUE(w.cmdCWins->isVisible());
  EXPECT_EQ(w.focusWidget(), w.cmdCWins);
  EXPECT_EQ(w.m1.Stats.Kind[1].Losses[8], 1);
}

}  // namespace
