// Start-up of the program.
#pragma once

#include <cstdint>
#include <optional>

#include "dialogs/palette.h"

namespace zen {

struct App;

// Every start-up step up to the first deal; ends the run with a one-line message when
// there is no display or no picture file. seed replaces the time of day as the seed.
void StartUp(App& app, std::optional<std::uint64_t> seed);

}  // namespace zen
