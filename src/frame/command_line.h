// The program's arguments, and what it prints on its console, in UTF-8.
#pragma once

#include <string>
#include <vector>

namespace zen {

// The arguments after the program's name, in UTF-8 as the game holds every name: on Linux the
// bytes as given; on Windows the wide characters the command line was given in (argv has them
// in the code page, which may not hold a player's names), and the console of the command
// prompt the game was started from, if any, then shows the UTF-8 the game prints.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

}  // namespace zen
