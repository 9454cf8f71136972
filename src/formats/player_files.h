// The player's files as one archive to take away: the saved games, the preferences and the
// high score table of the data directory in a tar file, and such a file loaded back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fileio/files.h"

namespace zen {

// Every saved game, the preferences and the high score table the data directory holds and
// the game would read, as a ustar archive of plain names (GAME1.LGM, ZENDRILO.PRF, ...).
std::string BundlePlayerFiles(const FileSystem& files);

// One of the game's files as an archive holds it.
enum class PlayerFileKind { SavedGame, Preferences, HighScores };
struct PlayerFile {
  std::string name;  // upper case, as the game names it: GAME1.LGM, ZENDRILO.PRF, ZENDRILO.HIS
  PlayerFileKind kind;
  std::string bytes;
};

// What an archive holds of the player's files, each checked as the game checks it when it
// reads it, or why it is refused (then `files` is empty): no ustar archive, a file the game
// would refuse or does not know, a name twice, more saved games than the Open list shows. The
// files a desktop data directory keeps beside the player's (the lock ZENDRILO.LCK,
// window.cfg, temporaries of a save cut short) are passed over, and so are folders.
struct PlayerBundle {
  std::vector<PlayerFile> files;
  std::string refusal;  // for the player, ending "nothing was loaded."
};
PlayerBundle ReadPlayerBundle(std::string_view archive);

struct BundleLoad {
  bool ok = false;
  std::string message;  // for the player: what was loaded, or why nothing was
};

// Merges the files of such an archive into the data directory; when it is refused, nothing is
// written. A saved game never replaces one: the same game already there is left, another game
// of a name taken is kept beside it under the first free name of NAME~1 ... NAME~9, NAME~10
// ... (within 8 characters). The high scores merge record by record, under the table's lock:
// a record of the archive is taken where it beats the one kept for its setting, so an empty
// table changes nothing. The preferences replace the file.
BundleLoad LoadPlayerFiles(const FileSystem& files, std::string_view archive);

// The largest archive taken: 128 saved games and the two other files, with room to spare.
inline constexpr std::size_t kPlayerBundleLimit = 16 * 1024 * 1024;

}  // namespace zen
