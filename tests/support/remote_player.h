// One copy's user in a whole remote game, a step at a time on its table engine, and a game played out
// between two such users with the copies compared after every step.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/card_text.h"
#include "common/random.h"
#include "support/same_table.h"
#include "table/engine/table_engine.h"

inline void ExpectSameTable(const TableEngine& x, const TableEngine& y) { ASSERT_EQ(SameTable(x, y), ""); }

// A click on a notice or prompt button: it does nothing while the button is disabled.
inline void Press(TableEngine& e, Notice notice) {
  if (e.NoticeControl(notice)->isEnabled()) e.Click(notice);
}

// The watcher shows the mover's marks on its opponent's row.
inline void ExpectMarksEchoed(const TableEngine& mover, const TableEngine& watcher) {
  for (int s = 1; s <= mover.m1.StackSize; ++s)
    ASSERT_EQ(mover.lblCardA[s]->SelectionMark(), watcher.lblCardB[s]->SelectionMark()) << "slot " << s;
}

// At the start of a turn of play the Discard Pile shows its card and the Draw Pile lies face down.
inline void ExpectPilesShownOnTurn(const TableEngine& e) {
  if (e.game.GameResult != 0 || e.game.CurrentPlayer != 1 || !e.lblDiscardPile->isEnabled()) return;
  EXPECT_EQ(e.lblDiscardPile->text(), e.Text(e.cards.DiscardTop));
  EXPECT_EQ(e.lblDrawPile->text(), kDrawPileFaceDown);
}

class RemotePlayer {
 public:
  // deliver: hands what was sent to the other copy; false when it could not. exactEchoes: every datagram
  // arrives once, so the other copy shows this one's marks and keeps no message.
  RemotePlayer(TableEngine& self, TableEngine& other, std::function<bool()> deliver, RandomSource& choice,
               bool exactEchoes = true)
      : self_(self), other_(other), deliver_(std::move(deliver)), choice_(choice), exactEchoes_(exactEchoes) {}

  // One step of this copy's user, delivered to the other copy; false when there is nothing to do here.
  bool Step() {
    TableEngine& e = self_;
    if (e.game.GameResult != 0) return false;
    for (Notice pause : {Notice::PlayB, Notice::PlacemB, Notice::SwitchemB, Notice::SmackemB, Notice::TakemB}) {
      if (e.NoticeControl(pause)->isVisible()) {
        Press(e, pause);
        return Delivered();
      }
    }
    if (e.cmdPlacemA->isVisible()) return Place();
    if (e.cmdSwitchemA->isVisible()) return Swap();
    if (e.game.CurrentPlayer == 1 && e.lblDiscardPile->isEnabled() && e.lblCardA[1]->isEnabled()) return Move();
    return false;
  }

  bool sentSpecial = false;

 private:
  bool Delivered() {
    EXPECT_TRUE(deliver_());
    return true;
  }

  // "plac" and "swit" leave nothing behind in the receiver's RecvMsg.
  bool Received() {
    Delivered();
    if (exactEchoes_) {
      EXPECT_TRUE(other_.remote.RecvMsg.empty()) << other_.remote.RecvMsg;
    }
    return true;
  }

  int RandomSlot() { return 1 + static_cast<int>(choice_.Next() * static_cast<float>(self_.m1.StackSize)); }

  // A card click; in Learn Mode its echo must mark the same card on the other copy.
  void ClickCard(int slot) {
    const bool completes = self_.FastMode;
    self_.lblCardA_Click(slot);
    EXPECT_TRUE(deliver_());
    if (self_.LearnMode && !completes && exactEchoes_) ExpectMarksEchoed(self_, other_);
  }

  bool Place() {
    TableEngine& e = self_;
    std::vector<int> empty;
    for (int s = 1; s <= e.m1.StackSize; ++s)
      if (e.lblCardA[s]->text().empty()) empty.push_back(s);
    EXPECT_FALSE(empty.empty());
    if (empty.empty()) return false;
    const int band = BandSlot(e.cards.DrawPile[static_cast<std::size_t>(e.cards.DrawIndex)]);
    const bool free = std::find(empty.begin(), empty.end(), band) != empty.end();
    ClickCard(free ? band : empty[static_cast<size_t>(choice_.Next() * static_cast<float>(empty.size()))]);
    if (!e.FastMode) Press(e, Notice::PlacemA);
    return Received();
  }

  bool Swap() {
    TableEngine& e = self_;
    if (e.LearnMode && !retried_) {
      // A wrong confirmation clears the marks here and, through "clea", on the other copy.
      retried_ = true;
      ClickCard(1);
      Press(e, Notice::SwitchemA);
      EXPECT_TRUE(deliver_());
      for (int s = 1; s <= e.m1.StackSize; ++s) EXPECT_EQ(other_.lblCardB[s]->SelectionMark(), 0);
    }
    const int first = RandomSlot();
    int second = RandomSlot();
    if (second == first) second = first % e.m1.StackSize + 1;
    ClickCard(first);
    e.lblCardA_Click(second);
    if (!e.FastMode) Press(e, Notice::SwitchemA);
    return Received();
  }

  bool Move() {
    TableEngine& e = self_;
    const int n = e.m1.StackSize;
    if (e.cmdSetupSmackemA->isVisible() && e.cmdSetupSmackemA->isEnabled() && choice_.Next() < 0.3f) {
      e.cmdSetupSmackemA_Click();
      const int first = RandomSlot();
      e.lblCardB_Click(first);
      e.lblCardB_Click(first % n + 1);
      if (!e.FastMode) Press(e, Notice::SmackemA);
      return Special(other_.cmdSmackemB);
    }
    if (e.cmdSetupTakemA->isVisible() && e.cmdSetupTakemA->isEnabled() && choice_.Next() < 0.3f) {
      e.cmdSetupTakemA_Click();
      e.lblCardA_Click(RandomSlot());
      e.lblCardB_Click(RandomSlot());
      if (!e.FastMode) Press(e, Notice::TakemA);
      return Special(other_.cmdTakemB);
    }
    // Each card has its own band of slots; a card goes where its band lacks one, else the drawn card is
    // thrown away.
    if (const int slot = WantedSlot(e.cards.DiscardTop)) {
      e.lblDiscardPile_Click();
      e.lblCardA_Click(slot);
    } else {
      e.lblDrawPile_Click();
      if (const int drawnSlot = WantedSlot(e.cards.DrawPile[static_cast<std::size_t>(e.cards.DrawIndex)]))
        e.lblCardA_Click(drawnSlot);
      else
        e.lblDiscardPile_Click();
    }
    if (!e.FastMode && e.cmdPlayA->isVisible()) Press(e, Notice::PlayA);
    return Delivered();
  }

  int BandSlot(int card) const { return (card - 1) * self_.m1.StackSize / kDeckSize + 1; }
  int WantedSlot(int card) const {
    const int slot = BandSlot(card);
    return BandSlot(self_.cards.Stack[1][slot]) == slot ? 0 : slot;
  }

  // Smackem and Takem always wait for the other copy's click, with their cards marked there.
  bool Special(const Control* pause) {
    EXPECT_TRUE(deliver_());
    sentSpecial = true;
    EXPECT_TRUE(pause->isVisible() || other_.game.GameResult != 0);
    return true;
  }

  TableEngine& self_;
  TableEngine& other_;
  std::function<bool()> deliver_;
  RandomSource& choice_;
  bool exactEchoes_;
  bool retried_ = false;
};

// Plays the game of two linked copies to its end, b's user first at each step. Whenever no opponent's move
// waits on either copy, both hold the same table, and a turn of play begins with the Draw Pile face down.
inline void PlayOutGame(RemotePlayer& playerA, RemotePlayer& playerB, const TableEngine& a, const TableEngine& b,
                        unsigned seed) {
  int steps = 0;
  while ((a.game.GameResult == 0 || b.game.GameResult == 0) && steps < 3000) {
    ++steps;
    const bool acted = playerB.Step() || playerA.Step();
    ASSERT_TRUE(acted) << "both copies wait, step " << steps;
    if (!OpponentMoveWaits(a) && !OpponentMoveWaits(b)) {
      ExpectSameTable(a, b);
      ExpectPilesShownOnTurn(a);
      ExpectPilesShownOnTurn(b);
    }
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_NE(a.game.GameResult, 0) << "seed " << seed;
  const int r = b.game.GameResult;
  EXPECT_EQ(a.game.GameResult, r == ResultA ? ResultB : r == ResultB ? ResultA : r);  // each seen from its own side
}
