// ListGameFiles: the names of the saved games, shown below "Directory:" before Open asks.
#pragma once

#include <string_view>

namespace zen {

struct App;

// Clears the screen and lists the data directory's game files from row 13, ten columns
// each, inside a frame; sets DialogShift so that the name entry is drawn above the list.
// When the directory can't be read, nothing is shown and the screen is left as it was.
void ListGameFiles(App& app, std::string_view extension);

}  // namespace zen
