// A gamepad's device file on Linux (/dev/input/event*).
#include "window/pad_device_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace zen {

int OpenPadFile(const char* path) { return ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

void ClosePadFile(int file) { ::close(file); }

void DrainPadFile(int file) {
  std::array<char, 4096> buffer{};
  while (::read(file, buffer.data(), buffer.size()) > 0) {
  }
}

}  // namespace zen
