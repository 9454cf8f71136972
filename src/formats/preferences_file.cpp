// The preferences file read and written whole.
#include "formats/preferences_file.h"

#include <initializer_list>

#include "fileio/files.h"
#include "formats/number_reader.h"
#include "formats/number_text.h"

namespace zen {

namespace {
// Carries six settings between a Preferences value and one line of text. The file holds no field
// names, so the order is the format: ReadPreferences and PreferencesFileBytes must list the fields
// alike. Values are tested by InRange on reading, not on writing, so the caller must pass values
// within range or the next read refuses the file.
bool InRange(const Preferences& p) {
  auto flag = [](int v) { return v == 0 || v == 1; };
  return flag(p.ShowAllMoves) && flag(p.AskSaveChange) && flag(p.EnableUndoRedo) && p.PatternCount >= 4 &&
         p.PatternCount <= 6 && p.HoleCount >= 0 && p.HoleCount <= 4 && flag(p.GridType);
}
}  // namespace

std::optional<Preferences> ReadPreferences(NumberReader& reader) {
  Preferences read;
  for (std::int16_t* field : {&read.ShowAllMoves, &read.AskSaveChange, &read.EnableUndoRedo, &read.PatternCount,
                              &read.HoleCount, &read.GridType}) {
    const auto v = reader.NextInt16();
    if (!v) return std::nullopt;
    *field = *v;
  }
  // Values out of range never reach the deal or the dialog: the file counts as unreadable.
  if (!InRange(read)) return std::nullopt;
  // Numbers after the sixth are left in the reader and don't make the file unreadable.
  return read;
}

ReadResult<Preferences> ReadPreferencesFile(const FileSystem& files) {
  FileRead file = files.Read(files.Host(kPreferencesPath), kPreferencesFileLimit);
  // Unreadable carries the system's error; Refused below carries 0, because the read itself
  // worked.
  if (!file.ok()) return {{}, {FileFailure::Unreadable, file.error}};
  NumberReader reader(std::move(file.bytes));
  const auto read = ReadPreferences(reader);
  if (!read) return {{}, {FileFailure::Refused, 0}};
  return {*read, {}};
}

std::string PreferencesFileBytes(const Preferences& p) {
  const std::string fields[6] = {FormatInteger(p.ShowAllMoves),   FormatInteger(p.AskSaveChange),
                                 FormatInteger(p.EnableUndoRedo), FormatInteger(p.PatternCount),
                                 FormatInteger(p.HoleCount),      FormatInteger(p.GridType)};
  return ZonedLine(fields, 6);
}

FileOutcome WritePreferencesFile(const FileSystem& files, const Preferences& p) {
  // Replace gives 0 on success, so a nonzero result is the error handed on.
  if (const int error = files.Replace(files.Host(kPreferencesPath), PreferencesFileBytes(p)))
    return {FileFailure::Unwritable, error};
  return {};
}

}  // namespace zen
