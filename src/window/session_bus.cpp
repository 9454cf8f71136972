// The session bus said to be disabled while SDL starts, where none is around.
#include "window/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace zen {

namespace {
// Whether a session bus can be found without starting one: its address is set, or the
// session's own bus is in the runtime directory.
bool SessionBusAround() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat bus {};
  return runtime != nullptr && *runtime != '\0' && ::stat((std::string(runtime) + "/bus").c_str(), &bus) == 0 &&
         S_ISSOCK(bus.st_mode);
}
}  // namespace

NoBusLaunched::NoBusLaunched() : set_(!SessionBusAround()) {
  if (set_) ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

NoBusLaunched::~NoBusLaunched() {
  if (set_) ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace zen
