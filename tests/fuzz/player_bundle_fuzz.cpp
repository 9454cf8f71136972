// Fuzzes the reader of Load saves' archives. Its promise: an archive is refused with a message
// that says nothing was loaded, or every file it gives is one of the game's own names, at
// most once, within its reader's bound and read by that reader as the game reads it, with at
// most as many saved games as the Open list shows.
#include <set>
#include <string>

#include "formats/game_list.h"
#include "formats/game_names.h"
#include "formats/high_score_record.h"
#include "formats/number_reader.h"
#include "formats/player_files.h"
#include "formats/preferences_file.h"
#include "formats/saved_game_file.h"
#include "fuzz_check.h"

bool zen::fuzz::CheckInput(const std::string& archive) {
  const PlayerBundle bundle = ReadPlayerBundle(archive);
  if (!bundle.refusal.empty()) {
    FUZZ_CHECK(bundle.files.empty());
    const std::string end = ": nothing was loaded.";
    FUZZ_CHECK(bundle.refusal.size() > end.size() &&
               bundle.refusal.compare(bundle.refusal.size() - end.size(), end.size(), end) == 0);
    return false;
  }
  FUZZ_CHECK(!bundle.files.empty());
  std::set<std::string> names;
  int games = 0;
  for (const PlayerFile& f : bundle.files) {
    FUZZ_CHECK(names.insert(f.name).second);
    switch (f.kind) {
      case PlayerFileKind::SavedGame: {
        ++games;
        FUZZ_CHECK(GameFileNameFor(f.name) == f.name);
        FUZZ_CHECK(f.bytes.size() <= kSavedGameFileLimit);
        const auto saved = ParseSavedGame(f.bytes);
        FUZZ_CHECK(saved && IsPlayableSavedGame(*saved));
        break;
      }
      case PlayerFileKind::Preferences: {
        FUZZ_CHECK(f.name == "ZENDRILO.PRF");
        NumberReader reader(f.bytes);
        FUZZ_CHECK(ReadPreferences(reader).has_value());
        break;
      }
      case PlayerFileKind::HighScores:
        FUZZ_CHECK(f.name == "ZENDRILO.HIS");
        FUZZ_CHECK(f.bytes.size() <= static_cast<std::size_t>(kHighScoreFileBytes));
        break;
    }
  }
  FUZZ_CHECK(games <= kMaxListedGames);
  return true;
}
