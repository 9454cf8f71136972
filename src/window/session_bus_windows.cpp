// Windows has no D-Bus: SDL starts no bus there, and nothing is changed.
#include "window/session_bus.h"

namespace zen {

NoBusLaunched::NoBusLaunched() = default;

NoBusLaunched::~NoBusLaunched() = default;

}  // namespace zen
