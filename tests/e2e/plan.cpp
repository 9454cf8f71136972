// Planning with the rules library.
#include "plan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "rules/board.h"
#include "rules/deal.h"
#include "rules/placement.h"
#include "rules/random.h"

namespace zen::e2e {

// Starts a new generator from the seed, with no draw before the deal, so the same seed and
// preferences give the same game on each call.
GameState DealLikeTheGame(std::uint64_t seed, const Preferences& prefs) {
  Random random(seed);
  GameState gs;
  DealNewGame(gs, prefs, random);
  return gs;
}

// Takes gs by reference because LegalityTest works on it; afterwards gs.Links no longer belongs to
// one chosen cell.
std::vector<CellCode> LegalCells(GameState& gs) {
  std::vector<CellCode> cells;
  ForEachCell(gs, [&](int c, int r) {
    if (LegalityTest(gs, c, r)) cells.push_back(MakeCell(c, r));
  });
  return cells;
}

int PlaceAt(GameState& gs, CellCode cell) {
  // Run for its effect, not its answer: it sets the Links of this cell, which MoveScore reads
  // before the tile goes down.
  LegalityTest(gs, CellColumn(cell), CellRow(cell));
  const int score = MoveScore(gs.Links);
  PlaceTile(gs, CellColumn(cell), CellRow(cell));
  return score;
}

// Plays on its own copy, so one deal can be tried with many play seeds.
Playout PlayOut(GameState gs, std::uint64_t playSeed) {
  Random random(playSeed);
  Playout out;
  while (gs.NextIndex <= gs.TileCount) {
    const auto cells = LegalCells(gs);
    if (cells.empty()) return out;
    // Next() is a fraction below 1: 0.5 with 5 cells picks index 2.
    const CellCode cell = cells[static_cast<std::size_t>(random.Next() * cells.size())];
    out.score += PlaceAt(gs, cell);
    out.moves.push_back(cell);
  }
  out.completed = true;
  return out;
}

Playout FindPlayout(std::uint64_t seed, const Preferences& prefs, bool completed) {
  const GameState gs = DealLikeTheGame(seed, prefs);
  for (std::uint64_t s = 1; s < 400; ++s) {
    Playout p = PlayOut(gs, s);
    if (p.completed == completed) return p;
  }
  ADD_FAILURE() << "no play-out found";
  // Looks like a blocked play-out without moves; only the failure added above tells them apart.
  return {};
}

std::vector<std::int16_t> PictureStore() {
  std::ifstream in(std::string(ZENDRILO_ASSETS) + "/ZENDRILO.PIC");
  std::vector<std::int16_t> words;
  std::string field;
  // Numbers may be parted by commas, blanks or line ends.
  while (std::getline(in, field, ',')) {
    std::istringstream f(field);
    long v;
    while (f >> v) words.push_back(static_cast<std::int16_t>(v));
  }
  return words;
}

int CellMiddleX(int gridType, CellCode cell) {
  const int c = CellColumn(cell);
  return (gridType == 0 ? 36 * c + 38 : 32 * c + 48) + 16;
}

int CellMiddleY(int gridType, CellCode cell) {
  const int c = CellColumn(cell), r = CellRow(cell);
  // In the hex grid odd columns sit half a cell lower: column 3, row 2 gives 72 + 18 + 47 + 16 =
  // 153.
  return (gridType == 0 ? 36 * r + 66 : 36 * r + 18 * (c % 2) + 47) + 16;
}

std::string ClickScript(int gridType, const std::vector<CellCode>& moves) {
  std::ostringstream s;
  for (CellCode cell : moves) {
    s << "click " << CellMiddleX(gridType, cell) << " " << CellMiddleY(gridType, cell) << "\nwait 0.3\n";
  }
  return s.str();
}

std::string PreferencesLine(const Preferences& p) {
  std::ostringstream s;
  s << p.ShowAllMoves << " " << p.AskSaveChange << " " << p.EnableUndoRedo << " " << p.PatternCount << " "
    << p.HoleCount << " " << p.GridType << "\r\n";
  return s.str();
}

RunSetup WithPreferences(const Preferences& p) {
  RunSetup setup;
  setup.files = {{"data/ZENDRILO.PRF", PreferencesLine(p)}};
  return setup;
}

}  // namespace zen::e2e
