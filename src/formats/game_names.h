// Game file names: what a typed name becomes, and which names DOS takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zen {

// True for a character DOS takes in a file name: printable ASCII except / \ : * ? " < > |.
bool IsDosNameCharacter(char ch);

// A typed name as a saved game's file name: blanks before it dropped, cut to 8 characters,
// then to the part before the first ".", blanks at its end dropped, upper-cased, ".LGM" appended ("my.game.txt" is
// MY.LGM, "verylongname" VERYLONG.LGM). Nothing when no name is left or a character of it
// is one DOS refuses, so nothing typed can reach outside the data directory.
std::optional<std::string> GameFileNameFor(std::string_view typed);

// The names a changed game is kept under when nobody can be asked, in the order they are
// tried: LASTGAME.LGM, then LASTGAM1.LGM ... LASTGAM9.LGM, LASTGA10.LGM ... LAST9999.LGM, the
// number taking the place of the last letters.
inline constexpr int kKeptGameNames = 10000;
std::string KeptGameName(int n);

}  // namespace zen
