// Smackem and Takem on the table: your moves with their selection modes, and the computer's moves
// with their pauses, in whole games.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "computer/slot_model.h"
#include "support/plain_player.h"
#include "support/seams.h"
#include "table/engine/card_model.h"
#include "table/frmGame.h"
#include "support/play_modes.h"
#include "widgets/table_widgets.h"

namespace {

// A mixed deal, then the coin toss that gives you the first move (and 0.25 for every later draw).
std::vector<float> DealYouFirst() {
  // The seed is fixed, so the list is the same on each run and the hands are repeatable. The toss
  // has to meet the 0.25 at place 101. If dealing used more or fewer than 100 draws, the toss
  // would read another number, or a different draw would meet the 0.25. Begin therefore checks who
  // moves first after the deal.
  SeededRandom source(4242);
  std::vector<float> r;
  for (int i = 1; i <= 100; ++i) r.push_back(source.Next());
  r.push_back(0.25f);
  return r;
}

// Moves card v into `at`, swapping it with wherever v lies now, so that every card stays once.
void Put(CardModel& m, int n, CardValue& at, int v) {
  // `places` holds pointers to where cards lie now: both rows in slots 1 to n, the Discard Pile
  // top, the Draw Pile from DrawIndex to DrawCount, and the unwanted cards. Because `at` refers to
  // the table itself, one swap fills it and sends its old card to the place v came from. If v
  // already lies in `at`, the swap changes nothing. If v is in none of these places, the function
  // returns with the table unchanged, and the caller has to notice.
  std::vector<CardValue*> places;
  for (int p = 1; p <= 2; ++p)
    for (int s = 1; s <= n; ++s) places.push_back(&m.Stack[p][s]);
  places.push_back(&m.DiscardTop);
  for (int k = m.DrawIndex; k <= m.DrawCount; ++k) places.push_back(&m.DrawPile[k]);
  for (int k = 1; k <= m.UnwantedCount; ++k) places.push_back(&m.UnwantedPile[k]);
  for (CardValue* place : places)
    if (*place == v) {
      std::swap(*place, at);
      return;
    }
}

// Your row, the computer's internal row and the Discard Pile card as given; the computer's model
// evaluated afresh and your turn started again.
void Rig(frmGame& w, const std::vector<int>& yours, const std::vector<int>& computers, int discard) {
  // Both vectors need at least n values, since they are read at s - 1 for slots 1 to n. The two
  // rows and the discard must have no value in common. A later Put of a repeated value would find
  // it in a slot already filled and pull it out again, leaving an earlier slot wrong while the
  // cards still count as conserved.
  const int n = w.m1.StackSize;
  for (int s = 1; s <= n; ++s) Put(w.Engine().cards, n, w.Engine().cards.Stack[1][s], yours[static_cast<size_t>(s - 1)]);
  for (int s = 1; s <= n; ++s) Put(w.Engine().cards, n, w.Engine().cards.Stack[2][s], computers[static_cast<size_t>(s - 1)]);
  Put(w.Engine().cards, n, w.Engine().cards.DiscardTop, discard);
  // An ASSERT in a helper ends the helper, not the test that called it. After a failure here the
  // test goes on with a table whose model, labels and turn were not renewed, so read this failure
  // before those that follow.
  ASSERT_TRUE(CardsConserved(w.Engine().cards, n));
  // The deal left marks and ranges that belong to the old row. They are cleared before the
  // evaluation so that the new model comes from the rigged cards and not from a mixture of both
  // rows.
  ClearSlotMarks(w.Engine().slotModel, n);
  w.Engine().ResetSlotRanges();
  w.Engine().EvaluateComputerStack();
  // The model counts internal slots while the labels count places on the screen, and ShownSlot
  // leads from the first to the second. It depends on ComputerReversed, so a test that wants a
  // mirrored Stack sets that flag before it calls Rig.
  for (int s = 1; s <= n; ++s) w.lblCardB[w.Engine().ShownSlot(s)]->setText(w.Text(w.Engine().cards.Stack[2][s]));
  w.lblDiscardPile->setText(w.Text(w.Engine().cards.DiscardTop));
  // The turn starts last, when cards, model and labels already agree, so whatever it sets up is
  // based on the rigged table and not on the deal.
  w.Engine().BeginTurnA();
}

// The options are set before StartNewGame so that the game starts with them. One radio button of
// each pair is checked, instead of unchecking the other, because Qt does not let the checked
// button of an exclusive group be unchecked directly. The check on the first player is an EXPECT
// because a GoogleTest ASSERT cannot be used in a function that returns a value.
std::unique_ptr<GameFixture> Begin(Mode mode, bool smackem, bool takem) {
  auto f = std::make_unique<GameFixture>(std::make_unique<ReplayRandom>(DealYouFirst()));
  frmGame& w = f->w();
  (mode.fast ? w.optFastModeOn : w.optFastModeOff)->setChecked(true);
  (mode.learn ? w.optLearnModeOn : w.optLearnModeOff)->setChecked(true);
  w.chkSmackem->setChecked(smackem);
  w.chkTakem->setChecked(takem);
  w.StartNewGame();
  EXPECT_EQ(w.Engine().game.CurrentPlayer, 1);
  return f;
}

// The computer's model evaluated afresh from its row.
SlotModel Fresh(const frmGame& w) {
  // Both the model and the row are copied, so the evaluation leaves the game under test alone and
  // its result can be compared with the live model. The whole array is copied, with its unused
  // index 0, because slots count from 1.
  SlotModel m = w.Engine().slotModel;
  std::array<CardValue, kSlotArray> row{};
  std::copy(std::begin(w.Engine().cards.Stack[2]), std::end(w.Engine().cards.Stack[2]), row.begin());
  ReevaluateComputerStack(m, row.data(), w.m1.StackSize);
  return m;
}

// Compares the counts and the marks but not the slot ranges. The tests of your own moves use this
// weaker check, while ExpectSameModel adds the low and high bounds for the tests of the computer's
// moves.
void ExpectSameMarks(const SlotModel& a, const SlotModel& b, int n) {
  EXPECT_EQ(a.GoodCount, b.GoodCount);
  EXPECT_EQ(a.RCount, b.RCount);
  for (int k = 1; k <= n; ++k) EXPECT_EQ(a.SlotMark[k], b.SlotMark[k]) << "slot " << k;
}

void ExpectSameModel(const SlotModel& a, const SlotModel& b, int n) {
  ExpectSameMarks(a, b, n);
  for (int k = 1; k <= n; ++k) {
    EXPECT_EQ(a.SlotLow[k], b.SlotLow[k]) << "slot " << k;
    EXPECT_EQ(a.SlotHigh[k], b.SlotHigh[k]) << "slot " << k;
  }
}

// The computer's row after your move, allowing for the pile card it may have taken since.
void ExpectComputerRow(const frmGame& w, std::vector<int> expected) {
  // `expected` is passed by value so that it can be patched here. If the turn is already yours
  // again and the computer took a card, its slot CompSlot now holds CompNewCard instead of the
  // card your move left there. While the computer still waits on a notice, CurrentPlayer is 2 and
  // the row must match without the patch.
  if (w.Engine().game.CurrentPlayer == 1 && w.Engine().game.CompTakesCard) expected[static_cast<size_t>(w.Engine().CompSlot - 1)] = w.Engine().CompNewCard;
  for (int s = 1; s <= w.m1.StackSize; ++s) EXPECT_EQ(w.Engine().cards.Stack[2][s], expected[static_cast<size_t>(s - 1)]) << s;
}

// The recorded calls are matched by their ending, so the folder in front of the file name does not
// matter. The slash keeps a longer name with the same ending from matching.
bool Played(const RecordingWavePlayer& wave, const std::string& file) {
  return std::any_of(wave.calls.begin(), wave.calls.end(),
                     [&](const std::string& c) { return c.ends_with("/" + file); });
}

// The two rows share no value, as Rig needs. In the computer's row the first nine cards fall from
// 90 to 11, so no single swap or exchange puts it in order, and your special move cannot end the
// game by accident. The tests below rely on particular cards of your row: 1 in slot 1, 41 in slot
// 4, 84 in slot 9 and 16 in slot 10.
const std::vector<int> kYours = {1, 32, 22, 41, 12, 68, 57, 93, 84, 16};
const std::vector<int> kFarFromDone = {90, 80, 70, 60, 50, 40, 33, 20, 11, 100};

// ---- Your moves ----

class YourMoves : public testing::TestWithParam<Mode> {};

// Runs in each mode of kModes. With Fast Mode the second card completes the move, and without it
// the prompt button has to be clicked. After the move the computer may have finished its turn or
// may be waiting on a notice, so the later checks look at CurrentPlayer first.
TEST_P(YourMoves, SmackemSwapsTwoOfTheComputersCards) {
  const Mode mode = GetParam();
  auto f = Begin(mode, true, false);
  frmGame& w = f->w();
  Rig(w, kYours, kFarFromDone, 55);
  ASSERT_TRUE(w.cmdSetupSmackemA->isVisible() && w.cmdSetupSmackemA->isEnabled());
  ASSERT_TRUE(w.cmdSetupSmackemB->isVisible());
  EXPECT_FALSE(w.cmdSetupSmackemB->isEnabled());

  w.cmdSetupSmackemA->click();
  ASSERT_TRUE(w.cmdSmackemA->isVisible());
  EXPECT_EQ(w.cmdSmackemA->text(), mode.fast ? "Click 2 of your opponent's cards to swap their positions."
                                             : "Click 2 of your opponent's cards to swap their positions.  Then click here.");
  // During the selection your own cards are closed and the computer's are open. Without Learn Mode
  // its labels are visible but blank, so you choose places without seeing the values.
  for (int s = 1; s <= 10; ++s) {
    EXPECT_FALSE(w.lblCardA[s]->isEnabled());
    EXPECT_TRUE(w.lblCardB[s]->isVisible() && w.lblCardB[s]->isEnabled());
    EXPECT_EQ(w.lblCardB[s]->text(), mode.learn ? w.Text(kFarFromDone[static_cast<size_t>(s - 1)]) : QString());
  }

  w.lblCardB_Click(3);
  if (!mode.fast) {
    w.cmdSmackemA->click();  // one card only: the mark is dropped, nothing else changes
    EXPECT_TRUE(w.cmdSmackemA->isVisible());
    EXPECT_EQ(w.lblCardB[3]->SelectionMark(), 0);
    EXPECT_EQ(w.Engine().game.MoveCountA, 0);
    w.lblCardB_Click(3);
  }
  w.lblCardB_Click(7);
  if (!mode.fast) w.cmdSmackemA->click();

  EXPECT_EQ(w.Engine().game.SmackemUsedA, 1);
  EXPECT_EQ(w.Engine().game.MoveCountA, 1);
  EXPECT_EQ(w.lblMoveCountA->text(), " 1");
  EXPECT_FALSE(w.cmdSmackemA->isVisible());
  EXPECT_FALSE(w.cmdSetupSmackemA->isVisible());
  // The vector counts from 0, so indexes 2 and 6 are slots 3 and 7. The 70 and the 33 change
  // places, which is why label 3 is expected to show 33 further down.
  std::vector<int> expected = kFarFromDone;
  std::swap(expected[2], expected[6]);
  ExpectComputerRow(w, expected);
  EXPECT_EQ(w.Engine().game.GameResult, 0);
  if (w.Engine().game.CurrentPlayer == 2) {  // the computer waits on its notice: its model was rebuilt from scratch
    ExpectSameMarks(w.Engine().slotModel, Fresh(w), 10);
    EXPECT_EQ(w.lblCardB[3]->text(), w.Text(33));
  }
  EXPECT_TRUE(CardsConserved(w.Engine().cards, 10));
}

// Slot 4 of your row holds 41 and slot 6 of the computer's holds 40, so afterwards 40 stands in
// your slot 4 and 41 in its slot 6. The first click on slot 2 must leave no trace, because a
// second click on your own row moves the mark instead of adding one.
TEST_P(YourMoves, TakemExchangesOneCardEachWay) {
  const Mode mode = GetParam();
  auto f = Begin(mode, false, true);
  frmGame& w = f->w();
  Rig(w, kYours, kFarFromDone, 55);
  w.cmdSetupTakemA->click();
  ASSERT_TRUE(w.cmdTakemA->isVisible());
  EXPECT_EQ(w.cmdTakemA->text(), mode.fast ? "Click 1 of your cards and 1 of your opponent's to swap them."
                                           : "Click 1 of your cards and 1 of your opponent's to swap them.  Then click here.");
  EXPECT_TRUE(w.lblCardA[1]->isEnabled());
  EXPECT_TRUE(w.lblCardB[1]->isVisible() && w.lblCardB[1]->isEnabled());

  w.lblCardA_Click(2);
  w.lblCardA_Click(4);  // moves your mark
  if (!mode.fast) {
    w.cmdTakemA->click();  // no card of the computer's yet: the marks stay
    EXPECT_TRUE(w.cmdTakemA->isVisible());
    EXPECT_EQ(w.lblCardA[4]->SelectionMark(), 1);
    EXPECT_EQ(w.lblCardA[2]->SelectionMark(), 0);
    EXPECT_EQ(w.Engine().game.MoveCountA, 0);
  }
  w.lblCardB_Click(6);
  if (!mode.fast) w.cmdTakemA->click();

  EXPECT_EQ(w.Engine().game.TakemUsedA, 1);
  EXPECT_EQ(w.Engine().game.MoveCountA, 1);
  EXPECT_FALSE(w.cmdSetupTakemA->isVisible());
  EXPECT_EQ(w.Engine().cards.Stack[1][4], 40);
  EXPECT_EQ(w.lblCardA[4]->text(), w.Text(40));
  std::vector<int> expected = kFarFromDone;
  expected[5] = 41;
  ExpectComputerRow(w, expected);
  if (w.Engine().game.CurrentPlayer == 2) ExpectSameMarks(w.Engine().slotModel, Fresh(w), 10);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, 10));
}

INSTANTIATE_TEST_SUITE_P(Modes, YourMoves, kModes, ModeName);

// Runs without Fast Mode, so the two marked cards wait for a confirmation and there is something
// to cancel. The cancel must clear the marks, hide and close the computer's cards, reopen yours
// and leave the move unused. The ordinary move at the end shows that no selection state is left
// over: the 55 from the Discard Pile lands in slot 2.
TEST(YourSelection, SecondClickOnTheSetUpButtonCancels) {
  auto f = Begin({false, false}, true, true);
  frmGame& w = f->w();
  Rig(w, kYours, kFarFromDone, 55);
  w.cmdSetupSmackemA->click();
  ASSERT_TRUE(w.cmdSmackemA->isVisible());
  w.cmdSetupTakemA->click();  // the other move's selection replaces it
  EXPECT_FALSE(w.cmdSmackemA->isVisible());
  ASSERT_TRUE(w.cmdTakemA->isVisible());
  EXPECT_TRUE(w.lblCardA[1]->isEnabled());
  w.lblCardA_Click(2);
  w.lblCardB_Click(5);
  w.cmdSetupTakemA->click();
  EXPECT_FALSE(w.cmdTakemA->isVisible());
  for (int s = 1; s <= 10; ++s) {
    EXPECT_TRUE(w.lblCardA[s]->isEnabled());
    EXPECT_EQ(w.lblCardA[s]->SelectionMark(), 0);
    EXPECT_FALSE(w.lblCardB[s]->isVisible());
    EXPECT_FALSE(w.lblCardB[s]->isEnabled());
    EXPECT_EQ(w.lblCardB[s]->SelectionMark(), 0);
  }
  EXPECT_EQ(w.Engine().game.TakemUsedA, 0);
  EXPECT_TRUE(w.cmdSetupTakemA->isVisible() && w.cmdSetupSmackemA->isVisible());
  // An ordinary move is still open.
  w.lblDiscardPile_Click();
  w.lblCardA_Click(2);
  w.cmdPlayA->click();
  EXPECT_EQ(w.Engine().cards.Stack[1][2], 55);
  EXPECT_EQ(w.Engine().game.MoveCountA, 1);
}

// Only slots 4 and 5 are out of order, 50 before 40, so your swap finishes the computer's row for
// it. The computer wins without having moved, and its count therefore stays at 0.
TEST(YourSelection, SmackemThatOrdersTheComputersStackLosesAtOnce) {
  auto f = Begin({true, false}, true, false);
  frmGame& w = f->w();
  Rig(w, kYours, {10, 20, 30, 50, 40, 60, 70, 80, 90, 100}, 55);
  w.cmdSetupSmackemA->click();
  w.lblCardB_Click(4);
  w.lblCardB_Click(5);
  EXPECT_EQ(w.Engine().game.GameResult, ResultB);
  EXPECT_TRUE(w.cmdCWins->isVisible());
  EXPECT_TRUE(Played(f->wave, "lose.wav"));
  EXPECT_EQ(w.Engine().game.MoveCountB, 0);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, 10));
}

// The exchange gives you 15 for your 90. Your row then runs 11 to 20 without a gap, and the
// computer's becomes 70, 75, 90, 91 and so on to 97. Both are in order after the same move, so the
// game is a tie and not a win for the player who moved.
TEST(YourSelection, TakemThatOrdersBothStacksTies) {
  auto f = Begin({false, false}, false, true);
  frmGame& w = f->w();
  Rig(w, {11, 12, 13, 14, 90, 16, 17, 18, 19, 20}, {70, 75, 15, 91, 92, 93, 94, 95, 96, 97}, 55);
  w.cmdSetupTakemA->click();
  w.lblCardA_Click(5);
  w.lblCardB_Click(3);
  w.cmdTakemA->click();
  EXPECT_EQ(w.Engine().game.GameResult, ResultTie);
  EXPECT_TRUE(w.cmdBothWin->isVisible());
  EXPECT_TRUE(Played(f->wave, "tie.wav"));
  EXPECT_TRUE(CardsConserved(w.Engine().cards, 10));
}

// With ComputerReversed set, label k shows internal slot 11 - k. Clicks on labels 1 and 2
// therefore have to swap slots 10 and 9, the 100 and the 11, which are indexes 9 and 8 of the
// vector. Code that took label numbers for slot numbers would swap the 90 and the 80 instead.
TEST(YourSelection, MirroredComputerStackSwapsItsBottomSlots) {
  auto f = Begin({true, true}, true, true);
  frmGame& w = f->w();
  w.Engine().game.ComputerReversed = true;
  Rig(w, kYours, kFarFromDone, 55);
  ASSERT_EQ(w.lblCardB[1]->text(), w.Text(100));  // internal slot 10 on label 1
  ASSERT_EQ(w.lblCardB[2]->text(), w.Text(11));
  w.cmdSetupSmackemA->click();
  w.lblCardB_Click(1);
  w.lblCardB_Click(2);
  ASSERT_EQ(w.Engine().game.SmackemUsedA, 1);
  std::vector<int> expected = kFarFromDone;
  std::swap(expected[8], expected[9]);
  ExpectComputerRow(w, expected);
  EXPECT_EQ(w.lblCardB[1]->text(), w.Text(11));
  EXPECT_EQ(w.lblCardB[2]->text(), w.Text(100));
}

// Label 1 stands for internal slot 10, so you must receive its 100, and your 1 must go to index 9
// of the expected row. Without the mapping you would get the 90 from slot 1.
TEST(YourSelection, MirroredComputerStackGivesUpTheCardOnTheLabel) {
  auto f = Begin({true, true}, false, true);
  frmGame& w = f->w();
  w.Engine().game.ComputerReversed = true;
  Rig(w, kYours, kFarFromDone, 55);
  w.cmdSetupTakemA->click();
  w.lblCardA_Click(1);
  w.lblCardB_Click(1);
  ASSERT_EQ(w.Engine().game.TakemUsedA, 1);
  EXPECT_EQ(w.Engine().cards.Stack[1][1], 100);
  std::vector<int> expected = kFarFromDone;
  expected[9] = 1;
  ExpectComputerRow(w, expected);
}

TEST(YourSelection, SmackemThenTakemInOneGame) {
  auto f = Begin({true, false}, true, true);
  frmGame& w = f->w();
  Rig(w, kYours, kFarFromDone, 55);
  w.cmdSetupSmackemA->click();
  w.lblCardB_Click(3);
  w.lblCardB_Click(7);
  ASSERT_EQ(w.Engine().game.SmackemUsedA, 1);
  // The computer's answer to the Smackem may wait on one of these notices. It is clicked away so
  // that the turn comes back to you, which the next two assertions require.
  for (NoticeButton* b : {w.cmdCTakesDiscard, w.cmdCTakesDraw, w.cmdCTakesNothing})
    if (b->isVisible()) b->click();
  ASSERT_EQ(w.Engine().game.GameResult, 0);
  ASSERT_EQ(w.Engine().game.CurrentPlayer, 1);
  EXPECT_FALSE(w.cmdSetupSmackemA->isVisible());
  ASSERT_TRUE(w.cmdSetupTakemA->isVisible() && w.cmdSetupTakemA->isEnabled());
  // The computer has moved since Rig and may have changed its row, so the cards are read from the
  // table now instead of from the constants. The pointers + 1 and + 11 copy slots 1 to 10, which
  // makes slot 5 index 4.
  const int yours = w.Engine().cards.Stack[1][2];
  const int theirs = w.Engine().cards.Stack[2][5];
  std::vector<int> expected(w.Engine().cards.Stack[2] + 1, w.Engine().cards.Stack[2] + 11);
  expected[4] = yours;
  w.cmdSetupTakemA->click();
  w.lblCardA_Click(2);
  w.lblCardB_Click(5);
  EXPECT_EQ(w.Engine().game.TakemUsedA, 1);
  EXPECT_EQ(w.Engine().game.MoveCountA, 2);
  EXPECT_EQ(w.Engine().cards.Stack[1][2], theirs);
  ExpectComputerRow(w, expected);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, 10));
}

// ---- The computer's moves in whole games ----

void TakeDiscardInto(frmGame& w, int slot) {
  // The card that stood in `slot` becomes the new top of the Discard Pile. The tests use this to
  // choose what the computer is offered on its turn.
  w.lblDiscardPile_Click();
  w.lblCardA_Click(slot);
  if (!w.Engine().FastMode) w.cmdPlayA->click();
}

// Both options, and the computer's Stack nearly done: slots 1 to 8 settled, 9 and 10 open (76-88 and 89-100).
std::unique_ptr<GameFixture> BeginNearlyDone(Mode mode) {
  auto f = Begin(mode, true, true);
  Rig(f->w(), kYours, {5, 15, 25, 35, 45, 55, 65, 75, 3, 2}, 50);
  EXPECT_EQ(f->w().Engine().slotModel.GoodCount, 8);
  return f;
}

class ComputerSpecials : public testing::TestWithParam<Mode> {};

// One long game in which each step depends on the one before. The first discard is a card the
// computer does not want, so it plays Takem. That settles its ninth slot, and the next discard
// leads it to Smackem. The rest is played out to show that neither move is offered again.
TEST_P(ComputerSpecials, TakemThenSmackemOncePerGame) {
  const Mode mode = GetParam();
  auto f = BeginNearlyDone(mode);
  frmGame& w = f->w();

  // Your 1 goes onto the Discard Pile; the computer does not want it and plays Takem: the wanted value
  // (75 + 89) / 2 = 82 belongs in your slot 9, and its open slot 9 gives up the 3.
  TakeDiscardInto(w, 1);
  ASSERT_TRUE(w.cmdTakemC->isVisible());
  EXPECT_EQ(w.cmdTakemC->text(), "Computer will swap one of its cards for one of yours.  Click here to continue.");
  EXPECT_EQ(w.Engine().game.TakemUsedB, 1);
  EXPECT_EQ(w.lblCardA[9]->SelectionMark(), 1);
  EXPECT_EQ(w.lblCardB[9]->SelectionMark(), 1);
  EXPECT_TRUE(w.cmdSetupTakemB->isVisible() && w.cmdSetupTakemB->isEnabled());
  // Both cards are marked in each mode, but the computer's own card is shown during the pause only
  // in Learn Mode. The exchange and the move count wait for the click on the notice, so the count
  // is still 0 here.
  EXPECT_EQ(w.lblCardB[9]->isVisible(), mode.learn);
  EXPECT_FALSE(w.lblDiscardPile->isEnabled());
  EXPECT_FALSE(w.lblDrawPile->isEnabled());
  EXPECT_EQ(w.Engine().game.MoveCountB, 0);
  w.cmdTakemC->click();
  EXPECT_EQ(w.Engine().cards.Stack[1][9], 3);
  EXPECT_EQ(w.Engine().cards.Stack[2][9], 84);
  EXPECT_EQ(w.lblCardA[9]->text(), w.Text(3));
  EXPECT_EQ(w.lblCardB[9]->text(), w.Text(84));
  EXPECT_EQ(w.Engine().game.MoveCountB, 1);
  EXPECT_EQ(w.lblMoveCountB->text(), " 1");
  EXPECT_FALSE(w.cmdSetupTakemB->isVisible());
  EXPECT_EQ(w.Engine().game.CurrentPlayer, 1);
  ExpectSameModel(w.Engine().slotModel, Fresh(w), 10);
  EXPECT_EQ(w.Engine().slotModel.GoodCount, 9);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, 10));

  // The 50 comes back onto the Discard Pile; nine slots settled: Smackem on your slots 10 and 1.
  TakeDiscardInto(w, 1);
  ASSERT_TRUE(w.cmdSmackemC->isVisible());
  EXPECT_EQ(w.cmdSmackemC->text(),
            "Computer will swap the positions of 2 cards in your stack.  Click here to continue.");
  EXPECT_EQ(w.lblCardA[10]->SelectionMark(), 1);
  EXPECT_EQ(w.lblCardA[1]->SelectionMark(), 1);
  EXPECT_TRUE(w.cmdSetupSmackemB->isEnabled());
  // Smackem changes only your row, so the computer's model must be the same before and after the
  // click. The copy is taken here for that comparison.
  const SlotModel before = w.Engine().slotModel;
  w.cmdSmackemC->click();
  EXPECT_EQ(w.Engine().cards.Stack[1][1], 16);
  EXPECT_EQ(w.Engine().cards.Stack[1][10], 1);
  EXPECT_EQ(w.lblCardA[1]->text(), w.Text(16));
  EXPECT_EQ(w.Engine().game.MoveCountB, 2);
  EXPECT_FALSE(w.cmdSetupSmackemB->isVisible());
  ExpectSameModel(w.Engine().slotModel, before, 10);

  // The rest of the game: neither move comes again.
  int steps = 0;
  // The limit of 4000 steps keeps a game that never ends from hanging the test, and the ASSERT_NE
  // after the loop reports that case. A pass either clicks one notice or makes one move for you.
  // After a click the loop starts over, because the game may have ended or another notice may have
  // come up.
  while (w.Engine().game.GameResult == 0 && steps++ < 4000) {
    ASSERT_FALSE(w.cmdTakemC->isVisible() || w.cmdSmackemC->isVisible());
    bool paused = false;
    for (NoticeButton* b : {w.cmdCTakesDiscard, w.cmdCTakesDraw, w.cmdCTakesNothing})
      if (b->isVisible()) {
        b->click();
        paused = true;
        break;
      }
    if (paused) continue;
    ASSERT_EQ(w.Engine().game.CurrentPlayer, 1);
    PlainMove(w);
  }
  ASSERT_NE(w.Engine().game.GameResult, 0);
  EXPECT_TRUE(w.cmdAWins->isVisible() || w.cmdCWins->isVisible() || w.cmdBothWin->isVisible());
  EXPECT_TRUE(CardsConserved(w.Engine().cards, 10));
}

// A Discard Pile card that the computer wants is taken before Takem or Smackem is considered.
TEST_P(ComputerSpecials, DiscardTakeComesFirst) {
  const Mode mode = GetParam();
  auto f = BeginNearlyDone(mode);
  frmGame& w = f->w();
  // The discarded 50 goes to your slot 9 and the 84 becomes the card on offer. Unlike Takem and
  // Smackem, which pause in each mode, taking the discard is expected to show its notice only in
  // Learn Mode.
  TakeDiscardInto(w, 9);  // your 84 fits the computer's open range 76-88
  EXPECT_FALSE(w.cmdTakemC->isVisible() || w.cmdSmackemC->isVisible());
  EXPECT_EQ(w.cmdCTakesDiscard->isVisible(), mode.learn);
  if (mode.learn) {
    EXPECT_EQ(w.lblCardB[9]->SelectionMark(), 1);
    w.cmdCTakesDiscard->click();
  }
  EXPECT_EQ(w.Engine().cards.Stack[2][9], 84);
  EXPECT_EQ(w.Engine().game.TakemUsedB, 0);
  EXPECT_EQ(w.Engine().game.SmackemUsedB, 0);
  EXPECT_EQ(w.Engine().game.CurrentPlayer, 1);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, 10));
}

// Dealt games with both options: every special move of the computer pauses, comes at most once, and
// the games end with a result and every card in its place.
TEST_P(ComputerSpecials, DealtGamesPlayEachMoveAtMostOnce) {
  const Mode mode = GetParam();
  for (unsigned seed = 1; seed <= 8; ++seed) {
    GameFixture f(std::make_unique<SeededRandom>(seed * 104729));
    frmGame& w = f.w();
    (mode.fast ? w.optFastModeOn : w.optFastModeOff)->setChecked(true);
    (mode.learn ? w.optLearnModeOn : w.optLearnModeOff)->setChecked(true);
    w.chkBackem->setChecked(seed % 2 == 0);
    w.chkSmackem->setChecked(true);
    w.chkTakem->setChecked(true);
    w.StartNewGame();
    int takems = 0;
    int smackems = 0;
    int steps = 0;
    while (w.Engine().game.GameResult == 0 && steps++ < 4000) {
      // A notice is counted when it is found and is clicked in the same pass, so one pause adds
      // one to its count. With no notice visible it must be your turn, or the game would be stuck.
      // The final comparison with TakemUsedB and SmackemUsedB would also catch a special move that
      // was made without a pause.
      NoticeButton* shown = nullptr;
      for (NoticeButton* b : {w.cmdCTakesDiscard, w.cmdCTakesDraw, w.cmdCTakesNothing, w.cmdBackemC, w.cmdTakemC,
                              w.cmdSmackemC})
        if (b->isVisible()) shown = b;
      if (shown == w.cmdTakemC) ++takems;
      if (shown == w.cmdSmackemC) ++smackems;
      if (shown) {
        shown->click();
        ASSERT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
        continue;
      }
      ASSERT_EQ(w.Engine().game.CurrentPlayer, 1) << "the computer's turn stopped without a notice";
      PlainMove(w);
    }
    ASSERT_NE(w.Engine().game.GameResult, 0) << "seed " << seed;
    EXPECT_LE(takems, 1);
    EXPECT_LE(smackems, 1);
    EXPECT_EQ(takems, w.Engine().game.TakemUsedB);
    EXPECT_EQ(smackems, w.Engine().game.SmackemUsedB);
    EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ComputerSpecials, kModes, ModeName);

}  // namespace
