// The menus as a backend shows them beside the screen (the page's menu sheet on a touch
// screen): every menu's title and items, each grey or checked as the menu would draw it, and
// the item a player chose there.
#pragma once

#include <string>
#include <vector>

namespace zen {

struct MenuSheetItem {
  std::string text;  // the item's own words; "-" for a separator
  int item = 0;      // its number in its menu
  bool grey = false;
  bool checked = false;
};

struct MenuSheetMenu {
  std::string title;
  int menu = 0;  // its number on the menu bar
  std::vector<MenuSheetItem> items;
};

using MenuSheet = std::vector<MenuSheetMenu>;

// An item chosen on the sheet, by the menu's and the item's numbers.
struct MenuSheetChoice {
  int menu = 0;
  int item = 0;
};

}  // namespace zen
