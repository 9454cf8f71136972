// The full redraw of the game screen.
#include "display/game_screen.h"

#include "display/board_drawing.h"
#include "display/menu_bar.h"
#include "display/status_panel.h"
#include "input/mouse.h"
#include "state/app.h"

namespace zen {

// Resets the keyboard pointer without erasing it, because Clear removes it along with the rest;
// the steps equal the distance between cells, 36 down and 32 or 36 across.
void DrawGameScreen(App& app) {
  InterfaceState& ui = app.ui;
  ui.PointerDrawn = 0;
  ui.PointerStepY = 36;
  if (app.game.GridType == GridKind::Hex) {
    ui.PointerStepX = 32;
    ui.PointerX = 297;
  } else {
    ui.PointerStepX = 36;
    ui.PointerX = 315;
  }
  ui.PointerY = 233;
  MouseHide(app);
  app.screen.Clear();
  DrawStatusPanel(app);
  DrawBoard(app);
  DrawNextTile(app);
  DrawMenuBar(app);
}

}  // namespace zen
