// Speed of the computer opponent: its evaluation, its pile-card decisions, and whole games of the core
// against a scripted player.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "common/random.h"
#include "computer/pile_decisions.h"
#include "computer/slot_model.h"
#include "computer/switchem_decision.h"
#include "table/card_model.h"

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

class SelfPlay {
 public:
  SelfPlay(int n, std::uint32_t seed) : n_(n), random_(seed) {
    cards_.BuildDeck();
    cards_.SetDrawCount(n);
    model_.RangeStep = n == 20 ? 5 : 10;
  }

  // Plays one game; returns the number of moves made.
  int PlayGame(int moveCap) {
    ShuffleAndDealCards(cards_, random_, n_, false);
    cards_.SetSentinels(n_);
    cards_.DrawIndex = 1;
    cards_.UnwantedCount = 0;
    model_.SlotMark[0] = '1';
    model_.SlotMark[n_ + 1] = '1';
    ReevaluateComputerStack(model_, cards_.Stack[2], n_);
    if (Ascending(cards_.Stack[1], n_) || Ascending(cards_.Stack[2], n_)) return 0;

    for (int moves = 1; moves <= moveCap; moves += 2) {
      ScriptedMove();
      if (Ascending(cards_.Stack[1], n_)) {
        ++userWins;
        return moves;
      }
      ComputerMove();
      if (Ascending(cards_.Stack[2], n_)) {
        ++computerWins;
        return moves + 1;
      }
      EvaluateComputerStack(model_, cards_.Stack[2], n_);
    }
    ++capped;
    return moveCap;
  }

  bool Conserved() const { return CardsConserved(cards_, n_); }

  int userWins = 0;
  int computerWins = 0;
  int capped = 0;

 private:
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
  ReplayRandom random_;
  CardModel cards_;
  SlotModel model_;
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
