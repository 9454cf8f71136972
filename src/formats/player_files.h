// The player's files as one archive to take away: the saved games, the preferences and the
// high score table of the data directory in a tar file, and such a file loaded back.
#pragma once

#include <string>
#include <string_view>

#include "fileio/files.h"

namespace zen {

// Every saved game, the preferences and the high score table the data directory holds and
// the game would read, as a ustar archive of plain names (GAME1.LGM, ZENDRILO.PRF, ...).
std::string BundlePlayerFiles(const FileSystem& files);

struct BundleLoad {
  bool ok = false;
  std::string message;  // for the player: what was loaded, or why nothing was
};

// Writes the files of such an archive into the data directory, each replacing the file of
// its name. Every file is checked first as the game checks it when it reads it; when one is
// refused, or the archive is not one, nothing is written. The high score table is written
// under its lock.
BundleLoad LoadPlayerFiles(const FileSystem& files, std::string_view archive);

// The largest archive taken: 128 saved games and the two other files, with room to spare.
inline constexpr std::size_t kPlayerBundleLimit = 16 * 1024 * 1024;

}  // namespace zen
