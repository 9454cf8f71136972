// The names of the saved games in the data directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zen {

inline constexpr int kMaxListedGames = 128;

// The base names (upper case, 1 to 8 characters) of the entries named NAME.<extension> in
// any case, files and directories alike, sorted, at most 128. A name DOS could not open, or
// one present in two cases, is listed at most once.
std::vector<std::string> GameFileNames(const std::vector<std::string>& entries, std::string_view extension);

}  // namespace zen
