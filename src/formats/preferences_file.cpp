// Reading the preferences file at start-up, and writing it from the Preferences dialog.
#include "formats/preferences_file.h"

#include <initializer_list>

#include "fileio/files.h"
#include "formats/number_reader.h"
#include "formats/number_text.h"
#include "state/app.h"

namespace zen {

namespace {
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
  return read;
}

void LoadPreferences(App& app) {
  FileRead file = app.files.Read(app.files.Host(kPreferencesPath), kPreferencesFileLimit);
  NumberReader reader(std::move(file.bytes));
  const auto read = file.ok() ? ReadPreferences(reader) : std::nullopt;
  app.prefs = read.value_or(DefaultPreferences);
}

std::string PreferencesFileBytes(const Preferences& p) {
  const std::string fields[6] = {FormatInteger(p.ShowAllMoves),   FormatInteger(p.AskSaveChange),
                                 FormatInteger(p.EnableUndoRedo), FormatInteger(p.PatternCount),
                                 FormatInteger(p.HoleCount),      FormatInteger(p.GridType)};
  return ZonedLine(fields, 6);
}

int WritePreferencesFile(App& app, const Preferences& p) {
  return app.files.Replace(app.files.Host(kPreferencesPath), PreferencesFileBytes(p));
}

}  // namespace zen
