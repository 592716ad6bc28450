// Two linked copies: the invitation, the set-up exchange, and the quit and exit notices.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <functional>
#include <memory>

#include "remote/frmInvitation.h"
#include "remote/message_codec.h"
#include "remote/remote_link.h"
#include "support/remote_pair.h"
#include "table/frmGame.h"
#include "support/case_print.h"
#include "widgets/table_widgets.h"

namespace {

QString Panel(GameFixture& f, int i) { return f.w().StatusPanel[static_cast<std::size_t>(i)]->text(); }

// The invited side answers the dialog with this button.
void AnswerInvitations(GameFixture& f, bool yes) {
  f.modal.answer = [yes](QDialog& dialog) {
    if (auto* invitation = qobject_cast<frmInvitation*>(&dialog)) (yes ? invitation->cmdYes : invitation->cmdNo)->click();
  };
}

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
void ExpectLockList(frmGame& g, bool enabled) {
  const bool setUpShown = !g.cmdSetupRemoteOpponent->isHidden();
  EXPECT_EQ(setUpShown, g.mnuSetupRemoteOpponent->isVisible());
  for (QWidget* w : {static_cast<QWidget*>(g.cmdNew), static_cast<QWidget*>(g.optVsComputer),
                     static_cast<QWidget*>(g.optVsHuman), static_cast<QWidget*>(g.cmdSetupRemoteOpponent)})
    if (w != g.cmdSetupRemoteOpponent || setUpShown) {
      EXPECT_EQ(w->isEnabled(), enabled) << w->objectName().toStdString();
    }
  for (QAction* a : {g.mnuFileNewGame, g.mnuOptionsAdvancedSettings, g.mnuPopupFileNewGame, g.mnuPopupAdvancedSettings,
                     g.mnuVsComputer, g.mnuVsHuman, g.mnuSetupRemoteOpponent})
    if (a != g.mnuSetupRemoteOpponent || setUpShown) {
      EXPECT_EQ(a->isEnabled(), enabled) << a->objectName().toStdString();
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
  RemotePair pair;
  frmGame& a = pair.a.w();
  frmGame& b = pair.b.w();
  // The invitee starts from other settings than the inviter's.
  b.chkBackem->setChecked(!c.options[OptBackem]);
  (c.learnMode ? b.optLearnModeOff : b.optLearnModeOn)->setChecked(true);
  (c.fastMode ? b.optFastModeOff : b.optFastModeOn)->setChecked(true);

  if (c.random) {
    for (int option = 1; option <= kOptionCount; ++option)
      pair.a.module1.SetRandomPct[static_cast<std::size_t>(option)] = c.options[static_cast<std::size_t>(option)] ? 100 : 0;
    a.chkRandom->setChecked(true);
  } else {
    for (int option = 1; option <= kOptionCount; ++option)
      a.chkOption[static_cast<std::size_t>(option)]->setChecked(c.options[static_cast<std::size_t>(option)]);
  }
  (c.fastMode ? a.optFastModeOn : a.optFastModeOff)->setChecked(true);
  (c.learnMode ? a.optLearnModeOn : a.optLearnModeOff)->setChecked(true);
  AnswerInvitations(pair.b, true);

  ASSERT_TRUE(a.cmdNew->isEnabled());
  a.cmdNew->click();
  EXPECT_EQ(Panel(pair.a, 2), QStringLiteral("Invitation sent"));
  EXPECT_FALSE(a.cmdQuit->isEnabled());  // until the invitation is accepted
  ASSERT_TRUE(pair.Pump());

  // The log on both sides.
  EXPECT_EQ(Panel(pair.a, 2), QStringLiteral("Acceptance received"));
  EXPECT_EQ(Panel(pair.a, 3), QStringLiteral("Setup sent"));
  EXPECT_EQ(Panel(pair.a, 4), QStringLiteral("acce"));
  EXPECT_EQ(RecvMsg(b).size(), 424);
  EXPECT_EQ(Panel(pair.b, 4), RecvMsg(b).mid(42, 20));
  EXPECT_EQ(Panel(pair.b, 4).size(), 20);
  EXPECT_EQ(Panel(pair.b, 2), QStringLiteral("Setup received"));
  EXPECT_EQ(Panel(pair.b, 3), QStringLiteral("Acceptance sent"));
  EXPECT_TRUE(pair.b.module1.InvitationReceived);
  EXPECT_FALSE(pair.a.module1.InvitationReceived);
  EXPECT_TRUE(pair.a.module1.IsHost);
  EXPECT_FALSE(pair.b.module1.IsHost);

  // Options and modes: the inviter's, locked on both sides.
  const int n = c.options[OptStackem] ? 20 : 10;
  EXPECT_EQ(pair.a.module1.StackSize, n);
  EXPECT_EQ(pair.b.module1.StackSize, n);
  EXPECT_EQ(b.chkRandom->isChecked(), c.random);
  for (int option = 1; option <= kOptionCount; ++option) {
    EXPECT_EQ(b.chkOption[static_cast<std::size_t>(option)]->isChecked(), c.options[static_cast<std::size_t>(option)])
        << option;
    EXPECT_EQ(a.chkOption[static_cast<std::size_t>(option)]->isChecked(), c.options[static_cast<std::size_t>(option)]);
    EXPECT_FALSE(b.chkOption[static_cast<std::size_t>(option)]->isEnabled());
    EXPECT_EQ(b.mnuOption[static_cast<std::size_t>(option)]->isChecked(), c.options[static_cast<std::size_t>(option)]);
  }
  EXPECT_EQ(b.Engine().FastMode, c.fastMode);
  EXPECT_EQ(b.Engine().LearnMode, c.learnMode);
  EXPECT_EQ(b.optLearnModeOn->isChecked(), c.learnMode);
  EXPECT_EQ(b.mnuFastModeOn->isChecked(), c.fastMode);
  EXPECT_FALSE(pair.b.module1.VsComputer);
  EXPECT_TRUE(b.optVsHuman->isChecked());
  EXPECT_FALSE(b.optVsHuman->isEnabled());

  // Game commands: Quit enabled on both, New Game hidden.
  for (frmGame* g : {&a, &b}) {
    EXPECT_FALSE(g->cmdQuit->isHidden());
    EXPECT_TRUE(g->cmdQuit->isEnabled());
    EXPECT_TRUE(g->mnuFileQuitGame->isEnabled());
    EXPECT_TRUE(g->cmdNew->isHidden());
    EXPECT_FALSE(g->mnuFileNewGame->isEnabled());
  }

  // The same table with the Stacks exchanged.
  for (int s = 1; s <= n; ++s) {
    EXPECT_EQ(b.Engine().cards.Stack[1][s], a.Engine().cards.Stack[2][s]) << s;
    EXPECT_EQ(b.Engine().cards.Stack[2][s], a.Engine().cards.Stack[1][s]) << s;
    EXPECT_EQ(b.lblCardA[s]->text(), b.Text(b.Engine().cards.Stack[1][s]));
    EXPECT_EQ(a.lblCardA[s]->text(), a.Text(a.Engine().cards.Stack[1][s]));
  }
  EXPECT_EQ(b.Engine().cards.DiscardTop, a.Engine().cards.DiscardTop);
  const int piled = c.options[OptPlacem] ? kDeckSize - 1 : a.Engine().cards.DrawCount;
  EXPECT_EQ(b.Engine().cards.DrawCount, a.Engine().cards.DrawCount);
  for (int k = 1; k <= piled; ++k) EXPECT_EQ(b.Engine().cards.DrawPile[k], a.Engine().cards.DrawPile[k]) << k;
  if (c.options[OptPlacem]) {
    EXPECT_TRUE(PlacemDeckWhole(a.Engine().cards));
    EXPECT_TRUE(PlacemDeckWhole(b.Engine().cards));
    EXPECT_TRUE(a.lblDiscardPile->text().isEmpty());
    EXPECT_EQ(a.lblDrawPile->text(), c.learnMode ? a.Text(a.Engine().cards.DrawPile[1]) : QString::fromLatin1(kDrawPileFaceDown));
    EXPECT_TRUE(b.Engine().game.PlacemPhase);
    EXPECT_FALSE(b.cmdPlacemA->isHidden());  // the invitee places first
  } else {
    EXPECT_TRUE(CardsConserved(a.Engine().cards, n));
    EXPECT_TRUE(CardsConserved(b.Engine().cards, n));
    EXPECT_EQ(a.lblDiscardPile->text(), c.options[OptSwitchem] ? QString() : a.Text(a.Engine().cards.DiscardTop));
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
    RemotePair pair;
    frmGame& a = pair.a.w();
    frmGame& b = pair.b.w();
    a.chkStackem->setChecked(stackem);
    a.chkPlacem->setChecked(true);
    a.optFastModeOn->setChecked(true);
    AnswerInvitations(pair.b, true);
    a.cmdNew->click();
    ASSERT_TRUE(pair.Pump());
    const int n = pair.a.module1.StackSize;
    // Alternate placements, the invitee first, each into the first empty slot.
    for (int step = 0; step < 2 * n + 2 && (a.Engine().game.PlacemPhase || b.Engine().game.PlacemPhase); ++step) {
      for (frmGame* g : {&b, &a}) {
        if (g->cmdPlacemA->isHidden()) continue;
        for (int s = 1; s <= n; ++s) {
          if (g->lblCardA[s]->text().isEmpty()) {
            g->lblCardA_Click(s);
            break;
          }
        }
        if (!g->cmdPlacemA->isHidden()) g->cmdPlacemA->click();
        ASSERT_TRUE(pair.Pump());
      }
    }
    ASSERT_FALSE(a.Engine().game.PlacemPhase) << "stackem " << stackem;
    ASSERT_FALSE(b.Engine().game.PlacemPhase);
    for (int s = 1; s <= n; ++s) {
      EXPECT_EQ(b.Engine().cards.Stack[1][s], a.Engine().cards.Stack[2][s]);
      EXPECT_EQ(b.Engine().cards.Stack[2][s], a.Engine().cards.Stack[1][s]);
    }
    EXPECT_EQ(a.Engine().cards.DrawIndex, b.Engine().cards.DrawIndex);
    for (int k = 1; k <= a.Engine().cards.DrawCount; ++k) EXPECT_EQ(b.Engine().cards.DrawPile[k], a.Engine().cards.DrawPile[k]) << k;
    EXPECT_TRUE(CardsConserved(a.Engine().cards, n));
    EXPECT_TRUE(CardsConserved(b.Engine().cards, n));
  }
}

// An invitation reaches a side that is playing the computer: accepting it replaces that game.
TEST(Invitation, AcceptedWhilePlayingTheComputer) {
  RemotePair pair;
  frmGame& b = pair.b.w();
  b.optVsComputer->setChecked(true);
  b.cmdNew->click();
  ASSERT_FALSE(b.cmdQuit->isHidden());
  AnswerInvitations(pair.b, true);
  pair.a.w().cmdNew->click();
  ASSERT_TRUE(pair.Pump());
  EXPECT_FALSE(pair.b.module1.VsComputer);
  EXPECT_TRUE(b.optVsHuman->isChecked());
  EXPECT_EQ(b.lblStackTitleB->text(), QStringLiteral("Opponent's Stack"));
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(b.Engine().cards.Stack[1][s], pair.a.w().Engine().cards.Stack[2][s]);
  EXPECT_EQ(Panel(pair.a, 2), QStringLiteral("Acceptance received"));
}

// A Stack dealt in order ends the game on both sides, each by its own order test.
TEST(Invitation, StackDealtInOrderEndsTheGameOnBothSides) {
  RemotePair pair;
  frmGame& a = pair.a.w();
  frmGame& b = pair.b.w();
  AnswerInvitations(pair.b, true);
  a.cmdNew->click();
  // The inviter's own Stack, put in order before the answer arrives.
  std::sort(a.Engine().cards.Stack[1] + 1, a.Engine().cards.Stack[1] + 1 + pair.a.module1.StackSize);
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(a.Engine().game.GameResult, ResultA);
  EXPECT_FALSE(a.cmdAWins->isHidden());
  EXPECT_EQ(b.Engine().game.GameResult, ResultB);
  EXPECT_FALSE(b.cmdBWins->isHidden());
  // A stray acceptance after the end tests nothing again and counts no second win.
  const auto wins = pair.a.module1.Stats.Kind[2].Wins[8];
  pair.b.w().SendText("acce");
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(pair.a.module1.Stats.Kind[2].Wins[8], wins);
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
    RemotePair pair;
    frmGame& b = pair.b.w();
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
    pair.a.w().SendText(BuildSetupMessage(content));
    ASSERT_TRUE(pair.Pump());
    ASSERT_EQ(pair.b.modal.notices.size(), 1);
    EXPECT_TRUE(pair.b.modal.notices[0].startsWith(QStringLiteral("Bad data received from opponent.|")));
    EXPECT_EQ(Panel(pair.b, 2), QStringLiteral("Bad data received"));
    EXPECT_FALSE(b.chkStackem->isChecked());
    EXPECT_EQ(pair.b.module1.StackSize, 10);
    EXPECT_FALSE(pair.b.module1.VsComputer);
    EXPECT_FALSE(b.cmdNew->isHidden());  // no game was started
  }
}

TEST(Invitation, RejectedInvitationEndsOnBothNotices) {
  RemotePair pair;
  frmGame& a = pair.a.w();
  frmGame& b = pair.b.w();
  AnswerInvitations(pair.b, false);
  a.cmdNew->click();
  ASSERT_TRUE(pair.Pump());

  EXPECT_EQ(Panel(pair.a, 2), QStringLiteral("Rejection received"));
  EXPECT_EQ(Panel(pair.a, 4), QStringLiteral("reje"));
  EXPECT_FALSE(a.cmdInvitationRejected->isHidden());
  EXPECT_FALSE(a.cmdQuit->isEnabled());
  EXPECT_EQ(Panel(pair.b, 2), QStringLiteral("Rejection sent"));
  EXPECT_EQ(Panel(pair.b, 3), QStringLiteral("Invitation received"));
  EXPECT_FALSE(b.cmdClickHere->isHidden());
  EXPECT_TRUE(pair.b.module1.IsHost);
  EXPECT_TRUE(pair.b.module1.InvitationReceived);
  EXPECT_FALSE(b.lblDrawPile->isEnabled());
  EXPECT_FALSE(b.cmdNew->isEnabled());

  b.cmdClickHere->click();
  EXPECT_TRUE(b.cmdClickHere->isHidden());
  EXPECT_FALSE(b.cmdNew->isHidden());
  EXPECT_TRUE(b.cmdNew->isEnabled());
  EXPECT_TRUE(Panel(pair.b, 2).isEmpty());

  // The rejected side invites back while its own notice still shows: the notice is dismissed first.
  AnswerInvitations(pair.a, true);
  b.cmdNew->click();
  ASSERT_TRUE(pair.Pump());
  EXPECT_TRUE(a.cmdInvitationRejected->isHidden());
  EXPECT_TRUE(pair.a.module1.InvitationReceived);
  EXPECT_FALSE(pair.a.module1.IsHost);
  EXPECT_EQ(Panel(pair.a, 2), QStringLiteral("Setup received"));
  EXPECT_EQ(Panel(pair.b, 2), QStringLiteral("Acceptance received"));
}

TEST(Invitation, DialogSitsOverTheGapBetweenTheStacks) {
  GameFixture f;
  frmInvitation dialog(f.w());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Play Invitation"));
  EXPECT_EQ(dialog.size(), QSize(206, 115));
  EXPECT_TRUE(dialog.cmdYes->isDefault());
  EXPECT_TRUE(f.module1.InvitationReceived);
  const QRect main = f.w().frameGeometry();
  // (2400 + 1335 + 7440 - 3090) / 2 = 4042.5 twips right of the window, 720 + 720 twips down.
  EXPECT_NEAR(dialog.x() - main.x(), 4042 / 15, 1);
  EXPECT_EQ(dialog.y() - main.y(), 1440 / 15);
  if (const QByteArray dir = qgetenv("TUMBRELVANE_SHOTS"); !dir.isEmpty()) {
    dialog.show();
    QTest::qWait(20);
    dialog.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("frmInvitation.png")));
  }
}

// ---- Quit and exit ----

// Two copies in a game the first one started and the second accepted.
struct RunningGame {
  RemotePair pair;
  RunningGame() {
    AnswerInvitations(pair.b, true);
    pair.a.w().cmdNew->click();
    pair.Pump();
  }
};

enum class QuitWay { Button, FileMenu, PopupMenu };
void PrintTo(QuitWay way, std::ostream* os) {
  *os << (way == QuitWay::Button ? "Button" : way == QuitWay::FileMenu ? "FileMenu" : "PopupMenu");
}

struct QuitCase {
  const char* name;
  bool inviterQuits;
  QuitWay way;
};

void PrintTo(const QuitCase& c, std::ostream* os) { CaseFields(os)("inviterQuits", c.inviterQuits)("way", c.way); }

class QuitNotice : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitNotice, OtherSideEndsItsGameAndLocksUntilTheNoticeIsClicked) {
  const QuitCase& c = GetParam();
  RunningGame game;
  GameFixture& quitter = c.inviterQuits ? game.pair.a : game.pair.b;
  GameFixture& other = c.inviterQuits ? game.pair.b : game.pair.a;
  ASSERT_TRUE(other.w().cmdNew->isHidden());
  switch (c.way) {
    case QuitWay::Button: quitter.w().cmdQuit->click(); break;
    case QuitWay::FileMenu: quitter.w().mnuFileQuitGame->trigger(); break;
    case QuitWay::PopupMenu: quitter.w().mnuPopupFileQuitGame->trigger(); break;
  }
  EXPECT_FALSE(quitter.w().cmdNew->isHidden());  // idle at once
  ASSERT_TRUE(game.pair.Pump());

  frmGame& g = other.w();
  EXPECT_EQ(RecvMsg(g), QStringLiteral("quit"));
  EXPECT_FALSE(g.cmdQuitReceived->isHidden());
  EXPECT_TRUE(g.cmdQuit->isHidden());
  EXPECT_FALSE(g.cmdNew->isHidden());
  for (int i = 2; i <= 4; ++i) EXPECT_TRUE(Panel(other, i).isEmpty()) << i;
  EXPECT_TRUE(other.module1.IsHost);
  ExpectLockList(g, false);
  // Quit from the menu is locked too: nothing is left to quit.
  EXPECT_FALSE(g.mnuFileQuitGame->isEnabled());

  g.cmdQuitReceived->click();
  EXPECT_TRUE(g.cmdQuitReceived->isHidden());
  ExpectLockList(g, true);
  EXPECT_FALSE(other.module1.VsComputer);
  EXPECT_TRUE(g.optVsHuman->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitNotice,
                         ::testing::Values(QuitCase{"InviterButton", true, QuitWay::Button},
                                           QuitCase{"InviteeButton", false, QuitWay::Button},
                                           QuitCase{"InviterFileMenu", true, QuitWay::FileMenu},
                                           QuitCase{"InviteePopupMenu", false, QuitWay::PopupMenu}),
                         CaseName{});

TEST(QuitNotice, QuittingAgainstTheComputerSendsNothing) {
  RemotePair pair;
  pair.a.w().optVsComputer->setChecked(true);
  pair.a.w().cmdNew->click();
  pair.a.w().cmdQuit->click();
  ASSERT_TRUE(pair.Pump());
  EXPECT_TRUE(RecvMsg(pair.b.w()).isEmpty());
  EXPECT_TRUE(pair.b.w().cmdQuitReceived->isHidden());
}

TEST(QuitNotice, AnInvitationDismissesTheQuitNotice) {
  RunningGame game;
  game.pair.a.w().cmdQuit->click();
  ASSERT_TRUE(game.pair.Pump());
  ASSERT_FALSE(game.pair.b.w().cmdQuitReceived->isHidden());
  AnswerInvitations(game.pair.b, true);
  game.pair.a.w().cmdNew->click();
  ASSERT_TRUE(game.pair.Pump());
  EXPECT_TRUE(game.pair.b.w().cmdQuitReceived->isHidden());
  EXPECT_EQ(Panel(game.pair.b, 2), QStringLiteral("Setup received"));
  EXPECT_FALSE(game.pair.b.w().optVsHuman->isEnabled());  // locked by the new game, not by the notice
}

// How many "exit" messages a window handles.
std::shared_ptr<int> CountExits(frmGame& g) {
  auto count = std::make_shared<int>(0);
  QObject::connect(&g.Link(), &RemoteLink::dataArrival, &g, [&g, count] {
    if (RecvMsg(g) == QStringLiteral("exit")) ++*count;
  });
  return count;
}

// Invitations that arrive while the program exits, waiting before it begins and still coming after:
// none is handled, no window opens, and nothing keeps the program from ending.
TEST(ExitNotice, InvitationsDuringExitOpenNothing) {
  GameFixture f;
  const auto [own, opponentPort] = TwoFreeLocalPorts();
  QUdpSocket opponent;
  ASSERT_TRUE(opponent.bind(QHostAddress::LocalHost, opponentPort));
  ASSERT_TRUE(LinkToLocalOpponent(f.w(), own, opponentPort));
  int dialogs = 0;
  f.modal.answer = [&dialogs](QDialog&) { ++dialogs; };
  const auto invite = [&] {
    for (int i = 0; i < 5; ++i) opponent.writeDatagram("invi", 4, QHostAddress::LocalHost, own);
  };
  invite();  // waiting on the socket when the exit begins
  f.w().mnuFileExit->trigger();
  for (int round = 0; round < 20; ++round) {
    invite();
    QTest::qWait(5);
  }
  EXPECT_EQ(dialogs, 0);
  EXPECT_FALSE(f.module1.InvitationReceived);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  }
}

enum class Before { AcceptedGame, DeclinedInvitation, OnlyInvited, AcceptedThenComputer };
void PrintTo(Before before, std::ostream* os) {
  static const char* const kNames[] = {"AcceptedGame", "DeclinedInvitation", "OnlyInvited", "AcceptedThenComputer"};
  *os << kNames[static_cast<int>(before)];
}

struct ExitCase {
  const char* name;
  Before before;
  bool closeWindow;  // the close box instead of File, Exit
  bool notice;       // the other side gets the exit notice
};

void PrintTo(const ExitCase& c, std::ostream* os) {
  CaseFields(os)("before", c.before)("closeWindow", c.closeWindow)("notice", c.notice);
}

class ExitNotice : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitNotice, SentOnceAndOnlyAfterAnInvitationWasReceived) {
  const ExitCase& c = GetParam();
  RemotePair pair;
  AnswerInvitations(pair.b, c.before != Before::DeclinedInvitation);
  pair.a.w().cmdNew->click();
  ASSERT_TRUE(pair.Pump());
  if (c.before == Before::DeclinedInvitation) pair.b.w().cmdClickHere->click();
  if (c.before == Before::AcceptedThenComputer) {
    pair.b.w().cmdQuit->click();
    pair.b.w().optVsComputer->setChecked(true);
    ASSERT_TRUE(pair.Pump());
    pair.a.w().cmdQuitReceived->click();
  }
  // The side that leaves: the invitee, or the inviter that never received an invitation.
  GameFixture& leaver = c.before == Before::OnlyInvited ? pair.a : pair.b;
  GameFixture& other = c.before == Before::OnlyInvited ? pair.b : pair.a;
  const auto exits = CountExits(other.w());

  if (c.closeWindow)
    leaver.w().close();
  else
    leaver.w().mnuFileExit->trigger();
  ASSERT_TRUE(pair.Pump());

  EXPECT_EQ(*exits, c.notice ? 1 : 0);
  frmGame& g = other.w();
  EXPECT_EQ(g.cmdExitReceived->isHidden(), !c.notice);
  if (!c.notice) return;
  EXPECT_TRUE(g.cmdQuit->isHidden());
  for (int i = 2; i <= 4; ++i) EXPECT_TRUE(Panel(other, i).isEmpty()) << i;
  ExpectLockList(g, false);
  g.cmdExitReceived->click();
  EXPECT_TRUE(g.cmdExitReceived->isHidden());
  ExpectLockList(g, true);
  EXPECT_TRUE(other.module1.VsComputer);
  EXPECT_TRUE(g.optVsComputer->isChecked());
  EXPECT_TRUE(g.mnuVsComputer->isChecked());
  EXPECT_EQ(g.lblStackTitleB->text(), QStringLiteral("Computer's Stack"));
  EXPECT_TRUE(g.cmdSetupRemoteOpponent->isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ExitNotice,
    ::testing::Values(ExitCase{"AcceptedGameMenu", Before::AcceptedGame, false, true},
                      ExitCase{"AcceptedGameCloseBox", Before::AcceptedGame, true, true},
                      ExitCase{"DeclinedInvitation", Before::DeclinedInvitation, false, true},
                      ExitCase{"OnlyInvited", Before::OnlyInvited, false, false},
                      ExitCase{"OnlyInvitedCloseBox", Before::OnlyInvited, true, false},
                      ExitCase{"OpponentKindComputer", Before::AcceptedThenComputer, false, false}),
    CaseName{});

}  // namespace
