// The safe colours of the fills, and the names of the sets.
#include "screen/colour_set.h"

namespace zen {

namespace {

constexpr std::int32_t Value(int red, int green, int blue) { return blue * 65536 + green * 256 + red; }

struct Replacement {
  std::int32_t game;
  std::int32_t safe;
};

// Each fill's colour, and the darker colour of its stripes or dots, as the game installs them
// and as the safe set shows them. The six fill colours differ in lightness as well as hue, so
// that they stay far apart where red, green or blue cones are missing; each darker shade is
// about two thirds of its fill, as in the game's own colours. Black, white and the greys stay.
constexpr Replacement kSafeColours[] = {
    {Value(63, 0, 0), Value(56, 1, 0)},     // red: a deep red
    {Value(63, 63, 0), Value(63, 49, 2)},   // yellow: amber
    {Value(40, 40, 0), Value(40, 31, 1)},   //   its stripes
    {Value(0, 63, 0), Value(1, 52, 31)},    // green: bluish green
    {Value(0, 40, 0), Value(1, 33, 20)},    //   its stripes
    {Value(0, 0, 63), Value(0, 25, 62)},    // blue: a lighter blue
    {Value(63, 0, 63), Value(28, 0, 32)},   // magenta: dark purple
    {Value(40, 0, 40), Value(18, 0, 21)},   //   its stripes
    {Value(63, 40, 0), Value(63, 26, 53)},  // orange: pink
    {Value(40, 25, 0), Value(40, 16, 34)},  //   its dots
};

}  // namespace

std::string_view ColourSetName(ColourSet set) { return set == ColourSet::Safe ? "safe" : "game"; }

std::optional<ColourSet> ColourSetNamed(std::string_view name) {
  if (name == "game") return ColourSet::Game;
  if (name == "safe") return ColourSet::Safe;
  return std::nullopt;
}

ColourSet OtherColourSet(ColourSet set) { return set == ColourSet::Safe ? ColourSet::Game : ColourSet::Safe; }

std::int32_t ShownColour(ColourSet set, std::int32_t value) {
  if (set == ColourSet::Safe) {
    for (const Replacement& r : kSafeColours)
      if (r.game == value) return r.safe;
  }
  return value;
}

}  // namespace zen
