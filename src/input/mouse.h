// The game's mouse module over the PC mouse driver, and SyncPointer.
#pragma once

#include <cstdint>

namespace zen {

struct App;

// 0 when there is no driver, else the button count (-1 when the driver reports 0 buttons).
std::int16_t MouseReset(App& app);
void MouseShow(App& app);
void MouseHide(App& app);
// which 1: pointer x, 2: pointer y, anything else: the button mask.
std::int16_t MouseStatus(App& app, int which);
// The driver's pointer is hidden in keyboard mode and shown in mouse mode.
void SyncPointer(App& app);

}  // namespace zen
