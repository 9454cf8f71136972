// The help file ZENDRILO.HLX: the pages of the help viewer, each the run of bytes from its
// first byte up to a "\" (or the end of the file).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zen {

struct App;

// The whole help file; nothing, after "ZENDRILO.HLX file error.", when it is missing or
// can't be read.
std::optional<std::string> ReadHelpFile(App& app);

// The page that starts at byte `start` (from 1) of the help file: its bytes up to the next "\"
// or the end of the file; nothing when it starts beyond the end.
std::string_view HelpPageBytes(std::string_view file, int start);

}  // namespace zen
