// A turn on the table engine: your clicks, the completion of your move and of the computer's, the
// order test and the end of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/card_text.h"
#include "settings/statistics.h"
#include "support/case_print.h"
#include "support/turn_table.h"
#include "table/engine/card_model.h"

namespace {

// How the game is watched: Learn Mode off or on, or the analysis view (which turns Learn Mode on and
// Fast Mode off, and counts its games all the same).
enum class Watch { LearnOff, LearnOn, AnalysisView };

// These words also become the test names of the suite that uses PrintToStringParamName, so they
// must hold only letters, digits and underscores.
void PrintTo(Watch w, std::ostream* os) {
  *os << (w == Watch::LearnOff ? "LearnOff" : w == Watch::LearnOn ? "LearnOn" : "AnalysisView");
}

// ---- A whole move of yours -------------------------------------------------------------------

enum class Step { Discard, Draw, Card };
// What a move does to the cards, as opposed to the clicks that lead to it: Discard then Card and
// Card then Discard are both TakeDiscard.
enum class Kind { TakeDiscard, TakeDraw, Pass };

void PrintTo(Step step, std::ostream* os) {
  *os << (step == Step::Discard ? "Discard" : step == Step::Draw ? "Draw" : "Card");
}
void PrintTo(Kind kind, std::ostream* os) {
  *os << (kind == Kind::TakeDiscard ? "TakeDiscard" : kind == Kind::TakeDraw ? "TakeDraw" : "Pass");
}

struct MoveCase {
  const char* name;
  bool fast;
  // Clicked in order; the last one decides the move.
  std::vector<Step> steps;
  Kind kind;
};

void PrintTo(const MoveCase& c, std::ostream* os) { CaseFields(os)("fast", c.fast)("steps", c.steps)("kind", c.kind); }

// Turns a step into the matching click handler. A Card step means slot kSlot in all cases, so the
// checks know which card should change.
void ClickStep(TableEngine& e, Step step) {
  if (step == Step::Discard)
    e.lblDiscardPile_Click();
  else if (step == Step::Draw)
    e.lblDrawPile_Click();
  else
    e.lblCardA_Click(kSlot);
}

class YourMove : public ::testing::TestWithParam<MoveCase> {};

// Learn Mode is on, so the computer's turn waits on its notice and the piles keep your move.
TEST_P(YourMove, CompletesOnTheDecidingClickOrTheConfirmingButton) {
  const MoveCase& c = GetParam();
  // The settings are Fast Mode, then Learn Mode.
  YouFirstTable t({c.fast, true});
  TableEngine& e = t.e();
  ASSERT_EQ(e.game.GameResult, 0);
  ExpectYourTurn(e);
  // A full copy taken before the first click; the expected cards are worked out from it, not from
  // the engine's later state.
  const CardModel before = e.cards;
  const CardValue drawn = before.DrawPile[before.DrawIndex];

  for (Step step : c.steps) {
    // Checked before each click, so a move that completes too early is caught at the click that
    // caused it.
    ASSERT_EQ(e.game.MoveCountA, 0) << "completed before the last click";
    ClickStep(e, step);
  }
  // Without Fast Mode the clicks only mark a choice. No move is counted and the Draw Pile does not
  // advance until the button confirms.
  if (!c.fast) {
    EXPECT_EQ(e.game.MoveCountA, 0);
    EXPECT_EQ(e.cards.DrawIndex, before.DrawIndex);
    ASSERT_TRUE(e.cmdPlayA->isVisible());
    EXPECT_TRUE(e.cmdPlayA->isEnabled());
    EXPECT_EQ(e.cmdPlayA->text(), "Click here to complete your move");
    e.cmdPlayA_Click();
  }
  EXPECT_FALSE(e.cmdPlayA->isVisible());
  // One sound for each table click and one for the confirming button: two in Fast Mode, three
  // without it.
  EXPECT_EQ(ClickPlays(t.t.wave), static_cast<int>(c.steps.size()) + (c.fast ? 0 : 1));

  // Start from an unchanged table; each case below then overrides only what its kind of move
  // changes. A pass leaves the slot alone, and a take from the Discard Pile leaves the draw index
  // alone.
  CardValue expectSlot = before.Stack[1][kSlot];
  CardValue expectDiscard = before.DiscardTop;
  int expectDrawIndex = before.DrawIndex;
  switch (c.kind) {
    case Kind::TakeDiscard:
      expectSlot = before.DiscardTop;
      expectDiscard = before.Stack[1][kSlot];
      break;
    case Kind::TakeDraw:
      expectSlot = drawn;
      expectDiscard = before.Stack[1][kSlot];
      expectDrawIndex += 1;
      break;
    case Kind::Pass:
      expectDiscard = drawn;
      expectDrawIndex += 1;
      break;
  }
  for (int s = 1; s <= e.m1.StackSize; ++s) {
    EXPECT_EQ(e.cards.Stack[1][s], s == kSlot ? expectSlot : before.Stack[1][s]) << s;
    EXPECT_EQ(e.cards.Stack[2][s], before.Stack[2][s]) << s;
  }
  EXPECT_EQ(e.lblCardA[kSlot]->text(), e.Text(expectSlot));
  EXPECT_EQ(e.cards.DiscardTop, expectDiscard);
  EXPECT_EQ(e.lblDiscardPile->text(), e.Text(expectDiscard));
  EXPECT_EQ(e.cards.DrawIndex, expectDrawIndex);
  if (c.kind == Kind::TakeDiscard) {
    // The taken card leaves the Discard Pile for the Stack, so nothing is covered. In the other
    // two kinds a new card lands on the old top card, which then moves to the Unwanted Pile.
    EXPECT_EQ(e.cards.UnwantedCount, 0);
  } else {
    ASSERT_EQ(e.cards.UnwantedCount, 1);
    EXPECT_EQ(e.cards.UnwantedPile[1], before.DiscardTop);
  }
  EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
  EXPECT_EQ(e.game.MoveCountA, 1);
  EXPECT_EQ(e.lblMoveCountA->text(), " 1");
  EXPECT_EQ(e.game.GameResult, 0);
  EXPECT_EQ(e.game.CurrentPlayer, 2);  // the computer's turn, waiting on its notice
  EXPECT_EQ(e.game.MoveCountB, 0);
}

// The four click orders that complete a move. Card then Draw is not among them, because turning up
// the draw card drops the earlier choice; it has a test of its own below.
const std::vector<Step> kDiscardCard{Step::Discard, Step::Card};
const std::vector<Step> kCardDiscard{Step::Card, Step::Discard};
const std::vector<Step> kDrawCard{Step::Draw, Step::Card};
const std::vector<Step> kDrawDiscard{Step::Draw, Step::Discard};

INSTANTIATE_TEST_SUITE_P(Turns, YourMove,
                         ::testing::Values(MoveCase{"FastDiscardThenCard", true, kDiscardCard, Kind::TakeDiscard},
                                           MoveCase{"FastCardThenDiscard", true, kCardDiscard, Kind::TakeDiscard},
                                           MoveCase{"FastDrawThenCard", true, kDrawCard, Kind::TakeDraw},
                                           MoveCase{"FastDrawThenDiscard", true, kDrawDiscard, Kind::Pass},
                                           MoveCase{"DiscardThenCard", false, kDiscardCard, Kind::TakeDiscard},
                                           MoveCase{"CardThenDiscard", false, kCardDiscard, Kind::TakeDiscard},
                                           MoveCase{"DrawThenCard", false, kDrawCard, Kind::TakeDraw},
                                           MoveCase{"DrawThenDiscard", false, kDrawDiscard, Kind::Pass}),
                         CaseName{});

// ---- Edge cases of the clicks ------------------------------------------------------------------

TEST(TableClicks, ClickingTheMarkedCardOrPileAgainWithdrawsTheChoice) {
  YouFirstTable t({false, false});
  TableEngine& e = t.e();
  const CardModel before = e.cards;
  e.lblDiscardPile_Click();
  e.lblCardA_Click(kSlot);
  ASSERT_TRUE(e.cmdPlayA->isVisible());
  // A second click on the marked card removes only that mark. The pile stays chosen, but half a
  // choice is not a move, so the button goes.
  e.lblCardA_Click(kSlot);
  EXPECT_EQ(e.lblCardA[kSlot]->SelectionMark(), 0);
  EXPECT_EQ(e.lblDiscardPile->SelectionMark(), 1);
  EXPECT_FALSE(e.cmdPlayA->isVisible());

  e.lblCardA_Click(kSlot + 1);  // a new choice shows the button again, with that card alone
  ASSERT_TRUE(e.cmdPlayA->isVisible());
  e.lblDiscardPile_Click();
  EXPECT_EQ(e.lblDiscardPile->SelectionMark(), 0);
  EXPECT_EQ(e.lblCardA[kSlot + 1]->SelectionMark(), 1);
  EXPECT_FALSE(e.cmdPlayA->isVisible());

  // Five clicks were made: the pile, the card, the same card, its neighbour and the pile again. A
  // click that withdraws a choice sounds like any other.
  EXPECT_EQ(ClickPlays(t.t.wave), 5);
  EXPECT_EQ(e.game.MoveCountA, 0);
  EXPECT_EQ(e.cards.DiscardTop, before.DiscardTop);
  for (int s = 1; s <= e.m1.StackSize; ++s) EXPECT_EQ(e.cards.Stack[1][s], before.Stack[1][s]);
}

// Looking at the draw card commits the player to it: the Discard Pile card can no longer be taken,
// and Smackem and Takem can no longer be set up this turn. The test tries several ways to undo
// that.
TEST(TableClicks, TurningUpTheDrawCardBlanksTheDiscardPileAndLocksTheSetupButtons) {
  // The third and fourth settings check Smackem and Takem.
  YouFirstTable t({false, false, true, true});
  TableEngine& e = t.e();
  ASSERT_TRUE(e.chkSmackem->isChecked());
  for (const Control* b : {e.cmdSetupSmackemA, e.cmdSetupTakemA}) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->isEnabled());
  }
  e.lblCardA_Click(kSlot);  // a card chosen before the draw must be chosen again
  e.lblDrawPile_Click();
  // A single space, not an empty text, stands for the covered pile.
  EXPECT_EQ(e.lblDiscardPile->text(), " ");
  EXPECT_EQ(e.lblDrawPile->text(), e.Text(e.cards.DrawPile[e.cards.DrawIndex]));
  EXPECT_EQ(e.lblDrawPile->SelectionMark(), 1);
  EXPECT_EQ(e.lblCardA[kSlot]->SelectionMark(), 0);
  EXPECT_FALSE(e.cmdPlayA->isVisible());
  // The card is only turned up. The index moves on when the move is completed.
  EXPECT_EQ(e.cards.DrawIndex, 1);

  // Throw the drawn card away, withdraw, turn it up again, choose a card: still locked.
  const std::vector<std::function<void()>> clicks{
      [&] { e.lblDiscardPile_Click(); }, [&] { e.lblDiscardPile_Click(); }, [&] { e.lblDrawPile_Click(); },
      [&] { e.lblDiscardPile_Click(); }, [&] { e.lblCardA_Click(kSlot); }};
  // In order, the clicks throw the card away, withdraw that, click the Draw Pile, throw away again
  // and choose a slot. The locks and the blank pile are checked after each one, not just at the
  // end.
  for (const auto& click : clicks) {
    click();
    EXPECT_FALSE(e.cmdSetupSmackemA->isEnabled());
    EXPECT_FALSE(e.cmdSetupTakemA->isEnabled());
    EXPECT_EQ(e.lblDiscardPile->text(), " ");
  }
  // The last card click withdrew the throw-away: the drawn card goes into that slot.
  EXPECT_EQ(e.lblDiscardPile->SelectionMark(), 0);
  EXPECT_EQ(e.lblDrawPile->SelectionMark(), 1);
  // Read before the confirmation, which advances the index past this card.
  const CardValue drawn = e.cards.DrawPile[e.cards.DrawIndex];
  ASSERT_TRUE(e.cmdPlayA->isVisible());
  e.cmdPlayA_Click();
  EXPECT_EQ(e.cards.Stack[1][kSlot], drawn);
  EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
}

// Even in Fast Mode, a card followed by the Draw Pile is no full choice: the first card was picked
// without knowing the drawn one, so its mark is dropped and the next card click decides.
TEST(TableClicks, FastCardThenDrawWaitsForAnotherCard) {
  YouFirstTable t({true, true});
  TableEngine& e = t.e();
  const CardValue drawn = e.cards.DrawPile[e.cards.DrawIndex];
  const CardValue replaced = e.cards.Stack[1][kSlot + 2];
  e.lblCardA_Click(kSlot);
  e.lblDrawPile_Click();
  EXPECT_EQ(e.game.MoveCountA, 0);
  EXPECT_EQ(e.game.CurrentPlayer, 1);
  EXPECT_EQ(e.lblCardA[kSlot]->SelectionMark(), 0);
  // A slot other than the first one shows that the earlier choice is really forgotten.
  e.lblCardA_Click(kSlot + 2);
  EXPECT_EQ(e.game.MoveCountA, 1);
  EXPECT_EQ(e.cards.Stack[1][kSlot + 2], drawn);
  EXPECT_EQ(e.cards.DiscardTop, replaced);
  EXPECT_EQ(ClickPlays(t.t.wave), 3);
}

// Turning up the draw card clears both marks of the chosen take but leaves the button on show.
// With no slot marked, confirming then counts as a pass: the drawn card goes to the Discard Pile
// and the Stack stays as it was.
TEST(TableClicks, DrawAfterAChosenTakeLeavesTheButtonWhichThenPasses) {
  YouFirstTable t({false, true});
  TableEngine& e = t.e();
  const CardModel before = e.cards;
  e.lblDiscardPile_Click();
  e.lblCardA_Click(kSlot);
  e.lblDrawPile_Click();
  EXPECT_EQ(e.lblCardA[kSlot]->SelectionMark(), 0);
  EXPECT_EQ(e.lblDiscardPile->SelectionMark(), 0);
  ASSERT_TRUE(e.cmdPlayA->isVisible());
  e.cmdPlayA_Click();
  EXPECT_EQ(e.cards.Stack[1][kSlot], before.Stack[1][kSlot]);
  EXPECT_EQ(e.cards.DiscardTop, before.DrawPile[before.DrawIndex]);
  EXPECT_EQ(e.cards.DrawIndex, before.DrawIndex + 1);
  EXPECT_EQ(e.game.MoveCountA, 1);
  EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
}

TEST(TableClicks, DuringTheComputersTurnInLearnModeClicksChangeNothing) {
  YouFirstTable t({true, true});
  TableEngine& e = t.e();
  TakeThenComputerWaits(e);
  // A failed ASSERT inside the helper returns only from the helper, so the test has to look for it
  // and stop by itself.
  if (HasFatalFailure()) return;
  // Includes the sound record, so a click that did nothing but play its sound would be noticed
  // too.
  const Snapshot before(e, t.t.wave);
  e.lblDiscardPile_Click();
  e.lblDrawPile_Click();
  // The first slot, the usual one and the last, in both Stacks.
  for (int k : {1, kSlot, 10}) {
    e.lblCardA_Click(k);
    e.lblCardB_Click(k);
  }
  ExpectSameTable(before, e, t.t.wave);
}

TEST(TableClicks, TakemKeepsOneMarkInTheOpponentsRow) {
  YouFirstTable t({false, true, false, true});  // Learn Mode: the computer's turn then waits on its notice
  TableEngine& e = t.e();
  // Both values are read before the exchange, since afterwards each slot holds the other's card.
  const CardValue yours = e.cards.Stack[1][2];
  const CardValue theirs = e.cards.Stack[2][6];
  // The set-up button comes first; the opponent's cards are marked after it, and the exchange is
  // carried out by a separate button.
  e.cmdSetupTakemA_Click();
  ASSERT_TRUE(e.cmdTakemA->isVisible());
  e.lblCardB_Click(3);
  e.lblCardB_Click(6);  // moves the mark
  for (int s = 1; s <= e.m1.StackSize; ++s) EXPECT_EQ(e.lblCardB[s]->SelectionMark(), s == 6 ? 1 : 0) << s;
  // Moving the mark must not add to the count: after two clicks it is still 1, and the remembered
  // slot is the later one, 6.
  EXPECT_EQ(e.MarkedCountB, 1);
  EXPECT_EQ(e.TakemSlot[2], 6);
  e.lblCardA_Click(2);
  ASSERT_EQ(e.MarkedCountA, 1);
  e.cmdTakemA_Click();
  EXPECT_EQ(e.game.TakemUsedA, 1);
  EXPECT_EQ(e.cards.Stack[1][2], theirs);
  EXPECT_EQ(e.cards.Stack[2][6], yours);
  EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
}

// ---- Turn starts ---------------------------------------------------------------------------------

TEST(FirstTurn, TheCoinTossIsReseededAndSplitsAtOneHalf) {
  YouFirstTable t({false, true});
  TableEngine& e = t.e();
  ReplayRandom& random = t.random();
  // A drawn number and the player it should select: 1 for you, 2 for the opponent.
  struct Toss {
    float r;
    int first;
  };
  // Both ends of each half: 0.49999997 and 0.99999994 are the largest floats below 0.5 and 1.
  for (Toss toss : {Toss{0.0f, 1}, Toss{0.49999997f, 1}, Toss{0.5f, 2}, Toss{0.99999994f, 2}}) {
    random.Replay({toss.r});
    // The counters keep running, so their values are noted before each toss and compared with a
    // rise of exactly one.
    const int reseeds = random.reseeds;
    const int draws = random.draws;
    e.ChooseFirstPlayer();
    EXPECT_EQ(e.game.CurrentPlayer, toss.first) << toss.r;
    EXPECT_EQ(random.reseeds, reseeds + 1) << toss.r;
    EXPECT_EQ(random.draws, draws + 1) << toss.r;
  }
  // Against a remote opponent the side that starts the turns moves first, without a toss.
  e.m1.VsComputer = false;
  // If a toss were made, 0.9 would choose player 2. Finding your turn together with an unchanged
  // draw count shows that none took place.
  random.Replay({0.9f});
  const int draws = random.draws;
  e.StartTurns();
  EXPECT_EQ(random.draws, draws);
  ExpectYourTurn(e);
  EXPECT_EQ(e.lblDrawPile->text(), kDrawPileFaceDown);
  EXPECT_EQ(e.lblDiscardPile->text(), e.Text(e.cards.DiscardTop));
}

// Every label marked, as a turn may leave them.
void MarkEverything(TableEngine& e) {
  // Puts marks on both piles and on both Stacks, so a turn start that forgets one of them is
  // caught.
  e.lblDiscardPile->SetSelectionMark(1);
  e.lblDrawPile->SetSelectionMark(1);
  for (int s = 1; s <= e.m1.StackSize; ++s) {
    e.lblCardA[s]->SetSelectionMark(1);
    e.lblCardB[s]->SetSelectionMark(1);
  }
}

// Each way of watching gets its own table. It first starts your turn and then a remote opponent's
// turn on that table, with all marks set again in between.
TEST(TurnStart, ClearsEveryMarkAndShowsTheOpponentsCardsByMode) {
  for (Watch watch : {Watch::LearnOff, Watch::LearnOn, Watch::AnalysisView}) {
    SCOPED_TRACE(static_cast<int>(watch));
    // The analysis view is not a setting of the table; it is toggled afterwards and switches Learn
    // Mode on by itself.
    YouFirstTable t({false, watch == Watch::LearnOn});
    TableEngine& e = t.e();
    if (watch == Watch::AnalysisView) e.ToggleAnalysisView();
    const bool shown = watch != Watch::LearnOff;
    MarkEverything(e);
    e.BeginTurnA();
    ExpectYourTurn(e);
    for (const Control* pile : {e.lblDiscardPile, e.lblDrawPile}) EXPECT_EQ(pile->SelectionMark(), 0);
    for (int s = 1; s <= e.m1.StackSize; ++s) {
      EXPECT_EQ(e.lblCardB[s]->SelectionMark(), 0) << s;
      EXPECT_EQ(e.lblCardB[s]->isVisible(), shown) << s;
    }

    // A remote opponent's turn start: nothing of yours can be clicked.
    e.m1.VsComputer = false;
    // The test calls the turn start directly, so it has to set whose turn it is as well.
    e.game.CurrentPlayer = 2;
    MarkEverything(e);
    e.BeginTurnB();
    for (const Control* pile : {e.lblDiscardPile, e.lblDrawPile}) {
      EXPECT_EQ(pile->SelectionMark(), 0);
      EXPECT_FALSE(pile->isEnabled());
    }
    for (int s = 1; s <= e.m1.StackSize; ++s) {
      for (const Control* card : {e.lblCardA[s], e.lblCardB[s]}) {
        EXPECT_EQ(card->SelectionMark(), 0) << s;
        EXPECT_FALSE(card->isEnabled()) << s;
      }
      EXPECT_TRUE(e.lblCardA[s]->isVisible()) << s;
      // Compared with the mode itself, which the analysis view has switched on, so both watching
      // cases expect the cards to be shown.
      EXPECT_EQ(e.lblCardB[s]->isVisible(), e.LearnMode) << s;
    }
  }
}

// One set-up button's state.
struct ButtonState {
  // Visibility and enabling are kept apart because a turn start may change one and leave the
  // other: a hidden button can still be enabled.
  bool shown;
  bool enabled;
};

void PrintTo(const ButtonState& b, std::ostream* os) {
  *os << (b.shown ? "shown" : "hidden") << (b.enabled ? "" : " disabled");
}

struct SetupCase {
  const char* name;
  bool checked;
  bool yourTurn;
  int usedA;
  int usedB;
  // The state before the call is chosen to differ from the expected one where a change is due, and
  // to equal it where the button must be left alone.
  ButtonState mineBefore, theirsBefore;
  ButtonState mineAfter, theirsAfter;
};

void PrintTo(const SetupCase& c, std::ostream* os) {
  CaseFields(os)("checked", c.checked)("yourTurn", c.yourTurn)("usedA", c.usedA)("usedB", c.usedB)
      ("mineBefore", c.mineBefore)("theirsBefore", c.theirsBefore)("mineAfter", c.mineAfter)
      ("theirsAfter", c.theirsAfter);
}

// Each case checks all four buttons at once, by applying the same use counts and starting states
// to Smackem and to Takem.
class SetupButtonsAtTurnStart : public ::testing::TestWithParam<SetupCase> {};

// Both Smackem and Takem follow the same rules; the opponent is remote, so that its turn start only
// sets up the table.
TEST_P(SetupButtonsAtTurnStart, FollowEachSidesUse) {
  const SetupCase& c = GetParam();
  YouFirstTable t({false, false, c.checked, c.checked});
  TableEngine& e = t.e();
  e.m1.VsComputer = false;
  e.game.SmackemUsedA = e.game.TakemUsedA = c.usedA;
  e.game.SmackemUsedB = e.game.TakemUsedB = c.usedB;
  // Your button and the opponent's for each of the two options, so that one loop can set them and
  // another can check them.
  const std::array<std::pair<Control*, Control*>, 2> pairs{std::pair{e.cmdSetupSmackemA, e.cmdSetupSmackemB},
                                                           std::pair{e.cmdSetupTakemA, e.cmdSetupTakemB}};
  for (auto [mine, theirs] : pairs) {
    mine->setVisible(c.mineBefore.shown);
    mine->setEnabled(c.mineBefore.enabled);
    theirs->setVisible(c.theirsBefore.shown);
    theirs->setEnabled(c.theirsBefore.enabled);
  }
  e.game.CurrentPlayer = c.yourTurn ? 1 : 2;
  if (c.yourTurn)
    e.BeginTurnA();
  else
    e.BeginTurnB();
  for (auto [mine, theirs] : pairs) {
    SCOPED_TRACE(mine->name());
    EXPECT_EQ(mine->isVisible(), c.mineAfter.shown);
    EXPECT_EQ(mine->isEnabled(), c.mineAfter.enabled);
    EXPECT_EQ(theirs->isVisible(), c.theirsAfter.shown);
    EXPECT_EQ(theirs->isEnabled(), c.theirsAfter.enabled);
  }
}

constexpr ButtonState kHidden{false, false};
constexpr ButtonState kHiddenEnabled{false, true};
constexpr ButtonState kShown{true, true};
constexpr ButtonState kShownDisabled{true, false};

// An unused button is shown, and enabled only if it is yours on your turn. A used one is left as
// it was for the side whose turn starts and hidden for the other side. In YoursOpponentUsed the
// opponent's button is hidden but remains enabled. With the option unchecked nothing changes.
INSTANTIATE_TEST_SUITE_P(
    Turns, SetupButtonsAtTurnStart,
    ::testing::Values(
        SetupCase{"YoursNotUsed", true, true, 0, 0, kHidden, kHiddenEnabled, kShown, kShownDisabled},
        SetupCase{"YoursBothUsed", true, true, 1, 1, kHidden, kShownDisabled, kHidden, kHidden},
        SetupCase{"YoursYouUsed", true, true, 1, 0, kShownDisabled, kHiddenEnabled, kShownDisabled, kShownDisabled},
        SetupCase{"YoursOpponentUsed", true, true, 0, 1, kHidden, kShown, kShown, kHiddenEnabled},
        SetupCase{"TheirsNotUsed", true, false, 0, 0, kShown, kHiddenEnabled, kShownDisabled, kShownDisabled},
        SetupCase{"TheirsBothUsed", true, false, 1, 1, kShown, kShown, kHidden, kShown},
        SetupCase{"TheirsOpponentUsed", true, false, 0, 1, kHiddenEnabled, kHidden, kShownDisabled, kHidden},
        SetupCase{"YoursUnchecked", false, true, 0, 0, kHidden, kShown, kHidden, kShown},
        SetupCase{"TheirsUnchecked", false, false, 0, 0, kHiddenEnabled, kHiddenEnabled, kHiddenEnabled,
                  kHiddenEnabled}),
    CaseName{});

// ---- The order test ends the game ----------------------------------------------------------------

std::vector<std::string> ResultSound(const char* file) {
  // Closes the device first because a click may have left it open, and closes it again after
  // playing.
  return {"Close", "DeviceType=WaveAudio", "FileName=/program/" + std::string(file), "Open", "From=0", "Wait=1",
          "Play", "Close"};
}

// Lets a test check the result sound without listing the clicks before it. The size is compared
// first, because stepping back further than the list is long would leave the vector.
bool EndsWith(const std::vector<std::string>& calls, const std::vector<std::string>& tail) {
  return calls.size() >= tail.size() && std::equal(tail.begin(), tail.end(), calls.end() - static_cast<long>(tail.size()));
}

// The state that a finished game must leave, whichever side won: all cards face up and nothing on
// the table clickable.
void ExpectRevealedAndFrozen(const TableEngine& e) {
  for (int s = 1; s <= e.m1.StackSize; ++s) {
    EXPECT_TRUE(e.lblCardB[s]->isVisible()) << s;
    EXPECT_EQ(e.lblCardB[s]->text(), e.Text(e.cards.Stack[2][s])) << s;
    EXPECT_FALSE(e.lblCardB[s]->isEnabled()) << s;
    EXPECT_EQ(e.lblCardA[s]->text(), e.Text(e.cards.Stack[1][s])) << s;
    EXPECT_FALSE(e.lblCardA[s]->isEnabled()) << s;
    EXPECT_EQ(e.lblCardA[s]->SelectionMark(), 0) << s;
  }
  // The next Draw Pile card is turned up as well. The index is read after the move, so this is the
  // card that would have come next.
  EXPECT_EQ(e.lblDrawPile->text(), e.Text(e.cards.DrawPile[e.cards.DrawIndex]));
  EXPECT_EQ(e.lblDiscardPile->text(), e.Text(e.cards.DiscardTop));
  EXPECT_FALSE(e.lblDrawPile->isEnabled());
  EXPECT_FALSE(e.lblDiscardPile->isEnabled());
  // A finished game is left through its result button, so Quit is not offered.
  EXPECT_FALSE(e.cmdQuit->isEnabled());
}

// The statistics as the counted results make them, from none.
StatsRecord CountedStats(const HeadlessTable& t) {
  // Starts from a fresh record and applies only what this table reported, so the expected totals
  // are those of a single game.
  StatsRecord stats;
  ApplyStatsChanges(stats, t.counted);
  return stats;
}

class YourWin : public ::testing::TestWithParam<Watch> {};

// Plays one winning take under each way of watching, follows it through the result button, the
// sound and the statistics, and then returns to idle.
TEST_P(YourWin, ATakeThatOrdersYourStackEndsTheGame) {
  const Watch watch = GetParam();
  YouFirstTable t({true, watch == Watch::LearnOn});
  TableEngine& e = t.e();
  if (watch == Watch::AnalysisView) {
    e.ToggleAnalysisView();
    ASSERT_TRUE(e.LearnMode);
  }
  // Only Learn Mode chosen as a setting keeps the game out of the statistics. The analysis view
  // switches Learn Mode on too, yet its game counts.
  const bool counted = watch != Watch::LearnOn;
  // Read while the game is running: the view has switched Fast Mode off, and going back to idle
  // may restore it before the clicks are counted below.
  const bool fast = e.FastMode;
  // The helper returns the card that the take pushed out of your Stack, which must end on top of
  // the Discard Pile.
  const CardValue largest = WinByTake(e);

  EXPECT_EQ(e.game.GameResult, 1);
  EXPECT_EQ(e.game.CurrentPlayer, 1);
  EXPECT_EQ(e.cards.DiscardTop, largest);
  EXPECT_EQ(e.game.MoveCountB, 0);
  EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
  ASSERT_TRUE(e.cmdAWins->isVisible());
  EXPECT_TRUE(e.cmdAWins->isEnabled());
  EXPECT_EQ(e.cmdAWins->text(), "    You win.    Click here to continue.");
  ExpectRevealedAndFrozen(e);
  EXPECT_TRUE(EndsWith(t.t.wave.calls, ResultSound("win.wav")));

  ASSERT_EQ(t.t.counted.size(), counted ? 1u : 0u);
  const StatsRecord stats = CountedStats(t.t);
  const StatsKind& vsComputer = stats.Kind[1];
  const StatsKind& vsHumans = stats.Kind[2];
  if (!counted) {
    // An uncounted game leaves no trace, not even as the last winner.
    EXPECT_EQ(vsComputer.Wins[8], 0);
    EXPECT_EQ(vsComputer.LastWinner, 0);
  } else {
    EXPECT_EQ(t.t.counted[0].kind, 1);
    EXPECT_EQ(t.t.counted[0].result, ResultA);
    // A single win raises entries 1, 8 and 9 together; the loop below checks that 2 to 7 stay at
    // zero.
    EXPECT_EQ(vsComputer.Wins[1], 1);
    EXPECT_EQ(vsComputer.Wins[8], 1);
    EXPECT_EQ(vsComputer.Wins[9], 1);
    EXPECT_EQ(vsComputer.WStreak, 1);
    EXPECT_EQ(vsComputer.LastWinner, 1);
    for (int r = 2; r <= 7; ++r) EXPECT_EQ(vsComputer.Wins[r], 0) << r;
  }
  EXPECT_EQ(vsComputer.Losses[8], 0);
  EXPECT_EQ(vsHumans.Wins[8], 0);

  e.cmdAWins_Click();
  EXPECT_TRUE(e.cmdNew->isVisible());
  EXPECT_FALSE(e.cmdAWins->isVisible());
  EXPECT_EQ(e.game.GameResult, 0);
  // The result sound ended with Close. A last call of Play shows that the button's own click sound
  // came after it and left the device open.
  EXPECT_EQ(t.t.wave.calls.back(), "Play");
  // Two table clicks, the confirming button without Fast Mode, and the result button.
  EXPECT_EQ(ClickPlays(t.t.wave), fast ? 3 : 4);
}

INSTANTIATE_TEST_SUITE_P(Watching, YourWin, ::testing::Values(Watch::LearnOff, Watch::LearnOn, Watch::AnalysisView),
                         ::testing::PrintToStringParamName());

// ---- The computer's completions ----------------------------------------------------------------

struct ComputerCase {
  const char* name;
  bool fromDraw;
};

void PrintTo(const ComputerCase& c, std::ostream* os) { CaseFields(os)("fromDraw", c.fromDraw); }

class ComputerTake : public ::testing::TestWithParam<ComputerCase> {};

// Your move first, so the table really waits in the computer's turn; then the fields that its
// decision sets, and the completion.
TEST_P(ComputerTake, MovesTheCardsAndReturnsTheTurn) {
  const ComputerCase& c = GetParam();
  YouFirstTable t({true, true});
  TableEngine& e = t.e();
  TakeThenComputerWaits(e);
  if (HasFatalFailure()) return;
  const CardModel before = e.cards;
  const int slot = 3;
  const CardValue taken = c.fromDraw ? before.DrawPile[before.DrawIndex] : before.DiscardTop;
  // These four fields carry the computer's decision to the completion, so the test fills them as
  // the decision would: the slot, the slot to show, the new card and the card it pushes out.
  e.CompSlot = slot;
  e.CompShowSlot = slot;
  e.CompNewCard = taken;
  e.cards.ReplacedCard = before.Stack[2][slot];
  // Cleared after your own move, so the final count of zero clicks covers the computer's
  // completion alone.
  t.t.wave.Clear();
  if (c.fromDraw)
    e.ApplyComputerDrawTake();
  else
    e.ApplyComputerDiscardTake();

  for (int s = 1; s <= e.m1.StackSize; ++s) {
    EXPECT_EQ(e.cards.Stack[2][s], s == slot ? taken : before.Stack[2][s]) << s;
    EXPECT_EQ(e.cards.Stack[1][s], before.Stack[1][s]) << s;
  }
  EXPECT_EQ(e.lblCardB[slot]->text(), e.Text(taken));
  EXPECT_EQ(e.lblCardB[slot]->SelectionMark(), 0);
  EXPECT_EQ(e.cards.DiscardTop, before.Stack[2][slot]);
  EXPECT_EQ(e.lblDiscardPile->text(), e.Text(before.Stack[2][slot]));
  // Taking the drawn card uses it up and covers the old Discard Pile card, so the index and the
  // Unwanted Pile both grow by one. Taking from the Discard Pile changes neither.
  EXPECT_EQ(e.cards.DrawIndex, before.DrawIndex + (c.fromDraw ? 1 : 0));
  EXPECT_EQ(e.cards.UnwantedCount, before.UnwantedCount + (c.fromDraw ? 1 : 0));
  if (c.fromDraw) {
    EXPECT_EQ(e.cards.UnwantedPile[e.cards.UnwantedCount], before.DiscardTop);
  }
  EXPECT_EQ(e.lblDrawPile->text(), kDrawPileFaceDown);
  EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
  EXPECT_EQ(e.game.MoveCountB, 1);
  EXPECT_EQ(e.lblMoveCountB->text(), " 1");
  EXPECT_EQ(e.game.GameResult, 0);
  ExpectYourTurn(e);
  EXPECT_EQ(ClickPlays(t.t.wave), 0);
}

INSTANTIATE_TEST_SUITE_P(Turns, ComputerTake,
                         ::testing::Values(ComputerCase{"DiscardPileCard", false}, ComputerCase{"DrawPileCard", true}),
                         CaseName{});

// A refusal is a full move: the computer's count rises, the drawn card lands on the Discard Pile
// and the turn comes back to you, with the computer's Stack untouched.
TEST(ComputerRefusal, CountsAMoveForTheComputerAndPassesTheDrawnCard) {
  YouFirstTable t({true, true});
  TableEngine& e = t.e();
  TakeThenComputerWaits(e);
  if (HasFatalFailure()) return;
  const CardModel before = e.cards;
  const CardValue refused = before.DrawPile[before.DrawIndex];
  t.t.wave.Clear();
  e.cmdCTakesNothing_Click();

  EXPECT_EQ(e.cards.DiscardTop, refused);
  EXPECT_EQ(e.lblDiscardPile->text(), e.Text(refused));
  EXPECT_EQ(e.cards.DrawIndex, before.DrawIndex + 1);
  // Asserted rather than expected, because the next line uses this count as an index.
  ASSERT_EQ(e.cards.UnwantedCount, before.UnwantedCount + 1);
  EXPECT_EQ(e.cards.UnwantedPile[e.cards.UnwantedCount], before.DiscardTop);
  for (int s = 1; s <= e.m1.StackSize; ++s) EXPECT_EQ(e.cards.Stack[2][s], before.Stack[2][s]) << s;
  EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
  EXPECT_EQ(e.game.MoveCountB, 1);
  EXPECT_EQ(e.lblMoveCountB->text(), " 1");
  // Still 1 from your opening move; the refusal must be counted for the computer alone.
  EXPECT_EQ(e.game.MoveCountA, 1);
  EXPECT_FALSE(e.cmdCTakesNothing->isVisible());
  ExpectYourTurn(e);
  // Unlike the direct completions above, this one goes through a button and so makes one click
  // sound.
  EXPECT_EQ(ClickPlays(t.t.wave), 1);
}

// The mirror image of your win: result 2, the losing sound and an entry in the losses. Neither
// Learn Mode nor the view is on, so the game is counted.
TEST(ComputerWin, ATakeThatOrdersItsStackEndsInComputerWins) {
  YouFirstTable t({false, false});
  TableEngine& e = t.e();
  ASSERT_EQ(e.game.CurrentPlayer, 1);
  ComputerWinsByTake(e);

  EXPECT_EQ(e.game.GameResult, 2);
  ASSERT_TRUE(e.cmdCWins->isVisible());
  EXPECT_EQ(e.cmdCWins->text(), "Computer wins.  Click here to continue.");
  EXPECT_FALSE(e.cmdAWins->isVisible());
  EXPECT_EQ(e.game.MoveCountB, 1);
  EXPECT_TRUE(CardsConserved(e.cards, e.m1.StackSize));
  ExpectRevealedAndFrozen(e);
  EXPECT_TRUE(EndsWith(t.t.wave.calls, ResultSound("lose.wav")));
  ASSERT_EQ(t.t.counted.size(), 1u);
  EXPECT_EQ(t.t.counted[0].kind, 1);
  EXPECT_EQ(t.t.counted[0].result, ResultB);
  const StatsRecord stats = CountedStats(t.t);
  const StatsKind& k = stats.Kind[1];
  // The loss raises entries 1 and 8 and starts the losing streak, while the wins and the winning
  // streak stay at zero.
  EXPECT_EQ(k.Losses[1], 1);
  EXPECT_EQ(k.Losses[8], 1);
  EXPECT_EQ(k.LStreak, 1);
  EXPECT_EQ(k.WStreak, 0);
  EXPECT_EQ(k.LastWinner, 2);
  EXPECT_EQ(k.Wins[8], 0);

  e.cmdCWins_Click();
  EXPECT_TRUE(e.cmdNew->isVisible());
  EXPECT_FALSE(e.cmdCWins->isVisible());
  EXPECT_EQ(e.game.GameResult, 0);
}

}  // namespace
