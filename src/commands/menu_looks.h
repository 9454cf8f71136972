// How each menu item looks at this moment (plain, grey or checked), and the menus as a whole
// in those looks for a backend that shows them beside the screen.
#pragma once

#include "platform/menu_sheet.h"

namespace zen {

struct App;

enum class ItemLook { Plain, Grey, Checked };

// The look of item i of menu m, worked out from the game and the input mode.
ItemLook LookOf(const App& app, int m, int i);

// Every menu of the bar with its items in their looks now, separators included.
MenuSheet CurrentMenuSheet(const App& app);

}  // namespace zen
