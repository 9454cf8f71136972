// The mouse module: every use of the mouse driver goes through here.
#include "input/mouse.h"

#include "state/app.h"

namespace zen {

// Talks to the driver directly, without looking at NoMouse.
std::int16_t MouseReset(App& app) {
  Platform& p = app.platform;
  const MouseResetResult reset = p.MouseDriverReset();
  std::int16_t result = reset.ax;
  // The button count replaces the driver's answer unless it is 0: ax -1 with bx 2 gives 2, with bx
  // 0 it stays -1.
  if (result != 0 && reset.bx != 0) result = reset.bx;
  if (result != 0) {
    // The ranges cover the 640 x 480 screen, both ends included.
    p.MouseDriverSetHorizontalRange(0, 639);
    p.MouseDriverSetVerticalRange(0, 479);
    p.MouseDriverShow();
    (void)p.MouseDriverStatus();
  }
  return result;
}

void MouseShow(App& app) {
  if (app.ui.NoMouse == 0) app.platform.MouseDriverShow();
}

void MouseHide(App& app) {
  if (app.ui.NoMouse == 0) app.platform.MouseDriverHide();
}

namespace {

// The driver's registers are 16 bits wide.
MouseReading Query(App& app) {
  if (app.ui.NoMouse != 0) return {0, 0, 0};
  const MouseReading r = app.platform.MouseDriverStatus();
  // Keeps the low 16 bits of each value, so one beyond the 16-bit range wraps around.
  return {static_cast<std::int16_t>(r.buttons), static_cast<std::int16_t>(r.x), static_cast<std::int16_t>(r.y)};
}

}  // namespace

int MouseButtons(App& app) { return Query(app).buttons; }
int MouseX(App& app) { return Query(app).x; }
int MouseY(App& app) { return Query(app).y; }

PointerPosition MousePosition(App& app) {
  // x gets a statement of its own so that its query plainly comes before the one for y.
  const int x = MouseX(app);
  return {x, MouseY(app)};
}

void SyncPointer(App& app) {
  // WaitForInput calls this on every pass, so a change of input mode shows at the next poll.
  if (app.ui.Input == InputMode::Keyboard) {
    MouseHide(app);
  } else {
    MouseShow(app);
  }
}

}  // namespace zen
