// Datagrams that arrive while a window of the receiving copy is open: read at once, handled in order after
// the window closes, none lost, none handled twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "remote/frmInvitation.h"
#include "remote/remote_link.h"
#include "support/remote_pair.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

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
    seen << RecvMsg(w);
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

// An invitation is answered once. Its repeat, arriving while the dialog is open, is ignored after Yes, so
// both copies play the one game; after No it is a new invitation, declined as well, and both stay idle.
TEST(DatagramQueue, RepeatedInvitationDuringTheDialogIsAnsweredOnce) {
  struct Case {
    const char* name;
    std::vector<bool> answers;  // the invitee's answers, dialog by dialog
    QStringList dialogs;        // RecvMsg as each dialog opened
    bool game;                  // one game on both copies; otherwise idle on both
  };
  const Case cases[] = {{"Yes", {true}, {"invi"}, true},
                        {"Yes, then No to any further dialog", {true, false}, {"invi"}, true},
                        {"No", {false, false}, {"invi", "invi"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemotePair pair;
    frmGame& a = pair.a.w();
    frmGame& b = pair.b.w();
    auto answers = std::make_shared<std::size_t>(0);
    pair.b.modal.answer = [&c, answers](QDialog& dialog) {
      auto* invitation = qobject_cast<frmInvitation*>(&dialog);
      if (invitation == nullptr) return;
      const bool yes = c.answers[std::min(*answers, c.answers.size() - 1)];
      ++*answers;
      (yes ? invitation->cmdYes : invitation->cmdNo)->click();
    };
    WindowWatch watch(pair.b, a, {"invi"});
    a.StartNewGame();
    ASSERT_TRUE(pair.Pump());
    EXPECT_EQ(watch.seen, c.dialogs);
    EXPECT_TRUE(pair.a.modal.notices.isEmpty());
    EXPECT_TRUE(pair.b.modal.notices.isEmpty());
    if (c.game) {
      EXPECT_EQ(Panel(b, 3), QStringLiteral("Invitation received - ignored"));
      EXPECT_EQ(Panel(b, 2), QStringLiteral("Setup received"));
      EXPECT_EQ(Panel(a, 2), QStringLiteral("Acceptance received"));
      for (frmGame* g : {&a, &b}) {
        EXPECT_TRUE(g->Engine().remote.RemoteGameInPlay());
        EXPECT_TRUE(g->cmdQuit->isEnabled());
      }
      EXPECT_TRUE(b.lblDiscardPile->isEnabled());  // the invitee's first move
      ExpectSameTable(a, b);
    } else {
      EXPECT_EQ(Panel(a, 2), QStringLiteral("Rejection received - ignored"));
      EXPECT_FALSE(a.cmdInvitationRejected->isHidden());
      EXPECT_FALSE(b.cmdClickHere->isHidden());
      a.cmdInvitationRejected->click();
      b.cmdClickHere->click();
      for (frmGame* g : {&a, &b}) {
        EXPECT_FALSE(g->cmdNew->isHidden());
        EXPECT_TRUE(g->cmdNew->isEnabled());
        EXPECT_TRUE(g->cmdQuit->isHidden());
      }
    }
  }
}

// A flood while a window holds the queue: datagrams from anyone but the opponent are dropped as they are
// read, the opponent's own are cut to their first bytes, what passes the bound is dropped, and the log says
// so once.
TEST(DatagramQueue, AFloodWhileAWindowIsOpenStaysWithinTheBound) {
  RemotePair pair;
  frmGame& a = pair.a.w();
  QUdpSocket stranger;
  ASSERT_TRUE(stranger.bind(QHostAddress::LocalHost, 0));
  const QByteArray big(60000, 'z');
  bool flooded = false;
  pair.a.modal.whileOpen = [&] {
    if (std::exchange(flooded, true)) return;
    for (int i = 0; i < 1200; ++i) {
      stranger.writeDatagram(big, QHostAddress::LocalHost, pair.portA);
      pair.b.w().SendText(big.toStdString());
      QCoreApplication::processEvents();
    }
    Settle(100);
    EXPECT_LE(a.Link().QueuedCount(), RemoteLink::kMaxQueued);
    EXPECT_LE(a.Link().QueuedBytes(), RemoteLink::kMaxQueuedBytes);
    EXPECT_EQ(Panel(a, 2), QStringLiteral("Too many datagrams - dropped"));
    EXPECT_NE(Panel(a, 3), Panel(a, 2));
  };
  pair.b.w().SendText("zz");  // the bad-data box holds the queue
  ASSERT_TRUE(pair.Pump(200000, 60000));
  ASSERT_TRUE(flooded);
  // Every one kept was the opponent's, too long for any message: bad data, its first bytes on show.
  EXPECT_GT(pair.a.modal.notices.size(), 1);
  EXPECT_EQ(pair.a.modal.notices, QStringList(pair.a.modal.notices.size(), kBadData));
  EXPECT_EQ(RecvMsg(a), QString(425, QLatin1Char('z')));
  EXPECT_EQ(a.Link().QueuedBytes(), 0u);
}

// The copies pass until the next pass empties the Draw Pile; returns the copy that makes it.
frmGame& PassUntilTheReshuffle(RemotePair& pair) {
  for (int pass = 0; pass < 200; ++pass) {
    frmGame& mover = pass % 2 == 0 ? pair.b.w() : pair.a.w();
    if (mover.cmdPlayB->isVisible()) mover.cmdPlayB->click();  // Learn Mode: the opponent's pass first
    if (mover.Engine().cards.DrawIndex == mover.Engine().cards.DrawCount) return mover;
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
// message: the queue waits for it all the same. The echo that follows comes in this side's own turn and
// changes no mark.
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
  EXPECT_EQ(Panel(r, 2), QStringLiteral("Echo received out of turn - ignored"));
  EXPECT_EQ(Panel(r, 3), QStringLiteral("Bad data received"));
  EXPECT_EQ(r.lblDiscardPile->SelectionMark(), 0);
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
  std::sort(a.Engine().cards.Stack[1] + 1, a.Engine().cards.Stack[1] + 11);  // dealt in order: the inviter wins at once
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
  EXPECT_EQ(watcher.Engine().cards.Stack[2][3], mover.Engine().cards.Stack[1][3]);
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
