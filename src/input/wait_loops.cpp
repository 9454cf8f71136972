// WaitForInput, DrainInput and WaitButtonRelease. A pass that found nothing lets the
// platform wait for the next input or clock tick, so waiting costs no CPU.
#include "input/wait_loops.h"

#include "input/mouse.h"
#include "state/app.h"

namespace zen {

int WaitForInput(App& app, std::string& key) {
  for (;;) {
    const int mask = MouseStatus(app, 0);
    key = app.platform.PollKey();
    SyncPointer(app);
    if (!key.empty() || mask != 0) return mask;
    app.platform.Idle();
  }
}

void DrainInput(App& app) {
  for (;;) {
    const int mask = MouseStatus(app, 0);
    const std::string key = app.platform.PollKey();
    if (key.empty() && mask == 0) return;
    if (key.empty()) app.platform.Idle();
  }
}

void WaitButtonRelease(App& app) {
  while (MouseStatus(app, 0) != 0) app.platform.Idle();
}

}  // namespace zen
