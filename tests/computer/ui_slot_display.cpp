// The computer's slot model in the analysis view's range and mark labels.
#include <gtest/gtest.h>

#include <QLabel>

#include "support/seams.h"
#include "table/frmGame.h"

TEST(SlotDisplay, RangesAndMarksFollowTheComputersDirection) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    GameFixture f;
    frmGame& w = f.w();
    const int n = w.m1.StackSize;
    ASSERT_EQ(n, 10);
    for (int k = 1; k <= n; ++k) {
      w.Engine().slotModel.SlotLow[k] = 10 * k - 9;
      w.Engine().slotModel.SlotHigh[k] = 10 * k - 5;
      w.Engine().slotModel.SlotMark[k] = '0';
    }
    w.Engine().slotModel.SlotLow[1] = -3;  // a bound below 0 carries its sign instead of the blank
    w.Engine().slotModel.SlotMark[1] = 'R';
    w.Engine().slotModel.SlotMark[2] = '1';
    w.Engine().game.ComputerReversed = reversed;
    w.Engine().ShowSlotRanges();
    w.Engine().ShowSlotMarks();

    const auto label = [&](int internal) { return reversed ? n + 1 - internal : internal; };
    EXPECT_EQ(w.lblRangeB[label(1)]->text(), QStringLiteral("-3- 5"));
    EXPECT_EQ(w.lblRangeB[label(2)]->text(), QStringLiteral(" 11- 15"));
    EXPECT_EQ(w.lblRangeB[label(10)]->text(), QStringLiteral(" 91- 95"));
    EXPECT_EQ(w.lblGoodBad[label(1)]->text(), QStringLiteral("R"));
    EXPECT_EQ(w.lblGoodBad[label(2)]->text(), QStringLiteral("1"));
    EXPECT_EQ(w.lblGoodBad[label(10)]->text(), QStringLiteral("0"));
    // The user's side shows the initial bands, never mirrored.
    EXPECT_EQ(w.lblRangeA[1]->text(), QStringLiteral(" 1- 10"));
    EXPECT_EQ(w.lblRangeA[10]->text(), QStringLiteral(" 91- 100"));
  }
}
