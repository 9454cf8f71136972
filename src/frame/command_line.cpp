// The program's arguments on Linux: the bytes as given.
#include "frame/command_line.h"

namespace zen {

std::vector<std::string> CommandLineArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace zen
