// The menu sheet as the page reads it: JSON of the menus, their items and their looks.
#pragma once

#include <string>

#include "platform/menu_sheet.h"

namespace zen {

// [{"title": "Move", "menu": 2, "items": [{"text": "Undo", "item": 1, "grey": true,
// "checked": false}, ...]}, ...]; a separator's text is "-".
std::string MenuSheetJson(const MenuSheet& sheet);

}  // namespace zen
