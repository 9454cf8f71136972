// Shutdown: back to text mode and out.
#include "commands/shutdown.h"

#include "state/app.h"

namespace zen {

void Shutdown(App& app) {
  Screen& s = app.screen;
  s.Clear();
  s.RestoreDefaultPalette();
  s.SetTextMode();
  s.Clear();
  throw ProgramEnd{0};
}

}  // namespace zen
