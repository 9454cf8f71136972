// SaveGame and OpenGame: the name asked for, the file written or read, and the checks
// before a file reaches the game.
#include "dialogs/save_and_open.h"

#include "dialogs/game_list_screen.h"
#include "formats/game_names.h"
#include "formats/saved_game_file.h"
#include "input/mouse.h"
#include "platform/time_of_day.h"
#include "state/app.h"
#include "ui/failure_rules.h"
#include "ui/text_entry.h"

namespace zen {

namespace {

constexpr std::string_view kCantSave = "Can't save.";
constexpr std::string_view kCantLoad = "Can't load file.";

}  // namespace

bool SaveGame(App& app, std::string entry) {
  GameState& g = app.game;
  if (entry.empty()) {
    entry = AskTextOverScreen(app, "Save game as:");
    if (entry.empty()) return false;
  }
  // Nothing when DOS would refuse the name. The file itself is found by
  // FileSystem::HostInDataDir, in whatever case it is stored.
  const auto name = GameFileNameFor(entry);
  if (!name) {
    ShowFailureMessage(app, kCantSave);
    return false;
  }
  // Named before the write: a save that fails still renames the game.
  g.GameFileName = *name;
  if (!WriteGameFile(app, *name).ok()) {
    ShowFailureMessage(app, kCantSave);
    return false;
  }
  g.Changed = 0;
  return true;
}

SavedGame SavedGameInProgress(const GameState& g) {
  // The clock counts from midnight: a time read past it and not yet shown counts a day on.
  float elapsed = g.NowTime - g.StartTime;
  if (elapsed < 0) elapsed += kDaySeconds;
  return SavedGameOf(g, elapsed);
}

FileOutcome WriteGameFile(App& app, std::string_view name) {
  return WriteSavedGameFile(app.files, name, SavedGameInProgress(app.game));
}

FileOutcome WriteNewGameFile(App& app, std::string_view name) {
  return CreateSavedGameFile(app.files, name, SavedGameInProgress(app.game));
}

bool OpenGame(App& app) {
  MouseHide(app);
  const EntryPlace place = ListGameFiles(app, "LGM");
  const std::string entry = AskText(app, "Open game:", place);
  MouseHide(app);
  if (entry.empty()) return false;
  const auto name = GameFileNameFor(entry);
  if (!name) {
    ShowFailureMessage(app, kCantLoad);
    return false;
  }
  const ReadResult<SavedGame> saved = ReadSavedGameFile(app.files, *name);
  if (!saved.ok()) {
    ShowFailureMessage(app, kCantLoad);
    return false;
  }
  InstallSavedGame(app.game, saved.value, static_cast<float>(app.platform.Clock()));
  app.game.GameFileName = *name;
  return true;
}

}  // namespace zen
