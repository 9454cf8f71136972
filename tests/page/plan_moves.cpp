// Plans the browser test's clicks: deals the games of seeds from FIRST on as the program
// does (with the default preferences) until one where two placements in a row, each on the
// legal cell touching most tiles, end with a score above 0. Prints that seed, then the
// screen point of each placement, one "X Y" line each.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "display/board_drawing.h"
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zen_browser_plan FIRST_SEED\n";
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
      points.push_back(zen::CellOrigin(gs.GridType, p.column, p.row));
    }
    if (points.size() < 2 || gs.Score <= 0) continue;
    std::cout << seed << "\n";
    // The middle of each cell's 32x32 picture.
    for (const zen::PixelPos& p : points) std::cout << p.x + 16 << " " << p.y + 16 << "\n";
    return 0;
  }
  std::cerr << "zen_browser_plan: no seed from " << first << " on scores in two moves\n";
  return 1;
}
