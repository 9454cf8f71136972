// DispatchCommand: the command behind each menu item.
#pragma once

#include <optional>

#include "state/continuation.h"

namespace zen {

struct App;

// Runs the command of item ItemIndex of menu MenuIndex after checking its conditions.
// nullopt: back to the main loop. New gives NewGame; Exit ends the program (ProgramEnd).
std::optional<Continuation> DispatchCommand(App& app);

}  // namespace zen
