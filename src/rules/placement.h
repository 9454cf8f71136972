// The rule of the game: where the next tile may go, its links, its score, and placing it.
#pragma once

#include "rules/game_state.h"
#include "rules/rules_view.h"

namespace zen {

// A neighbour as an offset from the tested cell.
struct NeighbourOffset {
  int dc;
  int dr;
};

// The neighbours of column c in test order: 4 on the square grid, 6 on the hex grid.
// Returns how many were written into out.
int Neighbours(GridKind grid, int c, NeighbourOffset out[6]);

// Tests the next tile, Deal[NextIndex], at (c, r): sets Links, SameShape, SameFill and Fits
// (-1 legal, 0 not). A position that is not a cell of the board is never legal.
// Returns true when legal.
bool LegalityTest(GameState& gs, int c, int r);

// The score of a placement that touches this many tiles: (links - 1) squared.
int MoveScore(int links);

// What completing the board adds to the score.
inline constexpr int kCompletionBonus = 500;

// The score after a change, worked out in int: a result beyond 16 bits (which no game
// reaches) is held at the nearest limit instead of wrapping round.
std::int16_t ScoreWith(int score, int change);

// The state change of a legal placement at (c, r), right after a LegalityTest that found it
// legal: Score, Changed, the move record (the redo chain stays when the recorded move is
// repeated, else it is cut here), Board and NextIndex.
void PlaceTile(GameState& gs, int c, int r);

// BoardClick from the cell on: does nothing and returns false unless (c, r) is a board cell
// where the next tile is legal; otherwise places it, calling the view in the game's order
// (rules_view.h), and returns true (the caller continues at IdleStep).
bool BoardClickCell(GameState& gs, int c, int r, RulesView& view);

// What every board change ends with: marks off if on, LastMoveTime, RestartCount, ShowCounts,
// DrawNextTile, marks on again for the new next tile.
void FinishBoardChange(GameState& gs, RulesView& view);

}  // namespace zen
