// Speed of the computer opponent: its evaluation, its pile-card decisions, and whole games of the core
// against a scripted player.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

#include "common/random.h"
#include "computer/pile_decisions.h"
#include "computer/placem_decision.h"
#include "computer/slot_model.h"
#include "computer/switchem_decision.h"
#include "table/engine/card_model.h"

namespace {

using Row = std::array<CardValue, kSlotArray>;

class ReplayRandom final : public RandomSource {
 public:
  explicit ReplayRandom(std::uint32_t seed) : engine_(seed) {}
  void Reseed() override {}
  float Next() override { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 engine_;
};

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

// ---- Self-play: the computer's decisions against a scripted player. ----

bool Ascending(const CardValue* row, int n) {
  for (int k = 1; k < n; ++k)
    if (row[k] >= row[k + 1]) return false;
  return true;
}

int AscendingPairs(const CardValue* row, int n) {
  int pairs = 0;
  for (int k = 1; k < n; ++k) pairs += row[k] < row[k + 1];
  return pairs;
}

// The first slot where card c raises the number of ascending neighbours, or 0.
int ImprovingSlot(CardValue* row, int n, CardValue c) {
  const int now = AscendingPairs(row, n);
  for (int s = 1; s <= n; ++s) {
    const CardValue old = row[s];
    row[s] = c;
    const bool better = AscendingPairs(row, n) > now;
    row[s] = old;
    if (better) return s;
  }
  return 0;
}

// The phases before play and the scripted player's part in them.
struct Opening {
  bool placem = false;
  bool switchem = false;
  bool backem = false;      // the computer's Switchem also tries the descending direction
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

class SelfPlay {
 public:
  SelfPlay(int n, std::uint32_t seed, Opening opening = {}) : n_(n), opening_(opening), random_(seed) {
    cards_.BuildDeck();
    cards_.SetDrawCount(n);
    model_.RangeStep = n == 20 ? 5 : 10;
  }

  // Plays one game; returns the number of moves made (the swaps count, the placements do not).
  int PlayGame(int moveCap) {
    outOfOrderThisGame_ = false;
    ShuffleAndDealCards(cards_, random_, n_, opening_.placem);
    cards_.SetSentinels(n_);
    cards_.DrawIndex = 1;
    cards_.UnwantedCount = 0;
    model_.SlotMark[0] = '1';
    model_.SlotMark[n_ + 1] = '1';
    // Under Placem and Backem the computer may build descending from the start, which fixes its direction.
    reversed_ = opening_.placem && opening_.backem && random_.Next() < 0.5f;
    int moves = 0;
    if (opening_.placem) {
      if (PlacemPhase()) return moves;
    } else {
      ReevaluateComputerStack(model_, cards_.Stack[2], n_);
      if (StacksEndGame()) return moves;
    }
    if (opening_.switchem) {
      moves += 2;
      if (SwitchemPhase()) return moves;
    }

    while (moves < moveCap) {
      ScriptedMove();
      ++moves;
      if (Ascending(cards_.Stack[1], n_)) {
        ++userWins;
        return moves;
      }
      ComputerMove();
      ++moves;
      if (Ascending(cards_.Stack[2], n_)) {
        ++computerWins;
        return moves;
      }
      EvaluateComputerStack(model_, cards_.Stack[2], n_);
      NoteModel(outOfOrderAfterTake);
    }
    ++capped;
    return moves;
  }

  bool Conserved() const { return CardsConserved(cards_, n_); }

  int userWins = 0;
  int computerWins = 0;
  int capped = 0;
  // Games in which the computer's settled cards stood out of order after an evaluation, by the step that
  // first left them so.
  int outOfOrderAfterPlacem = 0;
  int outOfOrderAfterSwitchem = 0;
  int outOfOrderAfterTake = 0;
  // Exchanges after which the kept marks were out of order and the Stack was evaluated afresh.
  int freshAfterSwitchem = 0;

 private:
  // The order test of a phase's end: true when a Stack in order ends the game.
  bool StacksEndGame() {
    const bool user = Ascending(cards_.Stack[1], n_);
    const bool computer = Ascending(cards_.Stack[2], n_);
    userWins += user && !computer;
    computerWins += computer && !user;
    return user || computer;
  }

  void NoteModel(int& counter) {
    if (outOfOrderThisGame_ || SettledCardsAscending(model_, cards_.Stack[2], n_)) return;
    outOfOrderThisGame_ = true;
    ++counter;
  }

  // Both Stacks filled a card at a time, the user first; true when the game ends with it.
  bool PlacemPhase() {
    ClearSlotMarks(model_, n_);
    ResetSlotRanges(model_, n_);
    model_.SlotFilled.fill(false);
    model_.SlotFilled[0] = true;
    model_.SlotFilled[n_ + 1] = true;
    for (int placed = 0; placed < n_; ++placed) {
      const CardValue userCard = cards_.DrawPile[cards_.DrawIndex];
      cards_.Stack[1][NearestEmptySlot(cards_.Stack[1], n_, userCard)] = userCard;
      AdvanceDrawIndex(cards_);
      const CardValue c = cards_.DrawPile[cards_.DrawIndex];
      const PlacemChoice choice = PlacemDecision(model_, cards_.Stack[2], n_, c, placed, opening_.switchem);
      MarkPlacemSlotFilled(model_, choice);
      cards_.Stack[2][choice.Slot] = c;
      AdvanceDrawIndex(cards_);
      EvaluateComputerStack(model_, cards_.Stack[2], n_);
    }
    CompactDrawPileAfterPlacem(cards_, n_);
    if (StacksEndGame()) return true;
    EvaluateComputerStack(model_, cards_.Stack[2], n_);
    NoteModel(outOfOrderAfterPlacem);
    return false;
  }

  // The user's swap (the exchange that makes the most ascending neighbours), then the computer's; true
  // when the game ends with it.
  bool SwitchemPhase() {
    CardValue* mine = cards_.Stack[1];
    int bestPairs = -1;
    int bestP = 1;
    int bestQ = 2;
    for (int p = 1; p < n_; ++p) {
      for (int q = p + 1; q <= n_; ++q) {
        std::swap(mine[p], mine[q]);
        if (const int pairs = AscendingPairs(mine, n_); pairs > bestPairs) {
          bestPairs = pairs;
          bestP = p;
          bestQ = q;
        }
        std::swap(mine[p], mine[q]);
      }
    }
    std::swap(mine[bestP], mine[bestQ]);

    CardValue* row = cards_.Stack[2];
    const SwitchemChoice choice = SwitchemDecision(model_, row, n_, opening_.backem, opening_.placem, reversed_);
    std::swap(row[choice.Slot1], row[choice.Slot2]);
    if (StacksEndGame()) return true;
    freshAfterSwitchem += EvaluateAfterComputerSwitchem(model_, row, n_);
    NoteModel(outOfOrderAfterSwitchem);
    return false;
  }

  void TakeDiscard(int player, int slot) {
    cards_.ReplacedCard = cards_.Stack[player][slot];
    cards_.Stack[player][slot] = cards_.DiscardTop;
    DiscardReplacedCardValue(cards_);
  }

  void TakeDraw(int player, int slot) {
    cards_.ReplacedCard = cards_.Stack[player][slot];
    cards_.Stack[player][slot] = cards_.DrawPile[cards_.DrawIndex];
    PushDiscardToUnwanted(cards_);
    DiscardReplacedCardValue(cards_);
    Advance();
  }

  void Pass() {
    PushDiscardToUnwanted(cards_);
    DiscardDrawCardValue(cards_);
    Advance();
  }

  void Advance() {
    if (AdvanceDrawIndex(cards_)) ReshuffleUnwantedCards(cards_, random_);
  }

  void ScriptedMove() {
    if (opening_.userPasses) return Pass();
    if (const int s = ImprovingSlot(cards_.Stack[1], n_, cards_.DiscardTop)) return TakeDiscard(1, s);
    if (const int s = ImprovingSlot(cards_.Stack[1], n_, cards_.DrawPile[cards_.DrawIndex])) return TakeDraw(1, s);
    Pass();
  }

  void ComputerMove() {
    CardValue* row = cards_.Stack[2];
    const PileCardChoice discard = DiscardPileChoice(model_, row, n_, cards_.DiscardTop);
    if (discard.TakesCard) {
      ApplyRangeNarrowing(model_, discard);
      return TakeDiscard(2, discard.Slot);
    }
    const PileCardChoice draw = DrawPileChoice(model_, row, n_, cards_.DrawPile[cards_.DrawIndex]);
    if (draw.TakesCard) {
      ApplyRangeNarrowing(model_, draw);
      return TakeDraw(2, draw.Slot);
    }
    Pass();
  }

  int n_;
  Opening opening_;
  ReplayRandom random_;
  CardModel cards_;
  SlotModel model_;
  bool outOfOrderThisGame_ = false;
  bool reversed_ = false;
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
  state.counters["fresh_after_switchem"] = play.freshAfterSwitchem;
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
