// The menu bar: its four titles and the menu under a pixel column.
#pragma once

namespace zen {

struct App;

// Prints the four menu titles at text row 5 and underlines each first letter.
void DrawMenuBar(App& app);
// The menu whose click range holds x: 0 the emblem (About box), 1..4 the menus, 5 none.
int MenuUnderX(int x);

}  // namespace zen
