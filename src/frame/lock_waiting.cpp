// The lock waits of the game: on the platform's waits, with a line on stderr for the player.
#include "frame/lock_waiting.h"

#include <cstdio>
#include <cstring>

#include "fileio/files.h"
#include "state/app.h"

namespace zen {

namespace {

void TellOfLock(const std::filesystem::path& lockPath, FileSystem::LockNews news, int error) {
  // UTF-8, as the game prints every name (on Windows the path is wide characters).
  const std::string lockName = Utf8FromPath(lockPath);
  const char* lockFile = lockName.c_str();
  // stdio: one whole line at once, as every other line the game writes there.
  switch (news) {
    case FileSystem::LockNews::Unusable:
      std::fprintf(stderr, "zendrilo: the lock file %s can't be used (%s): the file it guards is written without it\n",
                   lockFile, std::strerror(error));
      break;
    case FileSystem::LockNews::Waiting:
      std::fprintf(stderr, "zendrilo: the lock file %s is held by another program: waiting up to %g s\n", lockFile,
                   kLockPatienceSeconds);
      break;
    case FileSystem::LockNews::GivenUp:
      std::fprintf(stderr,
                   "zendrilo: the lock file %s was held by another program for %g s: the file it guards was "
                   "left as it was\n",
                   lockFile, kLockPatienceSeconds);
      break;
  }
}

}  // namespace

void WaitForLocksOnTheGamesWaits(App& app) {
  Platform& platform = app.platform;
  app.files.SetLockWaiting({
      [&platform] { return platform.Clock(); },
      [&platform](double seconds) {
        // A close request stops the wait: the step gives up, and the close is answered as always.
        if (platform.CloseRequested()) return false;
        platform.AwaitOtherProgram(seconds);
        return !platform.CloseRequested();
      },
      TellOfLock,
  });
}

}  // namespace zen
