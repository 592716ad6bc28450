// Speed of the computer opponent: its evaluation, its pile-card decisions, and whole games of the table
// engine against a scripted player.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "computer/pile_decisions.h"
#include "computer/placem_decision.h"
#include "computer/slot_model.h"
#include "computer/switchem_decision.h"
#include "support/headless_table.h"
#include "table/engine/card_model.h"

namespace {

using Row = std::array<CardValue, kSlotArray>;

// Random dealt rows with their evaluated models.
struct Position {
  Row row{};
  SlotModel model;
};

std::vector<Position> MakePositions(int n, int count) {
  std::mt19937 engine(12345u + static_cast<unsigned>(n));
  std::vector<int> deck(kDeckSize);
  std::iota(deck.begin(), deck.end(), 1);
  std::vector<Position> positions(static_cast<size_t>(count));
  for (Position& p : positions) {
    std::shuffle(deck.begin(), deck.end(), engine);
    for (int k = 1; k <= n; ++k) p.row[k] = static_cast<CardValue>(deck[k - 1]);
    p.row[n + 1] = kDeckSize + 1;
    p.model.RangeStep = n == 20 ? 5 : 10;
    p.model.SlotMark[0] = '1';
    p.model.SlotMark[n + 1] = '1';
    ReevaluateComputerStack(p.model, p.row.data(), n);
  }
  return positions;
}

void BM_EvaluateComputerStack(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<Position> positions = MakePositions(n, 256);
  size_t i = 0;
  for (auto _ : state) {
    Position& p = positions[i++ % positions.size()];
    ReevaluateComputerStack(p.model, p.row.data(), n);
    benchmark::DoNotOptimize(p.model.GoodCount);
  }
}
BENCHMARK(BM_EvaluateComputerStack)->Arg(10)->Arg(20);

template <PileCardChoice (*Decide)(const SlotModel&, const CardValue*, int, int, int)>
void BM_Decision(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<Position> positions = MakePositions(n, 256);
  size_t i = 0;
  int c = 1;
  for (auto _ : state) {
    const Position& p = positions[i++ % positions.size()];
    c = c % kDeckSize + 1;
    benchmark::DoNotOptimize(Decide(p.model, p.row.data(), n, c, kDeckSize));
  }
}
BENCHMARK_TEMPLATE(BM_Decision, PileCardDecision)->Name("BM_PileCardDecision")->Arg(10)->Arg(20);
BENCHMARK_TEMPLATE(BM_Decision, DrawFallbackDecision)->Name("BM_DrawFallbackDecision")->Arg(10)->Arg(20);

// ---- Self-play: whole games of the table engine, the computer against a scripted player. ----

int AscendingPairs(const CardValue* row, int n) {
  int pairs = 0;
  for (int k = 1; k < n; ++k) pairs += row[k] < row[k + 1];
  return pairs;
}

// The first slot where card c raises the number of ascending neighbours, or 0.
int ImprovingSlot(const CardValue* stack, int n, CardValue c) {
  std::array<CardValue, kSlotArray> row{};
  std::copy(stack, stack + kSlotArray, row.begin());
  const int now = AscendingPairs(row.data(), n);
  for (int s = 1; s <= n; ++s) {
    const CardValue old = row[s];
    row[s] = c;
    const bool better = AscendingPairs(row.data(), n) > now;
    row[s] = old;
    if (better) return s;
  }
  return 0;
}

// The phases before play and the scripted player's part in them.
struct Opening {
  bool placem = false;
  bool switchem = false;
  bool backem = false;      // the computer may build descending
  bool userPasses = false;  // the scripted player only passes in play: the game ends when the computer's Stack is in order
};

// The empty slot of row nearest to where card c belongs in an evenly spread Stack (the lower one on a tie).
int NearestEmptySlot(const CardValue* row, int n, CardValue c) {
  const int home = (c - 1) * n / kDeckSize + 1;
  for (int d = 0; d < n; ++d) {
    if (home - d >= 1 && row[home - d] == 0) return home - d;
    if (home + d <= n && row[home + d] == 0) return home + d;
  }
  return 0;
}

// The table engine itself, in Fast Mode without Learn Mode, played by clicks: the scripted player's
// placements, swap and moves, and the computer's notices and the result clicked away.
class SelfPlay {
 public:
  SelfPlay(int n, std::uint32_t seed, Opening opening = {}) : opening_(opening), table_(seed) {
    std::array<bool, kOptionCount + 1> options{};
    options[OptStackem] = n == 20;
    options[OptBackem] = opening.backem;
    options[OptPlacem] = opening.placem;
    options[OptSwitchem] = opening.switchem;
    table_.Choose(options, true, false);
  }

  // Plays one game; returns the number of moves made (the swaps count, the placements do not).
  int PlayGame(int moveCap) {
    TableEngine& e = table_.e();
    table_.wave.Clear();
    noted_ = false;
    e.StartNewGame();
    int moves = 0;
    while (!e.cmdQuit->isHidden()) {
      moves = e.game.MoveCountA + e.game.MoveCountB;
      if (moves >= moveCap) {
        ++capped;
        e.QuitGame();
        break;
      }
      const bool placing = e.game.PlacemPhase;
      const bool swapping = !e.cmdSwitchemA->isHidden();
      Input(e);
      NoteModel(e, placing ? outOfOrderAfterPlacem : swapping ? outOfOrderAfterSwitchem : outOfOrderAfterTake);
    }
    return moves;
  }

  bool Conserved() const { return conserved_; }

  int userWins = 0;
  int computerWins = 0;
  int capped = 0;
  // Games in which the computer's settled cards stood out of order after an evaluation, by the step that
  // first left them so.
  int outOfOrderAfterPlacem = 0;
  int outOfOrderAfterSwitchem = 0;
  int outOfOrderAfterTake = 0;

 private:
  void Input(TableEngine& e) {
    const int n = e.m1.StackSize;
    CardValue* mine = e.cards.Stack[1];
    if (const auto paused = e.PausedOn()) {
      switch (*paused) {
        case Notice::PlacemA: return e.lblCardA_Click(NearestEmptySlot(mine, n, e.cards.DrawPile[e.cards.DrawIndex]));
        case Notice::SwitchemA: return Swap(e);
        case Notice::AWins: ++userWins; break;
        case Notice::CWins: ++computerWins; break;
        default: break;
      }
      conserved_ = conserved_ && CardsConserved(e.cards, n);
      return e.Click(*paused);
    }
    if (opening_.userPasses) return Pass(e);
    if (const int s = ImprovingSlot(mine, n, e.cards.DiscardTop)) {
      e.lblDiscardPile_Click();
      return e.lblCardA_Click(s);
    }
    if (const int s = ImprovingSlot(mine, n, e.cards.DrawPile[e.cards.DrawIndex])) {
      e.lblDrawPile_Click();
      return e.lblCardA_Click(s);
    }
    Pass(e);
  }

  static void Pass(TableEngine& e) {
    e.lblDrawPile_Click();
    e.lblDiscardPile_Click();
  }

  // The exchange that makes the most ascending neighbours.
  static void Swap(TableEngine& e) {
    const int n = e.m1.StackSize;
    CardValue* mine = e.cards.Stack[1];
    int bestPairs = -1, bestP = 1, bestQ = 2;
    for (int p = 1; p < n; ++p) {
      for (int q = p + 1; q <= n; ++q) {
        std::swap(mine[p], mine[q]);
        if (const int pairs = AscendingPairs(mine, n); pairs > bestPairs) {
          bestPairs = pairs;
          bestP = p;
          bestQ = q;
        }
        std::swap(mine[p], mine[q]);
      }
    }
    e.lblCardA_Click(bestP);
    e.lblCardA_Click(bestQ);
  }

  void NoteModel(const TableEngine& e, int& counter) {
    if (noted_ || e.game.PlacemPhase || SettledCardsAscending(e.slotModel, e.cards.Stack[2], e.m1.StackSize)) return;
    noted_ = true;
    ++counter;
  }

  Opening opening_;
  HeadlessTable table_;
  bool noted_ = false;
  bool conserved_ = true;
};

void BM_SelfPlay(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  constexpr int kMoveCap = 1000;
  SelfPlay play(n, 777u);
  std::int64_t games = 0;
  std::int64_t moves = 0;
  for (auto _ : state) {
    moves += play.PlayGame(kMoveCap);
    ++games;
  }
  if (!play.Conserved()) state.SkipWithError("cards not conserved");
  state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["moves_per_game"] = static_cast<double>(moves) / static_cast<double>(games);
  state.counters["computer_win_pct"] = 100.0 * play.computerWins / static_cast<double>(games);
  state.counters["capped_pct"] = 100.0 * play.capped / static_cast<double>(games);
}
BENCHMARK(BM_SelfPlay)->Arg(10)->Arg(20);

// Whole games with Placem and Switchem: args are the Stack size, Backem (0/1) and whether the scripted player
// only passes, so that the game lasts until the computer brings its own Stack into order. Every game must end
// within kLongestGame moves; a game that does not runs on to kMoveCap and fails the run.
void BM_SelfPlayPlacemSwitchem(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Opening opening{true, true, state.range(1) != 0, state.range(2) != 0};
  constexpr int kLongestGame = 500;
  constexpr int kMoveCap = 20000;
  SelfPlay play(n, 2024u + static_cast<unsigned>(n), opening);
  std::int64_t games = 0;
  std::int64_t moves = 0;
  int longest = 0;
  int overBound = 0;
  for (auto _ : state) {
    const int length = play.PlayGame(kMoveCap);
    moves += length;
    longest = std::max(longest, length);
    overBound += length > kLongestGame;
    ++games;
  }
  if (!play.Conserved()) state.SkipWithError("cards not conserved");
  state.counters["games"] = static_cast<double>(games);
  state.counters["moves_per_game"] = static_cast<double>(moves) / static_cast<double>(games);
  state.counters["longest_game"] = longest;
  state.counters["over_bound"] = overBound;
  state.counters["computer_win_pct"] = 100.0 * play.computerWins / static_cast<double>(games);
  state.counters["out_of_order_placem"] = play.outOfOrderAfterPlacem;
  state.counters["out_of_order_switchem"] = play.outOfOrderAfterSwitchem;
  state.counters["out_of_order_take"] = play.outOfOrderAfterTake;
  if (overBound > 0) {
    // The counters are not shown for a failed run: name the figures here.
    std::fprintf(stderr, "slots %d, backem %d, user passes %d: %d of %lld games over %d moves, the longest %d moves\n", n,
                 opening.backem, opening.userPasses, overBound, static_cast<long long>(games), kLongestGame, longest);
    state.SkipWithError("a game ran longer than the bound");
  }
}
BENCHMARK(BM_SelfPlayPlacemSwitchem)
    ->ArgsProduct({{10, 20}, {0, 1}, {0, 1}})
    ->ArgNames({"slots", "backem", "user_passes"})
    ->Iterations(5000)
    ->Unit(benchmark::kMillisecond);

// The heaviest decision: the Switchem exchange of a 20-slot Stack with Backem (420 trial evaluations),
// run inside a click. Target: under 1 ms.
void BM_SwitchemDecision(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 engine(4242u);
  std::vector<int> deck(kDeckSize);
  std::iota(deck.begin(), deck.end(), 1);
  struct Dealt {
    std::array<CardValue, kSlotArray> row{};
    SlotModel model;
  };
  std::vector<Dealt> dealt(64);
  for (Dealt& d : dealt) {
    std::shuffle(deck.begin(), deck.end(), engine);
    for (int k = 1; k <= n; ++k) d.row[k] = static_cast<CardValue>(deck[k - 1]);
    d.row[n + 1] = kDeckSize + 1;
    d.model.RangeStep = n == 20 ? 5 : 10;
    d.model.SlotMark[0] = '1';
    d.model.SlotMark[n + 1] = '1';
    ReevaluateComputerStack(d.model, d.row.data(), n);
  }
  size_t i = 0;
  for (auto _ : state) {
    Dealt d = dealt[i++ % dealt.size()];  // a copy: the decision may reverse the row
    benchmark::DoNotOptimize(SwitchemDecision(d.model, d.row.data(), n, true, false, false));
  }
}
BENCHMARK(BM_SwitchemDecision)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
