// WaitForInput, DrainInput and WaitButtonRelease. A pass that found nothing lets the
// platform wait for the next input, so waiting costs no CPU: nothing else ends these waits. A pending close
// request ends every wait at once, as an Esc would, until the main loop takes it.
#include "input/wait_loops.h"

#include "input/mouse.h"
#include "state/app.h"

namespace zen {

int WaitForInput(App& app, std::string& key) {
  for (;;) {
    const int mask = MouseButtons(app);
    key = app.platform.PollKey();
    SyncPointer(app);
    if (app.platform.CloseRequested()) {
      key.assign(1, kCloseKey);
      return 0;
    }
    if (!key.empty() || mask != 0) return mask;
    app.platform.Idle(kNoChange);
  }
}

void DrainInput(App& app) {
  for (;;) {
    const int mask = MouseButtons(app);
    const std::string key = app.platform.PollKey();
    if ((key.empty() && mask == 0) || app.platform.CloseRequested()) return;
    if (key.empty()) app.platform.Idle(kNoChange);
  }
}

bool WaitButtonRelease(App& app) {
  while (MouseButtons(app) != 0 && !app.platform.CloseRequested()) app.platform.Idle(kNoChange);
  return !app.platform.CloseRequested();
}

}  // namespace zen
