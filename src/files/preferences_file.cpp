// Loading of the preferences file at start-up.
#include "files/preferences_file.h"

#include <array>

#include "files/number_reader.h"
#include "state/app.h"

namespace zen {

namespace {
// Turns the preferences file's six numbers into a Preferences value at start-up, and such a value
// back into the file's line. Reading is all or nothing: ReadPreferences fills a local copy and
// hands it over only after InRange passes it, and LoadPreferences puts the defaults in place of a
// failed read.
bool InRange(const Preferences& p) {
  auto flag = [](int v) { return v == 0 || v == 1; };
  return flag(p.ShowAllMoves) && flag(p.AskSaveChange) && flag(p.EnableUndoRedo) && p.PatternCount >= 4 &&
         p.PatternCount <= 6 && p.HoleCount >= 0 && p.HoleCount <= 4 && flag(p.GridType);
}
}  // namespace

void LoadPreferences(App& app) {
  auto reader = NumberReader::FromFile(app.files.Host(kPreferencesPath), kPreferencesFileLimit);
  Preferences read;
  bool ok = reader.has_value();
  std::array<std::int16_t*, 6> fields{&read.ShowAllMoves, &read.AskSaveChange, &read.EnableUndoRedo,
                                      &read.PatternCount, &read.HoleCount,     &read.GridType};
  for (std::int16_t* field : fields) {
    if (!ok) break;
    const auto v = reader->NextInt16();
    if (!v) {
      ok = false;
    } else {
      *field = *v;
    }
  }
  // Values out of range never reach the deal or the dialog: the file counts as unreadable.
  app.prefs = (ok && InRange(read)) ? read : DefaultPreferences;
}

}  // namespace zen
