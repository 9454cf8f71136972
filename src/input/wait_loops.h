// The three polling loops that every menu and dialog waits with.
#pragma once

#include <string>

namespace zen {

struct App;

// Polls buttons and keyboard, keeping the pointer in step, until a key was read or a
// button is down. Returns the mask of the last pass; key holds the key (possibly "").
int WaitForInput(App& app, std::string& key);
// Until, in one pass, no key was waiting and no button was down; keys are thrown away.
void DrainInput(App& app);
// Until no button is down.
void WaitButtonRelease(App& app);

}  // namespace zen
