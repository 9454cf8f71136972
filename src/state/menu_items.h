// The menus of the menu bar by name, and the items of each by their place in the menu's
// list in the menu table (a separator takes a place too): the selection that a shortcut or
// a choice in a menu leaves in MenuIndex and ItemIndex.
#pragma once

#include <cstdint>

namespace zen {

enum class Menu : std::int16_t { About = 0, Game = 1, Move = 2, Options = 3, Help = 4 };

enum class GameItem : std::int16_t { New = 1, Open = 3, Save = 5, SaveAs = 6, Exit = 8 };
enum class MoveItem : std::int16_t { Undo = 1, Redo = 2, UndoAll = 4, RedoAll = 5 };
enum class OptionsItem : std::int16_t { Sound = 1, Preferences = 3, Keyboard = 5, Mouse = 6 };
enum class HelpItem : std::int16_t { ShowAllMoves = 1, AutoMove = 2, HighScore = 4, Help = 6 };

// ItemIndex of a shortcut that opens its menu instead of choosing in it.
inline constexpr std::int16_t kOpenTheMenu = -1;

// A menu's or an item's number in the table.
template <typename Name>
constexpr std::int16_t TableNumber(Name name) {
  return static_cast<std::int16_t>(name);
}

}  // namespace zen
