// A saved game's file: the values of a game as its text, and that text read back.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "fileio/files.h"
#include "formats/file_outcome.h"
#include "rules/saved_game.h"

namespace zen {

// The largest game file read: a whole game's moves fill a few kilobytes.
inline constexpr std::size_t kSavedGameFileLimit = 64 * 1024;

// The file's bytes: numbers in 14-character print zones, lines ended by CR LF.
std::string FormatSavedGame(const SavedGame& saved);

// The values of a game file read as a number stream, or nothing when a number is missing,
// is not a 16-bit integer where one is due, or something follows the last hole line. Only
// the reading: IsPlayableSavedGame checks what was read.
std::optional<SavedGame> ParseSavedGame(std::string_view bytes);

// Replaces the game file `fileName` (NAME.LGM) of the data directory with the saved game; the
// old file stays whole when this fails.
FileOutcome WriteSavedGameFile(const FileSystem& files, std::string_view fileName, const SavedGame& saved);

// The same for a file made only where the data directory holds no entry of that name, in any
// case: never replaces one (Unwritable with EEXIST when one is there).
FileOutcome CreateSavedGameFile(const FileSystem& files, std::string_view fileName, const SavedGame& saved);

// The game file `fileName` of the data directory, read and checked in full before any of it
// is used: Unreadable when it can't be read, Refused when it is no game file or its game can't
// be played (IsPlayableSavedGame).
ReadResult<SavedGame> ReadSavedGameFile(const FileSystem& files, std::string_view fileName);

// Whether the game file `fileName` of the data directory holds exactly the saved game, byte
// for byte.
bool SavedGameFileHolds(const FileSystem& files, std::string_view fileName, const SavedGame& saved);

}  // namespace zen
