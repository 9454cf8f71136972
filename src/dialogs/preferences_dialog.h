// The Preferences dialog: the six lasting choices, edited on a working copy.
#pragma once

namespace zen {

struct App;

// Draws the dialog over the game screen and runs it until OK (the edited values become the
// ones in force) or Cancel. Save writes the edited values to ZENDRILO.PRF and shows
// "Saved OK" for a second. The caller redraws the screen afterwards.
void RunPreferencesDialog(App& app);

}  // namespace zen
