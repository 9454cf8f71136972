// Fuzzes the saved game reader. Its promise: a file is refused, or the game it gives is within
// every limit and replays: taken back to its start tiles and played again through its whole
// history, each recorded move is legal where it was made, with the links recorded for it; and
// the game saved again reads back the same.
#include <string>

#include "formats/saved_game_file.h"
#include "fuzz_check.h"
#include "rules/board.h"
#include "rules/deal.h"
#include "rules/history.h"
#include "rules/placement.h"

namespace {

using namespace zen;

// Tiles and holes on the board; every cell holds a hole, nothing or a tile of the game's
// patterns, and nothing lies off the grid.
void CheckBoard(const GameState& g, int wantTiles) {
  const int n = g.PatternCount;
  int tiles = 0, holes = 0;
  for (int c = 0; c <= kMaxColumns + 1; ++c) {
    for (int r = 0; r <= kMaxRows + 1; ++r) {
      const int t = g.Board[c][r];
      if (!IsBoardCell(g, c, r)) {
        FUZZ_CHECK(t == 0);
        continue;
      }
      FUZZ_CHECK(t == -1 || t == 0 || (t >= n && t <= n * n + n - 1));
      tiles += t > 0;
      holes += t == -1;
    }
  }
  FUZZ_CHECK(tiles == wantTiles);
  FUZZ_CHECK(holes == g.HoleCount);
}

}  // namespace

bool zen::fuzz::CheckInput(const std::string& text) {
  const auto saved = ParseSavedGame(text);
  if (!saved || !IsPlayableSavedGame(*saved)) return false;

  GameState g;
  g.BestScore = 1234;
  InstallSavedGame(g, *saved, 1000.0f);
  const int n = g.PatternCount;
  FUZZ_CHECK(g.GridType == GridKind::Square || g.GridType == GridKind::Hex);
  FUZZ_CHECK(n >= 4 && n <= 6 && g.HoleCount >= 0 && g.HoleCount <= 4);
  FUZZ_CHECK(g.TileCount == TileCount(n));
  FUZZ_CHECK(g.NextIndex >= n + 1 && g.NextIndex <= g.TileCount + 1);
  FUZZ_CHECK(g.RedoLimit == 0 || (g.RedoLimit >= g.NextIndex - 1 && g.RedoLimit <= g.TileCount));
  FUZZ_CHECK(g.GameOver == (g.NextIndex == g.TileCount + 1 ? 1 : 0) && g.Solved == g.GameOver);
  FUZZ_CHECK(g.BestScore == 1234 && g.ShowAllState == MarksShown::Off);
  FUZZ_CHECK(g.NowTime - g.StartTime == 1000.0f - (1000.0f - saved->Elapsed));
  CheckBoard(g, g.NextIndex - 1);

  // Saved again, it reads back as the same game.
  const auto again = ParseSavedGame(FormatSavedGame(SavedGameOf(g, saved->Elapsed)));
  FUZZ_CHECK(again && IsPlayableSavedGame(*again));
  FUZZ_CHECK(FormatSavedGame(*again) == FormatSavedGame(*saved));

  // Back to the start tiles, then the whole history again, each move checked before it is made.
  RulesView view;
  GameState play = g;
  while (CanUndo(play)) UndoMove(play, 1000.0f, view);
  FUZZ_CHECK(play.NextIndex == n + 1);
  CheckBoard(play, n);
  while (CanRedo(play)) {
    const CellCode cell = play.MoveCell[play.NextIndex];
    FUZZ_CHECK(LegalityTest(play, CellColumn(cell), CellRow(cell)));
    FUZZ_CHECK(play.Links == play.MoveLinks[play.NextIndex]);
    RedoMove(play, view);
  }
  const int recorded = g.RedoLimit == 0 ? n : g.RedoLimit;
  FUZZ_CHECK(play.NextIndex == recorded + 1);
  CheckBoard(play, recorded);
  return true;
}
