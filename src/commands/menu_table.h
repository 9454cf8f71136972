// The built-in menu definitions and LoadMenus, which fills the menu table from them.
#pragma once

namespace zen {

struct InterfaceState;

void LoadMenus(InterfaceState& ui);

}  // namespace zen
