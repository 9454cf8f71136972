// A game file written from the values of a game, and read back and checked as the values it holds.
#include "formats/saved_game_file.h"

#include "formats/number_reader.h"
#include "formats/number_text.h"
#include "rules/deal.h"

namespace zen {

// Writes a game as lines of numbers and reads it back in the same order: five counts and settings,
// time and score, the deal, the moves, the holes. No section states its own length; PatternCount,
// RedoLimit and HoleCount in the first line give them, so FormatSavedGame and ParseSavedGame must
// use the same loop bounds. Parsing checks only form and those bounds, and ReadSavedGameFile adds
// IsPlayableSavedGame before handing a game out.
std::string FormatSavedGame(const SavedGame& s) {
  const std::string first[5] = {FormatInteger(s.GridType), FormatInteger(s.RedoLimit), FormatInteger(s.NextIndex),
                                FormatInteger(s.PatternCount), FormatInteger(s.HoleCount)};
  std::string out = ZonedLine(first, 5);
  const std::string second[2] = {FormatSingle(s.Elapsed), FormatInteger(s.Score)};
  out += ZonedLine(second, 2);
  const int tiles = TileCount(s.PatternCount);
  for (int i = 1; i <= tiles; ++i) out += FormatInteger(s.Deal[i]) + "\r\n";
  for (int i = s.PatternCount + 1; i <= s.RedoLimit; ++i) {
    const std::string move[2] = {FormatInteger(s.MoveCell[i]), FormatInteger(s.MoveLinks[i])};
    out += ZonedLine(move, 2);
  }
  for (int k = 1; k <= s.HoleCount; ++k) out += FormatInteger(s.HoleCell[k]) + "\r\n";
  return out;
}

std::optional<SavedGame> ParseSavedGame(std::string_view bytes) {
  NumberReader in{std::string(bytes)};
  SavedGame s;
  // The order of the first line in FormatSavedGame; a change there must be made here too.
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
  // The elapsed time may have a fraction, so it is read as a general number, not as a 16-bit
  // integer.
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
  // Moves are numbered from PatternCount + 1: with 4 patterns and RedoLimit 6, moves 5 and 6 are
  // read. A RedoLimit of 4 or less then means no move lines.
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
  // Leftover numbers mean the counts don't fit the content, so the whole file is refused.
  if (!in.AtEnd()) return std::nullopt;
  return s;
}

FileOutcome WriteSavedGameFile(const FileSystem& files, std::string_view fileName, const SavedGame& saved) {
  if (const int error = files.Replace(files.HostInDataDir(fileName), FormatSavedGame(saved)))
    return {FileFailure::Unwritable, error};
  return {};
}

FileOutcome CreateSavedGameFile(const FileSystem& files, std::string_view fileName, const SavedGame& saved) {
  const std::filesystem::path path = files.HostInDataDir(fileName);
  // A name found in another case is a file of that name to DOS.
  if (path.filename() != fileName) return {FileFailure::Unwritable, EEXIST};
  // CreateNew makes the file or fails, so a file that appears after the name test is not replaced.
  if (const int error = files.CreateNew(path, FormatSavedGame(saved))) return {FileFailure::Unwritable, error};
  return {};
}

ReadResult<SavedGame> ReadSavedGameFile(const FileSystem& files, std::string_view fileName) {
  const FileRead file = files.Read(files.HostInDataDir(fileName), kSavedGameFileLimit);
  if (!file.ok()) return {{}, {FileFailure::Unreadable, file.error}};
  const auto saved = ParseSavedGame(file.bytes);
  if (!saved || !IsPlayableSavedGame(*saved)) return {{}, {FileFailure::Refused, 0}};
  return {*saved, {}};
}

bool SavedGameFileHolds(const FileSystem& files, std::string_view fileName, const SavedGame& saved) {
  const FileRead file = files.Read(files.HostInDataDir(fileName), kSavedGameFileLimit);
  // Compares text, not values: the same game written with other blanks counts as different.
  return file.ok() && file.bytes == FormatSavedGame(saved);
}

}  // namespace zen
