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
// The page bar's choices, numbered as the bar's 80-pixel bands from its right end.
enum class PageBarChoice { Exit = 1, Next = 2, Prev = 3, Index = 4 };

// Draws the page bar (Index, Prev., Next, Exit) and waits for the choice.
PageBarChoice HelpPageBar(App& app);

// Clears the screen and writes a page from row 2, column 2: CR bytes skipped, LF ends a line.
void DrawHelpPage(Screen& s, std::string_view page);

}  // namespace zen
