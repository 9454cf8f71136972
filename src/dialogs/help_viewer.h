// The help viewer: an index of five topics and their pages from the help file ZENDRILO.HLX,
// with a bar to move between them.
#pragma once

#include <string_view>

namespace zen {

struct App;
class Screen;

// Runs the viewer until the player leaves it; the game clock does not move meanwhile. A
// missing or unreadable help file gives "ZENDRILO.HLX file error.". The caller redraws the
// game screen afterwards.
void ShowHelp(App& app);
// Draws the page bar (Index, Prev., Next, Exit) and waits for the choice: ui.DialogResult
// 1 Exit, 2 Next, 3 Prev., 4 Index.
void HelpPageBar(App& app);

// Clears the screen and writes a page from row 2, column 2: CR bytes skipped, LF ends a line.
void DrawHelpPage(Screen& s, std::string_view page);

}  // namespace zen
