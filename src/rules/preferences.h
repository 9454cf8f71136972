// The player's six lasting choices and their built-in defaults.
#pragma once

#include <cstdint>

namespace zen {

struct Preferences {
  std::int16_t ShowAllMoves = 0;
  std::int16_t AskSaveChange = 1;
  std::int16_t EnableUndoRedo = 1;
  std::int16_t PatternCount = 6;  // 4..6
  std::int16_t HoleCount = 0;     // 0..4
  std::int16_t GridType = 1;      // a GridKind's StoredNumber: 0 square, 1 hex

  bool operator==(const Preferences&) const = default;
};

inline constexpr Preferences DefaultPreferences{};

}  // namespace zen
