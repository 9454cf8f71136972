// The game's mouse module over the PC mouse driver, and SyncPointer.
#pragma once

#include <cstdint>

namespace zen {

struct App;

// 0 when there is no driver, else the button count (-1 when the driver reports 0 buttons).
std::int16_t MouseReset(App& app);
void MouseShow(App& app);
void MouseHide(App& app);
// A pointer position in screen pixels.
struct PointerPosition {
  int x;
  int y;
};

// Each reading is a query of the driver of its own: the buttons down (bit 0 left, bit 1
// right, bit 2 middle), the pointer's x, its y. Without a driver no query is made, no button
// is ever down and the pointer reads (0, 0).
int MouseButtons(App& app);
int MouseX(App& app);
int MouseY(App& app);
// x, then y: two queries, so the position is read at two moments, as the game always has
// read a click (in a scripted run each query is a step of the clock).
PointerPosition MousePosition(App& app);
// The driver's pointer is hidden in keyboard mode and shown in mouse mode.
void SyncPointer(App& app);

}  // namespace zen
