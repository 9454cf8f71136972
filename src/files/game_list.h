// ListGameFiles: the names of the saved games, shown below "Directory:" before Open asks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zen {

struct App;

inline constexpr int kMaxListedGames = 128;

// The base names (upper case, 1 to 8 characters) of the entries named NAME.<extension> in
// any case, files and directories alike, sorted, at most 128. A name DOS could not open, or
// one present in two cases, is listed at most once.
std::vector<std::string> GameFileNames(const std::vector<std::string>& entries, std::string_view extension);

// Clears the screen and lists the data directory's game files from row 13, ten columns
// each, inside a frame; sets DialogShift so that the name entry is drawn above the list.
// When the directory can't be read, nothing is shown and the screen is left as it was.
void ListGameFiles(App& app, std::string_view extension);

}  // namespace zen
