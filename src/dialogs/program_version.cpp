// The game's version, taken from the build (CMake's project version).
#include "dialogs/program_version.h"

namespace zen {

const char* ProgramVersion() { return ZENDRILO_VERSION; }

}  // namespace zen
