// The main loop: one small trampoline over the continuations of the turn flow.
#pragma once

#include <string>

#include "state/continuation.h"

namespace zen {

struct App;

// Runs from the given continuation until the program ends (ProgramEnd is thrown).
[[noreturn]] void RunMainLoop(App& app, Continuation start);

Continuation GameEntry(App& app);
// GameEntry without clearing Changed and AutoUsed.
Continuation ResumeEntry(App& app);
Continuation LoopHead(App& app);
// The key the loop head polled: a shortcut, or in keyboard mode a move of the arrow or a placement.
Continuation HandleKey(App& app, std::string key);
Continuation HandleClick(App& app);
Continuation IdleStep(App& app);

}  // namespace zen
