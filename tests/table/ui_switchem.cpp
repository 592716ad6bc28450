// The keyboard focus in the Switchem phase and on the computer's reversal notice, on the window.
#include <gtest/gtest.h>

#include <QRadioButton>
#include <memory>
#include <vector>

#include "support/headless_table.h"
#include "support/seams.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

TEST(SwitchemFocus, AWrongSelectionGivesThePromptTheFocusAgain) {
  GameFixture f(std::make_unique<SeededRandom>(11));
  frmGame& w = f.w();
  w.optFastModeOff->setChecked(true);
  w.chkSwitchem->setChecked(true);
  w.StartNewGame();
  ASSERT_TRUE(w.cmdSwitchemA->isVisible());
  for (int marks : {1, 3}) {
    for (int s = 1; s <= marks; ++s) w.lblCardA_Click(s);
    w.cmdSwitchemA->click();
    ASSERT_TRUE(w.cmdSwitchemA->isVisible());
    EXPECT_EQ(w.focusWidget(), w.cmdSwitchemA) << marks << " cards marked";
  }
}

// Backem alone: the computer that reverses on its first turn announces it on a notice with the focus.
TEST(SwitchemFocus, TheReversalNoticeTakesTheFocus) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    GameFixture f(std::make_unique<SeededRandom>(seed));
    frmGame& w = f.w();
    w.optFastModeOff->setChecked(true);
    w.optLearnModeOn->setChecked(true);
    w.chkBackem->setChecked(true);
    w.StartNewGame();
    if (w.Engine().game.GameResult != 0 || w.Engine().game.CurrentPlayer != 1) continue;  // the computer moves first
    RigComputerRow(w.Engine(), {95, 85, 75, 65, 55, 45, 35, 25, 5, 15});
    w.lblDrawPile_Click();
    w.lblDiscardPile_Click();
    w.cmdPlayA->click();
    ASSERT_TRUE(w.cmdBackemC->isVisible());
    EXPECT_EQ(w.focusWidget(), w.cmdBackemC);
    return;
  }
  FAIL() << "no seed let you move first";
}

}  // namespace
