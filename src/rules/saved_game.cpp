// Saved games: the checks by replay, and rebuilding the game.
#include "rules/saved_game.h"

#include <cmath>
#include <set>

#include "rules/board.h"
#include "rules/deal.h"
#include "rules/move_search.h"
#include "rules/placement.h"

namespace zen {

namespace {

// The game with only the start tiles and the holes of a saved game on its board.
GameState StartPosition(const SavedGame& saved) {
  GameState gs;
  gs.GridType = static_cast<GridKind>(saved.GridType);
  gs.PatternCount = saved.PatternCount;
  gs.HoleCount = saved.HoleCount;
  SetStartCells(gs);
  for (int i = 1; i <= gs.TileCount; ++i) gs.Deal[i] = saved.Deal[i];
  gs.Deal[gs.TileCount + 1] = 0;
  for (int i = 1; i <= gs.PatternCount; ++i)
    gs.Board[CellColumn(gs.StartCell[i])][CellRow(gs.StartCell[i])] = gs.Deal[i];
  for (int k = 1; k <= gs.HoleCount; ++k) {
    gs.HoleCell[k] = saved.HoleCell[k];
    gs.Board[CellColumn(saved.HoleCell[k])][CellRow(saved.HoleCell[k])] = -1;
  }
  return gs;
}

bool OnGrid(const GameState& gs, CellCode code) { return code > 0 && IsBoardCell(gs, CellColumn(code), CellRow(code)); }

}  // namespace

SavedGame SavedGameOf(const GameState& gs, float elapsed) {
  SavedGame s;
  s.GridType = StoredNumber(gs.GridType);
  s.RedoLimit = gs.RedoLimit;
  s.NextIndex = gs.NextIndex;
  s.PatternCount = gs.PatternCount;
  s.HoleCount = gs.HoleCount;
  s.Elapsed = elapsed;
  s.Score = gs.Score;
  s.Deal = gs.Deal;
  s.MoveCell = gs.MoveCell;
  s.MoveLinks = gs.MoveLinks;
  s.HoleCell = gs.HoleCell;
  return s;
}

bool IsPlayableSavedGame(const SavedGame& s) {
  if (s.GridType != StoredNumber(GridKind::Square) && s.GridType != StoredNumber(GridKind::Hex)) return false;
  if (s.PatternCount < 4 || s.PatternCount > 6) return false;
  if (s.HoleCount < 0 || s.HoleCount > 4) return false;
  const int n = s.PatternCount;
  const int tiles = TileCount(n);
  if (s.NextIndex < n + 1 || s.NextIndex > tiles + 1) return false;
  // Every move on the board is recorded: no record only when no move is made.
  const bool noMoves = s.RedoLimit == 0 && s.NextIndex == n + 1;
  if (!noMoves && (s.RedoLimit < s.NextIndex - 1 || s.RedoLimit > tiles)) return false;
  // The game saves the time played, which the clock never counts backwards.
  if (!std::isfinite(s.Elapsed) || s.Elapsed < 0 || s.Elapsed > kMaxSavedElapsed) return false;
  for (int i = 1; i <= tiles; ++i)
    if (s.Deal[i] < n || s.Deal[i] > n * n + n - 1) return false;

  // The start cells of this grid and pattern count (the hex grid's fifth one moves with 5).
  GameState probe;
  probe.GridType = static_cast<GridKind>(s.GridType);
  probe.PatternCount = s.PatternCount;
  SetStartCells(probe);
  std::set<CellCode> used;
  for (int i = 1; i <= n; ++i) used.insert(probe.StartCell[i]);
  for (int k = 1; k <= s.HoleCount; ++k)
    if (!OnGrid(probe, s.HoleCell[k]) || !used.insert(s.HoleCell[k]).second) return false;
  for (int i = n + 1; i <= s.RedoLimit; ++i)
    if (!OnGrid(probe, s.MoveCell[i]) || !used.insert(s.MoveCell[i]).second) return false;

  // Every recorded move, in order, as the player made it; the moves on the board make the score.
  GameState gs = StartPosition(s);
  int score = 0;
  for (int i = n + 1; i <= s.RedoLimit; ++i) {
    gs.NextIndex = static_cast<std::int16_t>(i);
    const int c = CellColumn(s.MoveCell[i]), r = CellRow(s.MoveCell[i]);
    if (!LegalityTest(gs, c, r) || gs.Links != s.MoveLinks[i]) return false;
    gs.Board[c][r] = gs.Deal[i];
    if (i < s.NextIndex) score += MoveScore(gs.Links);
  }
  // A full board has its bonus once the game has seen it completed; a save typed ahead of that
  // moment holds the score without it.
  if (s.NextIndex == tiles + 1) return s.Score == score + kCompletionBonus || s.Score == score;
  return s.Score == score;
}

void InstallSavedGame(GameState& gs, const SavedGame& s, float now) {
  GameState fresh = StartPosition(s);
  gs.GridType = fresh.GridType;
  gs.PatternCount = fresh.PatternCount;
  gs.HoleCount = fresh.HoleCount;
  gs.TileCount = fresh.TileCount;
  gs.StartCell = fresh.StartCell;
  gs.Deal = fresh.Deal;
  gs.HoleCell = fresh.HoleCell;
  gs.Board = fresh.Board;
  gs.Marks = MarkGrid{};
  gs.ShowAllState = MarksShown::Off;
  gs.NextIndex = s.NextIndex;
  gs.RedoLimit = s.RedoLimit;
  gs.MoveCell = s.MoveCell;
  gs.MoveLinks = s.MoveLinks;
  for (int i = gs.PatternCount + 1; i < gs.NextIndex; ++i)
    gs.Board[CellColumn(gs.MoveCell[i])][CellRow(gs.MoveCell[i])] = gs.Deal[i];
  const std::int16_t finished = gs.NextIndex == gs.TileCount + 1 ? 1 : 0;
  // A full board opens finished, its completion seen: a save typed ahead of that moment kept
  // the score without the bonus, which the game now holds, so that an undo takes back only
  // what the board gave.
  int movesScore = 0;
  for (int i = gs.PatternCount + 1; i < gs.NextIndex; ++i) movesScore += MoveScore(gs.MoveLinks[i]);
  gs.Score = finished == 1 && s.Score == movesScore ? ScoreWith(s.Score, kCompletionBonus) : s.Score;
  gs.GameOver = finished;
  gs.Solved = finished;
  gs.NowTime = now;
  gs.StartTime = now - s.Elapsed;
  gs.LastMoveTime = now;
  RestartCount(gs);
}

}  // namespace zen
