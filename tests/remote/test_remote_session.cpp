// Two table engines joined in memory: the invitation, the set-up exchange, and the quit and exit notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "remote/message_codec.h"
#include "support/card_check.h"
#include "support/case_print.h"
#include "support/linked_engines.h"
#include "table/engine/card_model.h"

namespace {

const std::string& Panel(const TableEngine& e, int i) { return e.StatusPanel[static_cast<std::size_t>(i)]->text(); }

// Every value 1..100 once among DrawPile(1..99) and the Discard Pile card: the Placem deal before any placing.
bool PlacemDeckWhole(const CardModel& m) {
  std::array<int, kDeckSize + 1> seen{};
  for (int k = 1; k <= kDeckSize - 1; ++k) ++seen[static_cast<std::size_t>(m.DrawPile[k])];
  ++seen[static_cast<std::size_t>(m.DiscardTop)];
  for (int v = 1; v <= kDeckSize; ++v)
    if (seen[static_cast<std::size_t>(v)] != 1) return false;
  return true;
}

// The lock list of a received quit or exit notice, all enabled or all disabled; the Set Up button and
// item only when they are shown (the computer as opponent hides them).
void ExpectLockList(const TableEngine& g, bool enabled) {
  const bool setUpShown = !g.cmdSetupRemoteOpponent->isHidden();
  EXPECT_EQ(setUpShown, g.mnuSetupRemoteOpponent->isVisible());
  for (const Control* c : {g.cmdNew, g.optVsComputer, g.optVsHuman, g.cmdSetupRemoteOpponent, g.mnuFileNewGame,
                           g.mnuOptionsAdvancedSettings, g.mnuPopupFileNewGame, g.mnuPopupAdvancedSettings,
                           g.mnuVsComputer, g.mnuVsHuman, g.mnuSetupRemoteOpponent})
    if ((c != g.cmdSetupRemoteOpponent && c != g.mnuSetupRemoteOpponent) || setUpShown) {
      EXPECT_EQ(c->isEnabled(), enabled) << c->name();
    }
}

struct SetupCase {
  const char* name;
  std::array<bool, kOptionCount + 1> options;  // 1..6 checked on the inviter
  bool random;                                 // Random checked, options[] as its percentages 100/0
  bool fastMode;
  bool learnMode;
};

void PrintTo(const SetupCase& c, std::ostream* os) {
  CaseFields(os)("options", c.options)("random", c.random)("fastMode", c.fastMode)("learnMode", c.learnMode);
}

class AcceptedInvitation : public ::testing::TestWithParam<SetupCase> {};

TEST_P(AcceptedInvitation, InviteeTakesOverSettingsAndTheExchangedDeal) {
  const SetupCase& c = GetParam();
  LinkedEngines link(1);
  TableEngine& a = link.a.e();
  TableEngine& b = link.b.e();
  // The invitee starts from other settings than the inviter's.
  b.chkBackem->setChecked(!c.options[OptBackem]);
  (c.learnMode ? b.optLearnModeOff : b.optLearnModeOn)->setChecked(true);
  (c.fastMode ? b.optFastModeOff : b.optFastModeOn)->setChecked(true);

  if (c.random) {
    for (int option = 1; option <= kOptionCount; ++option)
      link.a.m1.SetRandomPct[static_cast<std::size_t>(option)] = c.options[static_cast<std::size_t>(option)] ? 100 : 0;
    a.chkRandom->setChecked(true);
  } else {
    for (int option = 1; option <= kOptionCount; ++option)
      a.chkOption[static_cast<std::size_t>(option)]->setChecked(c.options[static_cast<std::size_t>(option)]);
  }
  (c.fastMode ? a.optFastModeOn : a.optFastModeOff)->setChecked(true);
  (c.learnMode ? a.optLearnModeOn : a.optLearnModeOff)->setChecked(true);

  ASSERT_TRUE(a.cmdNew->isEnabled());
  a.cmdNew_Click();
  EXPECT_EQ(Panel(a, 2), "Invitation sent");
  EXPECT_FALSE(a.cmdQuit->isEnabled());  // until the invitation is accepted
  link.Deliver();

  // The log on both sides.
  EXPECT_EQ(Panel(a, 2), "Acceptance received");
  EXPECT_EQ(Panel(a, 3), "Setup sent");
  EXPECT_EQ(Panel(a, 4), "acce");
  EXPECT_EQ(b.remote.RecvMsg.size(), 424u);
  EXPECT_EQ(Panel(b, 4), b.remote.RecvMsg.substr(42, 20));
  EXPECT_EQ(Panel(b, 4).size(), 20u);
  EXPECT_EQ(Panel(b, 2), "Setup received");
  EXPECT_EQ(Panel(b, 3), "Acceptance sent");
  EXPECT_TRUE(link.b.m1.InvitationReceived);
  EXPECT_FALSE(link.a.m1.InvitationReceived);
  EXPECT_TRUE(link.a.m1.IsHost);
  EXPECT_FALSE(link.b.m1.IsHost);

  // Options and modes: the inviter's, locked on both sides.
  const int n = c.options[OptStackem] ? 20 : 10;
  EXPECT_EQ(link.a.m1.StackSize, n);
  EXPECT_EQ(link.b.m1.StackSize, n);
  EXPECT_EQ(b.chkRandom->isChecked(), c.random);
  for (int option = 1; option <= kOptionCount; ++option) {
    const auto o = static_cast<std::size_t>(option);
    EXPECT_EQ(b.chkOption[o]->isChecked(), c.options[o]) << option;
    EXPECT_EQ(a.chkOption[o]->isChecked(), c.options[o]);
    EXPECT_FALSE(b.chkOption[o]->isEnabled());
    EXPECT_EQ(b.mnuOption[o]->isChecked(), c.options[o]);
  }
  EXPECT_EQ(b.FastMode, c.fastMode);
  EXPECT_EQ(b.LearnMode, c.learnMode);
  EXPECT_EQ(b.optLearnModeOn->isChecked(), c.learnMode);
  EXPECT_EQ(b.mnuFastModeOn->isChecked(), c.fastMode);
  EXPECT_FALSE(link.b.m1.VsComputer);
  EXPECT_TRUE(b.optVsHuman->isChecked());
  EXPECT_FALSE(b.optVsHuman->isEnabled());

  // Game commands: Quit enabled on both, New Game hidden.
  for (const TableEngine* g : {&a, &b}) {
    EXPECT_FALSE(g->cmdQuit->isHidden());
    EXPECT_TRUE(g->cmdQuit->isEnabled());
    EXPECT_TRUE(g->mnuFileQuitGame->isEnabled());
    EXPECT_TRUE(g->cmdNew->isHidden());
    EXPECT_FALSE(g->mnuFileNewGame->isEnabled());
  }

  // The same table with the Stacks exchanged.
  for (int s = 1; s <= n; ++s) {
    EXPECT_EQ(b.cards.Stack[1][s], a.cards.Stack[2][s]) << s;
    EXPECT_EQ(b.cards.Stack[2][s], a.cards.Stack[1][s]) << s;
    EXPECT_EQ(b.lblCardA[s]->text(), b.Text(b.cards.Stack[1][s]));
    EXPECT_EQ(a.lblCardA[s]->text(), a.Text(a.cards.Stack[1][s]));
  }
  EXPECT_EQ(b.cards.DiscardTop, a.cards.DiscardTop);
  const int piled = c.options[OptPlacem] ? kDeckSize - 1 : a.cards.DrawCount;
  EXPECT_EQ(b.cards.DrawCount, a.cards.DrawCount);
  for (int k = 1; k <= piled; ++k) EXPECT_EQ(b.cards.DrawPile[k], a.cards.DrawPile[k]) << k;
  if (c.options[OptPlacem]) {
    EXPECT_TRUE(PlacemDeckWhole(a.cards));
    EXPECT_TRUE(PlacemDeckWhole(b.cards));
    EXPECT_TRUE(a.lblDiscardPile->text().empty());
    EXPECT_EQ(a.lblDrawPile->text(), c.learnMode ? a.Text(a.cards.DrawPile[1]) : std::string(kDrawPileFaceDown));
    EXPECT_TRUE(b.game.PlacemPhase);
    EXPECT_FALSE(b.cmdPlacemA->isHidden());  // the invitee places first
  } else {
    EXPECT_TRUE(CardsConserved(a.cards, n));
    EXPECT_TRUE(CardsConserved(b.cards, n));
    EXPECT_EQ(a.lblDiscardPile->text(), c.options[OptSwitchem] ? std::string() : a.Text(a.cards.DiscardTop));
  }
  for (int s = 1; s <= n; ++s) EXPECT_EQ(a.lblCardB[s]->isVisible(), c.learnMode);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, AcceptedInvitation,
    ::testing::Values(SetupCase{"Plain", {}, false, true, false},
                      SetupCase{"Stackem20", {false, true, true}, false, false, true},
                      SetupCase{"Placem10", {false, false, false, true}, false, true, true},
                      SetupCase{"Placem20", {false, true, false, true}, false, false, false},
                      SetupCase{"SwitchemSmackemTakem", {false, false, true, false, true, true, true}, false, true, false},
                      SetupCase{"RandomDrawn", {false, true, false, true, false, true, false}, true, true, false}),
    CaseName{});

TEST(PlacemSetup, BothCopiesHoldTheSameDrawPileAfterThePlacing) {
  for (bool stackem : {false, true}) {
    LinkedEngines link(1);
    TableEngine& a = link.a.e();
    TableEngine& b = link.b.e();
    a.chkStackem->setChecked(stackem);
    a.chkPlacem->setChecked(true);
    a.optFastModeOn->setChecked(true);
    a.cmdNew_Click();
    link.Deliver();
    const int n = link.a.m1.StackSize;
    // Alternate placements, the invitee first, each into the first empty slot.
    for (int step = 0; step < 2 * n + 2 && (a.game.PlacemPhase || b.game.PlacemPhase); ++step) {
      for (TableEngine* g : {&b, &a}) {
        if (g->cmdPlacemA->isHidden()) continue;
        for (int s = 1; s <= n; ++s) {
          if (g->lblCardA[s]->text().empty()) {
            g->lblCardA_Click(s);
            break;
          }
        }
        if (!g->cmdPlacemA->isHidden()) g->cmdPlacemA_Click();
        link.Deliver();
      }
    }
    ASSERT_FALSE(a.game.PlacemPhase) << "stackem " << stackem;
    ASSERT_FALSE(b.game.PlacemPhase);
    for (int s = 1; s <= n; ++s) {
      EXPECT_EQ(b.cards.Stack[1][s], a.cards.Stack[2][s]);
      EXPECT_EQ(b.cards.Stack[2][s], a.cards.Stack[1][s]);
    }
    EXPECT_EQ(a.cards.DrawIndex, b.cards.DrawIndex);
    for (int k = 1; k <= a.cards.DrawCount; ++k) EXPECT_EQ(b.cards.DrawPile[k], a.cards.DrawPile[k]) << k;
    EXPECT_TRUE(CardsConserved(a.cards, n));
    EXPECT_TRUE(CardsConserved(b.cards, n));
  }
}

// An invitation reaches a side that is playing the computer: accepting it replaces that game.
TEST(Invitation, AcceptedWhilePlayingTheComputer) {
  LinkedEngines link(1);
  TableEngine& b = link.b.e();
  b.optVsComputer->setChecked(true);
  b.cmdNew_Click();
  ASSERT_FALSE(b.cmdQuit->isHidden());
  link.a.e().cmdNew_Click();
  link.Deliver();
  EXPECT_FALSE(link.b.m1.VsComputer);
  EXPECT_TRUE(b.optVsHuman->isChecked());
  EXPECT_EQ(b.lblStackTitleB->text(), "Opponent's Stack");
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(b.cards.Stack[1][s], link.a.e().cards.Stack[2][s]);
  EXPECT_EQ(Panel(link.a.e(), 2), "Acceptance received");
}

// A Stack dealt in order ends the game on both sides, each by its own order test.
TEST(Invitation, StackDealtInOrderEndsTheGameOnBothSides) {
  LinkedEngines link(1);
  TableEngine& a = link.a.e();
  TableEngine& b = link.b.e();
  a.cmdNew_Click();
  // The inviter's own Stack, put in order before the answer arrives.
  std::sort(a.cards.Stack[1] + 1, a.cards.Stack[1] + 1 + link.a.m1.StackSize);
  link.Deliver();
  EXPECT_EQ(a.game.GameResult, ResultA);
  EXPECT_FALSE(a.cmdAWins->isHidden());
  EXPECT_EQ(b.game.GameResult, ResultB);
  EXPECT_FALSE(b.cmdBWins->isHidden());
  // A stray acceptance after the end tests nothing again and counts no second win.
  const auto wins = link.a.m1.Stats.Kind[2].Wins[8];
  link.Send(link.b, "acce");
  EXPECT_EQ(link.a.m1.Stats.Kind[2].Wins[8], wins);
}

// A set-up message whose deal names a card twice (or, under Placem, leaves the wrong cards out or fills a
// slot), or that names the computer as opponent, is bad data and nothing of it is applied.
TEST(Invitation, FaultyDealInTheSetupIsBadData) {
  struct Case {
    const char* what;
    bool placem;
    std::function<void(SetupContent&)> fault;
  };
  const auto twice = [](SetupContent& c) { c.drawPile[7] = c.drawPile[8]; };  // one card twice, one left out
  const Case cases[] = {
      {"card twice", false, twice},
      {"card twice under Placem", true, twice},
      {"a card in an empty Placem slot, none in the Draw Pile", true,
       [](SetupContent& c) { std::swap(c.receiverStack[1], c.drawPile[5]); }},
      {"the computer as opponent", false, [](SetupContent& c) { c.settings[SetupOpponent] = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinkedEngines link(1);
    const TableEngine& b = link.b.e();
    SetupContent content;
    content.settings = {1, 0, c.placem ? 1 : 0, 0, 0, 0, 0, 2, 1, 2};
    content.stackSize = 20;
    content.drawCount = 59;
    int card = 1;
    for (int s = 1; s <= 20; ++s) {
      content.receiverStack[s] = c.placem ? 0 : card++;
      content.senderStack[s] = c.placem ? 0 : card++;
    }
    content.discardTop = card++;
    for (int j = 1; j <= 59; ++j) content.drawPile[j] = card <= 100 ? card++ : 0;
    c.fault(content);
    link.Send(link.a, BuildSetupMessage(content));
    ASSERT_EQ(link.b.notices.size(), 1u);
    EXPECT_EQ(link.b.notices[0].rfind("Bad data received from opponent.|", 0), 0u) << link.b.notices[0];
    EXPECT_EQ(Panel(b, 2), "Bad data received");
    EXPECT_FALSE(b.chkStackem->isChecked());
    EXPECT_EQ(link.b.m1.StackSize, 10);
    EXPECT_FALSE(link.b.m1.VsComputer);
    EXPECT_FALSE(b.cmdNew->isHidden());  // no game was started
  }
}

TEST(Invitation, RejectedInvitationEndsOnBothNotices) {
  LinkedEngines link(1);
  TableEngine& a = link.a.e();
  TableEngine& b = link.b.e();
  link.b.acceptInvitations = false;
  a.cmdNew_Click();
  link.Deliver();

  EXPECT_EQ(Panel(a, 2), "Rejection received");
  EXPECT_EQ(Panel(a, 4), "reje");
  EXPECT_FALSE(a.cmdInvitationRejected->isHidden());
  EXPECT_FALSE(a.cmdQuit->isEnabled());
  EXPECT_EQ(Panel(b, 2), "Rejection sent");
  EXPECT_EQ(Panel(b, 3), "Invitation received");
  EXPECT_FALSE(b.cmdClickHere->isHidden());
  EXPECT_TRUE(link.b.m1.IsHost);
  EXPECT_TRUE(link.b.m1.InvitationReceived);
  EXPECT_FALSE(b.lblDrawPile->isEnabled());
  EXPECT_FALSE(b.cmdNew->isEnabled());

  b.remote.cmdClickHere_Click();
  EXPECT_TRUE(b.cmdClickHere->isHidden());
  EXPECT_FALSE(b.cmdNew->isHidden());
  EXPECT_TRUE(b.cmdNew->isEnabled());
  EXPECT_TRUE(Panel(b, 2).empty());

  // The rejected side invites back while its own notice still shows: the notice is dismissed first.
  link.a.acceptInvitations = true;
  b.cmdNew_Click();
  link.Deliver();
  EXPECT_TRUE(a.cmdInvitationRejected->isHidden());
  EXPECT_TRUE(link.a.m1.InvitationReceived);
  EXPECT_FALSE(link.a.m1.IsHost);
  EXPECT_EQ(Panel(a, 2), "Setup received");
  EXPECT_EQ(Panel(b, 2), "Acceptance received");
}

// ---- Quit and exit ----

// Two copies in a game the first one started and the second accepted.
struct RunningGame {
  LinkedEngines link{1};
  RunningGame() {
    link.a.e().cmdNew_Click();
    link.Deliver();
  }
};

struct QuitCase {
  const char* name;
  bool inviterQuits;
  bool fromMenu;  // File, Quit Game (the pop-up menu's item runs it too) instead of the Quit button
};

void PrintTo(const QuitCase& c, std::ostream* os) {
  CaseFields(os)("inviterQuits", c.inviterQuits)("fromMenu", c.fromMenu);
}

class QuitNotice : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitNotice, OtherSideEndsItsGameAndLocksUntilTheNoticeIsClicked) {
  const QuitCase& c = GetParam();
  RunningGame game;
  HeadlessTable& quitter = c.inviterQuits ? game.link.a : game.link.b;
  HeadlessTable& other = game.link.Other(quitter);
  ASSERT_TRUE(other.e().cmdNew->isHidden());
  if (c.fromMenu)
    quitter.e().mnuFileQuitGame_Click();
  else
    quitter.e().cmdQuit_Click();
  EXPECT_FALSE(quitter.e().cmdNew->isHidden());  // idle at once
  game.link.Deliver();

  TableEngine& g = other.e();
  EXPECT_EQ(g.remote.RecvMsg, "quit");
  EXPECT_FALSE(g.cmdQuitReceived->isHidden());
  EXPECT_TRUE(g.cmdQuit->isHidden());
  EXPECT_FALSE(g.cmdNew->isHidden());
  for (int i = 2; i <= 4; ++i) EXPECT_TRUE(Panel(g, i).empty()) << i;
  EXPECT_TRUE(other.m1.IsHost);
  ExpectLockList(g, false);
  // Quit from the menu is locked too: nothing is left to quit.
  EXPECT_FALSE(g.mnuFileQuitGame->isEnabled());

  g.remote.cmdQuitReceived_Click();
  EXPECT_TRUE(g.cmdQuitReceived->isHidden());
  ExpectLockList(g, true);
  EXPECT_FALSE(other.m1.VsComputer);
  EXPECT_TRUE(g.optVsHuman->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitNotice,
                         ::testing::Values(QuitCase{"InviterButton", true, false},
                                           QuitCase{"InviteeButton", false, false}, QuitCase{"InviterMenu", true, true},
                                           QuitCase{"InviteeMenu", false, true}),
                         CaseName{});

TEST(QuitNotice, QuittingAgainstTheComputerSendsNothing) {
  LinkedEngines link(1);
  link.a.e().optVsComputer->setChecked(true);
  link.a.e().cmdNew_Click();
  link.a.e().cmdQuit_Click();
  link.Deliver();
  EXPECT_TRUE(link.sentByA.empty());
  EXPECT_TRUE(link.b.e().remote.RecvMsg.empty());
  EXPECT_TRUE(link.b.e().cmdQuitReceived->isHidden());
}

TEST(QuitNotice, AnInvitationDismissesTheQuitNotice) {
  RunningGame game;
  TableEngine& b = game.link.b.e();
  game.link.a.e().cmdQuit_Click();
  game.link.Deliver();
  ASSERT_FALSE(b.cmdQuitReceived->isHidden());
  game.link.a.e().cmdNew_Click();
  game.link.Deliver();
  EXPECT_TRUE(b.cmdQuitReceived->isHidden());
  EXPECT_EQ(Panel(b, 2), "Setup received");
  EXPECT_FALSE(b.optVsHuman->isEnabled());  // locked by the new game, not by the notice
}

// A received exit notice ends the game and locks the table until it is clicked; the opponent is then the
// computer. Also after an invitation this side sent and the other declined.
TEST(ExitNotice, LocksUntilClickedThenTheComputerIsTheOpponent) {
  for (bool declined : {false, true}) {
    SCOPED_TRACE(declined ? "declined invitation" : "accepted game");
    LinkedEngines link(1);
    link.b.acceptInvitations = !declined;
    link.a.e().cmdNew_Click();
    link.Deliver();
    if (declined) link.b.e().remote.cmdClickHere_Click();
    link.b.e().remote.SendExit();
    link.Deliver();

    TableEngine& g = link.a.e();
    EXPECT_EQ(g.remote.RecvMsg, "exit");
    EXPECT_FALSE(g.cmdExitReceived->isHidden());
    EXPECT_TRUE(g.cmdQuit->isHidden());
    for (int i = 2; i <= 4; ++i) EXPECT_TRUE(Panel(g, i).empty()) << i;
    ExpectLockList(g, false);
    g.remote.cmdExitReceived_Click();
    EXPECT_TRUE(g.cmdExitReceived->isHidden());
    ExpectLockList(g, true);
    EXPECT_TRUE(link.a.m1.VsComputer);
    EXPECT_TRUE(g.optVsComputer->isChecked());
    EXPECT_TRUE(g.mnuVsComputer->isChecked());
    EXPECT_EQ(g.lblStackTitleB->text(), "Computer's Stack");
    EXPECT_TRUE(g.cmdSetupRemoteOpponent->isHidden());
  }
}

}  // namespace
