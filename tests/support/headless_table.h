// The table engine without a window, for whole games in the core tests and the benchmarks: message boxes
// and invitations answered at once, results counted in memory, sounds silent, datagrams kept for a
// partner engine; and a plain user who makes this table's next input.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/module1.h"
#include "common/random.h"
#include "support/recording_wave_player.h"
#include "table/engine/table_engine.h"

class HeadlessTable final : private TableView, private DatagramPort {
 public:
  // The deal and the computer's chances from a fixed seed, or from the given source.
  explicit HeadlessTable(std::uint32_t seed);
  explicit HeadlessTable(std::unique_ptr<RandomSource> random);
  HeadlessTable(const HeadlessTable&) = delete;
  HeadlessTable& operator=(const HeadlessTable&) = delete;

  TableEngine& e() { return engine_; }
  const TableEngine& e() const { return engine_; }
  // The Play Options (by PlayOption, 1..6) and modes, set as the user sets them between games.
  void Choose(const std::array<bool, kOptionCount + 1>& options, bool fast, bool learn);

  Module1 m1;
  std::vector<std::string> notices;  // "title|text" of every message box
  std::vector<NoticeIcon> icons;      // one per message box
  std::vector<StatsChange> counted;   // every result counted
  bool acceptInvitations = true;
  std::deque<std::string> outbox;     // datagrams sent, oldest first
  std::vector<int> tableSizes;        // every size the window was asked for, in slots
  RecordingWavePlayer wave;
  std::unique_ptr<RandomSource> random;

 private:
  void Notice(const std::string& title, const std::string& text, NoticeIcon icon) override;
  void AskInvitation() override;
  void CountResult(const StatsChange& change) override { counted.push_back(change); }
  void SizeTable(int stackSize) override { tableSizes.push_back(stackSize); }
  void Send(const std::string& text) override { outbox.push_back(text); }

  TableEngine engine_;
};

// Makes this table's user's next input, choosing cards with `choice`: a click on the notice the game
// waits on, the selection its prompt asks for, or a move of play (now and then a Smackem or a Takem).
// False when nothing waits for the user: the game is over, or the opponent is to move.
bool UserInput(TableEngine& e, RandomSource& choice);

// A user's turn of play is open: the piles and the user's cards take clicks.
bool YourTurnOfPlay(const TableEngine& e);

// ---- A plain user, rigged cards and the computer's notices, for the rule tests (inline: the fuzz target
// uses them too) ----

// The first slot of your Stack where the card fits between its neighbours and the card there does not; 0 if none.
inline int FittingSlot(const TableEngine& e, int card) {
  const int n = e.m1.StackSize;
  for (int s = 1; s <= n; ++s) {
    const int low = s == 1 ? 0 : e.cards.Stack[1][s - 1];
    const int high = s == n ? 101 : e.cards.Stack[1][s + 1];
    const int here = e.cards.Stack[1][s];
    if (low < card && card < high && !(low < here && here < high)) return s;
  }
  return 0;
}

// Takes the Discard Pile card where it fits, else draws and throws the card away; confirms without Fast Mode.
inline void PlainMove(TableEngine& e) {
  const int slot = FittingSlot(e, e.cards.DiscardTop);
  if (slot == 0) {
    e.lblDrawPile_Click();
    e.lblDiscardPile_Click();
  } else {
    e.lblDiscardPile_Click();
    e.lblCardA_Click(slot);
  }
  if (!e.FastMode && e.cmdPlayA->isVisible()) e.cmdPlayA_Click();
}

// Clicks whichever notice of the computer's step is showing; false when none is.
inline bool ContinueComputer(TableEngine& e) {
  for (Notice n : {Notice::PlacemC, Notice::SwitchemC, Notice::BackemC, Notice::SmackemC, Notice::TakemC,
                   Notice::CTakesDiscard, Notice::CTakesDraw, Notice::CTakesNothing}) {
    const Control* notice = e.NoticeControl(n);
    if (notice->isVisible() && notice->isEnabled()) {
      e.Click(n);
      return true;
    }
  }
  return false;
}

// Moves card v into `at`, swapping it with wherever v lies now (in a Stack of n slots or a pile), so that
// every card stays once.
inline void PutCard(CardModel& m, int n, CardValue& at, int v) {
  std::vector<CardValue*> places;
  for (int p = 1; p <= 2; ++p)
    for (int s = 1; s <= n; ++s) places.push_back(&m.Stack[p][s]);
  places.push_back(&m.DiscardTop);
  for (int k = m.DrawIndex; k <= m.DrawCount; ++k) places.push_back(&m.DrawPile[k]);
  for (int k = 1; k <= m.UnwantedCount; ++k) places.push_back(&m.UnwantedPile[k]);
  for (CardValue* place : places)
    if (*place == v) {
      std::swap(*place, at);
      return;
    }
}

// Fast Mode and Learn Mode chosen as the user chooses them.
inline void ChooseModes(TableEngine& e, bool fast, bool learn) {
  (fast ? e.optFastModeOn : e.optFastModeOff)->setChecked(true);
  (learn ? e.optLearnModeOn : e.optLearnModeOff)->setChecked(true);
}

// Gives the computer the row (internal slots 1..n) by PutCard, shows both Stacks, and evaluates the
// computer's Stack afresh as the deal does.
inline void RigComputerRow(TableEngine& e, const std::vector<int>& row) {
  const int n = e.m1.StackSize;
  for (int s = 1; s <= n; ++s) PutCard(e.cards, n, e.cards.Stack[2][s], row[static_cast<std::size_t>(s - 1)]);
  for (int s = 1; s <= n; ++s) {
    e.lblCardA[s]->setText(e.Text(e.cards.Stack[1][s]));
    e.lblCardB[s]->setText(e.Text(e.cards.Stack[2][e.ShownSlot(s)]));
  }
  ClearSlotMarks(e.slotModel, n);
  e.ResetSlotRanges();
  e.EvaluateComputerStack();
}

// Clicks whichever of the computer's pile notices shows, in this order.
inline void ContinuePileTake(TableEngine& e) {
  for (Notice n : {Notice::CTakesDiscard, Notice::CTakesDraw, Notice::CTakesNothing})
    if (e.NoticeControl(n)->isVisible()) e.Click(n);
}
