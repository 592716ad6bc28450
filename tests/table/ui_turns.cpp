// A turn on the table: your clicks, the completion of your move and of the computer's, the order
// test and the end of a game.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/seams.h"
#include "table/engine/card_model.h"
#include "table/frmGame.h"
#include "support/case_print.h"
#include "widgets/table_widgets.h"

namespace {

// Shuffle numbers that all stay below one half, so the coin toss after the deal always gives you
// the first move, whatever number it draws.
std::vector<float> YouFirstNumbers() {
  std::vector<float> v;
  for (int i = 1; i <= 100; ++i) v.push_back(static_cast<float>((i * 37) % 50) / 100.0f + 0.005f);
  v.push_back(0.25f);
  return v;
}

struct Modes {
  bool fast = false;
  bool learn = false;
  bool smackem = false;
  bool takem = false;
};

// How the game is watched: Learn Mode off or on, or the analysis view (which turns Learn Mode on and
// Fast Mode off, and counts its games all the same).
enum class Watch { LearnOff, LearnOn, AnalysisView };

void PrintTo(Watch w, std::ostream* os) {
  *os << (w == Watch::LearnOff ? "LearnOff" : w == Watch::LearnOn ? "LearnOn" : "AnalysisView");
}

// A game window with a fresh game against the computer in which you move first.
struct Table {
  explicit Table(Modes m) : f(std::make_unique<ReplayRandom>()) {
    frmGame& g = w();
    (m.fast ? g.optFastModeOn : g.optFastModeOff)->setChecked(true);
    (m.learn ? g.optLearnModeOn : g.optLearnModeOff)->setChecked(true);
    g.chkSmackem->setChecked(m.smackem);
    g.chkTakem->setChecked(m.takem);
    static_cast<ReplayRandom&>(*f.random).Replay(YouFirstNumbers());
    g.cmdNew->click();
    f.wave.Clear();
  }
  frmGame& w() { return f.w(); }
  GameFixture f;
};

// "Play" commands given while the click sound is loaded.
int ClickPlays(const RecordingWavePlayer& wave) {
  int plays = 0;
  bool click = false;
  for (const std::string& c : wave.calls) {
    if (c.rfind("FileName=", 0) == 0) click = c.size() >= 10 && c.compare(c.size() - 10, 10, "/click.wav") == 0;
    if (c == "Play" && click) ++plays;
  }
  return plays;
}

// A left click as a user makes it: on the window at the control's place.
void MouseClick(QWidget* control) {
  QWidget* window = control->window();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window->windowHandle()));
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    control->mapTo(window, control->rect().center()));
}

enum class Drive { Signal, Mouse };

void PrintTo(Drive d, std::ostream* os) { *os << (d == Drive::Signal ? "Signal" : "Mouse"); }

void Click(Drive d, CardLabel* label) {
  if (d == Drive::Mouse)
    MouseClick(label);
  else
    emit label->clicked();
}

void ExpectYourTurn(frmGame& w) {
  EXPECT_EQ(w.Engine().game.CurrentPlayer, 1);
  EXPECT_TRUE(w.lblDiscardPile->isEnabled());
  EXPECT_TRUE(w.lblDrawPile->isEnabled());
  for (int s = 1; s <= w.m1.StackSize; ++s) {
    EXPECT_TRUE(w.lblCardA[s]->isEnabled()) << s;
    EXPECT_EQ(w.lblCardA[s]->SelectionMark(), 0) << s;
    EXPECT_FALSE(w.lblCardB[s]->isEnabled()) << s;
  }
}

// What the table holds at one moment: the card model and what every label shows.
struct Snapshot {
  CardModel cards;
  GameState game;
  std::vector<QString> texts;
  std::vector<int> marks;
  std::vector<bool> enabled;
  size_t soundCalls = 0;

  Snapshot(frmGame& w, const RecordingWavePlayer& wave) : cards(w.Engine().cards), game(w.Engine().game), soundCalls(wave.calls.size()) {
    std::vector<CardLabel*> labels{w.lblDiscardPile, w.lblDrawPile};
    for (int s = 1; s <= w.m1.StackSize; ++s) {
      labels.push_back(w.lblCardA[s]);
      labels.push_back(w.lblCardB[s]);
    }
    for (CardLabel* l : labels) {
      texts.push_back(l->text());
      marks.push_back(l->SelectionMark());
      enabled.push_back(l->isEnabled());
    }
  }
};

void ExpectUnchanged(const Snapshot& before, frmGame& w, const RecordingWavePlayer& wave) {
  const Snapshot now(w, wave);
  EXPECT_EQ(now.soundCalls, before.soundCalls) << "a sound was played";
  EXPECT_EQ(now.texts, before.texts);
  EXPECT_EQ(now.marks, before.marks);
  EXPECT_EQ(now.enabled, before.enabled);
  EXPECT_EQ(now.cards.DiscardTop, before.cards.DiscardTop);
  EXPECT_EQ(now.cards.DrawIndex, before.cards.DrawIndex);
  EXPECT_EQ(now.cards.UnwantedCount, before.cards.UnwantedCount);
  for (int p = 1; p <= 2; ++p)
    for (int s = 1; s <= w.m1.StackSize; ++s) EXPECT_EQ(now.cards.Stack[p][s], before.cards.Stack[p][s]);
  EXPECT_EQ(now.game.CurrentPlayer, before.game.CurrentPlayer);
  EXPECT_EQ(now.game.MoveCountA, before.game.MoveCountA);
  EXPECT_EQ(now.game.MoveCountB, before.game.MoveCountB);
}

// ---- A whole move of yours -------------------------------------------------------------------

enum class Step { Discard, Draw, Card };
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
  std::vector<Step> steps;
  Kind kind;
  Drive drive;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  CaseFields(os)("fast", c.fast)("steps", c.steps)("kind", c.kind)("drive", c.drive);
}

constexpr int kSlot = 4;

class YourMove : public ::testing::TestWithParam<MoveCase> {};

// Learn Mode is on, so the computer's turn waits on its notice and the piles keep your move.
TEST_P(YourMove, CompletesOnTheDecidingClickOrTheConfirmingButton) {
  const MoveCase& c = GetParam();
  Table t({c.fast, true});
  frmGame& w = t.w();
  ASSERT_EQ(w.Engine().game.GameResult, 0);
  ExpectYourTurn(w);
  const CardModel before = w.Engine().cards;
  const CardValue drawn = before.DrawPile[before.DrawIndex];

  for (size_t i = 0; i < c.steps.size(); ++i) {
    ASSERT_EQ(w.Engine().game.MoveCountA, 0) << "completed before the last click";
    const Step step = c.steps[i];
    Click(c.drive, step == Step::Discard ? w.lblDiscardPile : step == Step::Draw ? w.lblDrawPile : w.lblCardA[kSlot]);
  }
  if (!c.fast) {
    EXPECT_EQ(w.Engine().game.MoveCountA, 0);
    EXPECT_EQ(w.Engine().cards.DrawIndex, before.DrawIndex);
    ASSERT_TRUE(w.cmdPlayA->isVisible());
    EXPECT_TRUE(w.cmdPlayA->isEnabled());
    EXPECT_EQ(w.cmdPlayA->text(), QStringLiteral("Click here to complete your move"));
    EXPECT_EQ(w.focusWidget(), w.cmdPlayA);
    if (c.drive == Drive::Mouse)
      MouseClick(w.cmdPlayA);
    else
      w.cmdPlayA->click();
  }
  EXPECT_FALSE(w.cmdPlayA->isVisible());
  EXPECT_EQ(ClickPlays(t.f.wave), static_cast<int>(c.steps.size()) + (c.fast ? 0 : 1));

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
  for (int s = 1; s <= w.m1.StackSize; ++s) {
    EXPECT_EQ(w.Engine().cards.Stack[1][s], s == kSlot ? expectSlot : before.Stack[1][s]) << s;
    EXPECT_EQ(w.Engine().cards.Stack[2][s], before.Stack[2][s]) << s;
  }
  EXPECT_EQ(w.lblCardA[kSlot]->text(), w.Text(expectSlot));
  EXPECT_EQ(w.Engine().cards.DiscardTop, expectDiscard);
  EXPECT_EQ(w.lblDiscardPile->text(), w.Text(expectDiscard));
  EXPECT_EQ(w.Engine().cards.DrawIndex, expectDrawIndex);
  if (c.kind == Kind::TakeDiscard) {
    EXPECT_EQ(w.Engine().cards.UnwantedCount, 0);
  } else {
    ASSERT_EQ(w.Engine().cards.UnwantedCount, 1);
    EXPECT_EQ(w.Engine().cards.UnwantedPile[1], before.DiscardTop);
  }
  EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
  EXPECT_EQ(w.Engine().game.MoveCountA, 1);
  EXPECT_EQ(w.lblMoveCountA->text(), QStringLiteral(" 1"));
  EXPECT_EQ(w.Engine().game.GameResult, 0);
  EXPECT_EQ(w.Engine().game.CurrentPlayer, 2);  // the computer's turn, waiting on its notice
  EXPECT_EQ(w.Engine().game.MoveCountB, 0);
}

const std::vector<Step> kDiscardCard{Step::Discard, Step::Card};
const std::vector<Step> kCardDiscard{Step::Card, Step::Discard};
const std::vector<Step> kDrawCard{Step::Draw, Step::Card};
const std::vector<Step> kDrawDiscard{Step::Draw, Step::Discard};

INSTANTIATE_TEST_SUITE_P(
    Turns, YourMove,
    ::testing::Values(MoveCase{"FastDiscardThenCard", true, kDiscardCard, Kind::TakeDiscard, Drive::Signal},
                      MoveCase{"FastCardThenDiscard", true, kCardDiscard, Kind::TakeDiscard, Drive::Signal},
                      MoveCase{"FastDrawThenCard", true, kDrawCard, Kind::TakeDraw, Drive::Signal},
                      MoveCase{"FastDrawThenDiscard", true, kDrawDiscard, Kind::Pass, Drive::Signal},
                      MoveCase{"FastDrawThenCardByMouse", true, kDrawCard, Kind::TakeDraw, Drive::Mouse},
                      MoveCase{"DiscardThenCard", false, kDiscardCard, Kind::TakeDiscard, Drive::Mouse},
                      MoveCase{"CardThenDiscard", false, kCardDiscard, Kind::TakeDiscard, Drive::Mouse},
                      MoveCase{"DrawThenCard", false, kDrawCard, Kind::TakeDraw, Drive::Mouse},
                      MoveCase{"DrawThenDiscard", false, kDrawDiscard, Kind::Pass, Drive::Signal}),
    CaseName{});

// ---- Edge cases of the clicks ------------------------------------------------------------------

TEST(TableClicks, ClickingTheMarkedCardOrPileAgainWithdrawsTheChoice) {
  Table t({false, false});
  frmGame& w = t.w();
  const CardModel before = w.Engine().cards;
  w.lblDiscardPile_Click();
  w.lblCardA_Click(kSlot);
  ASSERT_TRUE(w.cmdPlayA->isVisible());
  w.lblCardA_Click(kSlot);
  EXPECT_EQ(w.lblCardA[kSlot]->SelectionMark(), 0);
  EXPECT_EQ(w.lblDiscardPile->SelectionMark(), 1);
  EXPECT_FALSE(w.cmdPlayA->isVisible());

  w.lblCardA_Click(kSlot + 1);  // a new choice shows the button again, with that card alone
  ASSERT_TRUE(w.cmdPlayA->isVisible());
  w.lblDiscardPile_Click();
  EXPECT_EQ(w.lblDiscardPile->SelectionMark(), 0);
  EXPECT_EQ(w.lblCardA[kSlot + 1]->SelectionMark(), 1);
  EXPECT_FALSE(w.cmdPlayA->isVisible());

  EXPECT_EQ(ClickPlays(t.f.wave), 5);
  EXPECT_EQ(w.Engine().game.MoveCountA, 0);
  EXPECT_EQ(w.Engine().cards.DiscardTop, before.DiscardTop);
  for (int s = 1; s <= w.m1.StackSize; ++s) EXPECT_EQ(w.Engine().cards.Stack[1][s], before.Stack[1][s]);
}

TEST(TableClicks, TurningUpTheDrawCardBlanksTheDiscardPileAndLocksTheSetupButtons) {
  Table t({false, false, true, true});
  frmGame& w = t.w();
  ASSERT_TRUE(w.chkSmackem->isChecked());
  for (QPushButton* b : {w.cmdSetupSmackemA, w.cmdSetupTakemA}) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(b->isEnabled());
  }
  w.lblCardA_Click(kSlot);  // a card chosen before the draw must be chosen again
  w.lblDrawPile_Click();
  EXPECT_EQ(w.lblDiscardPile->text(), QStringLiteral(" "));
  EXPECT_EQ(w.lblDrawPile->text(), w.Text(w.Engine().cards.DrawPile[w.Engine().cards.DrawIndex]));
  EXPECT_EQ(w.lblDrawPile->SelectionMark(), 1);
  EXPECT_EQ(w.lblCardA[kSlot]->SelectionMark(), 0);
  EXPECT_FALSE(w.cmdPlayA->isVisible());
  EXPECT_EQ(w.Engine().cards.DrawIndex, 1);

  // Throw the drawn card away, withdraw, turn it up again, choose a card: still locked.
  const std::vector<std::function<void()>> clicks{
      [&] { w.lblDiscardPile_Click(); }, [&] { w.lblDiscardPile_Click(); }, [&] { w.lblDrawPile_Click(); },
      [&] { w.lblDiscardPile_Click(); }, [&] { w.lblCardA_Click(kSlot); }};
  for (const auto& click : clicks) {
    click();
    EXPECT_FALSE(w.cmdSetupSmackemA->isEnabled());
    EXPECT_FALSE(w.cmdSetupTakemA->isEnabled());
    EXPECT_EQ(w.lblDiscardPile->text(), QStringLiteral(" "));
  }
  // The last card click withdrew the throw-away: the drawn card goes into that slot.
  EXPECT_EQ(w.lblDiscardPile->SelectionMark(), 0);
  EXPECT_EQ(w.lblDrawPile->SelectionMark(), 1);
  const CardValue drawn = w.Engine().cards.DrawPile[w.Engine().cards.DrawIndex];
  ASSERT_TRUE(w.cmdPlayA->isVisible());
  w.cmdPlayA->click();
  EXPECT_EQ(w.Engine().cards.Stack[1][kSlot], drawn);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
}

TEST(TableClicks, FastCardThenDrawWaitsForAnotherCard) {
  Table t({true, true});
  frmGame& w = t.w();
  const CardValue drawn = w.Engine().cards.DrawPile[w.Engine().cards.DrawIndex];
  const CardValue replaced = w.Engine().cards.Stack[1][kSlot + 2];
  w.lblCardA_Click(kSlot);
  w.lblDrawPile_Click();
  EXPECT_EQ(w.Engine().game.MoveCountA, 0);
  EXPECT_EQ(w.Engine().game.CurrentPlayer, 1);
  EXPECT_EQ(w.lblCardA[kSlot]->SelectionMark(), 0);
  w.lblCardA_Click(kSlot + 2);
  EXPECT_EQ(w.Engine().game.MoveCountA, 1);
  EXPECT_EQ(w.Engine().cards.Stack[1][kSlot + 2], drawn);
  EXPECT_EQ(w.Engine().cards.DiscardTop, replaced);
  EXPECT_EQ(ClickPlays(t.f.wave), 3);
}

TEST(TableClicks, DrawAfterAChosenTakeLeavesTheButtonWhichThenPasses) {
  Table t({false, true});
  frmGame& w = t.w();
  const CardModel before = w.Engine().cards;
  w.lblDiscardPile_Click();
  w.lblCardA_Click(kSlot);
  w.lblDrawPile_Click();
  EXPECT_EQ(w.lblCardA[kSlot]->SelectionMark(), 0);
  EXPECT_EQ(w.lblDiscardPile->SelectionMark(), 0);
  ASSERT_TRUE(w.cmdPlayA->isVisible());
  w.cmdPlayA->click();
  EXPECT_EQ(w.Engine().cards.Stack[1][kSlot], before.Stack[1][kSlot]);
  EXPECT_EQ(w.Engine().cards.DiscardTop, before.DrawPile[before.DrawIndex]);
  EXPECT_EQ(w.Engine().cards.DrawIndex, before.DrawIndex + 1);
  EXPECT_EQ(w.Engine().game.MoveCountA, 1);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
}

// Fast and Learn Mode: your take of the Discard Pile card, after which the computer's turn waits on
// its notice with the piles as your move left them.
void TakeThenComputerWaits(frmGame& w) {
  w.lblDiscardPile_Click();
  w.lblCardA_Click(kSlot);
  ASSERT_EQ(w.Engine().game.CurrentPlayer, 2);
  ASSERT_EQ(w.Engine().game.MoveCountB, 0) << "the computer did not wait in Learn Mode";
}

TEST(TableClicks, DuringTheComputersTurnInLearnModeClicksChangeNothing) {
  Table t({true, true});
  frmGame& w = t.w();
  TakeThenComputerWaits(w);
  if (HasFatalFailure()) return;
  const Snapshot before(w, t.f.wave);
  w.lblDiscardPile_Click();
  w.lblDrawPile_Click();
  for (int k : {1, kSlot, 10}) {
    w.lblCardA_Click(k);
    w.lblCardB_Click(k);
  }
  MouseClick(w.lblCardA[2]);
  MouseClick(w.lblDrawPile);
  ExpectUnchanged(before, w, t.f.wave);
}

TEST(TableClicks, TakemKeepsOneMarkInTheOpponentsRow) {
  Table t({false, true, false, true});  // Learn Mode: the computer's turn then waits on its notice
  frmGame& w = t.w();
  const CardValue yours = w.Engine().cards.Stack[1][2];
  const CardValue theirs = w.Engine().cards.Stack[2][6];
  w.cmdSetupTakemA->click();
  ASSERT_TRUE(w.cmdTakemA->isVisible());
  w.lblCardB_Click(3);
  w.lblCardB_Click(6);  // moves the mark
  for (int s = 1; s <= w.m1.StackSize; ++s) EXPECT_EQ(w.lblCardB[s]->SelectionMark(), s == 6 ? 1 : 0) << s;
  EXPECT_EQ(w.Engine().MarkedCountB, 1);
  EXPECT_EQ(w.Engine().TakemSlot[2], 6);
  w.lblCardA_Click(2);
  ASSERT_EQ(w.Engine().MarkedCountA, 1);
  w.cmdTakemA->click();
  EXPECT_EQ(w.Engine().game.TakemUsedA, 1);
  EXPECT_EQ(w.Engine().cards.Stack[1][2], theirs);
  EXPECT_EQ(w.Engine().cards.Stack[2][6], yours);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
}

// ---- Turn starts ---------------------------------------------------------------------------------

TEST(FirstTurn, TheCoinTossIsReseededAndSplitsAtOneHalf) {
  Table t({false, true});
  frmGame& w = t.w();
  auto& random = static_cast<ReplayRandom&>(*t.f.random);
  struct Toss {
    float r;
    int first;
  };
  for (Toss toss : {Toss{0.0f, 1}, Toss{0.49999997f, 1}, Toss{0.5f, 2}, Toss{0.99999994f, 2}}) {
    random.Replay({toss.r});
    const int reseeds = random.reseeds;
    const int draws = random.draws;
    w.Engine().ChooseFirstPlayer();
    EXPECT_EQ(w.Engine().game.CurrentPlayer, toss.first) << toss.r;
    EXPECT_EQ(random.reseeds, reseeds + 1) << toss.r;
    EXPECT_EQ(random.draws, draws + 1) << toss.r;
  }
  // Against a remote opponent the side that starts the turns moves first, without a toss.
  w.m1.VsComputer = false;
  random.Replay({0.9f});
  const int draws = random.draws;
  w.Engine().StartTurns();
  EXPECT_EQ(random.draws, draws);
  ExpectYourTurn(w);
  EXPECT_EQ(w.lblDrawPile->text(), QString::fromLatin1(kDrawPileFaceDown));
  EXPECT_EQ(w.lblDiscardPile->text(), w.Text(w.Engine().cards.DiscardTop));
}

// Every label marked, as a turn may leave them.
void MarkEverything(frmGame& w) {
  w.Engine().lblDiscardPile->SetSelectionMark(1);
  w.Engine().lblDrawPile->SetSelectionMark(1);
  for (int s = 1; s <= w.m1.StackSize; ++s) {
    w.Engine().lblCardA[s]->SetSelectionMark(1);
    w.Engine().lblCardB[s]->SetSelectionMark(1);
  }
}

TEST(TurnStart, ClearsEveryMarkAndShowsTheOpponentsCardsByMode) {
  for (Watch watch : {Watch::LearnOff, Watch::LearnOn, Watch::AnalysisView}) {
    SCOPED_TRACE(static_cast<int>(watch));
    Table t({false, watch == Watch::LearnOn});
    frmGame& w = t.w();
    if (watch == Watch::AnalysisView) w.ToggleAnalysisView();
    const bool shown = watch != Watch::LearnOff;
    MarkEverything(w);
    w.Engine().BeginTurnA();
    ExpectYourTurn(w);
    for (CardLabel* pile : {w.lblDiscardPile, w.lblDrawPile}) EXPECT_EQ(pile->SelectionMark(), 0);
    for (int s = 1; s <= w.m1.StackSize; ++s) {
      EXPECT_EQ(w.lblCardB[s]->SelectionMark(), 0) << s;
      EXPECT_EQ(w.lblCardB[s]->isVisible(), shown) << s;
    }

    // A remote opponent's turn start: nothing of yours can be clicked.
    w.m1.VsComputer = false;
    w.Engine().game.CurrentPlayer = 2;
    MarkEverything(w);
    w.Engine().BeginTurnB();
    for (CardLabel* pile : {w.lblDiscardPile, w.lblDrawPile}) {
      EXPECT_EQ(pile->SelectionMark(), 0);
      EXPECT_FALSE(pile->isEnabled());
    }
    for (int s = 1; s <= w.m1.StackSize; ++s) {
      for (CardLabel* card : {w.lblCardA[s], w.lblCardB[s]}) {
        EXPECT_EQ(card->SelectionMark(), 0) << s;
        EXPECT_FALSE(card->isEnabled()) << s;
      }
      EXPECT_TRUE(w.lblCardA[s]->isVisible()) << s;
      EXPECT_EQ(w.lblCardB[s]->isVisible(), w.Engine().LearnMode) << s;
    }
  }
}

// One set-up button's state.
struct ButtonState {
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
  ButtonState mineBefore, theirsBefore;
  ButtonState mineAfter, theirsAfter;
};

void PrintTo(const SetupCase& c, std::ostream* os) {
  CaseFields(os)("checked", c.checked)("yourTurn", c.yourTurn)("usedA", c.usedA)("usedB", c.usedB)
      ("mineBefore", c.mineBefore)("theirsBefore", c.theirsBefore)("mineAfter", c.mineAfter)
      ("theirsAfter", c.theirsAfter);
}

class SetupButtonsAtTurnStart : public ::testing::TestWithParam<SetupCase> {};

// Both Smackem and Takem follow the same rules; the opponent is remote, so that its turn start only
// sets up the table.
TEST_P(SetupButtonsAtTurnStart, FollowEachSidesUse) {
  const SetupCase& c = GetParam();
  Table t({false, false, c.checked, c.checked});
  frmGame& w = t.w();
  w.m1.VsComputer = false;
  w.Engine().game.SmackemUsedA = w.Engine().game.TakemUsedA = c.usedA;
  w.Engine().game.SmackemUsedB = w.Engine().game.TakemUsedB = c.usedB;
  const std::array<std::pair<QPushButton*, QPushButton*>, 2> pairs{
      std::pair{w.cmdSetupSmackemA, w.cmdSetupSmackemB}, std::pair{w.cmdSetupTakemA, w.cmdSetupTakemB}};
  TableEngine& e = w.Engine();
  for (auto [mine, theirs] : {std::pair{e.cmdSetupSmackemA, e.cmdSetupSmackemB}, std::pair{e.cmdSetupTakemA, e.cmdSetupTakemB}}) {
    mine->setVisible(c.mineBefore.shown);
    mine->setEnabled(c.mineBefore.enabled);
    theirs->setVisible(c.theirsBefore.shown);
    theirs->setEnabled(c.theirsBefore.enabled);
  }
  w.Engine().game.CurrentPlayer = c.yourTurn ? 1 : 2;
  if (c.yourTurn)
    w.Engine().BeginTurnA();
  else
    w.Engine().BeginTurnB();
  for (auto [mine, theirs] : pairs) {
    SCOPED_TRACE(mine->objectName().toStdString());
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

// Rearranges the row's cards and the Discard Pile card so that taking the Discard Pile card into
// `slot` puts the row in order: the largest of the eleven cards waits in that slot.
void AlmostOrdered(frmGame& w, int player, int slot) {
  const int n = w.m1.StackSize;
  std::vector<CardValue> v{w.Engine().cards.DiscardTop};
  for (int s = 1; s <= n; ++s) v.push_back(w.Engine().cards.Stack[player][s]);
  std::sort(v.begin(), v.end());
  for (int s = 1; s <= n; ++s) w.Engine().cards.Stack[player][s] = v[static_cast<size_t>(s - 1)];
  w.Engine().cards.Stack[player][slot] = v[static_cast<size_t>(n)];
  w.Engine().cards.DiscardTop = v[static_cast<size_t>(slot - 1)];
  w.Engine().lblDiscardPile->setText(w.Engine().Text(w.Engine().cards.DiscardTop));
}

std::vector<std::string> ResultSound(const std::string& folder, const char* file) {
  return {"Close", "DeviceType=WaveAudio", "FileName=" + folder + "/" + file, "Open", "From=0", "Wait=1",
          "Play", "Close"};
}

bool EndsWith(const std::vector<std::string>& calls, const std::vector<std::string>& tail) {
  return calls.size() >= tail.size() && std::equal(tail.begin(), tail.end(), calls.end() - static_cast<long>(tail.size()));
}

QByteArray FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void ExpectRevealedAndFrozen(frmGame& w) {
  for (int s = 1; s <= w.m1.StackSize; ++s) {
    EXPECT_TRUE(w.lblCardB[s]->isVisible()) << s;
    EXPECT_EQ(w.lblCardB[s]->text(), w.Text(w.Engine().cards.Stack[2][s])) << s;
    EXPECT_FALSE(w.lblCardB[s]->isEnabled()) << s;
    EXPECT_EQ(w.lblCardA[s]->text(), w.Text(w.Engine().cards.Stack[1][s])) << s;
    EXPECT_FALSE(w.lblCardA[s]->isEnabled()) << s;
    EXPECT_EQ(w.lblCardA[s]->SelectionMark(), 0) << s;
  }
  EXPECT_EQ(w.lblDrawPile->text(), w.Text(w.Engine().cards.DrawPile[w.Engine().cards.DrawIndex]));
  EXPECT_EQ(w.lblDiscardPile->text(), w.Text(w.Engine().cards.DiscardTop));
  EXPECT_FALSE(w.lblDrawPile->isEnabled());
  EXPECT_FALSE(w.lblDiscardPile->isEnabled());
  EXPECT_FALSE(w.cmdQuit->isEnabled());
}

class YourWin : public ::testing::TestWithParam<Watch> {};

TEST_P(YourWin, ATakeThatOrdersYourStackEndsTheGame) {
  const Watch watch = GetParam();
  Table t({true, watch == Watch::LearnOn});
  frmGame& w = t.w();
  if (watch == Watch::AnalysisView) {
    w.ToggleAnalysisView();
    ASSERT_TRUE(w.Engine().LearnMode);
  }
  const bool counted = watch != Watch::LearnOn;
  const bool fast = w.Engine().FastMode;
  const std::string ini = w.m1.IniPath;
  const QByteArray fileBefore = FileBytes(ini);
  AlmostOrdered(w, 1, 6);
  w.Engine().BeginTurnA();
  const CardValue largest = w.Engine().cards.Stack[1][6];
  w.lblCardA_Click(6);
  w.lblDiscardPile_Click();
  if (!fast) w.cmdPlayA->click();

  EXPECT_EQ(w.Engine().game.GameResult, 1);
  EXPECT_EQ(w.Engine().game.CurrentPlayer, 1);
  EXPECT_EQ(w.Engine().cards.DiscardTop, largest);
  EXPECT_EQ(w.Engine().game.MoveCountB, 0);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
  ASSERT_TRUE(w.cmdAWins->isVisible());
  EXPECT_TRUE(w.cmdAWins->isEnabled());
  EXPECT_EQ(w.cmdAWins->text(), QStringLiteral("    You win.    Click here to continue."));
  EXPECT_EQ(w.focusWidget(), w.cmdAWins);
  ExpectRevealedAndFrozen(w);
  EXPECT_TRUE(EndsWith(t.f.wave.calls, ResultSound(t.f.folder.path().toStdString(), "win.wav")));

  const StatsKind& vsComputer = w.m1.Stats.Kind[1];
  const StatsKind& vsHumans = w.m1.Stats.Kind[2];
  if (!counted) {
    EXPECT_EQ(vsComputer.Wins[8], 0);
    EXPECT_EQ(vsComputer.LastWinner, 0);
    EXPECT_EQ(FileBytes(ini), fileBefore) << "the settings file was touched";
  } else {
    EXPECT_EQ(vsComputer.Wins[1], 1);
    EXPECT_EQ(vsComputer.Wins[8], 1);
    EXPECT_EQ(vsComputer.Wins[9], 1);
    EXPECT_EQ(vsComputer.WStreak, 1);
    EXPECT_EQ(vsComputer.LastWinner, 1);
    for (int r = 2; r <= 7; ++r) EXPECT_EQ(vsComputer.Wins[r], 0) << r;
    EXPECT_NE(FileBytes(ini), fileBefore) << "the count was not written";
  }
  EXPECT_EQ(vsComputer.Losses[8], 0);
  EXPECT_EQ(vsHumans.Wins[8], 0);

  w.cmdAWins->click();
  EXPECT_TRUE(w.cmdNew->isVisible());
  EXPECT_FALSE(w.cmdAWins->isVisible());
  EXPECT_EQ(w.Engine().game.GameResult, 0);
  EXPECT_EQ(t.f.wave.calls.back(), "Play");
  // Two table clicks, the confirming button without Fast Mode, and the result button.
  EXPECT_EQ(ClickPlays(t.f.wave), fast ? 3 : 4);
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
  Table t({true, true});
  frmGame& w = t.w();
  TakeThenComputerWaits(w);
  if (HasFatalFailure()) return;
  const CardModel before = w.Engine().cards;
  const int slot = 3;
  const CardValue taken = c.fromDraw ? before.DrawPile[before.DrawIndex] : before.DiscardTop;
  w.Engine().CompSlot = slot;
  w.Engine().CompShowSlot = slot;
  w.Engine().CompNewCard = taken;
  w.Engine().cards.ReplacedCard = before.Stack[2][slot];
  t.f.wave.Clear();
  if (c.fromDraw)
    w.Engine().ApplyComputerDrawTake();
  else
    w.Engine().ApplyComputerDiscardTake();

  for (int s = 1; s <= w.m1.StackSize; ++s) {
    EXPECT_EQ(w.Engine().cards.Stack[2][s], s == slot ? taken : before.Stack[2][s]) << s;
    EXPECT_EQ(w.Engine().cards.Stack[1][s], before.Stack[1][s]) << s;
  }
  EXPECT_EQ(w.lblCardB[slot]->text(), w.Text(taken));
  EXPECT_EQ(w.lblCardB[slot]->SelectionMark(), 0);
  EXPECT_EQ(w.Engine().cards.DiscardTop, before.Stack[2][slot]);
  EXPECT_EQ(w.lblDiscardPile->text(), w.Text(before.Stack[2][slot]));
  EXPECT_EQ(w.Engine().cards.DrawIndex, before.DrawIndex + (c.fromDraw ? 1 : 0));
  EXPECT_EQ(w.Engine().cards.UnwantedCount, before.UnwantedCount + (c.fromDraw ? 1 : 0));
  if (c.fromDraw) {
    EXPECT_EQ(w.Engine().cards.UnwantedPile[w.Engine().cards.UnwantedCount], before.DiscardTop);
  }
  EXPECT_EQ(w.lblDrawPile->text(), QString::fromLatin1(kDrawPileFaceDown));
  EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
  EXPECT_EQ(w.Engine().game.MoveCountB, 1);
  EXPECT_EQ(w.lblMoveCountB->text(), QStringLiteral(" 1"));
  EXPECT_EQ(w.Engine().game.GameResult, 0);
  ExpectYourTurn(w);
  EXPECT_EQ(ClickPlays(t.f.wave), 0);
}

INSTANTIATE_TEST_SUITE_P(Turns, ComputerTake,
                         ::testing::Values(ComputerCase{"DiscardPileCard", false}, ComputerCase{"DrawPileCard", true}),
                         CaseName{});

TEST(ComputerRefusal, CountsAMoveForTheComputerAndPassesTheDrawnCard) {
  Table t({true, true});
  frmGame& w = t.w();
  TakeThenComputerWaits(w);
  if (HasFatalFailure()) return;
  const CardModel before = w.Engine().cards;
  const CardValue refused = before.DrawPile[before.DrawIndex];
  t.f.wave.Clear();
  w.Engine().cmdCTakesNothing_Click();

  EXPECT_EQ(w.Engine().cards.DiscardTop, refused);
  EXPECT_EQ(w.lblDiscardPile->text(), w.Text(refused));
  EXPECT_EQ(w.Engine().cards.DrawIndex, before.DrawIndex + 1);
  ASSERT_EQ(w.Engine().cards.UnwantedCount, before.UnwantedCount + 1);
  EXPECT_EQ(w.Engine().cards.UnwantedPile[w.Engine().cards.UnwantedCount], before.DiscardTop);
  for (int s = 1; s <= w.m1.StackSize; ++s) EXPECT_EQ(w.Engine().cards.Stack[2][s], before.Stack[2][s]) << s;
  EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
  EXPECT_EQ(w.Engine().game.MoveCountB, 1);
  EXPECT_EQ(w.lblMoveCountB->text(), QStringLiteral(" 1"));
  EXPECT_EQ(w.Engine().game.MoveCountA, 1);
  EXPECT_FALSE(w.cmdCTakesNothing->isVisible());
  ExpectYourTurn(w);
  EXPECT_EQ(ClickPlays(t.f.wave), 1);
}

TEST(ComputerWin, ATakeThatOrdersItsStackEndsInComputerWins) {
  Table t({false, false});
  frmGame& w = t.w();
  ASSERT_EQ(w.Engine().game.CurrentPlayer, 1);
  AlmostOrdered(w, 2, 8);
  w.Engine().game.CurrentPlayer = 2;
  w.Engine().CompSlot = 8;
  w.Engine().CompShowSlot = 8;
  w.Engine().CompNewCard = w.Engine().cards.DiscardTop;
  w.Engine().cards.ReplacedCard = w.Engine().cards.Stack[2][8];
  w.Engine().ApplyComputerDiscardTake();

  EXPECT_EQ(w.Engine().game.GameResult, 2);
  ASSERT_TRUE(w.cmdCWins->isVisible());
  EXPECT_EQ(w.cmdCWins->text(), QStringLiteral("Computer wins.  Click here to continue."));
  EXPECT_EQ(w.focusWidget(), w.cmdCWins);
  EXPECT_FALSE(w.cmdAWins->isVisible());
  EXPECT_EQ(w.Engine().game.MoveCountB, 1);
  EXPECT_TRUE(CardsConserved(w.Engine().cards, w.m1.StackSize));
  ExpectRevealedAndFrozen(w);
  EXPECT_TRUE(EndsWith(t.f.wave.calls, ResultSound(t.f.folder.path().toStdString(), "lose.wav")));
  const StatsKind& k = w.m1.Stats.Kind[1];
  EXPECT_EQ(k.Losses[1], 1);
  EXPECT_EQ(k.Losses[8], 1);
  EXPECT_EQ(k.LStreak, 1);
  EXPECT_EQ(k.WStreak, 0);
  EXPECT_EQ(k.LastWinner, 2);
  EXPECT_EQ(k.Wins[8], 0);

  w.cmdCWins->click();
  EXPECT_TRUE(w.cmdNew->isVisible());
  EXPECT_FALSE(w.cmdCWins->isVisible());
  EXPECT_EQ(w.Engine().game.GameResult, 0);
}

}  // namespace
