// ListGameFiles: the names of the saved games, shown below "Directory:" before Open asks.
#pragma once

#include <string_view>

#include "ui/text_entry.h"

namespace zen {

struct App;

// Clears the screen and lists the data directory's game files from row 13, ten columns
// each, inside a frame, and returns where the name entry goes: raised, above the list. When
// the directory can't be read, nothing is shown, the screen is left as it was and the entry
// stays in its normal place.
EntryPlace ListGameFiles(App& app, std::string_view extension);

}  // namespace zen
