// SaveGame and OpenGame: the name asked for, the file written or read, and the checks
// before a file reaches the game.
#include "dialogs/save_and_open.h"

#include <cerrno>

#include "dialogs/game_list_screen.h"
#include "fileio/files.h"
#include "formats/game_names.h"
#include "formats/saved_game_file.h"
#include "input/mouse.h"
#include "platform/time_of_day.h"
#include "state/app.h"
#include "ui/failure_rules.h"
#include "ui/text_entry.h"

namespace zen {

namespace {

// EntryName as a game file's name; nothing, reported by the rule, when DOS would refuse it.
// The file itself is found by FileSystem::HostInDataDir, in whatever case it is stored.
std::optional<std::string> TakeGameName(App& app, FileStepRule& rule) {
  const auto name = GameFileNameFor(app.ui.EntryName);
  if (!name) {
    rule.Fail(EINVAL);
    return std::nullopt;
  }
  app.ui.EntryName = *name;
  return name;
}

}  // namespace

bool SaveGame(App& app) {
  InterfaceState& ui = app.ui;
  GameState& g = app.game;
  if (ui.EntryName.empty()) {
    ui.EntryName = AskTextOverScreen(app, "Save game as:");
    if (ui.EntryName.empty()) return false;
  }
  FileStepRule rule(app, FailureReport::Message, "Can't save.");
  const auto name = TakeGameName(app, rule);
  if (!name) return false;
  // Named before the write: a save that fails still renames the game.
  g.GameFileName = *name;
  if (const int error = WriteGameFile(app, *name)) {
    rule.Fail(error);
    return false;
  }
  g.Changed = 0;
  return true;
}

std::string SavedGameBytes(const GameState& g) {
  // The clock counts from midnight: a time read past it and not yet shown counts a day on.
  float elapsed = g.NowTime - g.StartTime;
  if (elapsed < 0) elapsed += kDaySeconds;
  return FormatSavedGame(SavedGameOf(g, elapsed));
}

int WriteGameFile(App& app, std::string_view name) {
  return app.files.Replace(app.files.HostInDataDir(name), SavedGameBytes(app.game));
}

int WriteNewGameFile(App& app, std::string_view name) {
  const std::filesystem::path path = app.files.HostInDataDir(name);
  // A name found in another case is a file of that name to DOS.
  if (path.filename() != name) return EEXIST;
  return app.files.CreateNew(path, SavedGameBytes(app.game));
}

bool OpenGame(App& app) {
  InterfaceState& ui = app.ui;
  MouseHide(app);
  ListGameFiles(app, "LGM");
  ui.EntryName = AskText(app, "Open game:");
  MouseHide(app);
  if (ui.EntryName.empty()) return false;
  FileStepRule rule(app, FailureReport::Message, "Can't load file.");
  const auto name = TakeGameName(app, rule);
  if (!name) return false;
  FileRead file = app.files.Read(app.files.HostInDataDir(*name), kSavedGameFileLimit);
  if (!file.ok()) {
    rule.Fail(file.error);
    return false;
  }
  const auto saved = ParseSavedGame(file.bytes);
  if (!saved || !IsPlayableSavedGame(*saved)) {
    rule.Fail(EINVAL);
    return false;
  }
  InstallSavedGame(app.game, *saved, static_cast<float>(app.platform.Clock()));
  app.game.GameFileName = *name;
  return true;
}

}  // namespace zen
