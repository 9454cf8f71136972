// ScreenView: each call of the rules goes to the drawing, sound or input procedure of its name.
#include "display/screen_view.h"

#include "display/board_drawing.h"
#include "display/status_panel.h"
#include "input/mouse.h"
#include "state/app.h"
#include "ui/sound_effects.h"

namespace zen {

// Passes each call of the rules on to the free function or platform call that does the work, with
// the App it holds. The zen:: prefix is needed, since inside the class the plain name finds the
// method itself.
void ScreenView::DrawCell(int c, int r) { zen::DrawCell(app_, c, r); }
void ScreenView::DrawMark(int c, int r) { zen::DrawMark(app_, c, r); }
void ScreenView::DrawNextTile() { zen::DrawNextTile(app_); }
void ScreenView::ShowCounts() { zen::ShowCounts(app_); }
void ScreenView::ShowPossible() { zen::ShowPossible(app_); }
void ScreenView::PlayEffect(int effect) { zen::PlayEffect(app_, effect); }

bool ScreenView::StopRequested() {
  const int mask = MouseButtons(app_);
  // Polled before the result is worked out, so a waiting key is taken even when the mouse alone
  // would stop the move.
  const bool key = !app_.platform.PollKey().empty();
  return key || mask == 1 || app_.platform.CloseRequested();
}

// An exact match: with both buttons down the mask is 3, which neither this nor StopRequested
// accepts.
bool ScreenView::RightButtonAlone() { return MouseButtons(app_) == 2; }

float ScreenView::TimeOfDay() { return static_cast<float>(app_.platform.Clock()); }

void ScreenView::ShowClock() { zen::ShowClock(app_); }

void ScreenView::AwaitTime(float time) { app_.platform.IdleUntil(time); }

}  // namespace zen
