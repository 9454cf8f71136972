// A saved game: the values a game file holds, the checks they must pass before any of them
// reaches the game, and the game rebuilt from them.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game_state.h"

namespace zen {

struct SavedGame {
  std::int16_t GridType = 0;
  std::int16_t RedoLimit = 0;
  std::int16_t NextIndex = 0;
  std::int16_t PatternCount = 0;
  std::int16_t HoleCount = 0;
  float Elapsed = 0;  // playing time in seconds
  std::int16_t Score = 0;
  std::array<TileCode, kMaxTiles + 2> Deal{};           // 1..TileCount
  std::array<CellCode, kMaxTiles + 1> MoveCell{};       // PatternCount+1..RedoLimit
  std::array<std::int16_t, kMaxTiles + 1> MoveLinks{};  // PatternCount+1..RedoLimit
  std::array<CellCode, 5> HoleCell{};                   // 1..HoleCount
};

// A saved elapsed time beyond this many seconds either way is refused: no clock reaches it,
// and the status panel's arithmetic must stay within range.
inline constexpr float kMaxSavedElapsed = 1e9f;

// The saved part of a game in progress, with its playing time.
SavedGame SavedGameOf(const GameState& gs, float elapsed);

// True when the saved game can be played: every count and code within its limits, the time
// played not negative, every cell on the grid, start cells, move cells and holes all distinct,
// every recorded move (the taken-back ones too, after those before them) legal on its empty
// cell with the link count that placing it gives, and the score the one the moves on the
// board give (with the bonus, or before it was added, when the board is full).
bool IsPlayableSavedGame(const SavedGame& saved);

// Replaces the game by a playable saved game: the board rebuilt from the start tiles, the
// moves before NextIndex and the holes; a finished game stands completed; the clock goes on
// from the saved playing time at `now`; marks off; the count restarts. BestScore is kept.
void InstallSavedGame(GameState& gs, const SavedGame& saved, float now);

}  // namespace zen
