// The About box: product name, version and credits over the game screen.
#pragma once

namespace zen {

struct App;

// Shows the box until a key or a click, then puts back the screen it covered.
void ShowAboutBox(App& app);

}  // namespace zen
