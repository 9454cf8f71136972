// DispatchCommand: the command behind each menu item.
#pragma once

#include <optional>

#include "state/continuation.h"
#include "state/menu_items.h"

namespace zen {

struct App;

// Runs the command of the selected item after checking its conditions. nullopt: back to the
// main loop. New gives NewGame; Exit ends the program (ProgramEnd).
std::optional<Continuation> DispatchCommand(App& app, MenuSelection selection);

}  // namespace zen
