// SaveGame and OpenGame: the name, the bytes, and the checks before a file reaches the game.
#include "files/saved_game_file.h"

#include <cerrno>

#include "files/game_list.h"
#include "files/game_names.h"
#include "files/number_reader.h"
#include "input/mouse.h"
#include "platform/files.h"
#include "rules/deal.h"
#include "state/app.h"
#include "ui/failure_rules.h"
#include "ui/text_entry.h"

namespace zen {

// Reads a saved game front to back in one pass: five head values, elapsed time and score, then
// tiles, moves and holes, whose lengths come from the head. A number that is missing or doesn't
// fit ends the read with nothing, so the caller never gets a half-filled game.
std::optional<SavedGame> ParseSavedGame(std::string_view bytes) {
  NumberReader in{std::string(bytes)};
  SavedGame s;
  std::int16_t* head[5] = {&s.GridType, &s.RedoLimit, &s.NextIndex, &s.PatternCount, &s.HoleCount};
  for (std::int16_t* field : head) {
    const auto v = in.NextInt16();
    if (!v) return std::nullopt;
    *field = *v;
  }
  // The sections' lengths come from these: out of range, nothing more can be read.
  if (s.PatternCount < 4 || s.PatternCount > 6 || s.HoleCount < 0 || s.HoleCount > 4 || s.RedoLimit < 0 ||
      s.RedoLimit > kMaxTiles) {
    return std::nullopt;
  }
  const auto elapsed = in.Next();
  const auto score = in.NextInt16();
  if (!elapsed || !score) return std::nullopt;
  s.Elapsed = static_cast<float>(*elapsed);
  s.Score = *score;
  const int tiles = TileCount(s.PatternCount);
  for (int i = 1; i <= tiles; ++i) {
    const auto v = in.NextInt16();
    if (!v) return std::nullopt;
    s.Deal[i] = *v;
  }
  // Entries start after PatternCount: with 4 patterns and a RedoLimit of 6 the file holds pairs
  // for 5 and 6, and with a RedoLimit of 4 or less none.
  for (int i = s.PatternCount + 1; i <= s.RedoLimit; ++i) {
    const auto cell = in.NextInt16();
    const auto links = in.NextInt16();
    if (!cell || !links) return std::nullopt;
    s.MoveCell[i] = *cell;
    s.MoveLinks[i] = *links;
  }
  for (int k = 1; k <= s.HoleCount; ++k) {
    const auto v = in.NextInt16();
    if (!v) return std::nullopt;
    s.HoleCell[k] = *v;
  }
  if (!in.AtEnd()) return std::nullopt;
  return s;
}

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
  const std::string bytes = FormatSavedGame(SavedGameOf(g, g.NowTime - g.StartTime));
  if (const int error = app.files.Replace(app.files.HostInDataDir(*name), bytes)) {
    rule.Fail(error);
    return false;
  }
  g.Changed = 0;
  return true;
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
  FileRead file = ReadWholeFile(app.files.HostInDataDir(*name), kSavedGameFileLimit);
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
