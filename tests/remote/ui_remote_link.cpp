// The link to a remote opponent: the status-bar log, the dispatch of datagrams over a real socket pair
// on 127.0.0.1, and the link set-up dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUdpSocket>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <tuple>
#include <unistd.h>

#include "remote/frmCommunicate.h"
#include "remote/remote_link.h"
#include "settings/dialog_support.h"
#include "support/remote_pair.h"
#include "table/frmGame.h"

namespace {

// These texts are compared whole with the notices the fixture records, so a changed word or a
// moved bar breaks each test that expects the notice.
const QString kBadData = QStringLiteral(
    "Bad data received from opponent.|Please make sure your opponent has the same Tumbrelvane version that you have.");
const QString kWinsockFailed = QStringLiteral("Tumbrelvane|Winsock failed to communicate with remote server");
const QString kEqualPorts =
    QStringLiteral("Invalid port number|Your port number must be different from your opponent's port number.");

// Panel 1 describes the opponent, panel 2 holds the latest event, panel 3 the event before it and
// panel 4 the raw text of a received message.
QString Panel(frmGame& w, int i) { return w.StatusPanel[static_cast<std::size_t>(i)]->text(); }

TEST(RemoteLog, EventRuleAndRawPanel) {
  GameFixture f;
  frmGame& w = f.w();
  // The second event moves the first from panel 2 into panel 3, so two calls are needed before
  // both panels have a known text.
  w.Engine().remote.LogEvent("Move sent - Pass");
  w.Engine().remote.LogEvent("Move received - Draw");
  EXPECT_EQ(Panel(w, 3), QStringLiteral("Move sent - Pass"));
  EXPECT_EQ(Panel(w, 2), QStringLiteral("Move received - Draw"));
  w.Engine().remote.LogEvent("Invitation sent", false);  // no copy into panel 3
  EXPECT_EQ(Panel(w, 3), QStringLiteral("Move sent - Pass"));
  EXPECT_EQ(Panel(w, 2), QStringLiteral("Invitation sent"));
  // LogRaw takes no argument: it shows whatever RecvMsg holds, so RecvMsg has to be set first. The
  // event panels stay as they were.
  w.Engine().remote.RecvMsg = "disc 7";
  w.Engine().remote.LogRaw();
  EXPECT_EQ(Panel(w, 4), QStringLiteral("disc 7"));
  EXPECT_EQ(Panel(w, 2), QStringLiteral("Invitation sent"));
}

// What a datagram may change on the receiving side, apart from the report.
struct TableSnapshot {
  explicit TableSnapshot(frmGame& w)
      : discardTop(w.Engine().cards.DiscardTop), drawIndex(w.Engine().cards.DrawIndex), moves(w.Engine().game.MoveCountA + w.Engine().game.MoveCountB),
        newEnabled(w.cmdNew->isEnabled()), titleB(w.lblStackTitleB->text()) {
    // Slots count from 1 and run to kMaxSlots whatever the stack size in play, so a write past the
    // slots in use also makes two snapshots differ.
    for (int s = 1; s <= kMaxSlots; ++s) stacks += QString::number(w.Engine().cards.Stack[1][s]) + QString::number(w.Engine().cards.Stack[2][s]);
  }
  // The defaulted comparison covers all members, so a field added below is compared without
  // further code, provided the constructor fills it.
  bool operator==(const TableSnapshot&) const = default;
  int discardTop, drawIndex, moves;
  bool newEnabled;
  QString titleB, stacks;
};

TEST(RemoteDispatch, PairIsLinkedBothWays) {
  RemotePair pair;
  for (GameFixture* f : {&pair.a, &pair.b}) {
    EXPECT_TRUE(f->module1.RemoteSetUp);
    EXPECT_FALSE(f->module1.VsComputer);
    EXPECT_TRUE(f->w().cmdNew->isEnabled());
    EXPECT_TRUE(f->modal.notices.isEmpty());
  }
  EXPECT_EQ(pair.a.w().Link().LocalPort(), pair.portA);
  EXPECT_EQ(pair.b.w().Link().RemotePort(), pair.portA);
}

// Unlike OpenFromMenu, this test leaves bindAddress alone. The opponent must still be recognised
// by the loopback address given at set-up.
TEST(RemoteDispatch, SocketBoundOnAllInterfacesKnowsItsOpponent) {
  GameFixture a, b;
  const auto [portA, portB] = TwoFreeLocalPorts();
  for (auto [f, own, opponent] : {std::tuple{&a, portA, portB}, std::tuple{&b, portB, portA}}) {
    f->w().optVsHuman->setChecked(true);
    // The order here is the opponent's host, the opponent's port, then the own port; Fill below
    // takes the own port before the opponent's.
    ASSERT_TRUE(f->w().SetUpCommunication(QStringLiteral("127.0.0.1"), QString::number(opponent), QString::number(own)));
  }
  b.w().SendText("Invi");
  // No RemotePair exists to pump, so the event loop runs in steps of 5 ms, at most 400 of them
  // (about two seconds), and stops at the first notice.
  for (int round = 0; round < 400 && a.modal.notices.isEmpty(); ++round) QTest::qWait(5);
  EXPECT_EQ(a.modal.notices, QStringList{kBadData});
}

TEST(RemoteDispatch, BadDataShowsTheBoxThenLogs) {
  struct Case {
    const char* text;
    int stackSize;
  };
  // Message names are case-sensitive: "invi" is an invitation, "Invi" and "INVI" are not. The card
  // numbers lie just outside the slots: 0 is below the first, 21 is one past a stack of 20 and 11
  // one past a stack of 10.
  const Case cases[] = {{"Invi", 10},   {"INVI", 10},   {"inv", 10},    {"", 10},     {"card 0", 10},
                        {"card21", 20}, {"card11", 10}, {"disc", 10},   {"swit 3", 10}, {"setu 0 1", 10}};
  RemotePair pair;
  frmGame& a = pair.a.w();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    pair.a.module1.StackSize = c.stackSize;
    pair.a.modal.notices.clear();
    pair.a.modal.icons.clear();
    // A known event makes the count visible. One report moves "before" to panel 3; a second report
    // would push it out and leave "Bad data received" in both panels.
    a.Engine().remote.LogEvent("before");
    const TableSnapshot before(a);
    pair.b.w().SendText(c.text);
    ASSERT_TRUE(pair.Pump());
    // This has to be an ASSERT: the next line reads the front of the icon list, which is undefined
    // when no box was shown.
    ASSERT_EQ(pair.a.modal.notices, QStringList{kBadData});
    EXPECT_EQ(pair.a.modal.icons.front(), NoticeIcon::Exclamation);
    EXPECT_EQ(Panel(a, 2), QStringLiteral("Bad data received"));
    EXPECT_EQ(Panel(a, 3), QStringLiteral("before"));
    EXPECT_EQ(Panel(a, 4), QString::fromLatin1(c.text));
    EXPECT_EQ(RecvMsg(a), QString::fromLatin1(c.text));
    EXPECT_TRUE(TableSnapshot(a) == before);
  }
  EXPECT_TRUE(pair.b.modal.notices.isEmpty());  // no reply goes back
}

TEST(RemoteDispatch, DatagramFromAnotherSourceChangesNothing) {
  RemotePair pair;
  frmGame& a = pair.a.w();
  // Known texts are planted in panels 2, 3 and 4, so that handling even one of the foreign
  // datagrams would shift or overwrite them.
  a.Engine().remote.LogEvent("one");
  a.Engine().remote.LogEvent("two");
  a.Engine().remote.RecvMsg = "pass";
  a.Engine().remote.LogRaw();
  const TableSnapshot before(a);
  QUdpSocket stranger;  // same address as the opponent, another port
  // Port 0 lets the system pick a free port, which differs from the opponent's because that one is
  // taken on this address.
  ASSERT_TRUE(stranger.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
  for (const char* text : {"Invi", "invi", "quit"}) stranger.writeDatagram(text, QHostAddress::LocalHost, pair.portA);
  QUdpSocket elsewhere;  // the opponent's port, another address
  // Only the address differs here, so the test fails if the link compares ports alone. Linux
  // treats the whole 127 range as loopback, so this address needs no set-up.
  ASSERT_TRUE(elsewhere.bind(QHostAddress(QStringLiteral("127.0.0.2")), pair.portB));
  for (const char* text : {"Invi", "quit"}) elsewhere.writeDatagram(text, QHostAddress::LocalHost, pair.portA);
  ASSERT_TRUE(pair.Pump());
  EXPECT_TRUE(pair.a.modal.notices.isEmpty());
  EXPECT_EQ(RecvMsg(a), QStringLiteral("pass"));
  EXPECT_EQ(Panel(a, 2), QStringLiteral("two"));
  EXPECT_EQ(Panel(a, 3), QStringLiteral("one"));
  EXPECT_EQ(Panel(a, 4), QStringLiteral("pass"));
  EXPECT_TRUE(TableSnapshot(a) == before);
  // The opponent itself still gets through.
  pair.b.w().SendText("Invi");
  // A link that received nothing at all would pass the checks above too; this datagram shows that
  // the silence came from the source.
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(pair.a.modal.notices, QStringList{kBadData});
}

TEST(RemoteDispatch, DatagramWaitsWhileAModalWindowIsOpen) {
  RemotePair pair;
  QDialog blocker;
  // The modality must be set before show() to take effect. show() returns at once, so the test
  // goes on while the window blocks the application.
  blocker.setWindowModality(Qt::ApplicationModal);
  blocker.show();
  pair.b.w().SendText("Invi");
  pair.b.w().SendText("INVI");
  pair.Pump(40, 300);  // stays pending while the window is open
  EXPECT_TRUE(pair.a.modal.notices.isEmpty());
  EXPECT_TRUE(pair.a.w().Link().Pending());
  blocker.close();
  ASSERT_TRUE(pair.Pump());
  // Both texts give the same notice, so the two entries show that neither datagram was lost, and
  // panel 4 shows which was handled last.
  EXPECT_EQ(pair.a.modal.notices, (QStringList{kBadData, kBadData}));
  EXPECT_EQ(Panel(pair.a.w(), 4), QStringLiteral("INVI"));  // in arrival order
}

// ---- The link set-up dialog ----

void Fill(frmCommunicate& d, const QString& ipB, const QString& portA, const QString& portB) {
  // A stands for this side and B for the opponent. txtIPA is left out because the dialog fills it
  // with the local address itself.
  d.txtIPB->setText(ipB);
  d.txtPortA->setText(portA);
  d.txtPortB->setText(portB);
}

// Opens the dialog modeless from the menu, as the user would with the opponent set to human.
frmCommunicate& OpenFromMenu(GameFixture& f) {
  f.w().optVsHuman->setChecked(true);
  // Set before Send is pressed, since Send binds the socket. With the loopback address, a port
  // held on loopback by another socket counts as busy.
  f.w().Link().bindAddress = QHostAddress(QHostAddress::LocalHost);
  f.w().mnuSetupRemoteOpponent->trigger();
  // GoogleTest's ASSERT macros need a function returning void, so this one can only record the
  // failure. The reference returned is good until a set-up succeeds, after which communicateDialog
  // is null.
  EXPECT_NE(f.w().communicateDialog, nullptr);
  return *f.w().communicateDialog;
}

// The test relay passes on only what its two windows send, so a window port that happens to be one
// of the relay's own cannot send a datagram round for ever.
TEST(RemoteDispatch, TheTestRelayPassesOnOnlyWhatItsWindowsSend) {
  DatagramRelay relay(Delivery{true, true, false});
  // The relay's targets are its own two ports, so a datagram passed on by mistake would come
  // straight back to it and show in the count.
  relay.SetTargets(relay.PortFacingA(), relay.PortFacingB());
  QUdpSocket stranger;
  ASSERT_TRUE(stranger.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
  stranger.writeDatagram("pass", QHostAddress::LocalHost, relay.PortFacingA());
  stranger.writeDatagram("pass", QHostAddress::LocalHost, relay.PortFacingB());
  // Nothing else polls this relay. The waits give the datagrams time to arrive; a check made at
  // once would find zero even if the relay passed everything on.
  for (int round = 0; round < 20; ++round) {
    QTest::qWait(2);
    relay.Poll();
  }
  EXPECT_EQ(relay.forwarded, 0);
}

// The ports the tests bind by number are never the system's choice for a socket bound to port 0, and stay
// locked against the other test processes until this one ends.
TEST(RemoteDispatch, TheTestsPortsAreOutsideTheSystemsRangeAndHeld) {
  int low = 0, high = 0;
  FILE* range = std::fopen("/proc/sys/net/ipv4/ip_local_port_range", "r");
  ASSERT_NE(range, nullptr);
  ASSERT_EQ(std::fscanf(range, "%d %d", &low, &high), 2);
  std::fclose(range);
  const auto [a, b] = TwoFreeLocalPorts();
  // The second pair is taken while the first is still held, so all four ports must differ; the set
  // below would drop a duplicate and come out smaller than 4.
  const auto [c, d] = TwoFreeLocalPorts();
  EXPECT_EQ(std::set<quint16>({a, b, c, d}).size(), 4u);
  for (const quint16 port : {a, b, c, d}) {
    SCOPED_TRACE(port);
    // Both bounds belong to the system's range. With 32768 and 60999, for example, 32767 and 61000
    // pass while 32768 fails.
    EXPECT_TRUE(port < low || port > high);
    const QByteArray lock = QFile::encodeName(QDir::tempPath() + QStringLiteral("/tumbrelvane-test-ports/%1.lock").arg(port));
    // Without O_CREAT the open succeeds only if the lock file already exists. The descriptor is a
    // new open of the file, and flock treats it as a separate holder even within one process.
    const int fd = ::open(lock.constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // LOCK_NB makes the call fail at once when the lock is held; without it the test would wait
    // here for a lock that its own process keeps.
    EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
  }
}

TEST(LinkDialog, LoadsWithTheLocalAddressAndPanelOne) {
  GameFixture f;
  frmCommunicate& d = OpenFromMenu(f);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Opponent/Communication Settings"));
  EXPECT_EQ(d.txtIPA->text(), RemoteLink::LocalIP());
  EXPECT_FALSE(d.txtIPA->text().isEmpty());
  for (QLineEdit* box : {d.txtPortA, d.txtIPB, d.txtPortB}) EXPECT_TRUE(box->text().isEmpty());
  // Loading the dialog writes this text. CancelHidesAndKeepsTheTexts relies on that to tell a
  // dialog shown again from a newly loaded one.
  EXPECT_EQ(Panel(f.w(), 1), QStringLiteral("No opponent information"));
  EXPECT_EQ(d.lblIPAddress->text(), QStringLiteral("  IP Address"));
  EXPECT_TRUE(d.cmdSend->isDefault());
  SaveShot(d, "frmCommunicate");
}

TEST(LinkDialog, EmptyFieldDoesNothing) {
  GameFixture f;
  frmCommunicate& d = OpenFromMenu(f);
  const QString filled[] = {QStringLiteral("127.0.0.1"), QStringLiteral("1500"), QStringLiteral("1600")};
  for (int empty = 0; empty < 3; ++empty) {
    // Each pass blanks one field: the opponent's address, then the own port, then the opponent's
    // port. The dialog is the same throughout, so Fill also restores the field blanked before.
    Fill(d, empty == 0 ? QString() : filled[0], empty == 1 ? QString() : filled[1], empty == 2 ? QString() : filled[2]);
    d.cmdSend->click();
    EXPECT_TRUE(f.modal.notices.isEmpty());
    EXPECT_FALSE(f.module1.RemoteSetUp);
    EXPECT_FALSE(f.w().Link().IsBound());
    EXPECT_EQ(f.w().communicateDialog, &d);
  }
}

TEST(LinkDialog, EqualPortTextsAreRefused) {
  GameFixture f;
  frmCommunicate& d = OpenFromMenu(f);
  // The texts themselves are compared: the same number typed with a leading space would count as
  // different.
  Fill(d, QStringLiteral("127.0.0.1"), QStringLiteral("1000"), QStringLiteral("1000"));
  QTest::keyClick(d.txtPortB, Qt::Key_Return);  // Enter presses Send
  ASSERT_EQ(f.modal.notices, QStringList{kEqualPorts});
  EXPECT_EQ(f.modal.icons.front(), NoticeIcon::Exclamation);
  // Only the two ports are cleared for retyping; the address stays.
  EXPECT_TRUE(d.txtPortA->text().isEmpty());
  EXPECT_TRUE(d.txtPortB->text().isEmpty());
  EXPECT_EQ(d.txtIPB->text(), QStringLiteral("127.0.0.1"));
  EXPECT_FALSE(f.module1.RemoteSetUp);
  EXPECT_TRUE(d.isVisible());
}

TEST(LinkDialog, FailedSetUpShowsTheSocketMessageAndKeepsTheDialog) {
  GameFixture f;
  frmCommunicate& d = OpenFromMenu(f);
  QUdpSocket holder;  // keeps a port busy
  // DontShareAddress keeps the port exclusive, so the link's own bind to it on the same address
  // has to fail.
  ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
  const QString busy = QString::number(holder.localPort());
  struct Case {
    const char* what;
    QString portA, portB;
  };
  const Case cases[] = {{"opponent port not a number", QStringLiteral("1500"), QStringLiteral("abc")},
                        {"opponent port out of range", QStringLiteral("1500"), QStringLiteral("70000")},
                        {"own port not a number", QStringLiteral("x1"), QStringLiteral("1600")},
                        {"own port in use", busy, QStringLiteral("1600")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lists grow from case to case; without clearing them, front() would go on returning the
    // icon of the first case.
    f.modal.notices.clear();
    f.modal.icons.clear();
    // The spaces around the address are deliberate: RemoteHost, checked at the end of the pass,
    // must come back without them.
    Fill(d, QStringLiteral("  127.0.0.1 "), c.portA, c.portB);
    d.cmdSend->click();
    ASSERT_EQ(f.modal.notices, QStringList{kWinsockFailed});
    EXPECT_EQ(f.modal.icons.front(), NoticeIcon::Critical);
    EXPECT_FALSE(f.module1.RemoteSetUp);
    EXPECT_FALSE(f.w().Link().IsBound());
    EXPECT_EQ(f.w().communicateDialog, &d);
    // Unlike the refusal of equal ports, a failed set-up leaves the typed ports in place to be
    // corrected.
    EXPECT_EQ(d.txtPortA->text(), c.portA);
    EXPECT_FALSE(f.w().cmdNew->isEnabled());
    EXPECT_EQ(f.w().Link().RemoteHost(), QStringLiteral("127.0.0.1"));  // done before the failing step
  }
  // The bind is tried again with the port then typed.
  f.modal.notices.clear();
  const auto [own, opponent] = TwoFreeLocalPorts();
  Fill(d, QStringLiteral("127.0.0.1"), QString::number(own), QString::number(opponent));
  d.cmdSend->click();
  EXPECT_TRUE(f.modal.notices.isEmpty());
  EXPECT_TRUE(f.module1.RemoteSetUp);
  EXPECT_EQ(f.w().Link().LocalPort(), own);
}

TEST(LinkDialog, SuccessfulSetUpOpensTheTableForAHumanGame) {
  GameFixture f;
  frmGame& w = f.w();
  const auto [own, opponent] = TwoFreeLocalPorts();
  // The answer is registered before the click that opens the dialog, because the button shows it
  // modal, whereas the menu shows it modeless.
  AnswerWith<frmCommunicate>(f, [&](frmCommunicate& d) {
    EXPECT_TRUE(d.isModal());
    // " 1234" and "1234" are different texts: both become the same number.
    Fill(d, QStringLiteral(" 127.0.0.1"), QStringLiteral(" ") + QString::number(own), QString::number(opponent));
    d.cmdSend->click();
  });
  w.optVsHuman->setChecked(true);
  w.Link().bindAddress = QHostAddress(QHostAddress::LocalHost);
  EXPECT_TRUE(w.cmdSetupRemoteOpponent->isEnabled());
  // Set-up and New exclude each other: New stays disabled until the link exists, and success then
  // disables both ways into the set-up.
  EXPECT_FALSE(w.cmdNew->isEnabled());
  QTest::mouseClick(w.cmdSetupRemoteOpponent, Qt::LeftButton);
  EXPECT_TRUE(f.modal.notices.isEmpty());
  EXPECT_TRUE(f.module1.RemoteSetUp);
  EXPECT_EQ(w.communicateDialog, nullptr);
  EXPECT_EQ(Panel(w, 1), QStringLiteral("Opponent 127.0.0.1"));
  EXPECT_EQ(w.Link().LocalPort(), own);
  EXPECT_EQ(w.Link().RemotePort(), opponent);
  for (QAction* a : {w.mnuFileNewGame, w.mnuOptionsAdvancedSettings, w.mnuPopupFileNewGame, w.mnuPopupAdvancedSettings})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(w.cmdNew->isEnabled());
  EXPECT_FALSE(w.cmdSetupRemoteOpponent->isEnabled());
  EXPECT_FALSE(w.mnuSetupRemoteOpponent->isEnabled());
  EXPECT_EQ(w.lblStackTitleB->text(), QStringLiteral("Opponent's Stack"));

  // A second set-up in the run replaces the opponent but keeps receiving on the first port.
  w.Engine().mnuSetupRemoteOpponent->setEnabled(true);
  // A disabled QAction ignores trigger(), and the first set-up disabled this one, so it has to be
  // enabled by hand first.
  w.mnuSetupRemoteOpponent->trigger();
  frmCommunicate* again = w.communicateDialog;
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->txtPortA->text().isEmpty());  // a new dialog
  EXPECT_EQ(Panel(w, 1), QStringLiteral("No opponent information"));
  Fill(*again, QStringLiteral("localhost"), QStringLiteral("2222"), QStringLiteral("3333"));
  again->cmdSend->click();
  EXPECT_TRUE(f.modal.notices.isEmpty());
  // The 2222 typed as own port is not used, because the socket stays bound to its first port; 3333
  // does replace the opponent's port.
  EXPECT_EQ(w.Link().LocalPort(), own);
  EXPECT_EQ(w.Link().RemotePort(), 3333);
  EXPECT_EQ(Panel(w, 1), QStringLiteral("Opponent localhost"));
}

TEST(LinkDialog, CancelHidesAndKeepsTheTexts) {
  GameFixture f;
  frmCommunicate& d = OpenFromMenu(f);
  // Disabled by hand so that the check after Cancel proves that Cancel enables it again.
  f.w().Engine().cmdSetupRemoteOpponent->setEnabled(false);
  Fill(d, QStringLiteral("10.0.0.2"), QStringLiteral("1500"), QStringLiteral("1600"));
  // Moved off its first place, so that a dialog that was created or placed anew would not match
  // the position below.
  d.move(d.pos() + QPoint(7, 5));
  const QPoint where = d.pos();
  // A marker in panel 1: loading the form again would replace it with "No opponent information".
  f.w().Engine().StatusPanel[1]->setText("kept");
  d.cmdCancel->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_TRUE(f.w().cmdSetupRemoteOpponent->isEnabled());
  EXPECT_TRUE(f.w().mnuSetupRemoteOpponent->isEnabled());
  f.w().mnuSetupRemoteOpponent->trigger();
  EXPECT_EQ(f.w().communicateDialog, &d);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.pos(), where);
  EXPECT_EQ(d.txtIPB->text(), QStringLiteral("10.0.0.2"));
  EXPECT_EQ(d.txtPortB->text(), QStringLiteral("1600"));
  EXPECT_EQ(Panel(f.w(), 1), QStringLiteral("kept"));  // no new Form_Load
  // The Set Up button while the dialog is already open from the menu brings it forward.
  f.w().cmdSetupRemoteOpponent->click();
  EXPECT_EQ(f.w().communicateDialog, &d);
  EXPECT_TRUE(d.isVisible());
}

TEST(LinkDialog, HelpAndEscapeOpenTheHelpDocument) {
  // Declared before the fixture, so it is destroyed after it.
  CurrentDirectoryGuard directory;
  GameFixture f;
  frmCommunicate& d = OpenFromMenu(f);
  const std::string folder = f.folder.path().toStdString();
  d.cmdHelp->click();
  // A QDialog normally closes on Escape. Here the key must open the help instead and leave the
  // dialog visible, which the last check confirms.
  QTest::keyClick(d.txtIPB, Qt::Key_Escape);
  // One entry comes from the button and one from the key, each paired with the fixture's folder in
  // the list below.
  EXPECT_EQ(f.shell.opened, (std::vector<std::string>{"Help.doc", "Help.doc"}));
  EXPECT_EQ(f.shell.folders, (std::vector<std::string>{folder, folder}));
  EXPECT_TRUE(d.isVisible());
}

}  // namespace
