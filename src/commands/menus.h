// The pull-down menus: opening a menu from the menu bar and choosing in it.
#pragma once

#include <optional>

#include "state/continuation.h"

namespace zen {

struct App;

// Opens the menu whose click range holds the pixel column x (0: the About box); x beyond the
// last menu opens nothing. The result is OpenMenu's.
std::optional<Continuation> MenuFromX(App& app, int x);

// Opens the menu and handles it to the end, moving on to a neighbouring menu when the player
// asks. nullopt: back to the main loop; otherwise where the chosen command goes on.
std::optional<Continuation> OpenMenu(App& app, int menu);

}  // namespace zen
