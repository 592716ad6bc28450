// Remote games between two table engines joined in memory: whole games, and the move and selection
// messages between the copies, those that fit the receiver's table and those that do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/card_check.h"
#include "support/case_print.h"
#include "support/linked_engines.h"
#include "support/remote_player.h"
#include "table/engine/card_model.h"

namespace {

int ClickSounds(const HeadlessTable& t) {
  return static_cast<int>(std::count_if(t.wave.calls.begin(), t.wave.calls.end(), [](const std::string& c) {
    return c.size() >= 9 && c.compare(c.size() - 9, 9, "click.wav") == 0;
  }));
}

// Plays one whole game on the linked copies; after every datagram that arrives in a game under way, no
// card is lost or doubled on its receiver. sentSpecial: whether either side made a Smackem or a Takem.
void PlayWholeGame(LinkedEngines& link, const GameSetup& setup, unsigned seed, bool& sentSpecial) {
  link.arrived = [](HeadlessTable& to) {
    const TableEngine& e = to.e();
    if (LinkedEngines::InPlay(e)) {
      ASSERT_TRUE(EveryCardKept(e.cards, e.m1.StackSize, e.game.PlacemPhase)) << e.remote.RecvMsg;
    }
  };
  StartRemoteGame(link, setup);
  TableEngine& a = link.a.e();
  TableEngine& b = link.b.e();
  EXPECT_EQ(std::count(link.sentByB.begin(), link.sentByB.end(), "acce"), 1);  // one invitation answered
  ASSERT_EQ(b.m1.StackSize, setup.stackem ? 20 : 10);
  ASSERT_EQ(b.FastMode, setup.fast);
  ASSERT_EQ(b.LearnMode, setup.learn);
  SharedSeedRandom choiceA(seed), choiceB(seed + 50);
  const auto deliver = [&link] {
    link.Deliver();
    return true;
  };
  RemotePlayer playerA(a, b, deliver, choiceA);
  RemotePlayer playerB(b, a, deliver, choiceB);
  PlayOutGame(playerA, playerB, a, b, seed);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_GE(link.messages, a.game.MoveCountA + a.game.MoveCountB);
  for (const HeadlessTable* t : {&link.a, &link.b})
    for (const std::string& notice : t->notices) EXPECT_EQ(notice.find("Bad data"), std::string::npos) << notice;
  sentSpecial = playerA.sentSpecial || playerB.sentSpecial;
}

struct GameCase {
  const char* name;
  GameSetup setup;
};

void PrintTo(const GameCase& c, std::ostream* os) { CaseFields(os)("setup", c.setup); }

class RemoteGames : public ::testing::TestWithParam<GameCase> {};

TEST_P(RemoteGames, BothCopiesHoldTheSameTableAfterEveryMove) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    LinkedEngines link(seed);
    bool sentSpecial = false;
    PlayWholeGame(link, GetParam().setup, seed, sentSpecial);
    if (HasFatalFailure()) return;
    if (GetParam().setup.smackem || GetParam().setup.takem) {
      EXPECT_TRUE(sentSpecial);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RemoteGames,
    ::testing::Values(GameCase{"Plain10", {}},
                      GameCase{"Plain20FastLearn", {.stackem = true, .fast = true, .learn = true}},
                      GameCase{"PlacemSwitchem20Fast", {.stackem = true, .placem = true, .switchem = true, .fast = true}},
                      GameCase{"PlacemSwitchemLearn",
                               {.placem = true, .switchem = true, .smackem = true, .takem = true, .learn = true}},
                      GameCase{"PlacemSmackemTakem", {.placem = true, .smackem = true, .takem = true}},
                      GameCase{"SwitchemBackemFastLearn",
                               {.placem = false, .switchem = true, .backem = true, .fast = true, .learn = true}},
                      GameCase{"SmackemTakem20", {.stackem = true, .smackem = true, .takem = true}}),
    CaseName{});

// ---- Single messages ----

class RemoteMessages : public ::testing::Test {
 protected:
  void Start(bool learn) {
    StartRemoteGame(link, {.learn = learn});
    ASSERT_EQ(mover().game.CurrentPlayer, 1);
    ASSERT_TRUE(mover().lblDiscardPile->isEnabled());
  }
  TableEngine& mover() { return link.b.e(); }  // the accepting copy moves first
  TableEngine& watcher() { return link.a.e(); }
  static std::string Event(const TableEngine& e) { return e.StatusPanel[2]->text(); }

  LinkedEngines link{1};
};

TEST_F(RemoteMessages, LearnModeEchoesMarkTheMoversSelectionOnTheOtherCopy) {
  Start(true);
  const CardValue discard = watcher().cards.DiscardTop;
  mover().lblDiscardPile_Click();
  link.Deliver();
  EXPECT_EQ(watcher().lblDiscardPile->SelectionMark(), 1);
  EXPECT_EQ(Event(watcher()), "Discard Pile clicked");
  EXPECT_EQ(Event(mover()), "Click on Discard Pile card sent");

  mover().lblCardA_Click(3);
  link.Deliver();
  EXPECT_EQ(watcher().lblCardB[3]->SelectionMark(), 1);
  EXPECT_EQ(watcher().game.SelectedSlot, 3);
  // A second card moves the mark on both copies.
  mover().lblCardA_Click(5);
  link.Deliver();
  ExpectMarksEchoed(mover(), watcher());
  EXPECT_EQ(watcher().lblCardB[5]->SelectionMark(), 1);

  // The Draw Pile card is turned up on the watcher too, beside the Discard Pile card.
  mover().lblDrawPile_Click();
  link.Deliver();
  EXPECT_EQ(watcher().lblDrawPile->SelectionMark(), 1);
  EXPECT_EQ(watcher().lblDrawPile->text(), watcher().Text(watcher().cards.DrawPile[watcher().cards.DrawIndex]));
  EXPECT_EQ(watcher().lblDiscardPile->SelectionMark(), 0);
  EXPECT_EQ(watcher().lblDiscardPile->text(), watcher().Text(discard));
  EXPECT_EQ(Event(watcher()), "Draw Pile clicked");

  // Throw-away chosen, then withdrawn by a card click: "clic" and "card" both arrive.
  mover().lblDiscardPile_Click();
  link.Deliver();
  EXPECT_EQ(watcher().lblDiscardPile->SelectionMark(), 1);
  mover().lblCardA_Click(2);
  link.Deliver();
  EXPECT_EQ(watcher().lblDiscardPile->SelectionMark(), 0);
  EXPECT_EQ(watcher().lblCardB[2]->SelectionMark(), 1);

  // The move waits on cmdPlayB, holding its message, until the watcher clicks.
  const CardValue drawn = mover().cards.DrawPile[mover().cards.DrawIndex];
  const CardValue before = watcher().cards.Stack[2][2];
  mover().cmdPlayA_Click();
  link.Deliver();
  EXPECT_TRUE(watcher().cmdPlayB->isVisible());
  EXPECT_EQ(watcher().remote.RecvMsg, "draw 2");
  EXPECT_EQ(watcher().cards.Stack[2][2], before);
  EXPECT_EQ(watcher().game.MoveCountB, 0);
  watcher().cmdPlayB_Click();
  EXPECT_FALSE(watcher().cmdPlayB->isVisible());
  EXPECT_EQ(watcher().cards.Stack[2][2], drawn);
  EXPECT_EQ(watcher().cards.DiscardTop, before);
  ExpectSameTable(watcher(), mover());
  EXPECT_EQ(watcher().game.CurrentPlayer, 1);
  EXPECT_TRUE(watcher().lblDiscardPile->isEnabled());
}

TEST_F(RemoteMessages, WithoutLearnModeOnlyTheMoveIsSentAndCompletedAtOnce) {
  Start(false);
  const std::string before = Event(watcher());
  const int slot = 4;
  const CardValue discard = mover().cards.DiscardTop;
  mover().lblDiscardPile_Click();
  mover().lblCardA_Click(slot);
  link.Deliver();
  EXPECT_EQ(Event(watcher()), before);
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(watcher().lblCardB[s]->SelectionMark(), 0);
  EXPECT_EQ(watcher().lblDiscardPile->SelectionMark(), 0);

  link.a.wave.Clear();
  mover().cmdPlayA_Click();
  EXPECT_EQ(Event(mover()), "Move sent - Discard");
  link.Deliver();
  EXPECT_EQ(Event(watcher()), "Move received - Discard");
  EXPECT_EQ(watcher().StatusPanel[4]->text(), "disc 4");
  EXPECT_FALSE(watcher().cmdPlayB->isVisible());
  EXPECT_EQ(watcher().cards.Stack[2][slot], discard);
  EXPECT_EQ(ClickSounds(link.a), 2);  // the receiver's, then cmdPlayB_Click's
  ExpectSameTable(watcher(), mover());

  // A pass goes back the other way; the tag tells it, MoveSlot keeps its last value.
  watcher().lblDrawPile_Click();
  watcher().lblDiscardPile_Click();
  watcher().cmdPlayA_Click();
  EXPECT_EQ(Event(watcher()), "Move sent - Pass");
  link.Deliver();
  EXPECT_EQ(mover().remote.RecvMsg, "pass");
  EXPECT_EQ(mover().MoveSlot, slot);
  ExpectSameTable(watcher(), mover());
  EXPECT_EQ(mover().game.MoveCountB, 1);
}

TEST_F(RemoteMessages, TakemFromOneCopyMarksAndWaitsOnTheOther) {
  StartRemoteGame(link, {.stackem = true, .takem = true, .fast = true});
  mover().cmdSetupTakemA_Click();
  mover().lblCardA_Click(20);
  mover().lblCardB_Click(1);  // Fast Mode: this click completes the exchange
  link.Deliver();
  EXPECT_EQ(watcher().remote.RecvMsg, "take20 1");
  EXPECT_EQ(watcher().TakemSlot[1], 1);
  EXPECT_EQ(watcher().TakemSlot[2], 20);
  EXPECT_EQ(watcher().lblCardA[1]->SelectionMark(), 1);
  EXPECT_EQ(watcher().lblCardB[20]->SelectionMark(), 1);
  EXPECT_TRUE(watcher().cmdTakemB->isVisible());
  watcher().cmdTakemB_Click();
  EXPECT_FALSE(watcher().cmdTakemB->isVisible());
  EXPECT_FALSE(watcher().cmdSetupTakemB->isVisible());
  if (watcher().game.GameResult == 0) ExpectSameTable(watcher(), mover());
}

bool Shuffled(const HeadlessTable& t) {
  return std::find(t.notices.begin(), t.notices.end(), "Tumbrelvane|Shuffling Unwanted Pile") != t.notices.end();
}

// Both copies pass until the Draw Pile runs out: each reshuffles and both make the same new Draw Pile.
TEST_F(RemoteMessages, ReshuffleKeepsBothDrawPilesEqual) {
  Start(false);
  int passes = 0;
  while (!Shuffled(link.a) && passes < 200) {
    TableEngine& e = passes % 2 == 0 ? mover() : watcher();
    e.lblDrawPile_Click();
    e.lblDiscardPile_Click();
    e.cmdPlayA_Click();
    link.Deliver();
    ++passes;
    ExpectSameTable(watcher(), mover());
  }
  EXPECT_TRUE(Shuffled(link.b));
  EXPECT_EQ(passes, mover().cards.DrawCount);
  EXPECT_EQ(mover().cards.DrawIndex, 1);
  // Play goes on from the new Draw Pile, and both copies draw the same cards from it.
  for (int k = 0; k < 10 && watcher().game.GameResult == 0; ++k) {
    TableEngine& e = (passes + k) % 2 == 0 ? mover() : watcher();
    e.lblDrawPile_Click();
    e.lblCardA_Click(1 + k % 10);
    e.cmdPlayA_Click();
    link.Deliver();
    if (e.game.GameResult == 0) ExpectSameTable(watcher(), mover());
  }
}

// A byte above 127 before the slot field: the slot is still read where the dispatcher checked it.
TEST_F(RemoteMessages, SlotFieldReadAfterAWideByte) {
  Start(true);
  link.Send(link.b, std::string("card\xe9 3"));
  EXPECT_EQ(watcher().lblCardB[3]->SelectionMark(), 1);
  EXPECT_EQ(watcher().game.SelectedSlot, 3);
}

// ---- Moves that do not fit this side's table ----

const std::string kBadDataNotice =
    "Bad data received from opponent.|Please make sure your opponent has the same Tumbrelvane version that you have.";

// Everything a received move could change on its receiver.
std::string TableState(const TableEngine& e) {
  std::string state;
  for (int p = 1; p <= 2; ++p)
    for (int s = 0; s <= kMaxSlots + 1; ++s) state += std::to_string(e.cards.Stack[p][s]) + ",";
  for (int k = 0; k <= kDeckSize; ++k) state += std::to_string(e.cards.DrawPile[k]) + ",";
  for (int v : {int{e.cards.DiscardTop}, e.cards.DrawIndex, e.cards.UnwantedCount, e.game.MoveCountA, e.game.MoveCountB,
                e.game.PlacedCountB, e.game.GameResult, e.game.CurrentPlayer, int{e.m1.Stats.Kind[1].Wins[8]},
                int{e.m1.Stats.Kind[2].Wins[8]}, int{e.m1.Stats.Kind[2].Losses[8]}})
    state += std::to_string(v) + ";";
  for (const Control* b : {e.cmdPlayB, e.cmdPlacemB, e.cmdSwitchemB, e.cmdSmackemB, e.cmdTakemB, e.cmdPlacemA,
                           e.cmdSwitchemA, e.cmdAWins, e.cmdBWins})
    state += b->isHidden() ? "h" : "v";
  return state;
}

enum class Moment {
  NoGameYet,
  Placing,
  Switching,
  GameOver,
  AfterQuit,
  PlayingTheComputer,
  YourPlacement,
  YourSwitchem,
  YourSmackem,
  YourTurn
};

struct MisfitCase {
  const char* name;
  Moment moment;
  std::vector<const char*> messages;
  const char* ignored = nullptr;  // the log line of a dropped move; none: bad data
};

// Brings the receiving copy (returned) to the moment; the other copy sends.
HeadlessTable& Reach(LinkedEngines& link, Moment moment) {
  TableEngine& a = link.a.e();
  switch (moment) {
    case Moment::NoGameYet: break;
    case Moment::Placing: StartRemoteGame(link, {.placem = true}); break;
    case Moment::Switching: StartRemoteGame(link, {.switchem = true, .smackem = true, .takem = true}); break;
    case Moment::AfterQuit:
      StartRemoteGame(link, {});
      a.cmdQuit_Click();
      link.Deliver();
      break;
    case Moment::GameOver:
      a.StartNewGame();
      std::sort(a.cards.Stack[1] + 1, a.cards.Stack[1] + 11);  // dealt in order: the game ends at once
      link.Deliver();
      EXPECT_EQ(a.game.GameResult, ResultA);
      break;
    case Moment::PlayingTheComputer:
      a.optVsComputer->setChecked(true);
      a.StartNewGame();
      break;
    case Moment::YourPlacement: StartRemoteGame(link, {.placem = true}); return link.b;
    case Moment::YourSwitchem: StartRemoteGame(link, {.switchem = true}); return link.b;
    case Moment::YourSmackem:
      StartRemoteGame(link, {.smackem = true});
      link.b.e().cmdSetupSmackemA_Click();
      return link.b;
    case Moment::YourTurn: StartRemoteGame(link, {.smackem = true, .takem = true}); return link.b;
  }
  return link.a;
}

void PrintTo(const MisfitCase& c, std::ostream* os) {
  CaseFields(os)("messages", std::vector<std::string>(c.messages.begin(), c.messages.end()))("ignored", c.ignored);
}

class MisfitMoves : public ::testing::TestWithParam<MisfitCase> {};

// Before any game, in the wrong phase or against the computer a received move would take cards that are
// not there or lose some: it is bad data. After this side's game ended, or during its own turn, it is
// dropped with a line in the log. Nothing of it is applied.
TEST_P(MisfitMoves, AreRefusedAndChangeNothing) {
  LinkedEngines link(1);
  HeadlessTable& receiver = Reach(link, GetParam().moment);
  if (HasFatalFailure()) return;
  const TableEngine& e = receiver.e();
  const std::string before = TableState(e);
  for (const char* text : GetParam().messages) {
    SCOPED_TRACE(text);
    receiver.notices.clear();
    link.Send(link.Other(receiver), text);
    const char* ignored = GetParam().ignored;
    EXPECT_EQ(receiver.notices, ignored ? std::vector<std::string>{} : std::vector<std::string>{kBadDataNotice});
    EXPECT_EQ(e.StatusPanel[2]->text(), ignored ? ignored : "Bad data received");
    EXPECT_EQ(e.StatusPanel[4]->text(), text);
    EXPECT_EQ(TableState(e), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, MisfitMoves,
    ::testing::Values(
        MisfitCase{"NoGameYet", Moment::NoGameYet,
                   {"pass", "disc 3", "draw 3", "plac 3", "swit 1 2", "smac 1 2", "take 1 2"}},
        MisfitCase{"Placing", Moment::Placing, {"disc 3", "draw 3", "pass", "swit 1 2", "smac 1 2", "take 1 2"}},
        MisfitCase{"Switching", Moment::Switching, {"pass", "disc 3", "smac 1 2", "take 1 2", "plac 2"}},
        MisfitCase{"GameOver", Moment::GameOver, {"pass", "disc 3", "smac 3 3", "take 1 2", "swit 1 2", "plac 1"},
                   "Move received after the game - ignored"},
        MisfitCase{"AfterQuit", Moment::AfterQuit, {"pass", "draw 3", "plac 1"}, "Move received after the game - ignored"},
        MisfitCase{"PlayingTheComputer", Moment::PlayingTheComputer, {"take 1 2", "smac 1 2", "pass", "disc 4"}},
        MisfitCase{"YourPlacement", Moment::YourPlacement, {"plac 3", "plac 4"}, "Move received out of turn - ignored"},
        MisfitCase{"YourSwitchem", Moment::YourSwitchem, {"swit 1 2"}, "Move received out of turn - ignored"},
        MisfitCase{"YourSmackem", Moment::YourSmackem, {"smac 1 2", "take 1 2"}, "Move received out of turn - ignored"},
        MisfitCase{"YourTurn", Moment::YourTurn, {"disc 3", "draw 3", "pass", "smac 1 2", "take 1 2"},
                   "Move received out of turn - ignored"}),
    CaseName{});

// The opponent's swap waits on its button and exchanges the two cards as they lie then; a swap sent out of
// turn is not applied.
TEST(RemoteSwaps, KeepEveryCardWhenTheStackChangedBeforeTheClick) {
  {
    SCOPED_TRACE("Switchem");
    LinkedEngines link(1);
    StartRemoteGame(link, {.switchem = true, .learn = true});
    TableEngine& a = link.a.e();
    TableEngine& b = link.b.e();
    b.lblCardA_Click(3);
    b.lblCardA_Click(5);
    b.cmdSwitchemA_Click();
    link.Deliver();
    ASSERT_TRUE(a.cmdSwitchemB->isVisible());
    link.Send(link.b, "disc 3");  // out of turn: ignored, the swap still waits
    EXPECT_TRUE(a.cmdPlayB->isHidden());
    EXPECT_EQ(a.StatusPanel[2]->text(), "Move received out of turn - ignored");
    std::swap(a.cards.Stack[2][3], a.cards.Stack[2][7]);  // the Stack changed before the click
    a.cmdSwitchemB_Click();
    EXPECT_TRUE(CardsConserved(a.cards, 10));
  }
  {
    SCOPED_TRACE("Smackem");
    LinkedEngines link(1);
    StartRemoteGame(link, {.smackem = true});
    TableEngine& a = link.a.e();
    TableEngine& b = link.b.e();
    b.lblDrawPile_Click();
    b.lblDiscardPile_Click();
    b.cmdPlayA_Click();
    link.Deliver();
    const std::string before = TableState(a);
    link.Send(link.b, "smac 3 5");  // arrives during this side's own turn: ignored
    EXPECT_TRUE(a.cmdSmackemB->isHidden());
    EXPECT_EQ(TableState(a), before);
    a.lblDiscardPile_Click();
    a.lblCardA_Click(3);
    a.cmdPlayA_Click();
    link.Deliver();
    ExpectSameTable(a, b);
  }
}

// A "swit" naming one slot twice is a swap that changes nothing; the inviter then makes its own.
TEST(RemoteSwaps, SameSlotTwiceChangesNoCard) {
  LinkedEngines link(1);
  StartRemoteGame(link, {.switchem = true});
  TableEngine& a = link.a.e();
  const std::string before = TableState(a).substr(0, 200);
  link.Send(link.b, "swit 4 4");
  EXPECT_TRUE(link.a.notices.empty());
  EXPECT_EQ(TableState(a).substr(0, 200), before);
  EXPECT_EQ(a.game.SwitchemReceived, 1);
  EXPECT_FALSE(a.cmdSwitchemA->isHidden());
  EXPECT_TRUE(CardsConserved(a.cards, 10));
}

// An echo that arrives in this side's own turn is ignored and changes no mark, so the next clicks make the
// move they would have made without it.
TEST(RemoteEchoes, InYourOwnTurnChangeNothing) {
  for (const char* echo : {"look", "clic", "card 5", "clea"}) {
    SCOPED_TRACE(echo);
    LinkedEngines link(1);
    StartRemoteGame(link, {.fast = true});
    TableEngine& mover = link.b.e();
    TableEngine& other = link.a.e();
    ASSERT_EQ(mover.game.CurrentPlayer, 1);
    mover.lblCardB[2]->SetSelectionMark(1);  // a mark that "card" or "clea" would change
    link.Send(link.a, echo);
    EXPECT_EQ(mover.StatusPanel[2]->text(), "Echo received out of turn - ignored");
    EXPECT_EQ(mover.StatusPanel[4]->text(), echo);
    EXPECT_EQ(mover.lblDrawPile->SelectionMark(), 0);
    EXPECT_EQ(mover.lblDiscardPile->SelectionMark(), 0);
    EXPECT_EQ(mover.lblCardB[2]->SelectionMark(), 1);
    EXPECT_EQ(mover.lblCardB[5]->SelectionMark(), 0);
    mover.lblCardB[2]->SetSelectionMark(0);
    const CardValue discard = mover.cards.DiscardTop;
    mover.lblDiscardPile_Click();
    mover.lblCardA_Click(3);
    EXPECT_EQ(mover.StatusPanel[2]->text(), "Move sent - Discard");
    EXPECT_EQ(mover.cards.Stack[1][3], discard);
    link.Deliver();
    EXPECT_EQ(other.remote.RecvMsg, "disc 3");
    ExpectSameTable(other, mover);
  }
}

}  // namespace
