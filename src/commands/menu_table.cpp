// The menus as stored: for each menu the item count, the title and the items, then one
// hot-letter position per item ("-" is a separator).
#include "commands/menu_table.h"

#include <string_view>

#include "state/interface_state.h"

namespace zen {

namespace {
// clang-format off
constexpr std::string_view kMenuData[] = {
  "8", "Zendrilo", "New", "-", "Open...", "-", "Save", "Save As...", "-", "Exit",
       "1", "0", "1", "0", "1", "6", "0", "2",
  "5", "Move", "Undo", "Redo", "-", "Undo All", "Redo All",
       "1", "1", "0", "6", "3",
  "6", "Options", "Sound", "-", "Preferences...", "-", "Keyboard", "Mouse",
       "1", "0", "1", "0", "1", "1",
  "6", "Help", "Show All Moves", "Auto Move", "-", "High Score", "-", "Help",
       "6", "3", "0", "6", "0", "1",
};
// clang-format on

int ToInt(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}
}  // namespace

void LoadMenus(InterfaceState& ui) {
  std::size_t at = 0;
  for (int m = 1; m <= kMenuCount; ++m) {
    const int count = ToInt(kMenuData[at++]);
    ui.MenuItemCount[m] = static_cast<std::int16_t>(count);
    for (int i = 0; i <= count; ++i) ui.MenuText[m][i] = std::string(kMenuData[at++]);
    for (int i = 1; i <= count; ++i) ui.MenuHotPos[m][i] = static_cast<std::int16_t>(ToInt(kMenuData[at++]));
  }
}

}  // namespace zen
