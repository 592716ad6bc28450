// The life of a game on the table engine: the idle table, the reset, a new game, the quit, a Stack dealt
// in order, the piles, the analysis view and the sound commands.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/case_print.h"
#include "support/headless_table.h"
#include "support/replay_random.h"
#include "support/seeded_random.h"
#include "table/engine/card_model.h"

namespace {

const std::string kFolder = "/program";  // the headless table's program folder

// ---- Random draws ----

std::unique_ptr<RandomSource> Seeded() { return std::make_unique<SeededRandom>(12345); }

// Subtracting one half aims at the middle of the range of values that give j, so float rounding
// cannot tip the result to a neighbour. For j = 4 this returns 0.035; 100 times that is 3.5, which
// truncates to 3, and adding 1 gives 4.
float Pick(int j) { return (static_cast<float>(j) - 0.5f) / 100.0f; }  // Int(100 r) + 1 = j

// One draw for each of the 100 shuffle steps: step i draws i and so swaps a card with itself. The
// vector counts from zero, so the draw for step i stands at index i - 1.
std::vector<float> StayDraws() {  // the deck keeps its order
  std::vector<float> r;
  for (int i = 1; i <= 100; ++i) r.push_back(Pick(i));
  return r;
}

// A table on a replayed random source.
struct ReplayTable {
  // The member order matters: random is declared before t, so it already points at the new source
  // when t's initializer wraps that pointer in the unique_ptr. With the two members swapped, t
  // would be built from an uninitialized pointer.
  ReplayTable() : random(new ReplayRandom), t(std::unique_ptr<RandomSource>(random)) {}
  // Not owned here. The unique_ptr handed to t owns the source, and this pointer only gives the
  // tests a way to load draws and read the counters.
  ReplayRandom* random;
  HeadlessTable t;
  TableEngine& e() { return t.e(); }
  // Loads the draws and starts a game directly on the engine, not through a button or menu
  // handler, so no click sound is recorded. The draws must cover the shuffle and, unless the deal
  // ends the game at once, the coin toss after it.
  void Deal(std::vector<float> draws) {
    random->Replay(std::move(draws));
    // Building the table may already have used the source, so both counters restart here and
    // afterwards count this deal alone.
    random->draws = 0;
    random->reseeds = 0;
    e().StartNewGame();
  }
};

// The calls of one click, in order. There is no Close at either end, so the device is still open
// afterwards; the result sounds have to allow for that.
std::vector<std::string> ClickSequence() {
  return {"DeviceType=WaveAudio", "FileName=" + kFolder + "/click.wav", "Open", "From=0", "Wait=1", "Play"};
}

// The leading Close releases a device that an earlier click left open, and the trailing one leaves
// it closed. The position and the wait flag are set between Open and Play.
std::vector<std::string> ResultSequence(const std::string& file) {
  return {"Close", "DeviceType=WaveAudio", "FileName=" + kFolder + "/" + file, "Open", "From=0", "Wait=1", "Play",
          "Close"};
}

// Takes the first list by value, so the append changes a copy and the caller's list stays as it
// was.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The slot mark is a single character; wrapping it in a one-character string makes it comparable
// with a label's text.
std::string Mark(const TableEngine& e, int s) { return std::string(1, e.slotModel.SlotMark[s]); }

// ---- The idle table ----

TEST(TableStart, ShowsTheIdleTable) {
  HeadlessTable t(Seeded());
  const TableEngine& e = t.e();
  EXPECT_EQ(e.lblStackTitleB->text(), "Opponent's Stack");
  // The deck has 100 cards. Two Stacks of 10 and one Discard Pile card leave 100 - 20 - 1 = 79 for
  // the Draw Pile.
  EXPECT_EQ(e.cards.DrawCount, 79);
  // Entry 11 lies just past the ten slots and holds 101, above the highest card, 100. The reset
  // test also expects the matching lower bound of 0 in entry 0.
  EXPECT_EQ(e.cards.Stack[2][11], 101);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_TRUE(e.lblCardA[k]->text().empty());
    EXPECT_FALSE(e.lblCardA[k]->isEnabled());
  }
  EXPECT_FALSE(e.lblDiscardPile->isEnabled());
  EXPECT_FALSE(e.lblDrawPile->isEnabled());
  EXPECT_TRUE(e.cmdNew->isVisible());
  EXPECT_FALSE(e.cmdQuit->isVisible());
}

// ---- A game's life on the table ----

TEST(TableLifeCycle, ResetLocksTheSettingsBlanksTheTableAndResetsTheGame) {
  // Puts the table and the game state into a used condition, runs the deal and the reset, then
  // checks the outcome group by group. A field that the reset skipped would keep its leftover
  // value and fail.
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  for (Control* box : {e.chkBackem, e.chkSmackem, e.chkTakem}) box->setChecked(true);
  // The arguments are Fast Mode, then Learn Mode. The reset has to copy this pair into
  // SavedFastMode and SavedLearnMode, which are checked at the end.
  ChooseModes(e, true, false);
  // Leftovers of an earlier game.
  e.lblCardA[15]->setText("x");
  // Row 3 is one of the ten slots in play and row 15 lies beyond them, so the blanking is tested
  // in both halves of the 20 rows.
  e.lblCardB[3]->setText("x");
  e.cmdAWins->show();
  e.cmdTakemC->show();
  // This button is not among gameNotices. It is shown here so that the test can prove the reset
  // does not hide it along with the others.
  e.cmdClickHere->show();
  e.cards.DrawIndex = 9;
  e.cards.UnwantedCount = 8;
  GameState& g = e.game;
  // Each of these gets a value other than its starting one. For CompFirstTurn that means false,
  // because a new game starts with it true.
  g.CurrentPlayer = 2;
  g.GameResult = 3;
  g.OrderScoreA = g.OrderScoreB = 5;
  g.MoveCountA = g.MoveCountB = 7;
  g.PlacedCountA = g.PlacedCountB = 3;
  g.PlacemPhase = true;
  g.SwitchemReceived = g.SmackemUsedA = g.SmackemUsedB = g.TakemUsedA = g.TakemUsedB = 1;
  g.CompFirstTurn = false;
  g.ComputerReversed = g.CompTakesCard = true;
  g.SelectedSlot = 4;

  // The two steps are called directly instead of through StartNewGame, which would go on to show
  // the cards. Stopping here lets the test see the blank table between the deal and the first
  // turn.
  e.ShuffleAndDeal();
  e.ResetTableForNewGame();

  // Group 1: the settings are locked.
  for (const Control* c : {e.chkStackem, e.chkBackem, e.chkPlacem, e.chkSwitchem, e.chkSmackem, e.chkTakem,
                           e.chkRandom, e.optVsHuman, e.optVsComputer, e.cmdSetupRemoteOpponent, e.optLearnModeOn,
                           e.optLearnModeOff, e.optFastModeOn, e.optFastModeOff})
    EXPECT_FALSE(c->isEnabled()) << c->name();
  for (const Control* a : {e.mnuOptionsStackem, e.mnuOptionsBackem, e.mnuOptionsPlacem, e.mnuOptionsSwitchem,
                           e.mnuOptionsSmackem, e.mnuOptionsTakem, e.mnuOptionsRandom, e.mnuSetupRemoteOpponent,
                           e.mnuVsHuman, e.mnuVsComputer, e.mnuLearnModeOn, e.mnuLearnModeOff, e.mnuFastModeOn,
                           e.mnuFastModeOff})
    EXPECT_FALSE(a->isEnabled()) << a->name();
  // Group 2: the game commands.
  EXPECT_FALSE(e.cmdNew->isVisible());
  // Hidden and disabled are separate states of a control, so both are checked for the button that
  // goes away and for the one that takes its place.
  EXPECT_FALSE(e.cmdNew->isEnabled());
  for (const Control* a : {e.mnuFileNewGame, e.mnuOptionsAdvancedSettings, e.mnuPopupFileNewGame,
                           e.mnuPopupAdvancedSettings})
    EXPECT_FALSE(a->isEnabled()) << a->name();
  EXPECT_TRUE(e.cmdQuit->isVisible());
  EXPECT_TRUE(e.cmdQuit->isEnabled());
  EXPECT_TRUE(e.mnuFileQuitGame->isEnabled());
  // Group 3: the options in play carry the emphasis, the others not.
  for (const Control* box : {e.chkBackem, e.chkSmackem, e.chkTakem}) EXPECT_TRUE(box->InPlay()) << box->name();
  for (const Control* box : {e.chkStackem, e.chkPlacem, e.chkSwitchem}) EXPECT_FALSE(box->InPlay()) << box->name();
  // Group 4: the set-up buttons of the checked options, shown and disabled.
  for (const Control* b : {e.cmdSetupSmackemA, e.cmdSetupSmackemB, e.cmdSetupTakemA, e.cmdSetupTakemB}) {
    // The buttons appear because Smackem and Takem are checked, but stay disabled until a turn
    // starts: BeginTurnA is what enables your own.
    EXPECT_TRUE(b->isVisible()) << b->name();
    EXPECT_FALSE(b->isEnabled()) << b->name();
  }
  // Group 5: the game's notices are hidden; the remote-play notices are left alone.
  for (const Control* b : e.gameNotices) EXPECT_FALSE(b->isVisible()) << b->name();
  EXPECT_TRUE(e.cmdClickHere->isVisible());
  // Group 6: the piles.
  EXPECT_EQ(e.cards.DrawIndex, 1);
  EXPECT_EQ(e.cards.UnwantedCount, 0);
  // Group 7: the table, all 20 rows of both Stacks.
  for (int k = 1; k <= 20; ++k) {
    for (const Control* card : {e.lblCardA[k], e.lblCardB[k]}) {
      EXPECT_TRUE(card->text().empty()) << card->name();
      EXPECT_FALSE(card->isEnabled()) << card->name();
    }
  }
  EXPECT_TRUE(e.lblDiscardPile->text().empty());
  EXPECT_FALSE(e.lblDiscardPile->isEnabled());
  EXPECT_EQ(e.lblDrawPile->text(), "     ?     ");
  EXPECT_FALSE(e.lblDrawPile->isEnabled());
  for (int k = 1; k <= 10; ++k) {
    // The mark text is written even while the label is hidden.
    EXPECT_EQ(e.lblGoodBad[k]->text(), Mark(e, k));
    for (const Control* l : {e.lblGoodBad[k], e.lblRangeA[k], e.lblRangeB[k]}) EXPECT_FALSE(l->isVisible()) << l->name();
  }
  // The state.
  EXPECT_EQ(g.CurrentPlayer, 1);
  EXPECT_EQ(g.GameResult, 0);
  EXPECT_EQ(g.OrderScoreA, 0);
  EXPECT_EQ(g.OrderScoreB, 0);
  EXPECT_EQ(g.MoveCountA, 0);
  EXPECT_EQ(g.MoveCountB, 0);
  EXPECT_EQ(g.PlacedCountA, 0);
  EXPECT_EQ(g.PlacedCountB, 0);
  EXPECT_FALSE(g.PlacemPhase);
  EXPECT_FALSE(g.ComputerReversed);
  EXPECT_FALSE(g.CompTakesCard);
  EXPECT_EQ(g.SelectedSlot, 0);
  EXPECT_TRUE(g.CompFirstTurn);
  // All five were set to 1 above. They are use counts that do not go below zero, so a sum of zero
  // means that each one was cleared.
  EXPECT_EQ(g.SwitchemReceived + g.SmackemUsedA + g.SmackemUsedB + g.TakemUsedA + g.TakemUsedB, 0);
  EXPECT_EQ(e.cards.Stack[2][0], 0);
  EXPECT_EQ(e.cards.Stack[2][11], 101);
  EXPECT_TRUE(e.SavedFastMode);
  EXPECT_FALSE(e.SavedLearnMode);
  // Move counts are padded to two characters, hence the leading space before a single digit.
  for (const Control* l : {e.lblMoveCountA, e.lblMoveCountB}) EXPECT_EQ(l->text(), " 0");
  for (const Control* l : {e.lblMoveCount, e.lblMoveCountA, e.lblMoveCountB}) EXPECT_TRUE(l->isVisible());
}

// The computer's direction is drawn at the reset only under Placem and Backem against the computer;
// the range labels then follow this game's direction, not the last one's.
struct ReversalDrawCase {
  const char* name;
  bool placem, backem, vsComputer;
  // The one number offered to the reset. When it is used, a value below 0.5 makes the computer
  // build descending.
  float r;
  bool reversed;
  // Expected count of numbers drawn. It also serves as the expected count of reseeds, since the
  // one draw is preceded by one reseed.
  int draws;
};

// Found by the test framework through argument-dependent lookup, so a failing case is reported
// with named fields instead of raw bytes.
void PrintTo(const ReversalDrawCase& c, std::ostream* os) {
  CaseFields(os)("placem", c.placem)("backem", c.backem)("vsComputer", c.vsComputer)("r", c.r)(
      "reversed", c.reversed)("draws", c.draws);
}

class TableReversalDraw : public ::testing::TestWithParam<ReversalDrawCase> {};

// Builds the label text on its own, to compare with what the engine wrote. A bound that is not
// negative gets a space where the sign would stand: 1 and 10 give " 1- 10", while a low bound of
// -3 gives "-3".
std::string RangeText(int low, int high) {
  auto bound = [](int v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); };
  return bound(low) + "-" + bound(high);
}

TEST_P(TableReversalDraw, DrawnOnlyUnderPlacemAndBackemVsComputer) {
  const ReversalDrawCase c = GetParam();
  ReplayTable r;
  TableEngine& e = r.e();
  e.chkPlacem->setChecked(c.placem);
  e.chkBackem->setChecked(c.backem);
  // A fresh table already plays against the computer, so only the other choice has to be made.
  if (!c.vsComputer) e.optVsHuman->setChecked(true);
  // The last game built descending, and its range labels are mirrored.
  e.game.ComputerReversed = true;
  // Writes the mirrored labels now. In the ascending cases they would stay wrong if the reset did
  // not write them again.
  e.ShowSlotRanges();
  // Loaded after the options are set and with the counters cleared, so that only draws made inside
  // the reset are counted.
  r.random->Replay({c.r});
  r.random->draws = 0;
  r.random->reseeds = 0;
  e.ResetTableForNewGame();
  EXPECT_EQ(e.game.ComputerReversed, c.reversed);
  EXPECT_EQ(r.random->draws, c.draws);
  EXPECT_EQ(r.random->reseeds, c.draws);
  // In a descending build slot k is shown on row 11 - k: the range of slot 1 stands on row 10 and
  // that of slot 3 on row 8. In an ascending build slot and row are the same.
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(e.lblRangeB[c.reversed ? 11 - k : k]->text(), RangeText(e.slotModel.SlotLow[k], e.slotModel.SlotHigh[k]))
        << "internal slot " << k;
}

// The first two cases stand on either side of one half. The other three offer 0.1, which would
// mean descending if it were used, so an ascending result shows that the number was ignored.
INSTANTIATE_TEST_SUITE_P(
    Resets, TableReversalDraw,
    ::testing::Values(ReversalDrawCase{"BelowHalfDescends", true, true, true, 0.49f, true, 1},
                      ReversalDrawCase{"HalfAscends", true, true, true, 0.5f, false, 1},
                      ReversalDrawCase{"PlacemOnly", true, false, true, 0.1f, false, 0},
                      ReversalDrawCase{"BackemOnly", false, true, true, 0.1f, false, 0},
                      ReversalDrawCase{"VsHuman", true, true, false, 0.1f, false, 0}),
    CaseName{});

struct NewGameCase {
  const char* name;
  bool byButton;  // cmdNew clicked (with the click sound) or the menu item
  bool learn;
};

void PrintTo(const NewGameCase& c, std::ostream* os) { CaseFields(os)("byButton", c.byButton)("learn", c.learn); }

class TableNewGame : public ::testing::TestWithParam<NewGameCase> {};

// Starts a game through one of its two handlers and checks the table as it stands at your first
// move. The Learn Mode case differs only in whether the opponent's cards can be seen.
TEST_P(TableNewGame, DealsAndShowsYourStackThenWaitsForYourMove) {
  const NewGameCase c = GetParam();
  ReplayTable r;
  TableEngine& e = r.e();
  ChooseModes(e, false, c.learn);
  // These draws must give a deal with neither Stack in order and a toss that you win; the asserted
  // game result and the check of the current player depend on that.
  r.random->Replay(MixedDealYouFirst(99));
  // Cleared just before the start, so the recorded calls are those of the button or menu item
  // alone.
  r.t.wave.Clear();
  if (c.byButton)
    e.cmdNew_Click();
  else
    e.mnuFileNewGame_Click();
  // A Stack dealt in order ends the game at once, and the checks that follow would then describe a
  // finished table; the test stops here instead.
  ASSERT_EQ(e.game.GameResult, 0) << "the mixed deal was dealt in order";
  EXPECT_EQ(r.t.wave.calls, c.byButton ? ClickSequence() : std::vector<std::string>{});
  // A lower limit only, since the shuffle and the toss may each reseed.
  EXPECT_GE(r.random->reseeds, 1);
  EXPECT_EQ(e.game.CurrentPlayer, 1);
  for (int s = 1; s <= 10; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(e.lblCardA[s]->text(), e.Text(e.cards.Stack[1][s]));
    // Card texts have a fixed width of 12 characters.
    EXPECT_EQ(e.lblCardA[s]->text().size(), 12u);
    EXPECT_TRUE(e.lblCardA[s]->isVisible());
    EXPECT_TRUE(e.lblCardA[s]->isEnabled());
    // The opponent's labels hold their texts even while hidden; Learn Mode changes only their
    // visibility.
    EXPECT_EQ(e.lblCardB[s]->text(), e.Text(e.cards.Stack[2][s]));
    EXPECT_EQ(e.lblCardB[s]->isVisible(), c.learn);
    EXPECT_FALSE(e.lblCardB[s]->isEnabled());
  }
  EXPECT_EQ(e.lblDiscardPile->text(), e.Text(e.cards.DiscardTop));
  EXPECT_TRUE(e.lblDiscardPile->isEnabled());
  EXPECT_EQ(e.lblDrawPile->text(), "     ?     ");
  EXPECT_TRUE(e.lblDrawPile->isEnabled());
  EXPECT_EQ(e.cards.DrawIndex, 1);
  EXPECT_TRUE(CardsConserved(e.cards, 10));
  EXPECT_TRUE(e.cmdQuit->isVisible());
  EXPECT_FALSE(e.cmdNew->isVisible());
  for (const Control* b : e.gameNotices) EXPECT_FALSE(b->isVisible()) << b->name();
}

INSTANTIATE_TEST_SUITE_P(Starts, TableNewGame,
                         ::testing::Values(NewGameCase{"Button", true, false}, NewGameCase{"Menu", false, false},
                                           NewGameCase{"ButtonLearn", true, true}),
                         CaseName{});

struct QuitCase {
  const char* name;
  bool byButton;
};

void PrintTo(const QuitCase& c, std::ostream* os) { CaseFields(os)("byButton", c.byButton); }

class TableQuit : public ::testing::TestWithParam<QuitCase> {};

// Quits a running game through either handler after changing what the quit must put back: the
// modes, a move count, the status texts and the host flag.
TEST_P(TableQuit, ReturnsTheTableToIdleAndRevealsTheCards) {
  const QuitCase c = GetParam();
  ReplayTable r;
  TableEngine& e = r.e();
  // Smackem is checked and Takem is not, so the test can tell a set-up button that stays shown
  // from one that stays hidden.
  for (Control* box : {e.chkBackem, e.chkSmackem}) box->setChecked(true);
  ChooseModes(e, true, false);
  r.Deal(MixedDealYouFirst(99));
  ASSERT_EQ(e.game.GameResult, 0);
  // The analysis view in the game overrides the modes; the quit puts back the ones of the game's start.
  e.ToggleAnalysisView();
  // Proves that the view has really switched Fast Mode off. Otherwise finding it on after the quit
  // would say nothing about the restoring.
  ASSERT_FALSE(e.FastMode);
  e.game.MoveCountA = 4;
  e.StatusPanel[2]->setText("event");
  e.StatusPanel[4]->setText("message");
  r.t.m1.IsHost = false;
  r.t.wave.Clear();

  if (c.byButton)
    e.cmdQuit_Click();
  else
    e.mnuFileQuitGame_Click();

  EXPECT_EQ(r.t.wave.calls, c.byButton ? ClickSequence() : std::vector<std::string>{});
  for (const Control* c2 : {e.chkStackem, e.chkBackem, e.chkPlacem, e.chkSwitchem, e.chkSmackem, e.chkTakem,
                            e.chkRandom, e.optVsHuman, e.optVsComputer, e.optLearnModeOn, e.optLearnModeOff,
                            e.optFastModeOn, e.optFastModeOff})
    EXPECT_TRUE(c2->isEnabled()) << c2->name();
  for (const Control* box : {e.chkBackem, e.chkSmackem}) {
    // The player's choice outlives the game; only the in-play emphasis goes.
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->InPlay()) << "in-play emphasis left on " << box->name();
  }
  for (const Control* a : {e.mnuOptionsStackem, e.mnuOptionsBackem, e.mnuOptionsPlacem, e.mnuOptionsSwitchem,
                           e.mnuOptionsSmackem, e.mnuOptionsTakem, e.mnuOptionsRandom, e.mnuVsHuman, e.mnuVsComputer,
                           e.mnuLearnModeOn, e.mnuLearnModeOff, e.mnuFastModeOn, e.mnuFastModeOff, e.mnuFileNewGame,
                           e.mnuOptionsAdvancedSettings, e.mnuPopupFileNewGame, e.mnuPopupAdvancedSettings})
    EXPECT_TRUE(a->isEnabled()) << a->name();
  EXPECT_FALSE(e.mnuFileQuitGame->isEnabled());
  // Before the first game the title reads "Opponent's Stack"; after a game against the computer it
  // names the computer.
  EXPECT_EQ(e.lblStackTitleB->text(), "Computer's Stack");
  for (const Control* b : e.gameNotices) EXPECT_FALSE(b->isVisible()) << b->name();
  for (const Control* b : {e.cmdSetupSmackemA, e.cmdSetupSmackemB}) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isEnabled());
  }
  EXPECT_FALSE(e.cmdSetupTakemA->isVisible());
  EXPECT_TRUE(e.cmdNew->isVisible());
  EXPECT_TRUE(e.cmdNew->isEnabled());
  EXPECT_FALSE(e.cmdQuit->isVisible());
  EXPECT_FALSE(e.cmdQuit->isEnabled());
  for (const Control* l : {e.lblMoveCount, e.lblMoveCountA, e.lblMoveCountB}) EXPECT_FALSE(l->isVisible());
  EXPECT_EQ(e.game.MoveCountA, 0);
  EXPECT_EQ(e.lblMoveCountA->text(), " 0");
  EXPECT_EQ(e.lblMoveCountB->text(), " 0");
  // A game quit before its end turns every card face up, disabled.
  for (int s = 1; s <= 10; ++s) {
    // Learn Mode is off again after the quit, so these cards are visible because of the reveal and
    // not because of the mode.
    EXPECT_TRUE(e.lblCardB[s]->isVisible());
    EXPECT_EQ(e.lblCardB[s]->text(), e.Text(e.cards.Stack[2][s]));
    EXPECT_FALSE(e.lblCardA[s]->isEnabled());
    EXPECT_FALSE(e.lblCardB[s]->isEnabled());
  }
  EXPECT_FALSE(e.lblDiscardPile->isEnabled());
  EXPECT_FALSE(e.lblDrawPile->isEnabled());
  EXPECT_EQ(e.game.GameResult, 0);
  EXPECT_EQ(e.game.CurrentPlayer, 1);
  EXPECT_TRUE(e.FastMode);
  EXPECT_FALSE(e.LearnMode);
  EXPECT_TRUE(e.optFastModeOn->isChecked());
  EXPECT_TRUE(e.optLearnModeOff->isChecked());
  EXPECT_TRUE(e.AnalysisView) << "quitting does not end the analysis view";
  // Panel 3 got no text above but must be empty as well.
  for (int i = 2; i <= 4; ++i) EXPECT_TRUE(e.StatusPanel[static_cast<size_t>(i)]->text().empty()) << i;
  EXPECT_TRUE(r.t.m1.IsHost);
}

INSTANTIATE_TEST_SUITE_P(Quits, TableQuit, ::testing::Values(QuitCase{"Button", true}, QuitCase{"Menu", false}),
                         CaseName{});

// While Random stays checked it governs the six options, so the quit must not unlock them as it
// does after an ordinary game. Their boxes are also cleared, so none of them stays ticked when the
// game is over.
TEST(TableQuitRandom, KeepsTheSixOptionsLockedAndCleared) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  e.chkRandom->setChecked(true);
  e.StartNewGame();
  e.QuitGame();
  // The option arrays count from 1 to kOptionCount.
  for (int option = 1; option <= kOptionCount; ++option) {
    EXPECT_FALSE(e.chkOption[static_cast<size_t>(option)]->isChecked()) << option;
    EXPECT_FALSE(e.chkOption[static_cast<size_t>(option)]->isEnabled()) << option;
    EXPECT_FALSE(e.mnuOption[static_cast<size_t>(option)]->isEnabled()) << option;
  }
  EXPECT_TRUE(e.chkRandom->isEnabled());
  EXPECT_TRUE(e.mnuOptionsRandom->isEnabled());
  EXPECT_EQ(t.m1.StackSize, 10);
}

// Against a human the start does not lead straight to a turn: no card is shown, nothing can be
// clicked, and Quit takes the place of New but cannot be used yet.
TEST(TableNewGameVsHuman, WaitsBlankWithQuitShownButDisabled) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  e.optVsHuman->setChecked(true);
  t.wave.Clear();
  e.StartNewGame();
  EXPECT_TRUE(e.cmdQuit->isVisible());
  EXPECT_FALSE(e.cmdQuit->isEnabled());
  EXPECT_FALSE(e.mnuFileQuitGame->isEnabled());
  EXPECT_FALSE(e.mnuPopupFileQuitGame->isEnabled());
  EXPECT_FALSE(e.cmdNew->isVisible());
  for (int s = 1; s <= 10; ++s) {
    EXPECT_TRUE(e.lblCardA[s]->text().empty()) << s;
    EXPECT_FALSE(e.lblCardA[s]->isEnabled()) << s;
  }
  EXPECT_FALSE(e.lblDiscardPile->isEnabled());
  EXPECT_TRUE(t.wave.calls.empty());
}

// ---- A Stack dealt in order ----

struct OrderedDealCase {
  const char* name;
  std::vector<float> draws;
  Notice result;
  const char* caption;
  const char* sound;
};

void PrintTo(const OrderedDealCase& c, std::ostream* os) {
  CaseFields(os)("draws", c.draws)("result", static_cast<int>(c.result))("caption", c.caption)("sound", c.sound);
}

// Cards are dealt in turn, you first. From the order 1, 4, 3, 2, 5, 6, ... you get 1, 3, 5, ...,
// 19, which is in order, while the opponent gets 4, 2, 6, ..., 20, which is not.
std::vector<float> YourStackInOrder() {
  std::vector<float> r = StayDraws();
  r[1] = Pick(4);  // i = 2 swaps with 4: the opponent's first two cards are 4, 2
  return r;
}

class TableOrderedDeal : public ::testing::TestWithParam<OrderedDealCase> {};

// When the deal already settles the game, no first player may be chosen. The test checks the
// result button, its sound and the revealed cards, then clicks back to idle.
TEST_P(TableOrderedDeal, EndsTheGameAtOnceWithItsResult) {
  const OrderedDealCase& c = GetParam();
  ReplayTable r;
  TableEngine& e = r.e();
  ChooseModes(e, true, false);
  r.t.wave.Clear();
  r.Deal(c.draws);
  // The shuffle takes one number for each card. A toss would have made it 101.
  EXPECT_EQ(r.random->draws, 100) << "something after the deal drew a number (a coin toss?)";

  const Control* button = e.NoticeControl(c.result);
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->text(), c.caption);
  for (const Control* b : e.gameNotices) {
    if (b == button) continue;
    EXPECT_FALSE(b->isVisible()) << b->name();
  }
  // The whole record is compared: the game was started without a button, so no click comes before
  // the result sound.
  EXPECT_EQ(r.t.wave.calls, ResultSequence(c.sound));
  for (int s = 1; s <= 10; ++s) {
    EXPECT_EQ(e.lblCardA[s]->text(), e.Text(e.cards.Stack[1][s]));
    // Learn Mode is off, so it is the end of the game that shows these cards.
    EXPECT_TRUE(e.lblCardB[s]->isVisible());
    EXPECT_EQ(e.lblCardB[s]->text(), e.Text(e.cards.Stack[2][s]));
    EXPECT_FALSE(e.lblCardA[s]->isEnabled());
  }
  EXPECT_FALSE(e.lblDiscardPile->isEnabled());
  EXPECT_FALSE(e.lblDrawPile->isEnabled());
  EXPECT_EQ(e.game.MoveCountA + e.game.MoveCountB, 0);

  // Its click sounds and returns the table to idle.
  r.t.wave.Clear();
  e.Click(c.result);
  EXPECT_EQ(r.t.wave.calls, ClickSequence());
  EXPECT_FALSE(button->isVisible());
  EXPECT_TRUE(e.cmdNew->isVisible());
  EXPECT_EQ(e.game.GameResult, 0);
  // Going back to idle does not blank the table; the last deal stays readable.
  EXPECT_EQ(e.lblCardB[1]->text(), e.Text(e.cards.Stack[2][1]));
}

// A draw of zero swaps each card with position 1, so the front card moves back step by step: 1,
// then 2 1, then 3 1 2, and at last 100, 1, 2, ..., 99. In the tie the untouched deck gives you 1,
// 3, ..., 19 and the computer 2, 4, ..., 20.
INSTANTIATE_TEST_SUITE_P(
    Deals, TableOrderedDeal,
    ::testing::Values(OrderedDealCase{"YouWin", YourStackInOrder(), Notice::AWins,
                                      "    You win.    Click here to continue.", "win.wav"},
                      // Zero draws deal 100, 1, 2, ...: the computer gets 1, 3, ..., 19.
                      OrderedDealCase{"ComputerWins", {0.0f}, Notice::CWins, "Computer wins.  Click here to continue.",
                                      "lose.wav"},
                      OrderedDealCase{"Tie", StayDraws(), Notice::BothWin,
                                      "Game ends in a tie.  Click here to continue.", "tie.wav"}),
    CaseName{});

// ---- The piles on the table ----

TEST(TablePiles, LastDrawPileCardShowsTheReshuffleNoticeOnce) {
  ReplayTable r;
  TableEngine& e = r.e();
  r.Deal(MixedDealYouFirst(99));
  ASSERT_EQ(e.game.GameResult, 0);
  r.random->reseeds = 0;
  // One pass for each of the 79 cards in the Draw Pile. The notice may come only with the last, so
  // the list is asserted empty at the start of each round.
  for (int used = 1; used <= 79; ++used) {
    SCOPED_TRACE(used);
    ASSERT_EQ(r.t.notices.size(), 0u);
    // A pass: the old Discard Pile card is covered, the drawn card goes face up.
    e.PushDiscardToUnwanted();
    // The order of the three calls matters. The old top card must be saved before this one
    // replaces it, and the drawn card must be read before the index moves on.
    e.DiscardDrawCard();
    e.AdvanceDrawPile();
    EXPECT_EQ(e.lblDiscardPile->text(), e.Text(e.cards.DiscardTop));
    EXPECT_TRUE(e.lblDiscardPile->isVisible());
    EXPECT_EQ(e.lblDrawPile->text(), "     ?     ");
    // This holds after the last pass too: the first Discard Pile card and 78 drawn ones, 79 in
    // all, go back into the Draw Pile, and the 79th drawn card stays on top of the Discard Pile.
    ASSERT_TRUE(CardsConserved(e.cards, 10));
  }
  EXPECT_EQ(r.t.notices, std::vector<std::string>{"Tumbrelvane|Shuffling Unwanted Pile"});
  EXPECT_EQ(r.random->reseeds, 1);
  EXPECT_EQ(e.cards.DrawIndex, 1);
  EXPECT_EQ(e.cards.UnwantedCount, 0);
}

// ---- The analysis view ----

// The analysis view's labels and the modes with their buttons and ticks.
void ExpectView(const TableEngine& e, bool on, bool fast, bool learn) {
  EXPECT_EQ(e.AnalysisView, on);
  EXPECT_EQ(e.FastMode, fast);
  EXPECT_EQ(e.LearnMode, learn);
  // Only the button that should be on is checked here, while both menu ticks of each pair are
  // compared, because a tick could be left on beside the other.
  EXPECT_TRUE((fast ? e.optFastModeOn : e.optFastModeOff)->isChecked());
  EXPECT_TRUE((learn ? e.optLearnModeOn : e.optLearnModeOff)->isChecked());
  EXPECT_EQ(e.mnuFastModeOn->isChecked(), fast);
  EXPECT_EQ(e.mnuFastModeOff->isChecked(), !fast);
  EXPECT_EQ(e.mnuLearnModeOn->isChecked(), learn);
  EXPECT_EQ(e.mnuLearnModeOff->isChecked(), !learn);
  EXPECT_EQ(e.StatusBar1->isVisible(), on);
  for (int s = 1; s <= 10; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(e.lblRangeA[s]->isVisible(), on);
    EXPECT_EQ(e.lblRangeB[s]->isVisible(), on);
    EXPECT_EQ(e.lblGoodBad[s]->isVisible(), on);
    // Compares row s with slot s, so this helper suits only games in which the computer builds
    // ascending.
    EXPECT_EQ(e.lblGoodBad[s]->text(), Mark(e, s));
    EXPECT_EQ(e.lblCardB[s]->isVisible(), learn);
    EXPECT_FALSE(e.lblCardB[s]->isEnabled());
  }
  // Row 11 is the first beyond the ten slots and must stay hidden even when the view is on.
  EXPECT_FALSE(e.lblRangeA[11]->isVisible());
}

// The view replaces the current modes but not the saved ones, and the second toggle goes back to
// those. That is why the saved pair is checked between the two toggles.
TEST(TableAnalysisView, InAGameForcesLearnModeOnAndPutsTheModesBack) {
  ReplayTable r;
  TableEngine& e = r.e();
  ChooseModes(e, true, false);
  r.Deal(MixedDealYouFirst(99));
  ASSERT_EQ(e.game.GameResult, 0);
  ASSERT_FALSE(e.lblCardB[1]->isVisible());

  e.ToggleAnalysisView();
  ExpectView(e, true, false, true);
  EXPECT_TRUE(e.SavedFastMode) << "the view must not touch the saved modes";
  EXPECT_FALSE(e.SavedLearnMode);

  e.ToggleAnalysisView();
  ExpectView(e, false, true, false);
  EXPECT_EQ(e.game.GameResult, 0);
  EXPECT_TRUE(e.lblCardA[1]->isEnabled()) << "the view does not stop the game";
}

// With no game running, the view's own modes are the current ones when the next game starts, so
// that game saves Fast Mode off and Learn Mode on. Quitting restores that pair, not the one chosen
// before the view.
TEST(TableAnalysisView, TurnedOnWhileIdleItsModesAreTheNextGamesSavedModes) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  ChooseModes(e, true, false);
  e.ToggleAnalysisView();
  ExpectView(e, true, false, true);
  e.StartNewGame();
  EXPECT_FALSE(e.SavedFastMode);
  EXPECT_TRUE(e.SavedLearnMode);
  e.QuitGame();
  ExpectView(e, true, false, true);
}

TEST(TableAnalysisView, MarksStandBesideTheirCardsWhenTheComputerBuildsDescending) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  e.StartNewGame();
  // Set after the start, because the reset inside StartNewGame writes this field itself.
  e.game.ComputerReversed = true;
  for (int s = 1; s <= 10; ++s) e.slotModel.SlotMark[s] = '0';
  e.slotModel.SlotMark[1] = '1';
  // Two different marks at one end of the Stack make the direction visible: they must appear on
  // rows 10 and 9. A symmetrical pattern would pass without any mirroring.
  e.slotModel.SlotMark[2] = 'R';
  e.ToggleAnalysisView();
  for (int s = 1; s <= 10; ++s) {
    EXPECT_TRUE(e.lblGoodBad[s]->isVisible()) << s;
    EXPECT_EQ(e.lblGoodBad[11 - s]->text(), Mark(e, s)) << s;
  }
}

// ---- Sounds ----

TEST(TableSounds, ClickLeavesTheDeviceOpenAndResultSoundsCloseIt) {
  HeadlessTable t(Seeded());
  TableEngine& e = t.e();
  t.wave.Clear();
  e.PlayClickSound();
  // The second click repeats the full sequence from the still open device, without a Close in
  // between.
  e.PlayClickSound();
  EXPECT_EQ(t.wave.calls, Join(ClickSequence(), ClickSequence()));

  // Pairs a member function with its file, so that one loop can run the three result sounds
  // through the same check.
  struct Result {
    void (TableEngine::*play)();
    const char* file;
  };
  for (const Result& result : {Result{&TableEngine::PlayWinSound, "win.wav"}, Result{&TableEngine::PlayLoseSound, "lose.wav"},
                               Result{&TableEngine::PlayTieSound, "tie.wav"}}) {
    SCOPED_TRACE(result.file);
    t.wave.Clear();
    (e.*result.play)();
    e.PlayClickSound();  // the next click opens its file anew
    EXPECT_EQ(t.wave.calls, Join(ResultSequence(result.file), ClickSequence()));
  }
}

}  // namespace
