// How the game waits for the high score table's lock while another program holds it, and
// what it says of a lock file it can't use.
#pragma once

namespace zen {

struct App;

// The data directory's locks are waited for on the game's own waits, given up at a close
// request, and told of on stderr: a lock file that can't be used, a wait that lasts, a wait
// given up.
void WaitForLocksOnTheGamesWaits(App& app);

}  // namespace zen
