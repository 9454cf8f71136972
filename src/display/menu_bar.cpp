// The menu bar's titles and the mapping of a click column to a menu.
#include "display/menu_bar.h"

#include "state/app.h"

namespace zen {

void DrawMenuBar(App& app) {
  Screen& s = app.screen;
  for (int a = 1; a <= kMenuCount; ++a) {
    s.Locate(5, 12 * a);
    s.Print(app.ui.MenuText[a][0]);
    s.Line(96 * a - 9, 77, 96 * a - 2, 77);
  }
}

int MenuUnderX(int x) {
  const int shifted = x + 30;
  return shifted >= 0 ? shifted / 96 : -((-shifted + 95) / 96);
}

}  // namespace zen
