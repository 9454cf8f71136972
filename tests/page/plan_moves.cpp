// Plans the browser test's clicks: deals the games of seeds from FIRST on as the program
// does (with the default preferences) until one where two placements in a row, each on the
// legal cell touching most tiles, end with a score above 0. Prints that seed, then the
// screen point of each placement, one "X Y" line each. With --arrow, prints instead the first
// seed whose first tile is legal where the keyboard arrow starts, so that a gamepad places it
// with A alone. With --whole, prints the first seed whose game, each tile placed on the legal
// cell touching most tiles, ends with no more moves after 10 to 40 placements, then the screen
// point of every placement: a whole game, short enough to play by taps. With --playout SEED,
// prints a whole game of that seed's deal on a square board of 4 patterns, to its last tile:
// one "X Y LINKS" line for each placement.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "display/board_drawing.h"
#include "e2e/plan.h"
#include "rules/board.h"
#include "rules/deal.h"
#include "rules/placement.h"
#include "rules/preferences.h"
#include "rules/random.h"

namespace {

struct Placement {
  int column = -1;
  int row = -1;
  int links = 0;
};

// The legal cell with the most links, the first such in the board's order; column -1 when
// none is legal.
Placement BestPlacement(zen::GameState& gs) {
  Placement best;
  zen::ForEachCell(gs, [&](int c, int r) {
    if (zen::LegalityTest(gs, c, r) && gs.Links > best.links) best = {c, r, gs.Links};
  });
  return best;
}

// Where every game screen puts the keyboard arrow's tip on the hexagonal board.
constexpr int kArrowX = 297;
constexpr int kArrowY = 233;

int PlanArrowSeed(std::uint64_t first) {
  for (std::uint64_t seed = first; seed < first + 1000; ++seed) {
    zen::Random random(seed);
    zen::GameState gs;
    zen::DealNewGame(gs, zen::Preferences{}, random);
    const zen::CellPos cell = zen::CellAt(gs.GridType, kArrowX, kArrowY);
    if (!zen::LegalityTest(gs, cell.column, cell.row)) continue;
    std::cout << seed << "\n";
    return 0;
  }
  std::cerr << "zen_browser_plan: no seed from " << first << " on has a legal cell under the arrow\n";
  return 1;
}

// The middle of the cell's 32x32 picture.
zen::PixelPos CellMiddle(const zen::GameState& gs, int column, int row) {
  const zen::PixelPos p = zen::CellOrigin(gs.GridType, column, row);
  return {p.x + 16, p.y + 16};
}

int PlanWholeGame(std::uint64_t first) {
  for (std::uint64_t seed = first; seed < first + 1000; ++seed) {
    zen::Random random(seed);
    zen::GameState gs;
    zen::DealNewGame(gs, zen::Preferences{}, random);
    std::vector<zen::PixelPos> points;
    for (Placement p = BestPlacement(gs); p.column >= 0 && points.size() <= 40; p = BestPlacement(gs)) {
      zen::LegalityTest(gs, p.column, p.row);
      zen::PlaceTile(gs, p.column, p.row);
      points.push_back(CellMiddle(gs, p.column, p.row));
    }
    const bool blocked = gs.NextIndex <= gs.TileCount;
    if (!blocked || points.size() < 10 || points.size() > 40) continue;
    std::cout << seed << "\n";
    for (const zen::PixelPos& p : points) std::cout << p.x << " " << p.y << "\n";
    return 0;
  }
  std::cerr << "zen_browser_plan: no seed from " << first << " on is blocked after 10 to 40 moves\n";
  return 1;
}

int PlanPlayout(std::uint64_t seed) {
  zen::Preferences square;
  square.PatternCount = 4;
  square.GridType = 0;
  const zen::e2e::Playout playout = zen::e2e::FindPlayout(seed, square, true);
  if (!playout.completed) {
    std::cerr << "zen_browser_plan: the deal of seed " << seed << " can't be played to its end\n";
    return 1;
  }
  zen::GameState gs = zen::e2e::DealLikeTheGame(seed, square);
  for (zen::CellCode cell : playout.moves) {
    zen::LegalityTest(gs, zen::CellColumn(cell), zen::CellRow(cell));
    std::cout << zen::e2e::CellMiddleX(0, cell) << " " << zen::e2e::CellMiddleY(0, cell) << " " << gs.Links << "\n";
    zen::e2e::PlaceAt(gs, cell);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--arrow") return PlanArrowSeed(std::strtoull(argv[2], nullptr, 10));
  if (argc == 3 && std::string(argv[1]) == "--whole") return PlanWholeGame(std::strtoull(argv[2], nullptr, 10));
  if (argc == 3 && std::string(argv[1]) == "--playout") return PlanPlayout(std::strtoull(argv[2], nullptr, 10));
  if (argc != 2) {
    std::cerr << "usage: zen_browser_plan [--arrow|--whole|--playout] SEED\n";
    return 2;
  }
  const std::uint64_t first = std::strtoull(argv[1], nullptr, 10);
  for (std::uint64_t seed = first; seed < first + 1000; ++seed) {
    zen::Random random(seed);
    zen::GameState gs;
    zen::DealNewGame(gs, zen::Preferences{}, random);
    std::vector<zen::PixelPos> points;
    for (int m = 0; m < 2; ++m) {
      const Placement p = BestPlacement(gs);
      if (p.column < 0) break;
      zen::LegalityTest(gs, p.column, p.row);
      zen::PlaceTile(gs, p.column, p.row);
      points.push_back(CellMiddle(gs, p.column, p.row));
    }
    if (points.size() < 2 || gs.Score <= 0) continue;
    std::cout << seed << "\n";
    for (const zen::PixelPos& p : points) std::cout << p.x << " " << p.y << "\n";
    return 0;
  }
  std::cerr << "zen_browser_plan: no seed from " << first << " on scores in two moves\n";
  return 1;
}
