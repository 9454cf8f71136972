// The window's own settings, kept between runs in a small file beside the game's files:
// whether the picture fills the window or sits at a whole multiple, and the colours the tiles
// are shown in.
#pragma once

#include <filesystem>
#include <optional>

#include "screen/colour_set.h"

namespace zen {

// The scaling kept in the file: true to fill the window, false for whole multiples; empty
// when there is no file, it says nothing of the scaling or holds anything the game did not write.
std::optional<bool> ReadKeptFit(const std::filesystem::path& file);
// The colours kept in the file; empty as for the scaling.
std::optional<ColourSet> ReadKeptColours(const std::filesystem::path& file);
// Keep one setting for the next start, the other as the file had it, replacing the file
// whole; 0 or the host's error number.
int KeepFit(const std::filesystem::path& file, bool fit);
int KeepColours(const std::filesystem::path& file, ColourSet colours);

}  // namespace zen
