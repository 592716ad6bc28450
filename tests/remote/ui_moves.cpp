// Whole remote games between two copies linked over 127.0.0.1 through a relay that delays, repeats or
// bunches their datagrams.
#include <gtest/gtest.h>

#include <string>

#include "remote/remote_link.h"
#include "support/card_check.h"
#include "support/remote_pair.h"
#include "support/remote_player.h"
#include "support/seams.h"
#include "table/frmGame.h"
#include "widgets/table_widgets.h"

namespace {

// Plays one whole game on the pair, checking after every step that the copies agree and that no card is
// lost or doubled on either; when every message is checked as well, that holds after each one too.
// sentSpecial: whether either side made a Smackem or a Takem; ignored: the messages dropped as repeated.
// declineFirst: the game is offered after a first invitation that was declined.
void PlayWholeGame(RemotePair& pair, const GameSetup& setup, unsigned seed, bool exactEchoes, bool& sentSpecial,
                   int* ignored = nullptr, bool declineFirst = false) {
  int messages = 0;
  for (GameFixture* f : {&pair.a, &pair.b}) {
    frmGame& w = f->w();
    QObject::connect(&w.Link(), &RemoteLink::dataArrival, &w, [&w, &messages, ignored] {
      ++messages;
      if (ignored && w.StatusPanel[4]->text() == RecvMsg(w) &&
          w.StatusPanel[2]->text().endsWith(QStringLiteral(" - ignored")))
        ++*ignored;
      if (w.Engine().remote.RemoteGameInPlay() && w.Engine().remote.remoteWait != RemoteWait::Answer) {
        ASSERT_TRUE(EveryCardKept(w.Engine().cards, w.m1.StackSize, w.Engine().game.PlacemPhase)) << RecvMsg(w).toStdString();
      }
    });
  }
  StartRemoteGame(pair, setup, declineFirst);
  frmGame& a = pair.a.w();
  frmGame& b = pair.b.w();
  EXPECT_EQ(pair.invitations, 1);  // a repeated invitation finds the first one answered
  ASSERT_EQ(b.m1.StackSize, setup.stackem ? 20 : 10);
  ASSERT_EQ(b.Engine().FastMode, setup.fast);
  ASSERT_EQ(b.Engine().LearnMode, setup.learn);
  SeededRandom choiceA(seed), choiceB(seed + 50);
  const auto pump = [&pair] { return pair.Pump(); };
  RemotePlayer playerA(a.Engine(), b.Engine(), pump, choiceA, exactEchoes);
  RemotePlayer playerB(b.Engine(), a.Engine(), pump, choiceB, exactEchoes);
  PlayOutGame(playerA, playerB, a.Engine(), b.Engine(), seed);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_GE(messages, a.Engine().game.MoveCountA + a.Engine().game.MoveCountB);
  for (GameFixture* f : {&pair.a, &pair.b}) EXPECT_TRUE(f->modal.notices.filter(QStringLiteral("Bad data")).isEmpty());
  sentSpecial = playerA.sentSpecial || playerB.sentSpecial;
}

// Every combination of the six Play Options, each game through a relay that sends every datagram once,
// twice, or holds them back for bursts, or both; the Fast and Learn Mode settings go round with them. Every
// other game is offered after a declined invitation.
class EveryOptionCombination : public ::testing::TestWithParam<int> {};

TEST_P(EveryOptionCombination, CopiesStayEqualWhateverTheDelivery) {
  const int bits = GetParam();
  const Delivery deliveries[] = {{.relayed = true}, {.twice = true}, {.bursts = true}, {.twice = true, .bursts = true}};
  for (int d = 0; d < 4; ++d) {
    const int modes = (bits + d) % 4;
    const GameSetup setup{.stackem = (bits & 1) != 0,
                          .placem = (bits & 2) != 0,
                          .switchem = (bits & 4) != 0,
                          .smackem = (bits & 8) != 0,
                          .takem = (bits & 16) != 0,
                          .backem = (bits & 32) != 0,
                          .fast = (modes & 1) != 0,
                          .learn = (modes & 2) != 0};
    SCOPED_TRACE("delivery " + std::to_string(d) + ", fast " + std::to_string(setup.fast) + ", learn " +
                 std::to_string(setup.learn));
    const auto seed = static_cast<unsigned>(bits * 4 + d + 1);
    RemotePair pair(std::make_unique<SeededRandom>(seed * 101), std::make_unique<SeededRandom>(seed * 211),
                    deliveries[d]);
    bool sentSpecial = false;
    int ignored = 0;
    PlayWholeGame(pair, setup, seed, !deliveries[d].twice, sentSpecial, &ignored, (bits + d) % 2 == 1);
    if (HasFatalFailure()) return;
    EXPECT_GT(pair.relay->forwarded, 0);
    // Every repeated answer, set-up and move is dropped; nothing else is.
    const frmGame& a = pair.a.w();
    if (deliveries[d].twice) {
      EXPECT_GE(ignored, a.Engine().game.MoveCountA + a.Engine().game.MoveCountB);
    } else {
      EXPECT_EQ(ignored, 0);
    }
  }
}

std::string OptionNames(const ::testing::TestParamInfo<int>& info) {
  static const char* const kLetters[] = {"Stackem", "Placem", "Switchem", "Smackem", "Takem", "Backem"};
  std::string name;
  for (int i = 0; i < 6; ++i)
    if (info.param & (1 << i)) name += kLetters[i];
  return name.empty() ? std::string("None") : name;
}

INSTANTIATE_TEST_SUITE_P(Options, EveryOptionCombination, ::testing::Range(0, 64), OptionNames);

}  // namespace
