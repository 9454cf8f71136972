// The game's version, as the title screen, the About box and --version show it.
#pragma once

namespace zen {

// The project's version in CMake, "1.082" for example.
const char* ProgramVersion();

}  // namespace zen
