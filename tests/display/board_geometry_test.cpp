// Cell positions of both grids and the pixel-to-cell hit test with its margins.
#include <gtest/gtest.h>

#include "display/board_drawing.h"

namespace zen {
namespace {

// The remainder is 1 for odd columns, so hex column 1 has 8 rows and column 2 has 9. The square
// grid ignores the column.
int RowsIn(GridKind grid, int column) { return grid == GridKind::Hex ? 9 - column % 2 : 8; }

TEST(CellGeometry, CornerCellsSpanTheBoardArea) {
  struct Case {
    GridKind grid;
    int column, row, x, y;
  };
  // Square cells repeat every 36 pixels both ways: column 12 starts at 74 + 11 * 36 = 470 and row
  // 8 at 102 + 7 * 36 = 354. Hex columns are 32 apart, so column 13 starts at 80 + 12 * 32 = 464;
  // their rows are 36 apart, with odd columns 18 lower.
  const Case cases[] = {
      {GridKind::Square, 1, 1, 74, 102}, {GridKind::Square, 12, 8, 470, 354},  // square board x 74..501, y 102..385
      {GridKind::Hex, 1, 1, 80, 101},    {GridKind::Hex, 2, 1, 112, 83},       // odd hex columns sit half a row lower
      {GridKind::Hex, 13, 8, 464, 353},  {GridKind::Hex, 12, 9, 432, 371},     // hex board x ..495, y ..402
  };
  for (const Case& c : cases) {
    const PixelPos p = CellOrigin(c.grid, c.column, c.row);
    EXPECT_EQ(p.x, c.x) << static_cast<int>(c.grid) << " " << c.column << "," << c.row;
    EXPECT_EQ(p.y, c.y) << static_cast<int>(c.grid) << " " << c.column << "," << c.row;
  }
}

TEST(CellAt, SquareCellAnswersInTwoPixelMarginOnAllSides) {
  for (int c = 1; c <= 12; ++c) {
    for (int r = 1; r <= 8; ++r) {
      const PixelPos p = CellOrigin(GridKind::Square, c, r);
      // From 2 before to 33 after the origin is 36 pixels, exactly the cell spacing, so
      // neighbouring hit areas meet without overlap or gap.
      for (int y = p.y - 2; y <= p.y + 33; ++y) {
        for (int x = p.x - 2; x <= p.x + 33; ++x) {
          const CellPos hit = CellAt(GridKind::Square, x, y);
          ASSERT_EQ(hit.column, c) << x << "," << y;
          ASSERT_EQ(hit.row, r) << x << "," << y;
        }
      }
      // One pixel further out belongs to the neighbour.
      EXPECT_EQ(CellAt(GridKind::Square, p.x - 3, p.y).column, c - 1);
      // At the board's edge the neighbour is a column or row that does not exist, such as column
      // 13 here or row 0 below; the answer is not clamped.
      EXPECT_EQ(CellAt(GridKind::Square, p.x + 34, p.y).column, c + 1);
      EXPECT_EQ(CellAt(GridKind::Square, p.x, p.y - 3).row, r - 1);
      EXPECT_EQ(CellAt(GridKind::Square, p.x, p.y + 34).row, r + 1);
    }
  }
}

TEST(CellAt, HexCellAnswersAcrossItsColumnFromTwoAboveToTwoBelow) {
  for (int c = 1; c <= 13; ++c) {
    for (int r = 1; r <= RowsIn(GridKind::Hex, c); ++r) {
      const PixelPos p = CellOrigin(GridKind::Hex, c, r);
      for (int y = p.y - 2; y <= p.y + 33; ++y) {
        // Hex pictures touch sideways, 32 pixels wide at a spacing of 32, so there is a margin
        // above and below but none left or right.
        for (int x = p.x; x <= p.x + 31; ++x) {
          const CellPos hit = CellAt(GridKind::Hex, x, y);
          ASSERT_EQ(hit.column, c) << x << "," << y;
          ASSERT_EQ(hit.row, r) << x << "," << y;
        }
      }
      // Just the column is compared, because adjacent hex columns sit half a row higher or lower.
      EXPECT_EQ(CellAt(GridKind::Hex, p.x - 1, p.y + 10).column, c - 1);
      EXPECT_EQ(CellAt(GridKind::Hex, p.x + 32, p.y + 10).column, c + 1);
      const CellPos above = CellAt(GridKind::Hex, p.x + 5, p.y - 3);
      EXPECT_EQ(above.column, c);
      EXPECT_EQ(above.row, r - 1);
      EXPECT_EQ(CellAt(GridKind::Hex, p.x + 5, p.y + 34).row, r + 1);
    }
  }
}

TEST(CellAt, PositionsOffTheBoardRoundDown) {
  struct Case {
    GridKind grid;
    int x, y, column, row;
  };
  // With the 2-pixel margin, square column 1 begins at x 72 and column 0 at x 36. So x 37 is in
  // column 0 and x 35 in column -1; cutting (35 - 72) / 36 towards zero would have put both in
  // column 0.
  const Case cases[] = {
      {GridKind::Square, 37, 65, 0, 0},    // left of and above the first cell, not negative yet
      {GridKind::Square, 35, 63, -1, -1},  // rounded down, not towards zero
      {GridKind::Square, 0, 0, -1, -2},   {GridKind::Square, 639, 479, 16, 11}, {GridKind::Square, 505, 390, 13, 9},
      {GridKind::Hex, 47, 44, -1, 0},     {GridKind::Hex, 0, 0, -2, -2},        {GridKind::Hex, 496, 403, 14, 9},
      {GridKind::Hex, 80, 82, 1, 0},  // above an odd column: its row 0
  };
  for (const Case& c : cases) {
    // Results outside the grid come back as they are, so a caller must check the range before
    // using them as board indexes.
    const CellPos hit = CellAt(c.grid, c.x, c.y);
    EXPECT_EQ(hit.column, c.column) << static_cast<int>(c.grid) << " (" << c.x << "," << c.y << ")";
    EXPECT_EQ(hit.row, c.row) << static_cast<int>(c.grid) << " (" << c.x << "," << c.y << ")";
  }
}

}  // namespace
}  // namespace zen
