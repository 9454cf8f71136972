// Timings of the rules: a full-board legality scan and a whole game played by Auto Move.
#include <benchmark/benchmark.h>

#include "rules/auto_move.h"
#include "rules/board.h"
#include "rules/deal.h"
#include "rules/move_search.h"
#include "rules/placement.h"

namespace zen {
namespace {

// Holds the right button: no blinking and no pauses.
class FastHost : public AutoMoveHost {
 public:
  bool StopRequested() override { return false; }
  bool RightButtonAlone() override { return true; }
  float TimeOfDay() override { return 0; }
};

GameState MidGame(int grid) {
  Preferences prefs;
  prefs.GridType = static_cast<std::int16_t>(grid);
  Random random(42);
  GameState gs;
  DealNewGame(gs, prefs, random);
  for (int k = 0; k < 20 && SearchAutoMove(gs, nullptr) && gs.BestLinks > 0; ++k) {
    AutoPlaceTile(gs, PickCandidate(gs, random));
  }
  return gs;
}

// The Show All Moves search: every cell tested, the legal ones marked and counted.
void BM_ShowAllScan(benchmark::State& state) {
  GameState gs = MidGame(static_cast<int>(state.range(0)));
  RulesView view;
  for (auto _ : state) {
    ToggleShowAll(gs, view);
    benchmark::DoNotOptimize(gs.PossibleCount);
    MarksOff(gs, view);
  }
  state.counters["possible"] = gs.PossibleCount;
}
BENCHMARK(BM_ShowAllScan)->Arg(0)->Arg(1);

// The incremental count run to its end, one CountStep per cell.
void BM_FullCount(benchmark::State& state) {
  GameState gs = MidGame(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    RestartCount(gs);
    while (!CountStep(gs)) {
    }
    benchmark::DoNotOptimize(gs.PossibleCount);
  }
}
BENCHMARK(BM_FullCount)->Arg(0)->Arg(1);

// A new deal played by Auto Move until the deal is used up or no cell is legal.
void BM_AutoPlayedGame(benchmark::State& state) {
  Preferences prefs;
  prefs.GridType = static_cast<std::int16_t>(state.range(0));
  prefs.PatternCount = static_cast<std::int16_t>(state.range(1));
  Random random(7);
  FastHost host;
  GameState gs;
  long tiles = 0;
  for (auto _ : state) {
    DealNewGame(gs, prefs, random);
    AutoMoveCommand(gs, random, host);
    tiles += gs.NextIndex - 1 - gs.PatternCount;
  }
  state.counters["tiles/game"] = benchmark::Counter(static_cast<double>(tiles), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoPlayedGame)->Args({0, 6})->Args({1, 4})->Args({1, 5})->Args({1, 6});

}  // namespace
}  // namespace zen
