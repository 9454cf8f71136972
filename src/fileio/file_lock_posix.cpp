// The lock file on a POSIX host: an flock on a descriptor opened only for reading.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "fileio/host_files.h"

namespace zen::host {

LockHandle OpenLockFile(const std::filesystem::path& lockFile, int& error) noexcept {
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
    return kNoLock;
  }
  // A FIFO, a socket, a directory and the like are refused.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return kNoLock;
  }
  return fd;
}

int TryLock(LockHandle handle) noexcept {
  for (;;) {
    if (::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

void CloseLockFile(LockHandle handle) noexcept { ::close(static_cast<int>(handle)); }

}  // namespace zen::host
