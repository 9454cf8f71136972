// The help file ZENDRILO.HLX: the pages of the help viewer, each the run of bytes from its
// first byte up to a "\" (or the end of the file).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "fileio/files.h"
#include "formats/file_outcome.h"

namespace zen {

// The largest help file read.
inline constexpr std::size_t kHelpFileLimit = 1024 * 1024;

// The whole help file, from the first of the places it is looked for that has it: Missing
// when none has, Unreadable when it can't be read.
ReadResult<std::string> ReadHelpFile(const FileSystem& files);

// The page that starts at byte `start` (from 1) of the help file: its bytes up to the next "\"
// or the end of the file; nothing when it starts beyond the end.
std::string_view HelpPageBytes(std::string_view file, int start);

}  // namespace zen
