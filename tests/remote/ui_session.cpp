// Two copies linked over 127.0.0.1: the invitation dialog as a window, the Quit items of the menus, and the
// exit notice as the Exit menu and the close box send it while the program ends.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QUdpSocket>
#include <memory>

#include "remote/frmInvitation.h"
#include "remote/remote_link.h"
#include "support/case_print.h"
#include "support/remote_pair.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

// The invited side answers the dialog with this button.
void AnswerInvitations(GameFixture& f, bool yes) {
  f.modal.answer = [yes](QDialog& dialog) {
    if (auto* invitation = qobject_cast<frmInvitation*>(&dialog)) (yes ? invitation->cmdYes : invitation->cmdNo)->click();
  };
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

// The Quit Game items of the File menu and of the pop-up menu quit the game and tell the other side.
TEST(QuitNotice, TheMenuItemsQuitAndSendTheNotice) {
  for (bool inviterQuits : {true, false}) {
    RunningGame game;
    GameFixture& quitter = inviterQuits ? game.pair.a : game.pair.b;
    GameFixture& other = inviterQuits ? game.pair.b : game.pair.a;
    QAction* item = inviterQuits ? quitter.w().mnuFileQuitGame : quitter.w().mnuPopupFileQuitGame;
    SCOPED_TRACE(item->objectName().toStdString());
    ASSERT_TRUE(other.w().cmdNew->isHidden());
    item->trigger();
    EXPECT_FALSE(quitter.w().cmdNew->isHidden());  // idle at once
    ASSERT_TRUE(game.pair.Pump());
    EXPECT_EQ(RecvMsg(other.w()), QStringLiteral("quit"));
    EXPECT_FALSE(other.w().cmdQuitReceived->isHidden());
  }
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

// File, Exit and the close box send the exit notice once, and only from a side that received an
// invitation and has a human as its opponent; the other side shows it.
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
  EXPECT_EQ(other.w().cmdExitReceived->isHidden(), !c.notice);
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
