// The preferences file ZENDRILO.PRF: one line of six numbers.
#pragma once

#include <optional>
#include <string>

#include "formats/number_reader.h"
#include "rules/preferences.h"

namespace zen {

struct App;

inline constexpr const char* kPreferencesPath = "C:\\MORVANTA\\Zendrilo\\ZENDRILO.PRF";

// Reads the six values in one go; a missing or short file, a field that is not a number,
// or a value outside its range gives all six defaults.
void LoadPreferences(App& app);

// The six values from the reader, or nothing when one is missing, not a number or out of range.
std::optional<Preferences> ReadPreferences(NumberReader& reader);

// The file's one line: the six values in print zones of 14 characters, then CR LF.
std::string PreferencesFileBytes(const Preferences& p);

// Replaces ZENDRILO.PRF with the six values; the old file stays whole when this fails.
// Returns 0 or the host's error number.
int WritePreferencesFile(App& app, const Preferences& p);

}  // namespace zen
