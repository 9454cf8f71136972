// Every value of one game in progress: board, deal, move history, score, clock values,
// the count of possible placements and the Show All Moves marks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zen {

// A cell as column * 10 + row (column 1..13, row 1..9).
using CellCode = std::int16_t;
// -1 a hole, 0 empty, n..n*n+n-1 a tile with Fill = t / n and Shape = t % n.
using TileCode = std::int16_t;

inline constexpr int kMaxColumns = 13;
inline constexpr int kMaxRows = 9;
inline constexpr int kMaxTiles = 80;
inline constexpr int kMaxCells = 110;

// Indexed [column][row]; columns 0..14 and rows 0..10 so that a look beyond the edge reads 0.
using Grid = std::array<std::array<std::int16_t, kMaxRows + 2>, kMaxColumns + 2>;

// Whether Show All Moves has its marks on the board, and whether a cell carries one. The
// numbers are those the game has always kept (its state dump shows them).
enum class MarksShown : std::int16_t { Off = 0, On = 2 };
using MarkGrid = std::array<std::array<MarksShown, kMaxRows + 2>, kMaxColumns + 2>;

// The board's cells: squares, or hexagons in columns of 9 and 8. The numbers are those the
// preferences and a saved game store.
enum class GridKind : std::int16_t { Square = 0, Hex = 1 };
constexpr std::int16_t StoredNumber(GridKind grid) { return static_cast<std::int16_t>(grid); }

struct GameState {
  GridKind GridType = GridKind::Hex;
  std::int16_t PatternCount = 6;
  std::int16_t HoleCount = 0;

  Grid Board{};
  std::array<TileCode, kMaxTiles + 2> Deal{};  // 1..TileCount, Deal[TileCount + 1] = 0
  std::int16_t TileCount = 0;
  std::int16_t NextIndex = 0;
  std::array<CellCode, 7> StartCell{};       // 1..6
  std::array<std::int16_t, 7> FillOrder{};   // 1..n
  std::array<std::int16_t, 7> ShapeOrder{};  // 1..n
  std::array<CellCode, 5> HoleCell{};        // 1..HoleCount

  std::array<CellCode, kMaxTiles + 1> MoveCell{};       // n+1..RedoLimit
  std::array<std::int16_t, kMaxTiles + 1> MoveLinks{};  // n+1..RedoLimit
  std::int16_t RedoLimit = 0;

  std::int16_t Score = 0;
  std::int16_t BestScore = 0;
  std::int16_t Solved = 0;
  std::int16_t GameOver = 0;

  float StartTime = 0;
  float NowTime = 0;
  float LastMoveTime = 0;

  std::int16_t PossibleCount = 0;
  std::int16_t PossibleDone = 0;
  std::int16_t PossibleScanCol = 1;
  std::int16_t PossibleScanRow = 1;

  MarksShown ShowAllState = MarksShown::Off;
  MarkGrid Marks{};

  std::int16_t Changed = 0;
  std::int16_t AutoUsed = 0;
  std::string GameFileName;

  // Working values of the last LegalityTest.
  std::int16_t Links = 0;
  std::int16_t SameShape = 0;
  std::int16_t SameFill = 0;
  std::int16_t Fits = 0;

  // Auto Move's search result.
  std::int16_t BestLinks = 0;
  std::int16_t CandidateCount = 0;
  std::array<CellCode, kMaxCells + 1> Candidates{};
  std::int16_t AbortFlag = 0;
};

}  // namespace zen
