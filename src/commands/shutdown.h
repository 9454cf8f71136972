// The program's one orderly exit.
#pragma once

namespace zen {

struct App;

// Clears the screen, restores the default palette, goes back to text mode and ends the run.
[[noreturn]] void Shutdown(App& app);

}  // namespace zen
