// The check of a directory that something outside the game reads without looking first.
#include "fileio/own_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zen {

int OwnDirectoryOfOwnFiles(const std::filesystem::path& dir) noexcept {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  const uid_t me = ::geteuid();
  if (st.st_uid != me || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    ::close(fd);
    return EPERM;
  }
  DIR* d = ::fdopendir(fd);
  if (d == nullptr) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  int result = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(d);
    if (entry == nullptr) {
      if (errno != 0) result = errno;
      break;
    }
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat inside {};
    if (::fstatat(::dirfd(d), entry->d_name, &inside, AT_SYMLINK_NOFOLLOW) != 0) {
      // Gone since it was listed: nothing is left to be read there.
      if (errno == ENOENT) continue;
      result = errno;
      break;
    }
    if (!S_ISREG(inside.st_mode) || inside.st_uid != me) {
      result = EINVAL;
      break;
    }
  }
  ::closedir(d);
  return result;
}

}  // namespace zen
