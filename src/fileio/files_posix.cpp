// The file layer on a POSIX host: whole-file reads, atomic writes and directory lists through
// the host's own calls (open, mkstemp, fsync, rename, link, readdir).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <new>

#include "fileio/files.h"
#include "fileio/host_files.h"

namespace zen {

namespace {

int LastError() { return errno != 0 ? errno : EIO; }

// Asks the test seam about the next operation; when it is to fail, errno is set as the host
// call would set it and true is returned.
bool Fails(FileOp op) {
  const int error = host::InjectedError(op);
  if (error == 0) return false;
  errno = error;
  return true;
}

// 0 for a regular file; EISDIR for a directory, EINVAL for anything else (FIFO, device, socket).
int NotRegularFile(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

// Closes a descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Hands the descriptor on; it is no longer closed here.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // 0, or the error of the close.
  int Close() {
    if (fd_ < 0) return 0;
    // A failed close still releases the descriptor.
    const int injected = host::InjectedError(FileOp::Close);
    const int rc = ::close(fd_);
    fd_ = -1;
    if (injected != 0) return injected;
    return rc == 0 ? 0 : LastError();
  }

 private:
  int fd_;
};

int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = Fails(FileOp::Write) ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// What replacing a file keeps of the old one: its permissions, and its owner where the game
// may give it one.
struct Keep {
  mode_t mode = 0;
  uid_t owner = static_cast<uid_t>(-1);
  gid_t group = static_cast<gid_t>(-1);
};

// Looks at the file to be replaced: a new one gets the usual permissions; an old one must be
// a regular file (never a link, which would be replaced instead of followed) that the player
// lets the game write.
int LookBeforeReplacing(const std::string& target, Keep& keep) {
  struct stat st {};
  if (Fails(FileOp::Open) || ::lstat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return LastError();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    keep.mode = 0666 & ~mask;
    return 0;
  }
  if (S_ISLNK(st.st_mode)) return ELOOP;
  if (const int error = NotRegularFile(st)) return error;
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  keep.mode = st.st_mode & 07777;
  keep.owner = st.st_uid;
  keep.group = st.st_gid;
  return 0;
}

// Writes the temporary file whose name is in `temp` (a mkstemp template on entry).
int WriteTemporary(std::string& temp, std::string_view bytes, const Keep& keep) {
  Descriptor fd(Fails(FileOp::Open) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd.valid()) {
    const int error = LastError();
    temp.clear();  // nothing was created
    return error;
  }
  // mkstemp makes the file private. Only root may give it away, so another owner is a wish:
  // when it is refused the file stays the player's own.
  if (keep.owner != static_cast<uid_t>(-1) && (keep.owner != ::geteuid() || keep.group != ::getegid())) {
    const bool givenAway = ::fchown(fd.get(), keep.owner, keep.group) == 0;
    static_cast<void>(givenAway);
  }
  if (::fchmod(fd.get(), keep.mode) != 0) return LastError();
  if (const int error = WriteAll(fd.get(), bytes)) return error;
  if (Fails(FileOp::Flush) || ::fsync(fd.get()) != 0) return LastError();
  return fd.Close();
}

// Flushes the directory entry of a rename. A file system that cannot flush directories
// (EINVAL) has nothing more to do.
int SyncDirectory(const std::string& dir) {
  Descriptor fd(Fails(FileOp::Open) ? -1 : ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return LastError();
  if (Fails(FileOp::Fsync)) return LastError();
  if (::fsync(fd.get()) != 0 && errno != EINVAL) return LastError();
  return fd.Close();
}

int RenameInPlace(const std::string& temp, const std::string& target) {
  if (Fails(FileOp::Rename) || ::rename(temp.c_str(), target.c_str()) != 0) return LastError();
  return 0;
}

// Gives the temporary file the target's name as well, unless an entry has it. Where the file
// system has no links, a rename over a name still free does (a name taken meanwhile by another
// process would then be replaced).
int LinkInPlace(const std::string& temp, const std::string& target) {
  if (Fails(FileOp::Rename)) return LastError();
  if (::link(temp.c_str(), target.c_str()) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0) return EEXIST;
  return ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : LastError();
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t limit, Links links) noexcept {
  FileRead result;
  try {
    if (path.empty()) {
      result.error = ENOENT;
      return result;
    }
    const bool refuseLinks = links == Links::Refuse;
    // Looked at before it is opened, so that no device or FIFO is ever opened.
    struct stat before {};
    if (Fails(FileOp::Open) || (refuseLinks ? ::lstat(path.c_str(), &before) : ::stat(path.c_str(), &before)) != 0) {
      result.error = LastError();
      return result;
    }
    result.error = S_ISLNK(before.st_mode) ? ELOOP : NotRegularFile(before);
    if (result.error != 0) return result;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (refuseLinks ? O_NOFOLLOW : 0)));
    if (!fd.valid()) {
      result.error = LastError();
      return result;
    }
    // The name may have been replaced in between: what counts is what was opened.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
      result.error = LastError();
      return result;
    }
    result.error = NotRegularFile(st);
    if (result.error != 0) return result;
    if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > limit) {
      result.error = EFBIG;
      return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
      const ssize_t n = Fails(FileOp::Read) ? -1 : ::read(fd.get(), buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        result.error = LastError();
        break;
      }
      if (n == 0) break;
      // A file that grows while it is read is still held to the bound.
      if (result.bytes.size() + static_cast<std::size_t>(n) > limit) {
        result.error = EFBIG;
        break;
      }
      result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    result.error = ENOMEM;
  } catch (...) {
    result.error = EIO;
  }
  if (result.error != 0) result.bytes.clear();
  return result;
}

int WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, Existing existing) noexcept {
  try {
    if (path.empty() || !path.has_filename()) return ENOENT;
    std::filesystem::path dirPath = path.parent_path();
    if (dirPath.empty()) dirPath = ".";
    // Every string is made before the first file call, so nothing below can throw.
    const std::string dir = dirPath.string();
    const std::string target = path.string();
    std::string temp =
        (dirPath / (host::TemporaryNameStem(path) + std::string(host::kTemporaryRandomLength, 'X'))).string();
    struct stat there {};
    if (existing == Existing::Keep && ::lstat(target.c_str(), &there) == 0) return EEXIST;
    Keep keep;
    if (const int error = LookBeforeReplacing(target, keep)) return error;
    int error = WriteTemporary(temp, bytes, keep);
    if (error == 0) error = existing == Existing::Keep ? LinkInPlace(temp, target) : RenameInPlace(temp, target);
    if (error == 0 && existing == Existing::Keep) {
      // The name holds the file now; the temporary's own name goes, or is left to the cleaner.
      if (!Fails(FileOp::Remove)) ::unlink(temp.c_str());
    }
    if (error != 0) {
      if (!temp.empty() && !Fails(FileOp::Remove)) ::unlink(temp.c_str());
      return error;
    }
    return SyncDirectory(dir);
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  } catch (...) {
    return EIO;
  }
}

int CreateFileIfMissing(const std::filesystem::path& path) noexcept {
  if (path.empty()) return ENOENT;
  Descriptor fd(Fails(FileOp::Open) ? -1
                                    : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
  if (!fd.valid()) return errno == EEXIST ? 0 : LastError();
  return fd.Close();
}

DirectoryList ListDirectory(const std::filesystem::path& dir) noexcept {
  DirectoryList result;
  try {
    DIR* d = Fails(FileOp::Open) ? nullptr : ::opendir(dir.c_str());
    if (d == nullptr) {
      result.error = LastError();
      return result;
    }
    for (;;) {
      errno = 0;
      const dirent* entry = Fails(FileOp::DirectoryRead) ? nullptr : ::readdir(d);
      if (entry == nullptr) {
        if (errno != 0) result.error = errno;
        break;
      }
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      result.names.emplace_back(name);
    }
    // The entries are all read; a failing close of the listing loses nothing.
    (void)Fails(FileOp::Close);
    ::closedir(d);
  } catch (const std::bad_alloc&) {
    result.error = ENOMEM;
  } catch (...) {
    result.error = EIO;
  }
  if (result.error != 0) result.names.clear();
  return result;
}

std::int64_t LastWriteSeconds(const std::filesystem::path& path) noexcept {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_mtime) : 0;
}

namespace host {

bool EntryExists(const std::filesystem::path& path) noexcept {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::filesystem::path AsSpelledOnDisk(const std::filesystem::path& path) { return path; }

bool RemoveIfOlder(const std::filesystem::path& path, std::time_t before) noexcept {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > before) return false;
  return ::unlink(path.c_str()) == 0;
}

}  // namespace host

}  // namespace zen
