// A saved game's file: its bytes read back as the values of a game.
#pragma once

#include <optional>
#include <string_view>

#include "rules/saved_game.h"

namespace zen {

// The values of a game file read as a number stream, or nothing when a number is missing,
// is not a 16-bit integer where one is due, or something follows the last hole line. Only
// the reading: IsPlayableSavedGame checks what was read.
std::optional<SavedGame> ParseSavedGame(std::string_view bytes);

}  // namespace zen
