// The lock two copies of the game take in turn around the high score table: the host's lock
// on a lock file, tried without blocking and tried again on the game's own waits.
#include <cerrno>
#include <new>

#include "fileio/files.h"
#include "fileio/host_files.h"

namespace zen {

namespace {

#ifndef __EMSCRIPTEN__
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
    TakeFileLock(lockFile);
  } catch (const std::bad_alloc&) {
    error_ = ENOMEM;
  }
#endif
}

#ifndef __EMSCRIPTEN__
void FileSystem::Lock::TakeFileLock(const std::filesystem::path& lockFile) {
  const LockWaiting& waiting = files_.waiting_;
  const auto tell = [&](LockNews news, int error) {
    if (waiting.tell) waiting.tell(lockFile, news, error);
  };
  int error = host::InjectedError(FileOp::Open);
  if (error == 0) handle_ = host::OpenLockFile(lockFile, error);
  // A lock file the game can't use only orders two copies: the file itself is still
  // replaced whole, so it is written without the lock rather than not at all.
  if (handle_ == host::kNoLock) return tell(LockNews::Unusable, error);
  const bool canWait = waiting.wait && waiting.clock;
  const double start = canWait ? waiting.clock() : 0.0;
  bool told = false;
  for (;;) {
    error = host::TryLock(handle_);
    if (error == 0) {
      held_ = true;
      return;
    }
    if (error != EWOULDBLOCK) return tell(LockNews::Unusable, error);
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
void FileSystem::Lock::TakeFileLock(const std::filesystem::path&) {}
#endif

FileSystem::Lock::~Lock() {
  if (files_.lock_) {
    files_.lock_(path_, false);
    return;
  }
  // Closing the lock file lets the lock go; nothing was written through it, so a failing
  // close loses nothing.
  if (handle_ != host::kNoLock) {
    (void)host::InjectedError(FileOp::Close);
    host::CloseLockFile(handle_);
  }
}

}  // namespace zen
