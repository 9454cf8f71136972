// Frames and controls of the dialog toolkit: DrawFrame, DrawControl, ControlAt.
#pragma once

#include <string_view>

namespace zen {

struct App;
class Screen;

enum ControlKind { PushButton = 1, RadioButton = 2, CheckBox = 3 };

// Two rings of lines; corners in order give a raised panel, in reverse order a sunken well.
void DrawFrame(App& app, int x1, int y1, int x2, int y2);
// Draws a control at a text cell and records its state, hit box and hot letter in the table.
void DrawControl(App& app, int slot, int kind, int row, int col, std::string_view caption, int state,
                 int hotPos);
// The lowest slot in first..last whose hit box holds (x, y) strictly, or -1.
int ControlAt(const App& app, int x, int y, int first, int last);
// Prints the text from a text cell on.
void PrintAt(Screen& s, int row, int col, std::string_view text);

}  // namespace zen
