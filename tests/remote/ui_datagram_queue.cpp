// Datagrams that arrive while a window of the receiving copy is open: read at once, handled in order after
// the window closes, none lost, none handled twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <string>

#include "remote/frmInvitation.h"
#include "remote/remote_link.h"
#include "support/remote_pair.h"
#include "table/frmGame.h"
#include "table/table_widgets.h"

namespace {

const QString kBadData = QStringLiteral(
    "Bad data received from opponent.|Please make sure your opponent has the same Tumbrelvane version that you have.");
const QString kShuffling = QStringLiteral("Tumbrelvane|Shuffling Unwanted Pile");
const QString kOutOfTurn = QStringLiteral("Move received out of turn - ignored");
const QString kAfterTheGame = QStringLiteral("Move received after the game - ignored");

QString Panel(const frmGame& w, int i) { return w.StatusPanel[static_cast<std::size_t>(i)]->text(); }

// Runs the event loop for a while, as the open window does, whatever arrives.
void Settle(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QTest::qWait(5);
}

void Send(frmGame& from, std::initializer_list<const char*> texts) {
  for (const char* t : texts) from.SendText(t);
}

// Records the message under way each time the receiving copy opens a window; the first time, sends the
// burst from the other copy and checks that nothing of it is handled while the window is open.
struct WindowWatch {
  WindowWatch(GameFixture& receiver, frmGame& sender, std::initializer_list<const char*> burst)
      : receiver_(receiver), sender_(sender), burst_(burst) {
    receiver.modal.whileOpen = [this] { Opened(); };
  }
  void Opened() {
    frmGame& w = receiver_.w();
    seen << w.RecvMsg;
    if (seen.size() > 1) return;
    const qsizetype notices = receiver_.modal.notices.size();
    const QString event = Panel(w, 2);
    const QString raw = Panel(w, 4);
    for (const char* t : burst_) sender_.SendText(t);
    Settle(80);
    EXPECT_NE(QApplication::activeModalWidget(), nullptr);
    if (!burst_.empty()) {
      EXPECT_TRUE(w.Link().Pending());  // read from the socket, waiting in the queue
    }
    EXPECT_EQ(receiver_.modal.notices.size(), notices);
    EXPECT_EQ(Panel(w, 2), event);
    EXPECT_EQ(Panel(w, 4), raw);
  }
  QStringList seen;  // RecvMsg as each window opened

 private:
  GameFixture& receiver_;
  frmGame& sender_;
  std::vector<const char*> burst_;
};

TEST(DatagramQueue, BurstDuringTheBadDataBoxIsHandledInOrderAfterIt) {
  RemotePair pair;
  frmGame& a = pair.a.w();
  WindowWatch watch(pair.a, pair.b.w(), {"zz2", "zz3", "invi", "zz4"});
  pair.b.w().SendText("zz1");
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watch.seen, (QStringList{"zz1", "zz2", "zz3", "invi", "zz4"}));
  EXPECT_EQ(pair.a.modal.notices, QStringList(4, kBadData));
  EXPECT_EQ(Panel(a, 4), QStringLiteral("zz4"));
  EXPECT_TRUE(a.m1.InvitationReceived);
  // The copy goes on receiving.
  pair.b.w().SendText("invi");
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watch.seen.size(), 6);
  EXPECT_FALSE(a.Link().Pending());
}

// A second invitation while the first dialog is open gets its own dialog after Yes; the set-up then starts
// the game, and the repeated acceptance changes nothing on the inviter.
TEST(DatagramQueue, SecondInvitationDuringTheDialogWaitsForIt) {
  RemotePair pair;
  frmGame& a = pair.a.w();
  frmGame& b = pair.b.w();
  pair.b.modal.answer = [](QDialog& dialog) {
    if (auto* invitation = qobject_cast<frmInvitation*>(&dialog)) invitation->cmdYes->click();
  };
  WindowWatch watch(pair.b, a, {"invi"});
  a.StartNewGame();
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watch.seen, (QStringList{"invi", "invi"}));
  EXPECT_FALSE(b.cmdQuit->isHidden());
  EXPECT_EQ(b.game.CurrentPlayer, 1);
  EXPECT_TRUE(b.lblDiscardPile->isEnabled());  // the invitee's first move
  EXPECT_EQ(Panel(a, 2), QStringLiteral("Acceptance received - ignored"));
  EXPECT_TRUE(pair.a.modal.notices.isEmpty());
  ExpectSameTable(a, b);
}

// The copies pass until the next pass empties the Draw Pile; returns the copy that makes it.
frmGame& PassUntilTheReshuffle(RemotePair& pair) {
  for (int pass = 0; pass < 200; ++pass) {
    frmGame& mover = pass % 2 == 0 ? pair.b.w() : pair.a.w();
    if (mover.cmdPlayB->isVisible()) mover.cmdPlayB->click();  // Learn Mode: the opponent's pass first
    if (mover.cards.DrawIndex == mover.cards.DrawCount) return mover;
    mover.lblDrawPile_Click();
    mover.lblDiscardPile_Click();
    mover.cmdPlayA->click();
    EXPECT_TRUE(pair.Pump());
  }
  ADD_FAILURE() << "no reshuffle";
  return pair.b.w();
}

void PassOnce(frmGame& w) {
  w.lblDrawPile_Click();
  w.lblDiscardPile_Click();
  w.cmdPlayA->click();
}

// The notice opens while a received pass is completed; the repeated pass and a bad datagram that arrive
// meanwhile follow it, in order.
TEST(DatagramQueue, BurstDuringTheReshuffleOfAReceivedMove) {
  RemotePair pair;
  StartRemoteGame(pair, {});
  frmGame& mover = PassUntilTheReshuffle(pair);
  GameFixture& receiver = &mover == &pair.a.w() ? pair.b : pair.a;
  WindowWatch watch(receiver, mover, {"pass", "zz"});
  PassOnce(mover);
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watch.seen, (QStringList{"pass", "zz"}));
  EXPECT_EQ(receiver.modal.notices, (QStringList{kShuffling, kBadData}));
  EXPECT_EQ(Panel(receiver.w(), 3), kOutOfTurn);
  EXPECT_EQ(Panel(receiver.w(), 2), QStringLiteral("Bad data received"));
  ExpectSameTable(receiver.w(), mover);
  // Play goes on from the new Draw Pile.
  PassOnce(receiver.w());
  ASSERT_TRUE(pair.Pump());
  ExpectSameTable(receiver.w(), mover);
}

// In Learn Mode the notice opens from the user's click that completes the opponent's pass, outside any
// message: the queue waits for it all the same.
TEST(DatagramQueue, BurstDuringTheReshuffleOfTheCompletingClick) {
  RemotePair pair;
  StartRemoteGame(pair, {.learn = true});
  frmGame& mover = PassUntilTheReshuffle(pair);
  GameFixture& receiver = &mover == &pair.a.w() ? pair.b : pair.a;
  frmGame& r = receiver.w();
  PassOnce(mover);
  ASSERT_TRUE(pair.Pump());
  ASSERT_TRUE(r.cmdPlayB->isVisible());
  WindowWatch watch(receiver, mover, {"pass", "zz", "clic"});
  r.cmdPlayB->click();
  EXPECT_TRUE(r.Link().Pending());
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watch.seen, (QStringList{"pass", "zz"}));  // the notice opened while "pass" was the last message
  EXPECT_EQ(receiver.modal.notices, (QStringList{kShuffling, kBadData}));
  EXPECT_EQ(Panel(r, 2), QStringLiteral("Discard Pile clicked"));
  EXPECT_EQ(Panel(r, 3), QStringLiteral("Bad data received"));
  EXPECT_EQ(r.lblDiscardPile->SelectionMark(), 1);
  r.lblDiscardPile->SetSelectionMark(0);
  ExpectSameTable(r, mover);
}

// The notices at the end of a game are table buttons: what arrives while one shows is handled at once and
// in order, and a late move is dropped with a line in the log.
TEST(DatagramQueue, BurstWhileTheResultNoticeShows) {
  RemotePair pair;
  frmGame& a = pair.a.w();
  pair.b.modal.answer = [](QDialog& dialog) {
    if (auto* invitation = qobject_cast<frmInvitation*>(&dialog)) invitation->cmdYes->click();
  };
  a.StartNewGame();
  std::sort(a.cards.Stack[1] + 1, a.cards.Stack[1] + 11);  // dealt in order: the inviter wins at once
  ASSERT_TRUE(pair.Pump());
  ASSERT_TRUE(a.cmdAWins->isVisible());
  WindowWatch watch(pair.a, pair.b.w(), {});
  Send(pair.b.w(), {"pass", "zz", "invi", "disc 3"});
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watch.seen, (QStringList{"zz", "invi"}));
  EXPECT_EQ(pair.a.modal.notices, QStringList{kBadData});
  EXPECT_EQ(Panel(a, 3), QStringLiteral("Invitation received"));
  EXPECT_EQ(Panel(a, 2), kAfterTheGame);
  EXPECT_EQ(Panel(a, 4), QStringLiteral("disc 3"));
  EXPECT_TRUE(a.cmdAWins->isVisible());
}

TEST(DatagramQueue, BurstWhileTheQuitNoticeShows) {
  RemotePair pair;
  StartRemoteGame(pair, {});
  frmGame& a = pair.a.w();
  pair.b.w().cmdQuit->click();
  ASSERT_TRUE(pair.Pump());
  ASSERT_TRUE(a.cmdQuitReceived->isVisible());
  WindowWatch watch(pair.a, pair.b.w(), {});
  Send(pair.b.w(), {"quit", "invi", "draw 4"});
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watch.seen, QStringList{"invi"});
  EXPECT_FALSE(a.cmdQuitReceived->isVisible());  // the invitation dismissed it
  EXPECT_EQ(Panel(a, 3), QStringLiteral("Invitation received"));
  EXPECT_EQ(Panel(a, 2), kAfterTheGame);
  EXPECT_TRUE(pair.a.modal.notices.isEmpty());
}

// A mover's turn in Learn Mode arrives as one burst with bad datagrams in it, before and after the move:
// each is reported once, and the echoes and the move are applied.
TEST(DatagramQueue, BadDatagramsInABurstAreReportedOnceAndTheRestApplied) {
  RemotePair pair;
  StartRemoteGame(pair, {.learn = true});
  frmGame& mover = pair.b.w();
  frmGame& watcher = pair.a.w();
  mover.lblDrawPile_Click();  // "look"
  mover.SendText("zz");
  mover.lblCardA_Click(3);  // "card 3"
  mover.cmdPlayA->click();  // "draw 3"
  mover.SendText("Invi");
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(pair.a.modal.notices, QStringList(2, kBadData));
  EXPECT_EQ(Panel(watcher, 4), QStringLiteral("Invi"));
  ASSERT_TRUE(watcher.cmdPlayB->isVisible());
  watcher.cmdPlayB->click();  // completes the draw, whatever arrived after it
  ExpectSameTable(watcher, mover);
  EXPECT_EQ(watcher.cards.Stack[2][3], mover.cards.Stack[1][3]);
}

// The socket binds on the opponent's address family, on every interface of it.
TEST(DatagramQueue, BindsOnTheOpponentsAddressFamily) {
  struct Case {
    const char* host;
    QHostAddress expected;
  };
  const Case cases[] = {{"127.0.0.1", QHostAddress(QHostAddress::AnyIPv4)},
                        {"::1", QHostAddress(QHostAddress::AnyIPv6)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    GameFixture f;
    const auto [own, opponent] = TwoFreeLocalPorts();
    f.w().optVsHuman->setChecked(true);
    ASSERT_TRUE(f.w().SetUpCommunication(QString::fromLatin1(c.host), QString::number(opponent), QString::number(own)));
    EXPECT_EQ(f.w().Link().LocalAddress(), c.expected);
    EXPECT_EQ(f.w().Link().LocalPort(), own);
  }
}

}  // namespace
