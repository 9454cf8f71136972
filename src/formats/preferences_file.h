// The preferences file ZENDRILO.PRF: one line of six numbers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "fileio/files.h"
#include "formats/file_outcome.h"
#include "formats/number_reader.h"
#include "rules/preferences.h"

namespace zen {

inline constexpr const char* kPreferencesPath = "C:\\MORVANTA\\Zendrilo\\ZENDRILO.PRF";
// The largest file read: one line of six numbers, with room for blanks around them.
inline constexpr std::size_t kPreferencesFileLimit = 4 * 1024;

// The six values of the file, read in one go: Unreadable when it can't be read, Refused when
// it is short, a field is not a number or a value is outside its range.
ReadResult<Preferences> ReadPreferencesFile(const FileSystem& files);

// The six values from the reader, or nothing when one is missing, not a number or out of range.
std::optional<Preferences> ReadPreferences(NumberReader& reader);

// The file's one line: the six values in print zones of 14 characters, then CR LF.
std::string PreferencesFileBytes(const Preferences& p);

// Replaces ZENDRILO.PRF with the six values; the old file stays whole when this fails.
FileOutcome WritePreferencesFile(const FileSystem& files, const Preferences& p);

}  // namespace zen
