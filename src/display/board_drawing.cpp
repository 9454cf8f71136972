// Board, tile, mark and keyboard-pointer drawing, and the pixel-to-cell hit test.
#include "display/board_drawing.h"

#include <array>
#include <span>

#include "display/floor_div.h"
#include "rules/board.h"
#include "state/app.h"

namespace zen {

namespace {

// Turns board positions into pixels and back, and draws cells, marks, the next tile and the
// keyboard arrow there. CellOrigin and CellAt share one geometry and must change together, or
// clicks land on other cells than the ones drawn. Tiles and marks go through DrawCell and
// DrawMark, which use OnGrid to keep indexes inside the arrays. The arrow keeps the pixels under
// it in PointerBackground, and PointerDrawn says whether they are waiting to be put back.
bool OnGrid(int column, int row) {
  return column >= 0 && column < static_cast<int>(Grid{}.size()) && row >= 0 &&
         row < static_cast<int>(Grid{}[0].size());
}

// One word per row; low and high byte are the same row pattern.
constexpr std::array<Word, 14> kArrowRows = {-32640, -16192, -7968,  -3856,  -1800, -772, -258,
                                             -1,     -1800,  -10024, -29556, 3084,  1542, 1542};
// One word per row: low byte pixels 0..7, top three bits of the high byte pixels 8..10.
constexpr std::array<Word, 16> kArrowMaskRows = {-8129, -8161, -8177, -8185, -8189, -8191, -8192, 24576,
                                                 8192,  0,     -8191, -8176, -8144, 24824, 24824, 24828};

}  // namespace

PixelPos CellOrigin(GridKind grid, int column, int row) {
  if (grid == GridKind::Square) return {36 * column + 38, 36 * row + 66};
  return {32 * column + 48, 36 * row + 18 * (column % 2) + 47};
}

PixelPos CellOrigin(const App& app, int column, int row) { return CellOrigin(app.game.GridType, column, row); }

CellPos CellAt(GridKind grid, int x, int y) {
  if (grid == GridKind::Square) return {FloorDiv(x - 36, 36), FloorDiv(y - 64, 36)};
  // Odd hex columns sit 18 pixels lower, so the column must be known before the row. For (150,
  // 140) the column is 102 / 32 = 3 and the row (140 - 18 - 45) / 36 = 2; that cell's picture
  // starts at (144, 137).
  const int column = FloorDiv(x - 48, 32);
  return {column, FloorDiv(y - 18 * (column % 2) - 45, 36)};
}

CellPos CellAt(const App& app, int x, int y) { return CellAt(app.game.GridType, x, y); }

void PutImageSlot(App& app, int slot, int x, int y, PutMode mode) {
  const int first = kImageSlotWords * slot;
  if (slot < 0 || first >= kImageWords) return;
  app.screen.PutBlock(x, y, std::span<const Word>(app.ui.Images).subspan(first), mode);
}

void DrawCell(App& app, int column, int row) {
  if (!OnGrid(column, row)) return;
  const int t = app.game.Board[column][row];
  const int n = app.game.PatternCount;
  if (t < 0 || n <= 0) return;  // a hole shows the background
  const PixelPos p = CellOrigin(app, column, row);
  // A tile number holds two pictures: t / n is the ground, t % n the pattern laid on it. With n =
  // 6, tile 14 copies slot 2 and then ANDs slot 9. The copy must come first, as it would wipe out
  // the pattern.
  PutImageSlot(app, t / n, p.x, p.y, PutMode::Copy);
  if (t > 0) PutImageSlot(app, 7 + t % n, p.x, p.y, PutMode::And);
}

void DrawNextTile(App& app) {
  const GameState& g = app.game;
  const int n = g.PatternCount;
  if (n <= 0) return;
  const bool inDeal = g.NextIndex >= 0 && g.NextIndex < static_cast<int>(g.Deal.size());
  // An index outside the deal falls back to tile 0 rather than reading past the array.
  const int t = inDeal ? g.Deal[g.NextIndex] : 0;
  if (t < 0) return;
  PutImageSlot(app, t / n, 535, 118, PutMode::Copy);
  if (g.NextIndex <= g.TileCount) PutImageSlot(app, 7 + t % n, 535, 118, PutMode::And);
}

void DrawBoard(App& app) {
  ForEachCell(app.game, [&app](int c, int r) { DrawCell(app, c, r); });
  if (app.game.ShowAllState != MarksShown::On) return;
  for (int c = 1; c <= ColumnCount(app.game); ++c) {
    for (int r = 1; r <= (app.game.GridType == GridKind::Hex ? 9 : 8); ++r) {
      if (app.game.Marks[c][r] != MarksShown::Off) DrawMark(app, c, r);
    }
  }
}

void DrawMark(App& app, int column, int row) {
  if (!OnGrid(column, row)) return;
  const MarksShown state = app.game.ShowAllState;
  if (state != MarksShown::Off) {
    const PixelPos p = CellOrigin(app, column, row);
    Screen& s = app.screen;
    // The three shapes overlap into a round dot 8 pixels across, from 12 to 19 both ways, the
    // middle of the 32-pixel picture.
    s.FillBox(p.x + 13, p.y + 13, p.x + 18, p.y + 18, 0);
    s.Box(p.x + 14, p.y + 12, p.x + 17, p.y + 19, 0);
    s.Box(p.x + 12, p.y + 14, p.x + 19, p.y + 17, 0);
  } else {
    DrawCell(app, column, row);
  }
  app.game.Marks[column][row] = state;
}

void DrawPointer(App& app) {
  InterfaceState& ui = app.ui;
  // Drawing twice would save the arrow itself as background, and ErasePointer would then leave it
  // on the screen.
  if (ui.Input != InputMode::Keyboard || ui.PointerDrawn != 0) return;
  const int x = ui.PointerX;
  const int y = ui.PointerY;
  // The area kept is 11 by 16 pixels, the size of the mask, which reaches one pixel beyond the
  // arrow on each side.
  app.screen.SaveBlock(x - 1, y - 1, x + 9, y + 14, ui.PointerBackground);
  app.screen.PutBlock(x - 1, y - 1, ui.ArrowMask, PutMode::And);
  ui.PointerDrawn = 1;
  app.screen.PutBlock(x, y, ui.ArrowImage, PutMode::Or);
}

void ErasePointer(App& app) {
  InterfaceState& ui = app.ui;
  if (ui.PointerDrawn != 1 || ui.Input != InputMode::Keyboard) return;
  ui.PointerDrawn = 0;
  // The background goes back at the current PointerX and PointerY, so erase before moving them.
  app.screen.PutBlock(ui.PointerX - 1, ui.PointerY - 1, ui.PointerBackground, PutMode::Copy);
}

void BuildPointerImages(InterfaceState& ui) {
  ui.ArrowImage = {8, 14};
  // Width and height come first, then the rows. Eight pixels fit in one byte, and each word is
  // stored twice to fill the four bytes of a row; the 11-pixel mask needs twice as many.
  for (Word w : kArrowRows) ui.ArrowImage.insert(ui.ArrowImage.end(), 2, w);
  ui.ArrowMask = {11, 16};
  for (Word w : kArrowMaskRows) ui.ArrowMask.insert(ui.ArrowMask.end(), 4, w);
}

}  // namespace zen
