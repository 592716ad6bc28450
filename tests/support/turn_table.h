// A game against the computer in which you move first, and the checks of a turn, on the table engine:
// for the core tests and for the window tests that drive the same table through the window.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "support/headless_table.h"
#include "support/recording_wave_player.h"
#include "support/replay_random.h"
#include "table/engine/table_engine.h"

struct TableModes {
  bool fast = false;
  bool learn = false;
  bool smackem = false;
  bool takem = false;
};

// Shuffle numbers that all stay below one half, so the coin toss after the deal always gives you
// the first move, whatever number it draws.
inline std::vector<float> YouFirstNumbers() {
  std::vector<float> v;
  for (int i = 1; i <= 100; ++i) v.push_back(static_cast<float>((i * 37) % 50) / 100.0f + 0.005f);
  v.push_back(0.25f);
  return v;
}

// Sets the modes and starts a game in which you move first; the sounds so far are forgotten.
inline void StartYouFirst(TableEngine& e, ReplayRandom& random, RecordingWavePlayer& wave, TableModes m) {
  (m.fast ? e.optFastModeOn : e.optFastModeOff)->setChecked(true);
  (m.learn ? e.optLearnModeOn : e.optLearnModeOff)->setChecked(true);
  e.chkSmackem->setChecked(m.smackem);
  e.chkTakem->setChecked(m.takem);
  random.Replay(YouFirstNumbers());
  e.cmdNew_Click();
  wave.Clear();
}

// An engine with no window and a fresh game against the computer in which you move first.
struct YouFirstTable {
  explicit YouFirstTable(TableModes m) : t(std::make_unique<ReplayRandom>()) {
    StartYouFirst(t.e(), random(), t.wave, m);
  }
  TableEngine& e() { return t.e(); }
  ReplayRandom& random() { return static_cast<ReplayRandom&>(*t.random); }
  HeadlessTable t;
};

// "Play" commands given while the click sound is loaded.
inline int ClickPlays(const RecordingWavePlayer& wave) {
  int plays = 0;
  bool click = false;
  for (const std::string& c : wave.calls) {
    if (c.rfind("FileName=", 0) == 0) click = c.size() >= 10 && c.compare(c.size() - 10, 10, "/click.wav") == 0;
    if (c == "Play" && click) ++plays;
  }
  return plays;
}

inline void ExpectYourTurn(const TableEngine& e) {
  EXPECT_EQ(e.game.CurrentPlayer, 1);
  EXPECT_TRUE(e.lblDiscardPile->isEnabled());
  EXPECT_TRUE(e.lblDrawPile->isEnabled());
  for (int s = 1; s <= e.m1.StackSize; ++s) {
    EXPECT_TRUE(e.lblCardA[s]->isEnabled()) << s;
    EXPECT_EQ(e.lblCardA[s]->SelectionMark(), 0) << s;
    EXPECT_FALSE(e.lblCardB[s]->isEnabled()) << s;
  }
}

// What the table holds at one moment: the card model and what every card label shows.
struct Snapshot {
  CardModel cards;
  GameState game;
  std::vector<std::string> texts;
  std::vector<int> marks;
  std::vector<bool> enabled;
  std::size_t soundCalls = 0;

  Snapshot(const TableEngine& e, const RecordingWavePlayer& wave)
      : cards(e.cards), game(e.game), soundCalls(wave.calls.size()) {
    std::vector<const Control*> labels{e.lblDiscardPile, e.lblDrawPile};
    for (int s = 1; s <= e.m1.StackSize; ++s) {
      labels.push_back(e.lblCardA[s]);
      labels.push_back(e.lblCardB[s]);
    }
    for (const Control* l : labels) {
      texts.push_back(l->text());
      marks.push_back(l->SelectionMark());
      enabled.push_back(l->isEnabled());
    }
  }
};

// The table holds what it held at the snapshot, or what another table held.
inline void ExpectSameTable(const Snapshot& before, const TableEngine& e, const RecordingWavePlayer& wave) {
  const Snapshot now(e, wave);
  EXPECT_EQ(now.soundCalls, before.soundCalls) << "sounds played";
  EXPECT_EQ(now.texts, before.texts);
  EXPECT_EQ(now.marks, before.marks);
  EXPECT_EQ(now.enabled, before.enabled);
  EXPECT_EQ(now.cards.DiscardTop, before.cards.DiscardTop);
  EXPECT_EQ(now.cards.DrawIndex, before.cards.DrawIndex);
  EXPECT_EQ(now.cards.UnwantedCount, before.cards.UnwantedCount);
  for (int p = 1; p <= 2; ++p)
    for (int s = 1; s <= e.m1.StackSize; ++s) EXPECT_EQ(now.cards.Stack[p][s], before.cards.Stack[p][s]);
  EXPECT_EQ(now.game.CurrentPlayer, before.game.CurrentPlayer);
  EXPECT_EQ(now.game.MoveCountA, before.game.MoveCountA);
  EXPECT_EQ(now.game.MoveCountB, before.game.MoveCountB);
}

constexpr int kSlot = 4;

// Fast and Learn Mode: your take of the Discard Pile card, after which the computer's turn waits on
// its notice with the piles as your move left them.
inline void TakeThenComputerWaits(TableEngine& e) {
  e.lblDiscardPile_Click();
  e.lblCardA_Click(kSlot);
  ASSERT_EQ(e.game.CurrentPlayer, 2);
  ASSERT_EQ(e.game.MoveCountB, 0) << "the computer did not wait in Learn Mode";
}

// Rearranges the row's cards and the Discard Pile card so that taking the Discard Pile card into
// `slot` puts the row in order: the largest of the eleven cards waits in that slot.
inline void AlmostOrdered(TableEngine& e, int player, int slot) {
  const int n = e.m1.StackSize;
  std::vector<CardValue> v{e.cards.DiscardTop};
  for (int s = 1; s <= n; ++s) v.push_back(e.cards.Stack[player][s]);
  std::sort(v.begin(), v.end());
  for (int s = 1; s <= n; ++s) e.cards.Stack[player][s] = v[static_cast<std::size_t>(s - 1)];
  e.cards.Stack[player][slot] = v[static_cast<std::size_t>(n)];
  e.cards.DiscardTop = v[static_cast<std::size_t>(slot - 1)];
  e.lblDiscardPile->setText(e.Text(e.cards.DiscardTop));
}

// Your turn with a row one take from order, and the take: returns the largest card, which it throws away.
inline CardValue WinByTake(TableEngine& e) {
  AlmostOrdered(e, 1, 6);
  e.BeginTurnA();
  const CardValue largest = e.cards.Stack[1][6];
  e.lblCardA_Click(6);
  e.lblDiscardPile_Click();
  if (!e.FastMode) e.cmdPlayA_Click();
  return largest;
}

// The computer's take of the Discard Pile card that puts its row in order, during your turn.
inline void ComputerWinsByTake(TableEngine& e) {
  AlmostOrdered(e, 2, 8);
  e.game.CurrentPlayer = 2;
  e.CompSlot = 8;
  e.CompShowSlot = 8;
  e.CompNewCard = e.cards.DiscardTop;
  e.cards.ReplacedCard = e.cards.Stack[2][8];
  e.ApplyComputerDiscardTake();
}
