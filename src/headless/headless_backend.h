// Making the headless backend from a script file: the entry point the program frame uses.
#pragma once

#include <memory>
#include <string>

#include "headless/headless_platform.h"

namespace zen {

// Reads and parses the script file. When it cannot be read or a line does not parse,
// names the problem (and the line) on stderr and throws ProgramEnd{2}.
std::unique_ptr<HeadlessPlatform> MakeHeadlessPlatform(const std::string& script_path, HeadlessOptions options);

}  // namespace zen
