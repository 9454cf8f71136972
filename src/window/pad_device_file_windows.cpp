// A gamepad's device file on Windows: there is none to watch (SDL reads the pads by looking).
#include "window/pad_device_file.h"

namespace zen {

int OpenPadFile(const char* /*path*/) { return -1; }

void ClosePadFile(int /*file*/) {}

void DrainPadFile(int /*file*/) {}

}  // namespace zen
