// The menus of the menu bar by name, and the items of each by their place in the menu's
// list in the menu table (a separator takes a place too): the selection that a shortcut or
// a choice in a menu hands to DispatchCommand.
#pragma once

#include <cstdint>

namespace zen {

enum class Menu : std::int16_t { About = 0, Game = 1, Move = 2, Options = 3, Help = 4 };

enum class GameItem : std::int16_t { New = 1, Open = 3, Save = 5, SaveAs = 6, Exit = 8 };
enum class MoveItem : std::int16_t { Undo = 1, Redo = 2, UndoAll = 4, RedoAll = 5 };
enum class OptionsItem : std::int16_t { Sound = 1, Preferences = 3, Keyboard = 5, Mouse = 6 };
enum class HelpItem : std::int16_t { ShowAllMoves = 1, AutoMove = 2, HighScore = 4, Help = 6 };

// The item of a shortcut that opens its menu instead of choosing in it.
inline constexpr int kOpenTheMenu = -1;

// A menu's or an item's number in the table.
template <typename Name>
constexpr int TableNumber(Name name) {
  return static_cast<int>(name);
}

// A menu and one of its items by their numbers; item 0 chooses nothing.
struct MenuSelection {
  int menu = TableNumber(Menu::About);
  int item = 0;
};

}  // namespace zen
