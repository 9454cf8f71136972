// The lock two copies of the game take in turn around the high score table: an flock on a
// lock file, tried without blocking and tried again on the game's own waits.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "fileio/files.h"

namespace zen {

namespace {

#ifndef __EMSCRIPTEN__
// The lock file opened for reading (flock needs no more), made when missing, never through a
// link and never waited on; a FIFO, a socket, a directory and the like are refused. The
// descriptor, or -1 with the reason.
int OpenLockFile(const std::string& lockFile, int& error) {
  error = FileFaults::Process().Before(FileOp::Open);
  if (error != 0) return -1;
  const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return -1;
  }
  return fd;
}

// Seconds from `from` to `to` on a clock that wraps at midnight.
double SecondsBetween(double from, double to) {
  constexpr double kDay = 24.0 * 60.0 * 60.0;
  const double seconds = to - from;
  return seconds < 0 ? seconds + kDay : seconds;
}
#endif

}  // namespace

FileSystem::Lock::Lock(const FileSystem& files, std::filesystem::path path) : files_(files), path_(std::move(path)) {
  if (files_.lock_) {
    files_.lock_(path_, true);
    held_ = true;
    return;
  }
#ifndef __EMSCRIPTEN__
  try {
    if (path_.empty()) {
      error_ = ENOENT;
      return;
    }
    std::filesystem::path lockFile = path_;
    lockFile.replace_extension(".LCK");
    (void)files_.RemakeDataDirectory();
    TakeFileLock(lockFile.string());
  } catch (const std::bad_alloc&) {
    error_ = ENOMEM;
  }
#endif
}

#ifndef __EMSCRIPTEN__
void FileSystem::Lock::TakeFileLock(const std::string& lockFile) {
  const LockWaiting& waiting = files_.waiting_;
  const auto tell = [&](LockNews news, int error) {
    if (waiting.tell) waiting.tell(lockFile, news, error);
  };
  int error = 0;
  fd_ = OpenLockFile(lockFile, error);
  // A lock file the game can't use only orders two copies: the file itself is still
  // replaced whole, so it is written without the lock rather than not at all.
  if (fd_ < 0) return tell(LockNews::Unusable, error);
  const bool canWait = waiting.wait && waiting.clock;
  const double start = canWait ? waiting.clock() : 0.0;
  bool told = false;
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return tell(LockNews::Unusable, errno);
    if (!canWait) {
      error_ = EWOULDBLOCK;
      return;
    }
    const double waited = SecondsBetween(start, waiting.clock());
    if (waited >= kLockPatienceSeconds) {
      error_ = EWOULDBLOCK;
      return tell(LockNews::GivenUp, EWOULDBLOCK);
    }
    if (!told && waited >= kLockWaitToldSeconds) {
      told = true;
      tell(LockNews::Waiting, EWOULDBLOCK);
    }
    if (!waiting.wait(kLockRetrySeconds)) {
      error_ = ECANCELED;
      return;
    }
  }
}
#else
void FileSystem::Lock::TakeFileLock(const std::string&) {}
#endif

FileSystem::Lock::~Lock() {
  if (files_.lock_) {
    files_.lock_(path_, false);
    return;
  }
  // Closing the descriptor lets the lock go; nothing was written through it, so a failing
  // close loses nothing.
  if (fd_ >= 0) {
    (void)FileFaults::Process().Before(FileOp::Close);
    ::close(fd_);
  }
}

}  // namespace zen
