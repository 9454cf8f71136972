// Frames and controls of the dialog toolkit: the 3-D frame, push buttons, radio buttons,
// check boxes, and the hit test over the control table.
#include "ui/controls.h"

#include <string>

#include "fileio/dos_case.h"
#include "state/app.h"

namespace zen {

namespace {

void Ring(Screen& s, int x1, int y1, int x2, int y2) {
  // Each line starts where the one before ended; later lines overwrite the shared corners,
  // so only (x1, y1) stays light.
  s.Line(x2, y1, x1, y1, 15);
  s.Line(x1, y1, x1, y2, 15);
  s.Line(x1, y2, x2, y2, 8);
  s.Line(x2, y2, x2, y1, 8);
}

}  // namespace

void DrawFrame(App& app, int x1, int y1, int x2, int y2) {
  Ring(app.screen, x1, y1, x2, y2);
  Ring(app.screen, x1 - 1, y1 - 1, x2 + 1, y2 + 1);
}

void DrawPanel(App& app, PopUpBlock b) {
  app.screen.FillBox(b.x1, b.y1, b.x2, b.y2, 0);
  DrawFrame(app, b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1);
}

void SaveBeneath(App& app, PopUpBlock b) { app.screen.SaveBlock(b.x1, b.y1, b.x2, b.y2, app.ui.SavedBackground); }

void PutBackBeneath(App& app, PopUpBlock b) { app.screen.PutBlock(b.x1, b.y1, app.ui.SavedBackground, PutMode::Copy); }

void DrawControl(App& app, int slot, ControlKind kind, int row, int col, std::string_view caption, ControlState state,
                 int hotPos) {
  Screen& s = app.screen;
  // A slot outside the table draws the control but records nothing.
  Control scratch;
  const bool inTable = slot >= 0 && slot < static_cast<int>(app.ui.ControlTable.size());
  Control& c = inTable ? app.ui.ControlTable[static_cast<std::size_t>(slot)] : scratch;

  if (state == ControlState::Disabled) s.SetColour(8);
  s.Locate(row, col);
  s.Print(caption);
  c.State = state;

  const int len = static_cast<int>(caption.size());
  if (kind == ControlKind::PushButton) {
    c.Left = static_cast<std::int16_t>(8 * col - 18);
    c.Top = static_cast<std::int16_t>(16 * row - 22);
    c.Right = static_cast<std::int16_t>(8 * len + 8 * col);
    c.Bottom = static_cast<std::int16_t>(16 * row + 3);
    DrawFrame(app, c.Left, c.Top, c.Right, c.Bottom);
  } else if (kind == ControlKind::RadioButton) {
    c.Left = static_cast<std::int16_t>(8 * col - 34);
    c.Top = static_cast<std::int16_t>(16 * row - 17);
    c.Right = static_cast<std::int16_t>(8 * col - 19);
    c.Bottom = static_cast<std::int16_t>(16 * row - 2);
    const int cx = 8 * col - 26;
    const int cy = 16 * row - 9;
    s.Circle(cx, cy, 6, s.Colour());
    if (state == ControlState::Selected) {
      s.Circle(cx, cy, 2, s.Colour());
      s.FloodFill(cx, cy, s.Colour(), s.Colour());
    } else {
      // Erases the dot of an earlier drawing; the ring is not reached.
      s.FloodFill(cx, cy, 0, 0);
    }
  } else {
    c.Left = static_cast<std::int16_t>(8 * col - 33);
    c.Top = static_cast<std::int16_t>(16 * row - 16);
    c.Right = static_cast<std::int16_t>(8 * col - 20);
    c.Bottom = static_cast<std::int16_t>(16 * row - 3);
    s.Box(c.Left, c.Top, c.Right, c.Bottom, s.Colour());
    if (state == ControlState::Selected) {
      s.Line(c.Left, c.Bottom, c.Right, c.Top);
      s.Line(c.Left, c.Top, c.Right, c.Bottom);
    } else {
      s.FillBox(c.Left + 1, c.Top + 1, c.Right - 1, c.Bottom - 1, 0);
    }
  }

  if (!caption.empty()) {
    c.HotPos = static_cast<std::int16_t>(hotPos);
    // A hot position beyond the caption has no letter to take or underline.
    if (hotPos > 0 && hotPos <= len) {
      c.HotKey = static_cast<std::int16_t>(static_cast<unsigned char>(UpperCased(caption[hotPos - 1])));
      s.Line(8 * (col + hotPos) - 17, 16 * row - 3, 8 * (col + hotPos) - 10, 16 * row - 3);
    }
  }
  s.SetColour(15);
}

int ControlAt(const App& app, int x, int y, int first, int last) {
  const int count = static_cast<int>(app.ui.ControlTable.size());
  if (first < 0) first = 0;
  if (last > count - 1) last = count - 1;
  for (int i = first; i <= last; ++i) {
    const Control& c = app.ui.ControlTable[static_cast<std::size_t>(i)];
    if (c.Left < x && x < c.Right && c.Top < y && y < c.Bottom) return i;
  }
  return -1;
}

}  // namespace zen
