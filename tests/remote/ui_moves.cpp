// Whole remote games between two linked copies, and the move and selection messages between them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <string>
#include <vector>

#include "remote/frmInvitation.h"
#include "remote/remote_link.h"
#include "support/card_check.h"
#include "support/remote_pair.h"
#include "support/seams.h"
#include "table/engine/card_model.h"
#include "table/frmGame.h"
#include "support/case_print.h"
#include "widgets/table_widgets.h"

namespace {

int ClickSounds(const GameFixture& f) {
  return static_cast<int>(std::count_if(f.wave.calls.begin(), f.wave.calls.end(), [](const std::string& c) {
    return c.size() >= 9 && c.compare(c.size() - 9, 9, "click.wav") == 0;
  }));
}

bool AnyPause(const frmGame& w) {
  for (NoticeButton* b : {w.cmdPlayB, w.cmdPlacemB, w.cmdSwitchemB, w.cmdSmackemB, w.cmdTakemB})
    if (b->isVisible()) return true;
  return false;
}

// The watcher shows the mover's marks on its opponent's row.
void ExpectMarksEchoed(const frmGame& mover, const frmGame& watcher) {
  for (int s = 1; s <= mover.m1.StackSize; ++s)
    ASSERT_EQ(mover.lblCardA[s]->SelectionMark(), watcher.lblCardB[s]->SelectionMark()) << "slot " << s;
}

// At the start of a turn of play the Discard Pile shows its card and the Draw Pile lies face down.
void ExpectPilesShownOnTurn(const frmGame& w) {
  if (w.Engine().game.GameResult != 0 || w.Engine().game.CurrentPlayer != 1 || !w.lblDiscardPile->isEnabled()) return;
  EXPECT_EQ(w.lblDiscardPile->text(), w.Text(w.Engine().cards.DiscardTop));
  EXPECT_EQ(w.lblDrawPile->text(), QString::fromLatin1(kDrawPileFaceDown));
}

int MirroredResult(int result) { return result == ResultA ? ResultB : result == ResultB ? ResultA : result; }

// Plays one copy's side of a whole game, one step at a time.
class RemotePlayer {
 public:
  // exactEchoes: every datagram arrives once, so the other copy shows this one's marks and keeps no message.
  RemotePlayer(RemotePair& pair, GameFixture& self, GameFixture& other, unsigned seed, bool exactEchoes = true)
      : pair_(pair), self_(self), other_(other), choice_(seed), exactEchoes_(exactEchoes) {}

  // One step of this copy's user, pumped to the other copy; false when there is nothing to do here.
  bool Step() {
    frmGame& w = self_.w();
    if (w.Engine().game.GameResult != 0) return false;
    for (NoticeButton* b : {w.cmdPlayB, w.cmdPlacemB, w.cmdSwitchemB, w.cmdSmackemB, w.cmdTakemB}) {
      if (b->isVisible()) {
        b->click();
        return Pumped();
      }
    }
    if (w.cmdPlacemA->isVisible()) return Place();
    if (w.cmdSwitchemA->isVisible()) return Swap();
    if (w.Engine().game.CurrentPlayer == 1 && w.lblDiscardPile->isEnabled() && w.lblCardA[1]->isEnabled()) return Move();
    return false;
  }

  bool sentSpecial = false;

 private:
  bool Pumped() {
    EXPECT_TRUE(pair_.Pump());
    return true;
  }

  // "plac" and "swit" leave nothing behind in the receiver's RecvMsg.
  bool Received() {
    Pumped();
    if (exactEchoes_) {
      EXPECT_TRUE(RecvMsg(other_.w()).isEmpty()) << RecvMsg(other_.w()).toStdString();
    }
    return true;
  }

  int RandomSlot() { return 1 + static_cast<int>(choice_.Next() * static_cast<float>(self_.w().m1.StackSize)); }

  // A card click; in Learn Mode its echo must mark the same card on the other copy.
  void ClickCard(int slot) {
    frmGame& w = self_.w();
    const bool completes = w.Engine().FastMode;
    w.lblCardA_Click(slot);
    EXPECT_TRUE(pair_.Pump());
    if (w.Engine().LearnMode && !completes && exactEchoes_) ExpectMarksEchoed(w, other_.w());
  }

  bool Place() {
    frmGame& w = self_.w();
    std::vector<int> empty;
    for (int s = 1; s <= w.m1.StackSize; ++s)
      if (w.lblCardA[s]->text().isEmpty()) empty.push_back(s);
    EXPECT_FALSE(empty.empty());
    if (empty.empty()) return false;
    const int band = BandSlot(w.Engine().cards.DrawPile[w.Engine().cards.DrawIndex]);
    const bool free = std::find(empty.begin(), empty.end(), band) != empty.end();
    ClickCard(free ? band : empty[static_cast<size_t>(choice_.Next() * static_cast<float>(empty.size()))]);
    if (!w.Engine().FastMode) w.cmdPlacemA->click();
    return Received();
  }

  bool Swap() {
    frmGame& w = self_.w();
    if (w.Engine().LearnMode && !retried_) {
      // A wrong confirmation clears the marks here and, through "clea", on the other copy.
      retried_ = true;
      ClickCard(1);
      w.cmdSwitchemA->click();
      EXPECT_TRUE(pair_.Pump());
      for (int s = 1; s <= w.m1.StackSize; ++s) EXPECT_EQ(other_.w().lblCardB[s]->SelectionMark(), 0);
    }
    const int first = RandomSlot();
    int second = RandomSlot();
    if (second == first) second = first % w.m1.StackSize + 1;
    ClickCard(first);
    w.lblCardA_Click(second);
    if (!w.Engine().FastMode) w.cmdSwitchemA->click();
    return Received();
  }

  bool Move() {
    frmGame& w = self_.w();
    const int n = w.m1.StackSize;
    if (w.cmdSetupSmackemA->isVisible() && w.cmdSetupSmackemA->isEnabled() && choice_.Next() < 0.3f) {
      w.cmdSetupSmackemA->click();
      const int first = RandomSlot();
      w.lblCardB_Click(first);
      w.lblCardB_Click(first % n + 1);
      if (!w.Engine().FastMode) w.cmdSmackemA->click();
      return Special(other_.w().cmdSmackemB);
    }
    if (w.cmdSetupTakemA->isVisible() && w.cmdSetupTakemA->isEnabled() && choice_.Next() < 0.3f) {
      w.cmdSetupTakemA->click();
      w.lblCardA_Click(RandomSlot());
      w.lblCardB_Click(RandomSlot());
      if (!w.Engine().FastMode) w.cmdTakemA->click();
      return Special(other_.w().cmdTakemB);
    }
    // Each card has its own band of slots; a card goes where its band lacks one, else the drawn card is
    // thrown away.
    if (const int slot = WantedSlot(w.Engine().cards.DiscardTop)) {
      w.lblDiscardPile_Click();
      w.lblCardA_Click(slot);
    } else {
      w.lblDrawPile_Click();
      if (const int drawnSlot = WantedSlot(w.Engine().cards.DrawPile[w.Engine().cards.DrawIndex]))
        w.lblCardA_Click(drawnSlot);
      else
        w.lblDiscardPile_Click();
    }
    if (!w.Engine().FastMode && w.cmdPlayA->isVisible()) w.cmdPlayA->click();
    return Pumped();
  }

  int BandSlot(int card) const { return (card - 1) * self_.w().m1.StackSize / kDeckSize + 1; }
  int WantedSlot(int card) const {
    const int slot = BandSlot(card);
    return BandSlot(self_.w().Engine().cards.Stack[1][slot]) == slot ? 0 : slot;
  }

  // Smackem and Takem always wait for the other copy's click, with their cards marked there.
  bool Special(NoticeButton* pause) {
    EXPECT_TRUE(pair_.Pump());
    sentSpecial = true;
    EXPECT_TRUE(pause->isVisible() || other_.w().Engine().game.GameResult != 0);
    return true;
  }

  RemotePair& pair_;
  GameFixture& self_;
  GameFixture& other_;
  SeededRandom choice_;
  bool exactEchoes_;
  bool retried_ = false;
};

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
  RemotePlayer playerA(pair, pair.a, pair.b, seed, exactEchoes);
  RemotePlayer playerB(pair, pair.b, pair.a, seed + 50, exactEchoes);
  int steps = 0;
  while ((a.Engine().game.GameResult == 0 || b.Engine().game.GameResult == 0) && steps < 3000) {
    ++steps;
    const bool acted = playerB.Step() || playerA.Step();
    ASSERT_TRUE(acted) << "both copies wait, step " << steps;
    if (!AnyPause(a) && !AnyPause(b)) {
      ExpectSameTable(a, b);
      ExpectPilesShownOnTurn(a);
      ExpectPilesShownOnTurn(b);
    }
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_NE(a.Engine().game.GameResult, 0) << "seed " << seed;
  EXPECT_EQ(a.Engine().game.GameResult, MirroredResult(b.Engine().game.GameResult));
  EXPECT_GE(messages, a.Engine().game.MoveCountA + a.Engine().game.MoveCountB);
  for (GameFixture* f : {&pair.a, &pair.b}) EXPECT_TRUE(f->modal.notices.filter(QStringLiteral("Bad data")).isEmpty());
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
    RemotePair pair(std::make_unique<SeededRandom>(seed * 101), std::make_unique<SeededRandom>(seed * 211));
    bool sentSpecial = false;
    PlayWholeGame(pair, GetParam().setup, seed, true, sentSpecial);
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

// ---- Single messages ----

class RemoteMessages : public ::testing::Test {
 protected:
  void Start(bool learn) {
    StartRemoteGame(pair, {.learn = learn});
    ASSERT_EQ(mover().Engine().game.CurrentPlayer, 1);
    ASSERT_TRUE(mover().lblDiscardPile->isEnabled());
  }
  frmGame& mover() { return pair.b.w(); }  // the accepting copy moves first
  frmGame& watcher() { return pair.a.w(); }
  QString Event(frmGame& w) { return w.StatusPanel[2]->text(); }

  RemotePair pair;
};

TEST_F(RemoteMessages, LearnModeEchoesMarkTheMoversSelectionOnTheOtherCopy) {
  Start(true);
  const CardValue discard = watcher().Engine().cards.DiscardTop;
  mover().lblDiscardPile_Click();
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watcher().lblDiscardPile->SelectionMark(), 1);
  EXPECT_EQ(Event(watcher()), "Discard Pile clicked");
  EXPECT_EQ(Event(mover()), "Click on Discard Pile card sent");

  mover().lblCardA_Click(3);
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watcher().lblCardB[3]->SelectionMark(), 1);
  EXPECT_EQ(watcher().Engine().game.SelectedSlot, 3);
  // A second card moves the mark on both copies.
  mover().lblCardA_Click(5);
  ASSERT_TRUE(pair.Pump());
  ExpectMarksEchoed(mover(), watcher());
  EXPECT_EQ(watcher().lblCardB[5]->SelectionMark(), 1);

  // The Draw Pile card is turned up on the watcher too, beside the Discard Pile card.
  mover().lblDrawPile_Click();
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watcher().lblDrawPile->SelectionMark(), 1);
  EXPECT_EQ(watcher().lblDrawPile->text(), watcher().Text(watcher().Engine().cards.DrawPile[watcher().Engine().cards.DrawIndex]));
  EXPECT_EQ(watcher().lblDiscardPile->SelectionMark(), 0);
  EXPECT_EQ(watcher().lblDiscardPile->text(), watcher().Text(discard));
  EXPECT_EQ(Event(watcher()), "Draw Pile clicked");

  // Throw-away chosen, then withdrawn by a card click: "clic" and "card" both arrive.
  mover().lblDiscardPile_Click();
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watcher().lblDiscardPile->SelectionMark(), 1);
  mover().lblCardA_Click(2);
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watcher().lblDiscardPile->SelectionMark(), 0);
  EXPECT_EQ(watcher().lblCardB[2]->SelectionMark(), 1);

  // The move waits on cmdPlayB, holding its message, until the watcher clicks.
  const CardValue drawn = mover().Engine().cards.DrawPile[mover().Engine().cards.DrawIndex];
  const CardValue before = watcher().Engine().cards.Stack[2][2];
  mover().cmdPlayA->click();
  ASSERT_TRUE(pair.Pump());
  EXPECT_TRUE(watcher().cmdPlayB->isVisible());
  EXPECT_EQ(RecvMsg(watcher()), "draw 2");
  EXPECT_EQ(watcher().Engine().cards.Stack[2][2], before);
  EXPECT_EQ(watcher().Engine().game.MoveCountB, 0);
  watcher().cmdPlayB->click();
  EXPECT_FALSE(watcher().cmdPlayB->isVisible());
  EXPECT_EQ(watcher().Engine().cards.Stack[2][2], drawn);
  EXPECT_EQ(watcher().Engine().cards.DiscardTop, before);
  ExpectSameTable(watcher(), mover());
  EXPECT_EQ(watcher().Engine().game.CurrentPlayer, 1);
  EXPECT_TRUE(watcher().lblDiscardPile->isEnabled());
}

TEST_F(RemoteMessages, WithoutLearnModeOnlyTheMoveIsSentAndCompletedAtOnce) {
  Start(false);
  const QString before = Event(watcher());
  const int slot = 4;
  const CardValue discard = mover().Engine().cards.DiscardTop;
  mover().lblDiscardPile_Click();
  mover().lblCardA_Click(slot);
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(Event(watcher()), before);
  for (int s = 1; s <= 10; ++s) EXPECT_EQ(watcher().lblCardB[s]->SelectionMark(), 0);
  EXPECT_EQ(watcher().lblDiscardPile->SelectionMark(), 0);

  pair.a.wave.Clear();
  mover().cmdPlayA->click();
  EXPECT_EQ(Event(mover()), "Move sent - Discard");
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(Event(watcher()), "Move received - Discard");
  EXPECT_EQ(watcher().StatusPanel[4]->text(), "disc 4");
  EXPECT_FALSE(watcher().cmdPlayB->isVisible());
  EXPECT_EQ(watcher().Engine().cards.Stack[2][slot], discard);
  EXPECT_EQ(ClickSounds(pair.a), 2);  // the receiver's, then cmdPlayB_Click's
  ExpectSameTable(watcher(), mover());

  // A pass goes back the other way; the tag tells it, MoveSlot keeps its last value.
  watcher().lblDrawPile_Click();
  watcher().lblDiscardPile_Click();
  watcher().cmdPlayA->click();
  EXPECT_EQ(Event(watcher()), "Move sent - Pass");
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(RecvMsg(mover()), "pass");
  EXPECT_EQ(mover().Engine().MoveSlot, slot);
  ExpectSameTable(watcher(), mover());
  EXPECT_EQ(mover().Engine().game.MoveCountB, 1);
}

TEST_F(RemoteMessages, TakemFromOneCopyMarksAndWaitsOnTheOther) {
  StartRemoteGame(pair, {.stackem = true, .takem = true, .fast = true});
  mover().cmdSetupTakemA->click();
  mover().lblCardA_Click(20);
  mover().lblCardB_Click(1);  // Fast Mode: this click completes the exchange
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(RecvMsg(watcher()), "take20 1");
  EXPECT_EQ(watcher().Engine().TakemSlot[1], 1);
  EXPECT_EQ(watcher().Engine().TakemSlot[2], 20);
  EXPECT_EQ(watcher().lblCardA[1]->SelectionMark(), 1);
  EXPECT_EQ(watcher().lblCardB[20]->SelectionMark(), 1);
  EXPECT_TRUE(watcher().cmdTakemB->isVisible());
  watcher().cmdTakemB->click();
  EXPECT_FALSE(watcher().cmdTakemB->isVisible());
  EXPECT_FALSE(watcher().cmdSetupTakemB->isVisible());
  if (watcher().Engine().game.GameResult == 0) ExpectSameTable(watcher(), mover());
}

// Both copies pass until the Draw Pile runs out: each reshuffles and both make the same new Draw Pile.
TEST_F(RemoteMessages, ReshuffleKeepsBothDrawPilesEqual) {
  Start(false);
  const QString shuffling = QStringLiteral("Tumbrelvane|Shuffling Unwanted Pile");
  int passes = 0;
  while (!pair.a.modal.notices.contains(shuffling) && passes < 200) {
    frmGame& w = passes % 2 == 0 ? mover() : watcher();
    w.lblDrawPile_Click();
    w.lblDiscardPile_Click();
    w.cmdPlayA->click();
    ASSERT_TRUE(pair.Pump());
    ++passes;
    ExpectSameTable(watcher(), mover());
  }
  EXPECT_TRUE(pair.b.modal.notices.contains(shuffling));
  EXPECT_EQ(passes, mover().Engine().cards.DrawCount);
  EXPECT_EQ(mover().Engine().cards.DrawIndex, 1);
  // Play goes on from the new Draw Pile, and both copies draw the same cards from it.
  for (int k = 0; k < 10 && watcher().Engine().game.GameResult == 0; ++k) {
    frmGame& w = (passes + k) % 2 == 0 ? mover() : watcher();
    w.lblDrawPile_Click();
    w.lblCardA_Click(1 + k % 10);
    w.cmdPlayA->click();
    ASSERT_TRUE(pair.Pump());
    if (w.Engine().game.GameResult == 0) ExpectSameTable(watcher(), mover());
  }
}

// ---- Moves that do not fit this side's table ----

const QString kBadDataNotice = QStringLiteral(
    "Bad data received from opponent.|Please make sure your opponent has the same Tumbrelvane version that you have.");

// Everything a received move could change on its receiver.
std::string TableState(const frmGame& w) {
  std::string state;
  for (int p = 1; p <= 2; ++p)
    for (int s = 0; s <= kMaxSlots + 1; ++s) state += std::to_string(w.Engine().cards.Stack[p][s]) + ",";
  for (int k = 0; k <= kDeckSize; ++k) state += std::to_string(w.Engine().cards.DrawPile[k]) + ",";
  for (int v : {int{w.Engine().cards.DiscardTop}, w.Engine().cards.DrawIndex, w.Engine().cards.UnwantedCount, w.Engine().game.MoveCountA,
                w.Engine().game.MoveCountB, w.Engine().game.PlacedCountB, w.Engine().game.GameResult, w.Engine().game.CurrentPlayer,
                int{w.m1.Stats.Kind[1].Wins[8]}, int{w.m1.Stats.Kind[2].Wins[8]}, int{w.m1.Stats.Kind[2].Losses[8]}})
    state += std::to_string(v) + ";";
  for (const NoticeButton* b : {w.cmdPlayB, w.cmdPlacemB, w.cmdSwitchemB, w.cmdSmackemB, w.cmdTakemB, w.cmdPlacemA,
                                w.cmdSwitchemA, w.cmdAWins, w.cmdBWins})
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
frmGame& Reach(RemotePair& pair, Moment moment) {
  frmGame& a = pair.a.w();
  switch (moment) {
    case Moment::NoGameYet: break;
    case Moment::Placing: StartRemoteGame(pair, {.placem = true}); break;
    case Moment::Switching: StartRemoteGame(pair, {.switchem = true, .smackem = true, .takem = true}); break;
    case Moment::AfterQuit:
      StartRemoteGame(pair, {});
      a.cmdQuit->click();
      EXPECT_TRUE(pair.Pump());
      break;
    case Moment::GameOver:
      pair.b.modal.answer = [](QDialog& dialog) {
        if (auto* invitation = dynamic_cast<frmInvitation*>(&dialog)) invitation->cmdYes->click();
      };
      a.StartNewGame();
      std::sort(a.Engine().cards.Stack[1] + 1, a.Engine().cards.Stack[1] + 11);  // dealt in order: the game ends at once
      EXPECT_TRUE(pair.Pump());
      EXPECT_EQ(a.Engine().game.GameResult, ResultA);
      break;
    case Moment::PlayingTheComputer:
      a.optVsComputer->setChecked(true);
      a.StartNewGame();
      break;
    case Moment::YourPlacement: StartRemoteGame(pair, {.placem = true}); return pair.b.w();
    case Moment::YourSwitchem: StartRemoteGame(pair, {.switchem = true}); return pair.b.w();
    case Moment::YourSmackem:
      StartRemoteGame(pair, {.smackem = true});
      pair.b.w().cmdSetupSmackemA->click();
      return pair.b.w();
    case Moment::YourTurn: StartRemoteGame(pair, {.smackem = true, .takem = true}); return pair.b.w();
  }
  return a;
}

void PrintTo(const MisfitCase& c, std::ostream* os) {
  CaseFields(os)("messages", std::vector<std::string>(c.messages.begin(), c.messages.end()))("ignored", c.ignored);
}

class MisfitMoves : public ::testing::TestWithParam<MisfitCase> {};

// Before any game, in the wrong phase or against the computer a received move would take cards that are
// not there or lose some: it is bad data. After this side's game ended, or during its own turn, it is
// dropped with a line in the log. Nothing of it is applied.
TEST_P(MisfitMoves, AreRefusedAndChangeNothing) {
  RemotePair pair;
  frmGame& receiver = Reach(pair, GetParam().moment);
  if (HasFatalFailure()) return;
  GameFixture& fixture = &receiver == &pair.a.w() ? pair.a : pair.b;
  GameFixture& sender = &receiver == &pair.a.w() ? pair.b : pair.a;
  const std::string before = TableState(receiver);
  for (const char* text : GetParam().messages) {
    SCOPED_TRACE(text);
    fixture.modal.notices.clear();
    sender.w().SendText(text);
    ASSERT_TRUE(pair.Pump());
    const char* ignored = GetParam().ignored;
    EXPECT_EQ(fixture.modal.notices, ignored ? QStringList{} : QStringList{kBadDataNotice});
    EXPECT_EQ(receiver.StatusPanel[2]->text(), QString::fromLatin1(ignored ? ignored : "Bad data received"));
    EXPECT_EQ(receiver.StatusPanel[4]->text(), QString::fromLatin1(text));
    EXPECT_EQ(TableState(receiver), before);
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
    RemotePair pair;
    StartRemoteGame(pair, {.switchem = true, .learn = true});
    frmGame& a = pair.a.w();
    frmGame& b = pair.b.w();
    b.lblCardA_Click(3);
    b.lblCardA_Click(5);
    b.cmdSwitchemA->click();
    ASSERT_TRUE(pair.Pump());
    ASSERT_TRUE(a.cmdSwitchemB->isVisible());
    b.SendText("disc 3");  // out of turn: ignored, the swap still waits
    ASSERT_TRUE(pair.Pump());
    EXPECT_TRUE(a.cmdPlayB->isHidden());
    EXPECT_EQ(a.StatusPanel[2]->text(), QStringLiteral("Move received out of turn - ignored"));
    std::swap(a.Engine().cards.Stack[2][3], a.Engine().cards.Stack[2][7]);  // the Stack changed before the click
    a.Engine().cmdSwitchemB_Click();
    EXPECT_TRUE(CardsConserved(a.Engine().cards, 10));
  }
  {
    SCOPED_TRACE("Smackem");
    RemotePair pair;
    StartRemoteGame(pair, {.smackem = true});
    frmGame& a = pair.a.w();
    frmGame& b = pair.b.w();
    b.lblDrawPile_Click();
    b.lblDiscardPile_Click();
    b.cmdPlayA->click();
    ASSERT_TRUE(pair.Pump());
    const std::string before = TableState(a);
    b.SendText("smac 3 5");  // arrives during this side's own turn: ignored
    ASSERT_TRUE(pair.Pump());
    EXPECT_TRUE(a.cmdSmackemB->isHidden());
    EXPECT_EQ(TableState(a), before);
    a.lblDiscardPile_Click();
    a.lblCardA_Click(3);
    a.cmdPlayA->click();
    ASSERT_TRUE(pair.Pump());
    ExpectSameTable(a, b);
  }
}

// A "swit" naming one slot twice is a swap that changes nothing; the inviter then makes its own.
TEST(RemoteSwaps, SameSlotTwiceChangesNoCard) {
  RemotePair pair;
  StartRemoteGame(pair, {.switchem = true});
  frmGame& a = pair.a.w();
  const std::string before = TableState(a).substr(0, 200);
  pair.b.w().SendText("swit 4 4");
  ASSERT_TRUE(pair.Pump());
  EXPECT_TRUE(pair.a.modal.notices.isEmpty());
  EXPECT_EQ(TableState(a).substr(0, 200), before);
  EXPECT_EQ(a.Engine().game.SwitchemReceived, 1);
  EXPECT_FALSE(a.cmdSwitchemA->isHidden());
  EXPECT_TRUE(CardsConserved(a.Engine().cards, 10));
}

// An echo that arrives in this side's own turn is ignored and changes no mark, so the next clicks make the
// move they would have made without it.
TEST(RemoteEchoes, InYourOwnTurnChangeNothing) {
  for (const char* echo : {"look", "clic", "card 5", "clea"}) {
    SCOPED_TRACE(echo);
    RemotePair pair;
    StartRemoteGame(pair, {.fast = true});
    frmGame& mover = pair.b.w();
    frmGame& other = pair.a.w();
    ASSERT_EQ(mover.Engine().game.CurrentPlayer, 1);
    mover.Engine().lblCardB[2]->SetSelectionMark(1);  // a mark that "card" or "clea" would change
    other.SendText(echo);
    ASSERT_TRUE(pair.Pump());
    EXPECT_EQ(mover.StatusPanel[2]->text(), QStringLiteral("Echo received out of turn - ignored"));
    EXPECT_EQ(mover.StatusPanel[4]->text(), QString::fromLatin1(echo));
    EXPECT_EQ(mover.lblDrawPile->SelectionMark(), 0);
    EXPECT_EQ(mover.lblDiscardPile->SelectionMark(), 0);
    EXPECT_EQ(mover.lblCardB[2]->SelectionMark(), 1);
    EXPECT_EQ(mover.lblCardB[5]->SelectionMark(), 0);
    mover.Engine().lblCardB[2]->SetSelectionMark(0);
    const CardValue discard = mover.Engine().cards.DiscardTop;
    mover.lblDiscardPile_Click();
    mover.lblCardA_Click(3);
    EXPECT_EQ(mover.StatusPanel[2]->text(), QStringLiteral("Move sent - Discard"));
    EXPECT_EQ(mover.Engine().cards.Stack[1][3], discard);
    ASSERT_TRUE(pair.Pump());
    EXPECT_EQ(RecvMsg(other), QStringLiteral("disc 3"));
    ExpectSameTable(other, mover);
  }
}

// A byte above 127 before the slot field: the slot is still read where the dispatcher checked it.
TEST_F(RemoteMessages, SlotFieldReadAfterAWideByte) {
  Start(true);
  mover().SendText(std::string("card\xe9 3"));
  ASSERT_TRUE(pair.Pump());
  EXPECT_EQ(watcher().lblCardB[3]->SelectionMark(), 1);
  EXPECT_EQ(watcher().Engine().game.SelectedSlot, 3);
}

}  // namespace
