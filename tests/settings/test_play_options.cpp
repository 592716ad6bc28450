// The Play Option boxes and menu items, the Random lock and draw, the layouts, and the opponent and
// mode menu items, on the table engine.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "support/headless_table.h"
#include "support/replay_random.h"
#include "support/seeded_random.h"

namespace {

// Each call makes a separate source from the same seed, so no test depends on what another has
// drawn.
std::unique_ptr<RandomSource> Seeded() { return std::make_unique<SeededRandom>(12345); }

// Checks what follows from the number of slots in play. n is 10 or 20 here, because the range step
// is taken as 5 for 20 slots and 10 otherwise.
void ExpectLayout(const HeadlessTable& t, int n) {
  SCOPED_TRACE(n);
  const TableEngine& e = t.e();
  EXPECT_EQ(e.m1.StackSize, n);
  EXPECT_EQ(e.slotModel.RangeStep, n == 20 ? 5 : 10);
  // 100 cards less two stacks of n and one more: 100 - 20 - 1 = 79 with 10 slots, 100 - 40 - 1 =
  // 59 with 20.
  EXPECT_EQ(e.cards.DrawCount, 100 - 2 * n - 1);
  EXPECT_EQ(e.cards.DrawCountDeal, e.cards.DrawCount);
  // The window was last sized for n slots (it starts at the 10-slot size).
  EXPECT_EQ(t.tableSizes.empty() ? 10 : t.tableSizes.back(), n);
  // The slot after the last one is a sentinel: card 101 lies above the whole deck and its mark is
  // already '1'. It moves with the layout, from slot 11 to slot 21, so the arrays need room for
  // index 21.
  EXPECT_EQ(e.cards.Stack[2][n + 1], 101);
  EXPECT_EQ(e.slotModel.SlotMark[n + 1], '1');
  EXPECT_EQ(e.slotModel.SlotLow[n + 1], 101);
  EXPECT_EQ(e.slotModel.SlotHigh[n], 100);  // uniform ranges over the whole deck
  // Runs over all 20 label pairs whatever n is, so labels left showing after the table shrinks are
  // noticed too.
  for (int s = 1; s <= 20; ++s) {
    EXPECT_EQ(e.lblCardA[s]->isVisible(), s <= n) << s;
    EXPECT_EQ(e.lblCardB[s]->isVisible(), s <= n) << s;
  }
  EXPECT_EQ(e.chkStackem->isChecked(), n == 20);
  EXPECT_EQ(e.mnuOptionsStackem->isChecked(), n == 20);
}

TEST(PlayOptions, StackemFromBoxAndMenuSwitchesTheLayout) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  ExpectLayout(t, 10);
  // Slot 15 is hidden in the 10-slot layout; the text planted here must be gone once the larger
  // table shows the slot.
  e.lblCardA[15]->setText("x");
  e.chkStackem->setChecked(true);
  ExpectLayout(t, 20);
  EXPECT_TRUE(e.lblCardA[15]->text().empty());  // shown again empty
  // Slot 11 was the sentinel a moment ago. With 20 slots it is an ordinary empty slot, and its
  // range starts at 10 * 5 + 1 = 51 instead of 101.
  EXPECT_EQ(e.slotModel.SlotMark[11], '0');
  EXPECT_EQ(e.cards.Stack[2][11], 0);
  EXPECT_EQ(e.slotModel.SlotLow[11], 51);

  // The menu item toggles the box both ways and ends with its tick equal to the box.
  for (int n : {10, 20, 10}) {
    // The click carries no wanted state, it only flips the box, so starting from 20 slots the
    // three clicks must give 10, 20 and 10.
    e.mnuOption_Click(OptStackem);
    ExpectLayout(t, n);
  }
  EXPECT_EQ(e.slotModel.SlotLow[11], 101);
}

TEST(PlayOptions, AnalysisViewShowsTheRangeLabelsOfTheExtraSlots) {
  for (bool analysis : {false, true}) {
    SCOPED_TRACE(analysis);
    HeadlessTable t(Seeded());
    TableEngine& e = t.e();
    if (analysis) e.ToggleAnalysisView();
    e.chkStackem->setChecked(true);
    for (int s = 11; s <= 20; ++s) {
      EXPECT_EQ(e.lblGoodBad[s]->isVisible(), analysis);
      EXPECT_EQ(e.lblRangeA[s]->isVisible(), analysis);
      EXPECT_EQ(e.lblRangeB[s]->isVisible(), analysis);
    }
    // With a step of 5, slot 20 covers 19 * 5 + 1 = 96 up to 100. The numbers are padded with
    // blanks, which the comparison includes.
    EXPECT_EQ(e.lblRangeA[20]->text(), " 96- 100");
    e.chkStackem->setChecked(false);
    // The labels go with their slots, even when the analysis view is still on.
    for (int s = 11; s <= 20; ++s) EXPECT_FALSE(e.lblRangeA[s]->isVisible());
    EXPECT_EQ(e.lblRangeA[10]->text(), " 91- 100");
  }
}

TEST(PlayOptions, BoxesAndMenuItemsKeepTicksAndSetupButtonsInStep) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  // Only these two options have setup buttons, one pair each; the others skip the button checks
  // below.
  const std::map<int, std::pair<Control*, Control*>> setup = {{OptSmackem, {e.cmdSetupSmackemA, e.cmdSetupSmackemB}},
                                                              {OptTakem, {e.cmdSetupTakemA, e.cmdSetupTakemB}}};
  // Stackem is left out because it alone resizes the table; the stack size check at the end of
  // each round relies on that.
  for (int option = OptBackem; option <= OptTakem; ++option) {
    SCOPED_TRACE(option);
    for (bool fromMenu : {false, true}) {
      // On comes before off, so each round ends unticked. The menu round needs this, as its click
      // flips the box instead of setting it.
      for (bool on : {true, false}) {
        if (fromMenu)
          e.mnuOption_Click(option);
        else
          e.chkOption[option]->setChecked(on);
        EXPECT_EQ(e.chkOption[option]->isChecked(), on);
        EXPECT_EQ(e.mnuOption[option]->isChecked(), on);
        if (auto it = setup.find(option); it != setup.end()) {
          for (const Control* b : {it->second.first, it->second.second}) {
            EXPECT_EQ(b->isVisible(), on);
            // The buttons appear with the option but stay disabled, since no game has been started
            // on this table.
            EXPECT_FALSE(b->isEnabled());
          }
        }
      }
    }
    EXPECT_EQ(e.m1.StackSize, 10);
  }
}

TEST(PlayOptions, SettingABoxToItsOwnValueRunsNothing) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  // Marks that a synchronisation would overwrite.
  e.slotModel.SlotLow[3] = 77;
  e.mnuOptionsBackem->setChecked(true);
  e.cmdSetupSmackemA->show();
  // The boxes of a new table are already unticked, so these calls change nothing and must not
  // reach the click handlers, which would undo the three marks set above.
  for (int option = 1; option <= kOptionCount; ++option) e.chkOption[option]->setChecked(false);
  e.chkRandom->setChecked(false);
  EXPECT_EQ(e.slotModel.SlotLow[3], 77);
  EXPECT_TRUE(e.mnuOptionsBackem->isChecked());
  EXPECT_TRUE(e.cmdSetupSmackemA->isVisible());
  EXPECT_TRUE(e.chkStackem->isEnabled());
  EXPECT_TRUE(t.tableSizes.empty()) << "the window was sized again";
}

TEST(PlayOptions, RandomOverACheckedStackemShrinksTheTableBeforeTheLock) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  e.chkStackem->setChecked(true);
  e.chkSmackem->setChecked(true);
  ASSERT_EQ(e.m1.StackSize, 20);

  // Seen from a handler that runs right after Stackem's own: the table is back to 10 slots,
  // and the lock has not come yet.
  bool seen = false;
  // The handler calls chkOption_Click itself before it looks, so the checks see the table after
  // Stackem's own work is done.
  e.chkStackem->OnToggled([&] {
    e.chkOption_Click(OptStackem);
    // Only the unticking matters here; a toggle that leaves the box ticked is passed over.
    if (e.chkStackem->isChecked()) return;
    seen = true;
    EXPECT_EQ(e.m1.StackSize, 10);
    EXPECT_EQ(t.tableSizes.back(), 10);
    EXPECT_FALSE(e.mnuOptionsStackem->isChecked());
    EXPECT_TRUE(e.chkStackem->isEnabled());
    EXPECT_FALSE(e.mnuOptionsRandom->isChecked());
  });
  e.chkRandom->setChecked(true);
  // Without this the test would also pass if the handler had never run and its checks had been
  // skipped.
  EXPECT_TRUE(seen);

  ExpectLayout(t, 10);
  EXPECT_TRUE(e.mnuOptionsRandom->isChecked());
  EXPECT_FALSE(e.cmdSetupSmackemA->isVisible());
  for (int option = 1; option <= kOptionCount; ++option) {
    EXPECT_FALSE(e.chkOption[option]->isChecked());
    EXPECT_FALSE(e.chkOption[option]->isEnabled());
    EXPECT_FALSE(e.mnuOption[option]->isChecked());
    EXPECT_FALSE(e.mnuOption[option]->isEnabled());
  }
  // Random itself must stay enabled, or the lock could not be lifted again.
  EXPECT_TRUE(e.chkRandom->isEnabled());

  // Unchecking Random from the menu lifts the lock.
  e.mnuOptionsRandom_Click();
  EXPECT_FALSE(e.chkRandom->isChecked());
  EXPECT_FALSE(e.mnuOptionsRandom->isChecked());
  for (int option = 1; option <= kOptionCount; ++option) {
    EXPECT_TRUE(e.chkOption[option]->isEnabled());
    EXPECT_TRUE(e.mnuOption[option]->isEnabled());
  }
}

// Each option has its percentage and its draw; the draws come first, then the comparisons.
TEST(RandomDraw, PercentagesAgainstDraws) {
  struct Case {
    std::int16_t pct;
    float draw;
    bool inEffect;
  };
  // The largest float under 1, which a percentage of 100 must still cover.
  const float below = std::nextafter(1.0f, 0.0f);
  // The next float after 0.33f, so the two rows with 33 pin the comparison to the exact boundary.
  // 0.33f is slightly more than 0.33, so comparing it with a double 0.33 would fail the equal
  // case.
  const float justAbove33 = std::nextafter(0.33f, 1.0f);
  const std::array<Case, 6> cases = {{{100, below, true},         // Stackem: 100 always
                                      {0, 0.0f, true},            // Backem: 0 only for a draw of 0
                                      {0, 1e-7f, false},          // Placem
                                      {33, 0.33f, true},          // Switchem: equal puts it in effect
                                      {33, justAbove33, false},   // Smackem
                                      {-5, 0.0f, false}}};        // Takem: below 0 never, even for 0
  auto replay = std::make_unique<ReplayRandom>();
  // The table takes over the source, so this plain pointer is kept to load draws and read the
  // counters; it is good only while the table lives.
  ReplayRandom* random = replay.get();
  HeadlessTable t(std::move(replay));
  TableEngine& e = t.e();
  std::vector<float> draws;
  for (int i = 0; i < 6; ++i) {
    // Options count from 1, so the first case goes to element 1, Stackem.
    t.m1.SetRandomPct[static_cast<std::size_t>(i + 1)] = cases[static_cast<std::size_t>(i)].pct;
    draws.push_back(cases[static_cast<std::size_t>(i)].draw);
  }
  e.chkRandom->setChecked(true);
  random->Replay(draws);
  // The counters are read just before the draw, so that whatever was used while setting up the
  // table does not count.
  const int reseeds = random->reseeds;
  const int before = random->draws;
  e.ChooseRandomOptions();
  // One draw for each option, even where 100 or a negative percentage settles the result
  // beforehand; skipping one would shift the draws of the options after it.
  EXPECT_EQ(random->draws - before, 6);
  EXPECT_EQ(random->reseeds - reseeds, 1);
  for (int option = 1; option <= kOptionCount; ++option) {
    const bool on = cases[static_cast<std::size_t>(option - 1)].inEffect;
    EXPECT_EQ(e.chkOption[option]->isChecked(), on) << option;
    EXPECT_EQ(e.mnuOption[option]->isChecked(), on) << option;
    EXPECT_FALSE(e.chkOption[option]->isEnabled()) << option;
    EXPECT_EQ(e.SetOptionField(option), on ? 1 : 0) << option;
  }
  ExpectLayout(t, 20);
  EXPECT_EQ(e.settings.SetRandom, 0);  // the draw leaves SetRandom alone
}

TEST(RandomDraw, NewGameUnderRandomDrawsBeforeTheDealAndQuitClearsTheDraw) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  // Element 0 belongs to no option; the 100 in element 1 makes Stackem certain.
  t.m1.SetRandomPct = {0, 100, 0, 0, 0, 0, 0};  // Stackem only
  e.chkRandom->setChecked(true);
  e.StartNewGame();
  ASSERT_EQ(e.game.GameResult, 0);
  EXPECT_EQ(e.settings.SetRandom, 1);
  EXPECT_EQ(e.settings.SetStackem, 1);
  EXPECT_EQ(t.m1.StackSize, 20);
  // 59 is the count for 20 slots; a deal made before the draw had resized the table would have
  // left 79.
  EXPECT_EQ(e.cards.DrawCount, 59);
  EXPECT_TRUE(e.chkStackem->isChecked());
  EXPECT_FALSE(e.chkBackem->isChecked());
  e.QuitGame();
  // Quitting unticks what was drawn and shrinks the table, but Random stays chosen, so the option
  // boxes remain locked.
  ExpectLayout(t, 10);
  EXPECT_FALSE(e.chkStackem->isEnabled());
  EXPECT_TRUE(e.chkRandom->isEnabled());
}

TEST(OpponentMenu, VsComputerWhileTheComputerIsChosenSwitchesToAHuman) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  ASSERT_TRUE(e.optVsComputer->isChecked());
  // Against a human, a new game needs the link and the setup is open only without it, so the two
  // groups of controls are enabled in opposite cases.
  auto expectHuman = [&](bool linked) {
    SCOPED_TRACE(linked);
    EXPECT_TRUE(e.optVsHuman->isChecked());
    EXPECT_FALSE(t.m1.VsComputer);
    EXPECT_TRUE(e.mnuVsHuman->isChecked());
    EXPECT_FALSE(e.mnuVsComputer->isChecked());
    EXPECT_EQ(e.lblStackTitleB->text(), "Opponent's Stack");
    EXPECT_TRUE(e.cmdSetupRemoteOpponent->isVisible());
    EXPECT_TRUE(e.mnuSetupRemoteOpponent->isVisible());
    EXPECT_EQ(e.cmdSetupRemoteOpponent->isEnabled(), !linked);
    EXPECT_EQ(e.mnuSetupRemoteOpponent->isEnabled(), !linked);
    EXPECT_EQ(e.cmdNew->isEnabled(), linked);
    for (const Control* a : {e.mnuFileNewGame, e.mnuPopupFileNewGame, e.mnuOptionsAdvancedSettings,
                             e.mnuPopupAdvancedSettings})
      EXPECT_EQ(a->isEnabled(), linked) << a->name();
  };
  // Clicking the item that is already chosen switches to the other opponent instead of doing
  // nothing.
  e.mnuVsComputer_Click();
  expectHuman(false);

  // "vs Human" while a human is chosen goes back to the computer.
  e.mnuVsHuman_Click();
  EXPECT_TRUE(e.optVsComputer->isChecked());
  EXPECT_TRUE(t.m1.VsComputer);
  EXPECT_TRUE(e.mnuVsComputer->isChecked());
  EXPECT_FALSE(e.mnuVsHuman->isChecked());
  EXPECT_EQ(e.lblStackTitleB->text(), "Computer's Stack");
  EXPECT_FALSE(e.mnuSetupRemoteOpponent->isVisible());
  EXPECT_TRUE(e.cmdNew->isEnabled());

  // With the link marked as set up before the switch, New must be enabled at once and the remote
  // setup closed.
  t.m1.RemoteSetUp = true;
  e.mnuVsComputer_Click();
  expectHuman(true);
}

}  // namespace
