// The window's own settings, kept between runs in a small file beside the game's files:
// whether the picture fills the window or sits at a whole multiple.
#pragma once

#include <filesystem>
#include <optional>

namespace zen {

// The scaling kept in the file: true to fill the window, false for whole multiples; empty
// when there is no file or it says nothing the game knows.
std::optional<bool> ReadKeptFit(const std::filesystem::path& file);
// Keeps the scaling for the next start, replacing the file whole; 0 or the host's error number.
int KeepFit(const std::filesystem::path& file, bool fit);

}  // namespace zen
