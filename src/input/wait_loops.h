// The three polling loops that every menu and dialog waits with.
#pragma once

#include <string>

namespace zen {

struct App;

// What a wait hands back while a close request is pending: Esc, which closes every menu
// and dialog the way the player would.
inline constexpr char kCloseKey = 27;

// Polls buttons and keyboard, keeping the pointer in step, until a key was read or a
// button is down. Returns the mask of the last pass; key holds the key (possibly "").
// While a close request is pending: Esc and mask 0 at once.
int WaitForInput(App& app, std::string& key);
// Until, in one pass, no key was waiting and no button was down; keys are thrown away.
// Each of these two also ends at once while a close request is pending.
void DrainInput(App& app);
// Until no button is down. False while a close request is pending: a click whose button
// was held when it came is dropped (the Esc the next wait brings closes the dialog).
bool WaitButtonRelease(App& app);

}  // namespace zen
