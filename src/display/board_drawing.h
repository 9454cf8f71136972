// The board in pixels: cell geometry, the hit test, cells, marks, the next-tile preview
// and the keyboard-mode arrow.
#pragma once

#include "rules/game_state.h"
#include "screen/screen.h"

namespace zen {

struct App;
struct InterfaceState;

// Top-left pixel of a cell's 32x32 picture.
struct PixelPos {
  int x;
  int y;
};

// A board position; CellAt may give one outside the board.
struct CellPos {
  int column;
  int row;
};

PixelPos CellOrigin(GridKind grid, int column, int row);
PixelPos CellOrigin(const App& app, int column, int row);

// Pixel to cell. A square cell answers 2 pixels beyond its picture on every side;
// a hex cell across its column, from 2 pixels above its picture to 2 below.
CellPos CellAt(GridKind grid, int x, int y);
CellPos CellAt(const App& app, int x, int y);

// Puts image slot 0..15 of Images at (x, y); a slot number outside the store draws nothing.
void PutImageSlot(App& app, int slot, int x, int y, PutMode mode);
// The slot of the small emblem that the title, the About box and the help index show.
inline constexpr int kEmblemSlot = 14;

void DrawCell(App& app, int column, int row);
void DrawBoard(App& app);
void DrawNextTile(App& app);
// Draws the dot when ShowAllState is On, else redraws the cell; records the state in Marks.
void DrawMark(App& app, int column, int row);

void DrawPointer(App& app);
void ErasePointer(App& app);
// Builds ArrowImage and ArrowMask from their row tables; start-up calls it once.
void BuildPointerImages(InterfaceState& ui);

}  // namespace zen
