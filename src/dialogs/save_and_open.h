// Saving and opening games: SaveGame and OpenGame over the game files of the data directory.
#pragma once

#include <string>
#include <string_view>

#include "formats/file_outcome.h"
#include "rules/saved_game.h"

namespace zen {

struct App;
struct GameState;

// Saves the game under the name entered, asking "Save game as:" when it is empty. Returns true
// when the file was written (Changed is then 0). A cancelled question writes nothing and
// changes nothing; a failure shows "Can't save." and leaves the old file as it was.
bool SaveGame(App& app, std::string entry);

// Writes the game in progress, as Save does, to the data directory's file `name` (a game
// file's name with its extension) without any dialog, and changes nothing else.
FileOutcome WriteGameFile(App& app, std::string_view name);

// The same for a file made only where the data directory holds none of that name (Unwritable
// with EEXIST otherwise, in any case of the name): never replaces a file.
FileOutcome WriteNewGameFile(App& app, std::string_view name);

// The game in progress as its saved game file holds it.
SavedGame SavedGameInProgress(const GameState& g);

// Lists the saved games, asks "Open game:" and replaces the game by the file's when the file
// can be read and played. Returns true when a game was loaded. Otherwise (cancelled, or
// "Can't load file.") the game in progress is untouched. The caller redraws the screen.
bool OpenGame(App& app);

}  // namespace zen
