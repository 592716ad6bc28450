// The computer's slot model in the analysis view's range and mark labels.
#include <gtest/gtest.h>

#include "support/headless_table.h"

TEST(SlotDisplay, RangesAndMarksFollowTheComputersDirection) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    HeadlessTable t(1);
    TableEngine& e = t.e();
    const int n = e.m1.StackSize;
    ASSERT_EQ(n, 10);
    for (int k = 1; k <= n; ++k) {
      e.slotModel.SlotLow[k] = 10 * k - 9;
      e.slotModel.SlotHigh[k] = 10 * k - 5;
      e.slotModel.SlotMark[k] = '0';
    }
    e.slotModel.SlotLow[1] = -3;  // a bound below 0 carries its sign instead of the blank
    e.slotModel.SlotMark[1] = 'R';
    e.slotModel.SlotMark[2] = '1';
    e.game.ComputerReversed = reversed;
    e.ShowSlotRanges();
    e.ShowSlotMarks();

    const auto label = [&](int internal) { return reversed ? n + 1 - internal : internal; };
    EXPECT_EQ(e.lblRangeB[label(1)]->text(), "-3- 5");
    EXPECT_EQ(e.lblRangeB[label(2)]->text(), " 11- 15");
    EXPECT_EQ(e.lblRangeB[label(10)]->text(), " 91- 95");
    EXPECT_EQ(e.lblGoodBad[label(1)]->text(), "R");
    EXPECT_EQ(e.lblGoodBad[label(2)]->text(), "1");
    EXPECT_EQ(e.lblGoodBad[label(10)]->text(), "0");
    // The user's side shows the initial bands, never mirrored.
    EXPECT_EQ(e.lblRangeA[1]->text(), " 1- 10");
    EXPECT_EQ(e.lblRangeA[10]->text(), " 91- 100");
  }
}
