// The two sets of colours the screen can show the tiles' fills in: the game's own, and a set
// that players with any kind of colour vision tell apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zen {

enum class ColourSet : std::uint8_t {
  Game,  // the colours the game installs, as they have always looked
  Safe,  // the fills' colours replaced by ones that stay apart without red, green or blue cones
};

// "game" and "safe", as the command line, the page and the window's settings name them.
std::string_view ColourSetName(ColourSet set);
std::optional<ColourSet> ColourSetNamed(std::string_view name);
ColourSet OtherColourSet(ColourSet set);

// The colour shown for a palette value under the set (blue * 65536 + green * 256 + red,
// components 0..63): the value itself, but for the colours the fills are drawn in, which the
// safe set replaces.
std::int32_t ShownColour(ColourSet set, std::int32_t value);

}  // namespace zen
