// Drawing of cells, holes, Show All Moves marks and the next-tile preview.
#include <gtest/gtest.h>

#include <utility>

#include "display/board_drawing.h"
#include "support/display_fixture.h"

namespace zen::test {
namespace {

// The mark as it must look, rows 12..19 of a cell, columns 12..19 ('#' black).
constexpr const char* kDot[] = {
    "..####..",  //
    ".######.",  //
    "########",  //
    "########",  //
    "########",  //
    "########",  //
    ".######.",  //
    "..####..",  //
};

// Takes offsets within a cell. The range test must come first, because kDot holds just the 8 x 8
// patch starting at (12, 12) and would be indexed out of bounds elsewhere. InDot(12, 12) reads
// kDot[0][0], a '.', and gives false; InDot(14, 12) reads kDot[0][2], a '#', and gives true.
bool InDot(int dx, int dy) {
  if (dx < 12 || dx > 19 || dy < 12 || dy > 19) return false;
  return kDot[dy - 12][dx - 12] == '#';
}

class BoardDrawing : public DisplayTest {
 protected:
  // Every pixel of the 32x32 picture at p against an expected colour.
  void ExpectPicture(PixelPos p, const PixelFn& expected, const std::string& what) {
    // The fatal assertion returns from this helper alone, so a wrong picture gives one message and
    // the calling test carries on.
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        ASSERT_EQ(screen.Pixel(p.x + x, p.y + y), expected(x, y)) << what << " at " << x << "," << y;
      }
    }
  }
  // Captures fill and shape by value, since the returned function outlives this call. Pixels the
  // shape does not keep are expected to be black, not the old background.
  PixelFn TilePicture(int fill, int shape) {
    return [=](int x, int y) { return ShapeKeeps(shape, x, y) ? FillColour(fill) : 0; };
  }
  // The pattern depends on screen position, so the cell offset is added back to p before asking
  // for the colour.
  PixelFn Untouched(PixelPos p) {
    return [=](int x, int y) { return PatternColour(p.x + x, p.y + y); };
  }
};

TEST_F(BoardDrawing, TileIsItsFillCutToItsShape) {
  struct Case {
    GridKind grid;
    int column, row, fill, shape;
  };
  // The cells include the first and last of the square grid and the bottom cells of an even and an
  // odd hex column, 9 and 8 rows deep. Fills run from 1, shapes from 0.
  const Case cases[] = {{GridKind::Square, 1, 1, 1, 0},
                        {GridKind::Square, 12, 8, 6, 5},
                        {GridKind::Hex, 2, 9, 3, 2},
                        {GridKind::Hex, 13, 8, 4, 4},
                        {GridKind::Hex, 7, 5, 2, 1}};
  for (const Case& c : cases) {
    SetGrid(c.grid);
    // Repainted for each case, so that the checks just outside the picture do not meet a tile left
    // by an earlier case.
    FillScreenWithPattern();
    game.Board[c.column][c.row] = static_cast<std::int16_t>(Tile(c.fill, c.shape));
    DrawCell(app, c.column, c.row);
    const PixelPos p = CellOrigin(app, c.column, c.row);
    ExpectPicture(p, TilePicture(c.fill, c.shape), "tile");
    // Nothing outside the picture changed.
    EXPECT_EQ(screen.Pixel(p.x - 1, p.y), PatternColour(p.x - 1, p.y));
    // The picture covers offsets 0 to 31, which makes 32 the first pixel outside. For square cell
    // (1, 1) at (74, 102) this is (106, 133), and the next check is (105, 134).
    EXPECT_EQ(screen.Pixel(p.x + 32, p.y + 31), PatternColour(p.x + 32, p.y + 31));
    EXPECT_EQ(screen.Pixel(p.x + 31, p.y + 32), PatternColour(p.x + 31, p.y + 32));
  }
}

TEST_F(BoardDrawing, TileOfFourPatternsUsesTheirSlots) {
  // TilePicture is given no pattern count, so the expected picture is the same as with more
  // patterns; just the route from tile number to image slot may differ.
  game.PatternCount = 4;
  game.Board[3][3] = static_cast<std::int16_t>(Tile(4, 3));  // 19: fill 4, shape 3
  DrawCell(app, 3, 3);
  ExpectPicture(CellOrigin(app, 3, 3), TilePicture(4, 3), "tile of 4 patterns");
}

TEST_F(BoardDrawing, EmptyCellShowsTheEmptyPictureAndHoleNothing) {
  // A patterned background tells a hole that was left alone from one painted black or in the empty
  // colour.
  FillScreenWithPattern();
  game.Board[4][4] = 0;
  game.Board[5][4] = -1;
  DrawCell(app, 4, 4);
  DrawCell(app, 5, 4);
  ExpectPicture(
      CellOrigin(app, 4, 4), [](int, int) { return kEmptyColour; }, "empty");
  ExpectPicture(CellOrigin(app, 5, 4), Untouched(CellOrigin(app, 5, 4)), "hole");
}

TEST_F(BoardDrawing, BoardDrawsEveryCellOfTheGridButNoHoleAndNoGap) {
  for (const GridKind grid : {GridKind::Square, GridKind::Hex}) {
    SetGrid(grid);
    game.Board[2][3] = -1;
    game.Board[6][6] = static_cast<std::int16_t>(Tile(5, 0));
    FillScreenWithPattern();
    DrawBoard(app);
    for (int c = 1; c <= (grid == GridKind::Hex ? 13 : 12); ++c) {
      // Even hex columns have 9 rows and odd ones 8: column 1 gives 9 - 1 = 8, column 2 gives 9 -
      // 0 = 9.
      for (int r = 1; r <= (grid == GridKind::Hex ? 9 - c % 2 : 8); ++r) {
        const PixelPos p = CellOrigin(app, c, r);
        const int t = game.Board[c][r];
        for (const auto& [x, y] : {std::pair{0, 0}, {3, 3}, {31, 31}}) {
          // A negative cell is a hole and keeps the background, 0 is empty, and a positive one can
          // be compared with fill 5 and shape 0 outright because that is the tile placed above.
          const int expected = t < 0    ? PatternColour(p.x + x, p.y + y)
                               : t == 0 ? kEmptyColour
                                        : TilePicture(5, 0)(x, y);
          EXPECT_EQ(screen.Pixel(p.x + x, p.y + y), expected) << static_cast<int>(grid) << " " << c << "," << r;
        }
      }
    }
    // Odd hex columns have only eight rows: no ninth cell is drawn below them.
    const PixelPos below = CellOrigin(GridKind::Hex, 1, 9);
    if (grid == GridKind::Hex) {
      EXPECT_EQ(screen.Pixel(below.x + 5, below.y + 5), PatternColour(below.x + 5, below.y + 5));
    }
    // The 4-pixel gaps of the square grid stay as they were.
    if (grid == GridKind::Square) {
      // Pictures of 32 pixels repeat every 36, leaving offsets 32 to 35 free. Cell (5, 5) starts
      // at (218, 246), so the pixels checked are (251, 256) and (228, 280).
      const PixelPos p = CellOrigin(GridKind::Square, 5, 5);
      EXPECT_EQ(screen.Pixel(p.x + 33, p.y + 10), PatternColour(p.x + 33, p.y + 10));
      EXPECT_EQ(screen.Pixel(p.x + 10, p.y + 34), PatternColour(p.x + 10, p.y + 34));
    }
  }
}

TEST_F(BoardDrawing, MarkIsABlackRoundedDotAndGoesAgain) {
  for (const GridKind grid : {GridKind::Square, GridKind::Hex}) {
    SetGrid(grid);
    game.Board[3][2] = static_cast<std::int16_t>(Tile(2, 1));
    DrawCell(app, 3, 2);
    game.Board[4][2] = 0;
    DrawCell(app, 4, 2);
    const PixelPos p = CellOrigin(app, 4, 2);

    // DrawMark has no on or off argument: it follows ShowAllState, which therefore has to be set
    // before the call, and records the result in Marks.
    game.ShowAllState = MarksShown::On;
    DrawMark(app, 4, 2);
    EXPECT_EQ(game.Marks[4][2], MarksShown::On);
    ExpectPicture(
        p, [](int x, int y) { return InDot(x, y) ? 0 : kEmptyColour; }, "marked");
    // The neighbouring tile is left alone.
    ExpectPicture(CellOrigin(app, 3, 2), TilePicture(2, 1), "neighbour");

    // With the state off, the same call has to paint the empty colour back over the dot and clear
    // the record.
    game.ShowAllState = MarksShown::Off;
    DrawMark(app, 4, 2);
    EXPECT_EQ(game.Marks[4][2], MarksShown::Off);
    ExpectPicture(
        p, [](int, int) { return kEmptyColour; }, "unmarked");
  }
}

TEST_F(BoardDrawing, BoardPutsMarksBackOnlyWhileShowAllIsOn) {
  // Set by hand rather than through DrawMark, so a dot seen later can come from DrawBoard alone.
  game.Marks[5][5] = MarksShown::On;
  game.ShowAllState = MarksShown::Off;
  DrawBoard(app);
  const PixelPos p = CellOrigin(app, 5, 5);
  // Offset (15, 15) lies inside the dot, at kDot[3][3], so a mark drawn by mistake would be black
  // here.
  EXPECT_EQ(screen.Pixel(p.x + 15, p.y + 15), kEmptyColour);

  game.ShowAllState = MarksShown::On;
  DrawBoard(app);
  ExpectPicture(
      p, [](int x, int y) { return InDot(x, y) ? 0 : kEmptyColour; }, "marked");
  // The switch alone marks nothing: a cell without its own entry in Marks stays plain.
  ExpectPicture(
      CellOrigin(app, 6, 5), [](int, int) { return kEmptyColour; }, "unmarked");
}

TEST_F(BoardDrawing, TileDrawnOverAMarkHidesIt) {
  game.ShowAllState = MarksShown::On;
  DrawMark(app, 7, 3);
  game.Board[7][3] = static_cast<std::int16_t>(Tile(6, 4));
  // The mark is not removed first, so DrawCell itself has to cover the dot.
  DrawCell(app, 7, 3);
  ExpectPicture(CellOrigin(app, 7, 3), TilePicture(6, 4), "tile over mark");
}

TEST_F(BoardDrawing, PreviewShowsNextTileThenTheEmptyCell) {
  game.TileCount = 72;
  // The entries on both sides of index 72 differ from it, so an index that is off by one shows
  // fill 3 or an empty cell instead of fill 1.
  game.Deal[71] = static_cast<std::int16_t>(Tile(3, 5));
  game.Deal[72] = static_cast<std::int16_t>(Tile(1, 2));
  game.Deal[73] = 0;
  game.NextIndex = 72;
  DrawNextTile(app);
  ExpectPicture({535, 118}, TilePicture(1, 2), "last tile");

  game.NextIndex = 73;  // every tile placed
  DrawNextTile(app);
  ExpectPicture(
      {535, 118}, [](int, int) { return kEmptyColour; }, "used-up deal");
}

}  // namespace
}  // namespace zen::test
