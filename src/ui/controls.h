// Frames and controls of the dialog toolkit: DrawFrame, DrawControl, ControlAt.
#pragma once

#include <string_view>

#include "state/interface_state.h"

namespace zen {

struct App;
class Screen;

enum class ControlKind { PushButton, RadioButton, CheckBox };

// The screen block a pop-up covers, both corners included.
struct PopUpBlock {
  int x1, y1, x2, y2;

  // The same block the given number of pixels higher.
  constexpr PopUpBlock Raised(int pixels) const { return {x1, y1 - pixels, x2, y2 - pixels}; }
};

// The pop-up's panel: the block filled black, its raised frame's outer ring on the block's edge.
void DrawPanel(App& app, PopUpBlock block);
// Copies the screen under the block into ui.SavedBackground, and puts it back.
void SaveBeneath(App& app, PopUpBlock block);
void PutBackBeneath(App& app, PopUpBlock block);

// Two rings of lines; corners in order give a raised panel, in reverse order a sunken well.
void DrawFrame(App& app, int x1, int y1, int x2, int y2);
// Draws a control at a text cell and records its state, hit box and hot letter in the table.
void DrawControl(App& app, int slot, ControlKind kind, int row, int col, std::string_view caption, ControlState state,
                 int hotPos);
// The lowest slot in first..last whose hit box holds (x, y) strictly, or -1.
int ControlAt(const App& app, int x, int y, int first, int last);
}  // namespace zen
