// Where the five help pages start in ZENDRILO.HLX and the byte that ends each: the help viewer
// reads each page from here, and make_help places each page here when it builds the file.
#pragma once

#include <array>

namespace zen {

struct InterfaceState;

inline constexpr int kHelpPageCount = 5;
// The first byte of each page, counting from 1.
inline constexpr std::array<int, kHelpPageCount> kHelpPageStart = {3, 1309, 2048, 2699, 3371};
// The byte that ends a page.
inline constexpr char kHelpPageEnd = '\\';

// Fills ui.HelpTopicStart[1..5] from kHelpPageStart.
void LoadHelpTopicStarts(InterfaceState& ui);

}  // namespace zen
