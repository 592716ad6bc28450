// Smackem and Takem on the table engine: your moves with their selection modes, and the computer's moves
// with their pauses, in whole games.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "computer/slot_model.h"
#include "support/headless_table.h"
#include "support/play_modes.h"
#include "support/replay_random.h"
#include "support/seeded_random.h"
#include "table/engine/card_model.h"

namespace {

// Your row, the computer's internal row and the Discard Pile card as given; the computer's model
// evaluated afresh and your turn started again.
void Rig(TableEngine& e, const std::vector<int>& yours, const std::vector<int>& computers, int discard) {
  // Callers name n cards for each row in slot order. Slots count from 1 and the vectors from 0,
  // hence the s - 1 below. The two rows and the discard must not share a card, since each card
  // exists once.
  const int n = e.m1.StackSize;
  for (int s = 1; s <= n; ++s) PutCard(e.cards, n, e.cards.Stack[1][s], yours[static_cast<size_t>(s - 1)]);
  for (int s = 1; s <= n; ++s) PutCard(e.cards, n, e.cards.Stack[2][s], computers[static_cast<size_t>(s - 1)]);
  PutCard(e.cards, n, e.cards.DiscardTop, discard);
  // A failed ASSERT here leaves only this helper; the calling test carries on with its next line.
  ASSERT_TRUE(CardsConserved(e.cards, n));
  // Marks and ranges go back to their starting state before the evaluation, so nothing learnt from
  // the dealt row survives into the rigged one.
  ClearSlotMarks(e.slotModel, n);
  e.ResetSlotRanges();
  e.EvaluateComputerStack();
  // Slot s is written to the label that shows it. With the row mirrored that is label 11 - s of
  // 10, so a test that wants a reversed computer must set ComputerReversed before it calls Rig.
  for (int s = 1; s <= n; ++s) e.lblCardB[e.ShownSlot(s)]->setText(e.Text(e.cards.Stack[2][s]));
  e.lblDiscardPile->setText(e.Text(e.cards.DiscardTop));
  // Your turn starts last, when cards, model and labels already agree with one another.
  e.BeginTurnA();
}

// A mixed deal, then the coin toss that gives you the first move (and 0.25 for every later draw).
std::unique_ptr<HeadlessTable> Begin(Mode mode, bool smackem, bool takem) {
  auto t = std::make_unique<HeadlessTable>(std::make_unique<ReplayRandom>(MixedDealYouFirst(4242)));
  TableEngine& e = t->e();
  ChooseModes(e, mode.fast, mode.learn);
  // Modes and options are set before StartNewGame, so they are in force from the deal onwards.
  e.chkSmackem->setChecked(smackem);
  e.chkTakem->setChecked(takem);
  e.StartNewGame();
  // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function that returns
  // the table cannot do.
  EXPECT_EQ(e.game.CurrentPlayer, 1);
  return t;
}

// The computer's model evaluated afresh from its row.
SlotModel Fresh(const TableEngine& e) {
  // Model and row are both copied, so the evaluation leaves the table as it was and the result can
  // be compared with the table's own model. The row is copied with its index 0, which keeps slot
  // numbers unchanged.
  SlotModel m = e.slotModel;
  std::array<CardValue, kSlotArray> row{};
  std::copy(std::begin(e.cards.Stack[2]), std::end(e.cards.Stack[2]), row.begin());
  ReevaluateComputerStack(m, row.data(), e.m1.StackSize);
  return m;
}

// Compares the two counts and the mark of each slot, but not the ranges; ExpectSameModel adds
// those.
void ExpectSameMarks(const SlotModel& a, const SlotModel& b, int n) {
  EXPECT_EQ(a.GoodCount, b.GoodCount);
  EXPECT_EQ(a.RCount, b.RCount);
  for (int k = 1; k <= n; ++k) EXPECT_EQ(a.SlotMark[k], b.SlotMark[k]) << "slot " << k;
}

// The strict comparison: two models with equal marks still differ here if an open slot's low or
// high bound is different.
void ExpectSameModel(const SlotModel& a, const SlotModel& b, int n) {
  ExpectSameMarks(a, b, n);
  for (int k = 1; k <= n; ++k) {
    EXPECT_EQ(a.SlotLow[k], b.SlotLow[k]) << "slot " << k;
    EXPECT_EQ(a.SlotHigh[k], b.SlotHigh[k]) << "slot " << k;
  }
}

// The computer's row after your move, allowing for the pile card it may have taken since.
void ExpectComputerRow(const TableEngine& e, std::vector<int> expected) {
  // When the turn is back with you the computer has already answered, and a card it took now lies
  // in CompSlot. While it is still the computer's turn, its answer waits on a notice and the row
  // shows your move alone. The vector is passed by value, so this adjustment does not reach the
  // caller's copy.
  if (e.game.CurrentPlayer == 1 && e.game.CompTakesCard) expected[static_cast<size_t>(e.CompSlot - 1)] = e.CompNewCard;
  for (int s = 1; s <= e.m1.StackSize; ++s) EXPECT_EQ(e.cards.Stack[2][s], expected[static_cast<size_t>(s - 1)]) << s;
}

// The slash makes the whole file name count: "lose.wav" matches a path ending in "/lose.wav" but
// not one ending in "/close.wav".
bool Played(const RecordingWavePlayer& wave, const std::string& file) {
  return std::any_of(wave.calls.begin(), wave.calls.end(),
                     [&](const std::string& c) { return c.ends_with("/" + file); });
}

// Shares no card with kFarFromDone, and neither row holds 55, which leaves that card free for the
// Discard Pile.
const std::vector<int> kYours = {1, 32, 22, 41, 12, 68, 57, 93, 84, 16};
// Falls from slot 1 to slot 9, so one swap or one exchange cannot put it in order and the game
// goes on after your special move.
const std::vector<int> kFarFromDone = {90, 80, 70, 60, 50, 40, 33, 20, 11, 100};

// ---- Your moves ----

class YourMoves : public testing::TestWithParam<Mode> {};

// In Fast Mode the second card click carries out the swap. Otherwise the cards are only marked,
// and the click on the prompt does it.
TEST_P(YourMoves, SmackemSwapsTwoOfTheComputersCards) {
  const Mode mode = GetParam();
  auto t = Begin(mode, true, false);
  TableEngine& e = t->e();
  Rig(e, kYours, kFarFromDone, 55);
  ASSERT_TRUE(e.cmdSetupSmackemA->isVisible() && e.cmdSetupSmackemA->isEnabled());
  ASSERT_TRUE(e.cmdSetupSmackemB->isVisible());
  // The computer's button is shown to tell that its move is unspent, but you cannot press it.
  EXPECT_FALSE(e.cmdSetupSmackemB->isEnabled());

  e.cmdSetupSmackemA_Click();
  ASSERT_TRUE(e.cmdSmackemA->isVisible());
  EXPECT_EQ(e.cmdSmackemA->text(), mode.fast ? "Click 2 of your opponent's cards to swap their positions."
                                             : "Click 2 of your opponent's cards to swap their positions.  Then click here.");
  // Only the computer's cards can be picked for Smackem. Their labels appear in every mode, but
  // carry the card values only in Learn Mode and are blank otherwise.
  for (int s = 1; s <= 10; ++s) {
    EXPECT_FALSE(e.lblCardA[s]->isEnabled());
    EXPECT_TRUE(e.lblCardB[s]->isVisible() && e.lblCardB[s]->isEnabled());
    EXPECT_EQ(e.lblCardB[s]->text(), mode.learn ? e.Text(kFarFromDone[static_cast<size_t>(s - 1)]) : std::string());
  }

  e.lblCardB_Click(3);
  if (!mode.fast) {
    e.cmdSmackemA_Click();  // one card only: the mark is dropped, nothing else changes
    EXPECT_TRUE(e.cmdSmackemA->isVisible());
    EXPECT_EQ(e.lblCardB[3]->SelectionMark(), 0);
    EXPECT_EQ(e.game.MoveCountA, 0);
    // The refused selection cleared the mark on card 3, so the pair has to be started again. Takem
    // differs here: its incomplete selection keeps its marks.
    e.lblCardB_Click(3);
  }
  e.lblCardB_Click(7);
  if (!mode.fast) e.cmdSmackemA_Click();

  EXPECT_EQ(e.game.SmackemUsedA, 1);
  EXPECT_EQ(e.game.MoveCountA, 1);
  EXPECT_EQ(e.lblMoveCountA->text(), " 1");
  EXPECT_FALSE(e.cmdSmackemA->isVisible());
  EXPECT_FALSE(e.cmdSetupSmackemA->isVisible());
  std::vector<int> expected = kFarFromDone;
  // Indices 2 and 6 are slots 3 and 7: the 70 and the 33 change places, which is why label 3 is
  // expected to show 33 below.
  std::swap(expected[2], expected[6]);
  ExpectComputerRow(e, expected);
  EXPECT_EQ(e.game.GameResult, 0);
  if (e.game.CurrentPlayer == 2) {  // the computer waits on its notice: its model was rebuilt from scratch
    ExpectSameMarks(e.slotModel, Fresh(e), 10);
    EXPECT_EQ(e.lblCardB[3]->text(), e.Text(33));
  }
  EXPECT_TRUE(CardsConserved(e.cards, 10));
}

// Takem needs one card from each side. In Fast Mode the exchange happens as soon as both are
// marked; otherwise it waits for the click on the prompt.
TEST_P(YourMoves, TakemExchangesOneCardEachWay) {
  const Mode mode = GetParam();
  auto t = Begin(mode, false, true);
  TableEngine& e = t->e();
  Rig(e, kYours, kFarFromDone, 55);
  e.cmdSetupTakemA_Click();
  ASSERT_TRUE(e.cmdTakemA->isVisible());
  EXPECT_EQ(e.cmdTakemA->text(), mode.fast ? "Click 1 of your cards and 1 of your opponent's to swap them."
                                           : "Click 1 of your cards and 1 of your opponent's to swap them.  Then click here.");
  // Unlike in Smackem, your own cards stay open to clicks, since one of them must be given up.
  EXPECT_TRUE(e.lblCardA[1]->isEnabled());
  EXPECT_TRUE(e.lblCardB[1]->isVisible() && e.lblCardB[1]->isEnabled());

  e.lblCardA_Click(2);
  e.lblCardA_Click(4);  // moves your mark
  if (!mode.fast) {
    e.cmdTakemA_Click();  // no card of the computer's yet: the marks stay
    EXPECT_TRUE(e.cmdTakemA->isVisible());
    EXPECT_EQ(e.lblCardA[4]->SelectionMark(), 1);
    EXPECT_EQ(e.lblCardA[2]->SelectionMark(), 0);
    EXPECT_EQ(e.game.MoveCountA, 0);
  }
  e.lblCardB_Click(6);
  if (!mode.fast) e.cmdTakemA_Click();

  EXPECT_EQ(e.game.TakemUsedA, 1);
  EXPECT_EQ(e.game.MoveCountA, 1);
  EXPECT_FALSE(e.cmdSetupTakemA->isVisible());
  // Your slot 4 held 41 and the computer's slot 6 held 40. Had the mark stayed on slot 2, your 32
  // would have gone instead.
  EXPECT_EQ(e.cards.Stack[1][4], 40);
  EXPECT_EQ(e.lblCardA[4]->text(), e.Text(40));
  std::vector<int> expected = kFarFromDone;
  expected[5] = 41;
  ExpectComputerRow(e, expected);
  // Checked only while the computer waits on its notice, when its model still belongs to the row
  // your exchange left.
  if (e.game.CurrentPlayer == 2) ExpectSameMarks(e.slotModel, Fresh(e), 10);
  EXPECT_TRUE(CardsConserved(e.cards, 10));
}

INSTANTIATE_TEST_SUITE_P(Modes, YourMoves, kModes, ModeName);

TEST(YourSelection, SecondClickOnTheSetUpButtonCancels) {
  auto t = Begin({false, false}, true, true);
  TableEngine& e = t->e();
  Rig(e, kYours, kFarFromDone, 55);
  e.cmdSetupSmackemA_Click();
  ASSERT_TRUE(e.cmdSmackemA->isVisible());
  e.cmdSetupTakemA_Click();  // the other move's selection replaces it
  EXPECT_FALSE(e.cmdSmackemA->isVisible());
  ASSERT_TRUE(e.cmdTakemA->isVisible());
  EXPECT_TRUE(e.lblCardA[1]->isEnabled());
  // One card is marked on each side, so the cancel below has marks to clear in both rows.
  e.lblCardA_Click(2);
  e.lblCardB_Click(5);
  e.cmdSetupTakemA_Click();
  EXPECT_FALSE(e.cmdTakemA->isVisible());
  // Without Learn Mode the computer's labels are visible only during a selection, so cancelling
  // must hide and disable them again as well as clear the marks.
  for (int s = 1; s <= 10; ++s) {
    EXPECT_TRUE(e.lblCardA[s]->isEnabled());
    EXPECT_EQ(e.lblCardA[s]->SelectionMark(), 0);
    EXPECT_FALSE(e.lblCardB[s]->isVisible());
    EXPECT_FALSE(e.lblCardB[s]->isEnabled());
    EXPECT_EQ(e.lblCardB[s]->SelectionMark(), 0);
  }
  EXPECT_EQ(e.game.TakemUsedA, 0);
  // A cancelled selection costs nothing: both moves are still on offer.
  EXPECT_TRUE(e.cmdSetupTakemA->isVisible() && e.cmdSetupSmackemA->isVisible());
  // An ordinary move is still open.
  e.lblDiscardPile_Click();
  // Your 32 in slot 2 gives way to the 55 from the pile. This is the first move counted, as the
  // selections before it added none.
  e.lblCardA_Click(2);
  e.cmdPlayA_Click();
  EXPECT_EQ(e.cards.Stack[1][2], 55);
  EXPECT_EQ(e.game.MoveCountA, 1);
}

TEST(YourSelection, SmackemThatOrdersTheComputersStackLosesAtOnce) {
  auto t = Begin({true, false}, true, false);
  TableEngine& e = t->e();
  // Only slots 4 and 5 are out of order. Swapping the 50 and the 40 gives 10, 20, 30, 40, 50 and
  // so on up to 100, so your own move completes the computer's Stack.
  Rig(e, kYours, {10, 20, 30, 50, 40, 60, 70, 80, 90, 100}, 55);
  e.cmdSetupSmackemA_Click();
  e.lblCardB_Click(4);
  e.lblCardB_Click(5);
  EXPECT_EQ(e.game.GameResult, ResultB);
  EXPECT_TRUE(e.cmdCWins->isVisible());
  EXPECT_TRUE(Played(t->wave, "lose.wav"));
  // The result is settled straight after your move, before the computer gets a turn.
  EXPECT_EQ(e.game.MoveCountB, 0);
  EXPECT_TRUE(CardsConserved(e.cards, 10));
}

TEST(YourSelection, TakemThatOrdersBothStacksTies) {
  auto t = Begin({false, false}, false, true);
  TableEngine& e = t->e();
  // One exchange completes both rows: your 90 in slot 5 becomes 15, giving 11 to 20, and the
  // computer's 15 in slot 3 becomes 90, giving 70, 75, 90, 91 and on to 97.
  Rig(e, {11, 12, 13, 14, 90, 16, 17, 18, 19, 20}, {70, 75, 15, 91, 92, 93, 94, 95, 96, 97}, 55);
  e.cmdSetupTakemA_Click();
  e.lblCardA_Click(5);
  e.lblCardB_Click(3);
  e.cmdTakemA_Click();
  EXPECT_EQ(e.game.GameResult, ResultTie);
  EXPECT_TRUE(e.cmdBothWin->isVisible());
  EXPECT_TRUE(Played(t->wave, "tie.wav"));
  EXPECT_TRUE(CardsConserved(e.cards, 10));
}

TEST(YourSelection, MirroredComputerStackSwapsItsBottomSlots) {
  auto t = Begin({true, true}, true, true);
  TableEngine& e = t->e();
  // Set before Rig, which places the label texts through the mirrored slot numbers.
  e.game.ComputerReversed = true;
  Rig(e, kYours, kFarFromDone, 55);
  ASSERT_EQ(e.lblCardB[1]->text(), e.Text(100));  // internal slot 10 on label 1
  ASSERT_EQ(e.lblCardB[2]->text(), e.Text(11));
  e.cmdSetupSmackemA_Click();
  e.lblCardB_Click(1);
  e.lblCardB_Click(2);
  ASSERT_EQ(e.game.SmackemUsedA, 1);
  std::vector<int> expected = kFarFromDone;
  // Labels 1 and 2 stand for internal slots 10 and 9, so it is the 100 and the 11 that change
  // places, at indices 9 and 8. Without the mirroring the 90 and the 80 would move.
  std::swap(expected[8], expected[9]);
  ExpectComputerRow(e, expected);
  EXPECT_EQ(e.lblCardB[1]->text(), e.Text(11));
  EXPECT_EQ(e.lblCardB[2]->text(), e.Text(100));
}

TEST(YourSelection, MirroredComputerStackGivesUpTheCardOnTheLabel) {
  auto t = Begin({true, true}, false, true);
  TableEngine& e = t->e();
  e.game.ComputerReversed = true;
  Rig(e, kYours, kFarFromDone, 55);
  e.cmdSetupTakemA_Click();
  e.lblCardA_Click(1);
  e.lblCardB_Click(1);
  ASSERT_EQ(e.game.TakemUsedA, 1);
  // Label 1 shows internal slot 10, so you get its 100, not the 90 of internal slot 1, and your 1
  // goes to slot 10.
  EXPECT_EQ(e.cards.Stack[1][1], 100);
  std::vector<int> expected = kFarFromDone;
  expected[9] = 1;
  ExpectComputerRow(e, expected);
}

TEST(YourSelection, SmackemThenTakemInOneGame) {
  auto t = Begin({true, false}, true, true);
  TableEngine& e = t->e();
  Rig(e, kYours, kFarFromDone, 55);
  e.cmdSetupSmackemA_Click();
  e.lblCardB_Click(3);
  e.lblCardB_Click(7);
  ASSERT_EQ(e.game.SmackemUsedA, 1);
  // Carries out a computer's move that waits on its notice, so that the turn comes back to you for
  // the second special move.
  ContinuePileTake(e);
  ASSERT_EQ(e.game.GameResult, 0);
  ASSERT_EQ(e.game.CurrentPlayer, 1);
  EXPECT_FALSE(e.cmdSetupSmackemA->isVisible());
  ASSERT_TRUE(e.cmdSetupTakemA->isVisible() && e.cmdSetupTakemA->isEnabled());
  // Read from the table, not from the rigged rows, because the computer's turn in between may have
  // changed its Stack.
  const int yours = e.cards.Stack[1][2];
  const int theirs = e.cards.Stack[2][5];
  // The pointers span slots 1 to 10 and leave out index 0, so index 4 below is slot 5.
  std::vector<int> expected(e.cards.Stack[2] + 1, e.cards.Stack[2] + 11);
  expected[4] = yours;
  e.cmdSetupTakemA_Click();
  e.lblCardA_Click(2);
  e.lblCardB_Click(5);
  EXPECT_EQ(e.game.TakemUsedA, 1);
  // Each special move counts as one ordinary move would.
  EXPECT_EQ(e.game.MoveCountA, 2);
  EXPECT_EQ(e.cards.Stack[1][2], theirs);
  ExpectComputerRow(e, expected);
  EXPECT_TRUE(CardsConserved(e.cards, 10));
}

// ---- The computer's moves in whole games ----

void TakeDiscardInto(TableEngine& e, int slot) {
  // The card that lay in the slot ends up on top of the Discard Pile, so the choice of slot
  // decides what the computer is offered next. In Fast Mode the card click already plays the move.
  e.lblDiscardPile_Click();
  e.lblCardA_Click(slot);
  if (!e.FastMode) e.cmdPlayA_Click();
}

// Both options, and the computer's Stack nearly done: slots 1 to 8 settled, 9 and 10 open (76-88 and 89-100).
std::unique_ptr<HeadlessTable> BeginNearlyDone(Mode mode) {
  auto t = Begin(mode, true, true);
  Rig(t->e(), kYours, {5, 15, 25, 35, 45, 55, 65, 75, 3, 2}, 50);
  // The tests built on this deal rely on exactly two open slots; with another count the computer
  // would choose differently.
  EXPECT_EQ(t->e().slotModel.GoodCount, 8);
  return t;
}

class ComputerSpecials : public testing::TestWithParam<Mode> {};

// The steps form one game and depend on their order: Takem settles a ninth slot, and that brings
// on Smackem in the computer's next turn.
TEST_P(ComputerSpecials, TakemThenSmackemOncePerGame) {
  const Mode mode = GetParam();
  auto t = BeginNearlyDone(mode);
  TableEngine& e = t->e();

  // Your 1 goes onto the Discard Pile; the computer does not want it and plays Takem: the wanted value
  // (75 + 89) / 2 = 82 belongs in your slot 9, and its open slot 9 gives up the 3.
  TakeDiscardInto(e, 1);
  ASSERT_TRUE(e.cmdTakemC->isVisible());
  EXPECT_EQ(e.cmdTakemC->text(), "Computer will swap one of its cards for one of yours.  Click here to continue.");
  // The move is marked as used when the notice appears, while the cards and the move count change
  // only after the click.
  EXPECT_EQ(e.game.TakemUsedB, 1);
  EXPECT_EQ(e.lblCardA[9]->SelectionMark(), 1);
  EXPECT_EQ(e.lblCardB[9]->SelectionMark(), 1);
  EXPECT_TRUE(e.cmdSetupTakemB->isVisible() && e.cmdSetupTakemB->isEnabled());
  // The computer's card is marked in both cases, but its label can be seen only in Learn Mode.
  EXPECT_EQ(e.lblCardB[9]->isVisible(), mode.learn);
  // Both piles are closed while the notice waits, so you cannot play in the middle of the
  // computer's move.
  EXPECT_FALSE(e.lblDiscardPile->isEnabled());
  EXPECT_FALSE(e.lblDrawPile->isEnabled());
  EXPECT_EQ(e.game.MoveCountB, 0);
  e.cmdTakemC_Click();
  EXPECT_EQ(e.cards.Stack[1][9], 3);
  // The 84 lies within 76-88, the open range of slot 9, so that slot is now settled and the count
  // rises from 8 to 9.
  EXPECT_EQ(e.cards.Stack[2][9], 84);
  EXPECT_EQ(e.lblCardA[9]->text(), e.Text(3));
  EXPECT_EQ(e.lblCardB[9]->text(), e.Text(84));
  EXPECT_EQ(e.game.MoveCountB, 1);
  EXPECT_EQ(e.lblMoveCountB->text(), " 1");
  EXPECT_FALSE(e.cmdSetupTakemB->isVisible());
  EXPECT_EQ(e.game.CurrentPlayer, 1);
  ExpectSameModel(e.slotModel, Fresh(e), 10);
  EXPECT_EQ(e.slotModel.GoodCount, 9);
  EXPECT_TRUE(CardsConserved(e.cards, 10));

  // The 50 comes back onto the Discard Pile; nine slots settled: Smackem on your slots 10 and 1.
  TakeDiscardInto(e, 1);
  ASSERT_TRUE(e.cmdSmackemC->isVisible());
  EXPECT_EQ(e.cmdSmackemC->text(), "Computer will swap the positions of 2 cards in your stack.  Click here to continue.");
  EXPECT_EQ(e.lblCardA[10]->SelectionMark(), 1);
  EXPECT_EQ(e.lblCardA[1]->SelectionMark(), 1);
  EXPECT_TRUE(e.cmdSetupSmackemB->isEnabled());
  // Smackem moves two of your cards and none of the computer's, so its model must come out of the
  // move unchanged.
  const SlotModel before = e.slotModel;
  e.cmdSmackemC_Click();
  // Taking the 1 back had put it in slot 1 again, and slot 10 held 16. The swap puts the high card
  // at the start and the low one at the end of your Stack.
  EXPECT_EQ(e.cards.Stack[1][1], 16);
  EXPECT_EQ(e.cards.Stack[1][10], 1);
  EXPECT_EQ(e.lblCardA[1]->text(), e.Text(16));
  EXPECT_EQ(e.game.MoveCountB, 2);
  EXPECT_FALSE(e.cmdSetupSmackemB->isVisible());
  ExpectSameModel(e.slotModel, before, 10);

  // The rest of the game: neither move comes again.
  int steps = 0;
  // The step limit turns a game that never ends into a failure at the check after the loop, not a
  // hang.
  while (e.game.GameResult == 0 && steps++ < 4000) {
    ASSERT_FALSE(e.cmdTakemC->isVisible() || e.cmdSmackemC->isVisible());
    bool paused = false;
    // One notice is clicked per pass, and the loop then looks again, because the click can end the
    // game, bring another notice or hand you the turn.
    for (Notice n : {Notice::CTakesDiscard, Notice::CTakesDraw, Notice::CTakesNothing})
      if (e.NoticeControl(n)->isVisible()) {
        e.Click(n);
        paused = true;
        break;
      }
    if (paused) continue;
    ASSERT_EQ(e.game.CurrentPlayer, 1);
    PlainMove(e);
  }
  ASSERT_NE(e.game.GameResult, 0);
  EXPECT_TRUE(e.cmdAWins->isVisible() || e.cmdCWins->isVisible() || e.cmdBothWin->isVisible());
  EXPECT_TRUE(CardsConserved(e.cards, 10));
}

// A Discard Pile card that the computer wants is taken before Takem or Smackem is considered.
TEST_P(ComputerSpecials, DiscardTakeComesFirst) {
  const Mode mode = GetParam();
  auto t = BeginNearlyDone(mode);
  TableEngine& e = t->e();
  // The 50 from the pile takes the place of your 84, which becomes the card offered to the
  // computer.
  TakeDiscardInto(e, 9);  // your 84 fits the computer's open range 76-88
  EXPECT_FALSE(e.cmdTakemC->isVisible() || e.cmdSmackemC->isVisible());
  // Only in Learn Mode does the take wait on a notice; otherwise it is already done here, and the
  // checks below hold in both cases.
  EXPECT_EQ(e.cmdCTakesDiscard->isVisible(), mode.learn);
  if (mode.learn) {
    EXPECT_EQ(e.lblCardB[9]->SelectionMark(), 1);
    e.cmdCTakesDiscard_Click();
  }
  EXPECT_EQ(e.cards.Stack[2][9], 84);
  // Both special moves stay unspent, so the computer can still play them later in the game.
  EXPECT_EQ(e.game.TakemUsedB, 0);
  EXPECT_EQ(e.game.SmackemUsedB, 0);
  EXPECT_EQ(e.game.CurrentPlayer, 1);
  EXPECT_TRUE(CardsConserved(e.cards, 10));
}

// Dealt games with both options: every special move of the computer pauses, comes at most once, and
// the games end with a result and every card in its place.
TEST_P(ComputerSpecials, DealtGamesPlayEachMoveAtMostOnce) {
  const Mode mode = GetParam();
  for (unsigned seed = 1; seed <= 8; ++seed) {
    // A new table for each seed, so no state passes from game to game, and a failing seed can be
    // played again exactly.
    HeadlessTable t(std::make_unique<SeededRandom>(seed * 104729));
    TableEngine& e = t.e();
    ChooseModes(e, mode.fast, mode.learn);
    // Backem is on for the even seeds only, so the same loop covers games with and without it; its
    // notice is among those clicked below.
    e.chkBackem->setChecked(seed % 2 == 0);
    e.chkSmackem->setChecked(true);
    e.chkTakem->setChecked(true);
    e.StartNewGame();
    int takems = 0;
    int smackems = 0;
    int steps = 0;
    while (e.game.GameResult == 0 && steps++ < 4000) {
      std::optional<Notice> shown;
      for (Notice n : {Notice::CTakesDiscard, Notice::CTakesDraw, Notice::CTakesNothing, Notice::BackemC,
                       Notice::TakemC, Notice::SmackemC})
        if (e.NoticeControl(n)->isVisible()) shown = n;
      // Counted before the click, which takes the notice away.
      if (shown == Notice::TakemC) ++takems;
      if (shown == Notice::SmackemC) ++smackems;
      if (shown) {
        e.Click(*shown);
        ASSERT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
        continue;
      }
      // With no notice showing, the turn must be yours; otherwise the game would be stuck with
      // nothing to click.
      ASSERT_EQ(e.game.CurrentPlayer, 1) << "the computer's turn stopped without a notice";
      PlainMove(e);
    }
    ASSERT_NE(e.game.GameResult, 0) << "seed " << seed;
    EXPECT_LE(takems, 1);
    EXPECT_LE(smackems, 1);
    // The notices seen must equal the uses recorded: a special move played without its pause would
    // leave the count one short.
    EXPECT_EQ(takems, e.game.TakemUsedB);
    EXPECT_EQ(smackems, e.game.SmackemUsedB);
    EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ComputerSpecials, kModes, ModeName);

}  // namespace
