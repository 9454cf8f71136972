// DOS path mapping onto the host's data directory, and the only place the game's files
// meet the host's file calls: whole-file reads, atomic writes and directory lists.
#include "fileio/files.h"

#include "fileio/dos_case.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <new>
#include <system_error>

namespace zen {

namespace {

// What a temporary file's name has between the name of the file it replaces and the six
// characters mkstemp chooses, so that no file of the player's is taken for one.
constexpr const char* kTemporaryMark = ".saving.";

// The game's own directory under a base directory of the player's (data, cache).
const std::filesystem::path kGameSubdirectory = std::filesystem::path("morvanta") / "zendrilo";

int LastError() { return errno != 0 ? errno : EIO; }

// Asks the test seam about the next operation; when it is to fail, errno is set as the host
// call would set it and true is returned.
bool Fails(FileOp op) {
  const int error = FileFaults::Process().Before(op);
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
    const int injected = FileFaults::Process().Before(FileOp::Close);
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
    // A hidden name with no DOS extension: it is never listed or opened as a game file.
    std::string tempName(1, '.');
    tempName += path.filename().string();
    tempName += kTemporaryMark;
    tempName += "XXXXXX";
    std::string temp = (dirPath / tempName).string();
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

bool IsTemporaryName(std::string_view name) {
  // "." + the file's name + ".saving." + the six letters or digits mkstemp chose.
  constexpr std::size_t kRandom = 6;
  const std::string_view mark = kTemporaryMark;
  if (name.size() < 1 + mark.size() + kRandom || name.front() != '.') return false;
  for (char ch : name.substr(name.size() - kRandom))
    if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
  const std::string_view rest = name.substr(0, name.size() - kRandom);
  if (rest.substr(rest.size() - mark.size()) != mark) return false;
  return IsOwnFileName(rest.substr(1, rest.size() - 1 - mark.size()));
}

bool IsOwnFileName(std::string_view name) {
  if (name == "ZENDRILO.PRF" || name == "ZENDRILO.HIS" || name == "window.cfg") return true;
  // A saved game: one to eight characters of a DOS name and .LGM, in any case, as the game
  // also replaces a game1.lgm copied in by hand under its own name.
  constexpr std::string_view kExtension = ".LGM";
  if (name.size() <= kExtension.size() || name.size() > 8 + kExtension.size()) return false;
  const std::string_view base = name.substr(0, name.size() - kExtension.size());
  if (UpperCased(name.substr(base.size())) != kExtension) return false;
  for (char ch : base) {
    const auto code = static_cast<unsigned char>(ch);
    if (code < 32 || code > 126 || ch == '.' || ch == '/' || ch == '\\') return false;
  }
  return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& dir, int minutes) noexcept {
  int removed = 0;
  try {
    const DirectoryList list = ListDirectory(dir);
    const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(minutes) * 60;
    for (const std::string& name : list.names) {
      if (!IsTemporaryName(name)) continue;
      const std::string path = (dir / name).string();
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > before) continue;
      if (::unlink(path.c_str()) == 0) ++removed;
    }
  } catch (...) {
    // A list that can't be made leaves the files for the next start.
  }
  return removed;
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

const char* FileOpName(FileOp op) {
  switch (op) {
    case FileOp::Open: return "open";
    case FileOp::Read: return "read";
    case FileOp::Write: return "write";
    case FileOp::Flush: return "flush";
    case FileOp::Fsync: return "fsync";
    case FileOp::Rename: return "rename";
    case FileOp::Close: return "close";
    case FileOp::DirectoryRead: return "directory read";
    case FileOp::Remove: return "remove";
  }
  return "?";
}

int UsualError(FileOp op) {
  switch (op) {
    case FileOp::Write: return ENOSPC;
    case FileOp::Open:
    case FileOp::Remove: return EACCES;
    default: return EIO;
  }
}

FileFaults& FileFaults::Process() {
  static FileFaults faults;
  return faults;
}

void FileFaults::Arm(long k, int error, long run) {
  target_ = k;
  run_ = run;
  error_ = error;
  count_ = 0;
  fired_.reset();
}

void FileFaults::Disarm() { Arm(0); }

int FileFaults::Before(FileOp op) noexcept {
  if (target_ <= 0) return 0;
  ++count_;
  if (count_ < target_ || count_ - target_ >= run_) return 0;
  if (!fired_) fired_ = op;
  return error_ != 0 ? error_ : UsualError(op);
}

FileSystem::FileSystem(std::filesystem::path dataDir, std::filesystem::path assetsDir)
    : dataDir_(std::move(dataDir)), assetsDir_(std::move(assetsDir)) {}

std::filesystem::path FileSystem::Host(std::string_view dosPath) const {
  if (dosPath.find('\0') != std::string_view::npos) return {};
  const std::string upper = UpperCased(dosPath);
  const std::string product = "C:\\MORVANTA\\ZENDRILO";
  const std::string company = "C:\\MORVANTA";
  if (upper == product) return dataDir_;
  if (upper == company) return dataDir_.parent_path();
  if (upper.rfind(product + "\\", 0) == 0) {
    std::string rest = upper.substr(product.size() + 1);
    // Only a plain name is taken below the data directory: no further levels, no "..".
    if (rest.empty() || rest.find('\\') != std::string::npos || rest.find('/') != std::string::npos || rest == "." ||
        rest == "..") {
      return {};
    }
    return dataDir_ / rest;
  }
  if (upper.find('\\') == std::string::npos && upper.find('/') == std::string::npos) {
    if (upper == "." || upper == "..") return {};
    return std::filesystem::path(upper);
  }
  return {};
}

std::filesystem::path FileSystem::HostInDataDir(std::string_view name) const {
  const std::filesystem::path upper = Host("C:\\MORVANTA\\Zendrilo\\" + std::string(name));
  if (upper.empty()) return upper;
  Refresh();
  const std::string wanted = upper.filename().string();
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(upper, ec))) return upper;
  const DirectoryList list = ListDirectory(dataDir_);
  for (const std::string& entry : list.names)
    if (UpperCased(entry) == wanted) return dataDir_ / entry;
  return upper;
}

int FileSystem::DataDirectoryError() const noexcept {
  struct stat st {};
  if (::stat(dataDir_.c_str(), &st) != 0) {
    if (errno != ENOENT) return LastError();
    // Start-up made it if it could: what stops a new try is the reason.
    try {
      std::error_code ec;
      std::filesystem::create_directories(dataDir_, ec);
      if (ec) return ec.value();
    } catch (...) {
      return ENOMEM;
    }
    if (::stat(dataDir_.c_str(), &st) != 0) return LastError();
  }
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  if (::access(dataDir_.c_str(), W_OK | X_OK) != 0) return LastError();
  return 0;
}

bool FileSystem::MakeDirectory(std::string_view dosPath) const {
  std::error_code ec;
  const std::filesystem::path host = Host(dosPath);
  if (host.empty()) return false;
  return std::filesystem::create_directories(host, ec);
}

bool FileSystem::RemakeDataDirectory() const {
  std::error_code ec;
  if (dataDir_.empty() || std::filesystem::exists(std::filesystem::symlink_status(dataDir_, ec))) return false;
  return std::filesystem::create_directories(dataDir_, ec) && !ec;
}

int FileSystem::Replace(const std::filesystem::path& path, std::string_view bytes) const {
  int error = WriteFileAtomically(path, bytes);
  if (error == ENOENT && RemakeDataDirectory()) error = WriteFileAtomically(path, bytes);
  return error != 0 ? error : Changed(path, Change::Replaced);
}

int FileSystem::CreateNew(const std::filesystem::path& path, std::string_view bytes) const {
  int error = WriteFileAtomically(path, bytes, Existing::Keep);
  if (error == ENOENT && RemakeDataDirectory()) error = WriteFileAtomically(path, bytes, Existing::Keep);
  return error != 0 ? error : Changed(path, Change::Created);
}

int FileSystem::CreateIfMissing(const std::filesystem::path& path) const {
  Refresh();
  struct stat st {};
  const bool existed = !path.empty() && ::lstat(path.c_str(), &st) == 0;
  int error = CreateFileIfMissing(path);
  if (error == ENOENT && RemakeDataDirectory()) error = CreateFileIfMissing(path);
  return error != 0 || existed ? error : Changed(path, Change::Created);
}

FileRead FileSystem::Read(const std::filesystem::path& path, std::size_t limit) const {
  Refresh();
  return ReadWholeFile(path, limit);
}

DirectoryList FileSystem::ListDataDirectory() const {
  Refresh();
  return ListDirectory(dataDir_);
}

int FileSystem::RemoveStaleTemporaries() const noexcept { return zen::RemoveStaleTemporaries(dataDir_, 1); }

std::vector<std::filesystem::path> FileSystem::GameFilePlaces(std::string_view dosName) const {
  const std::filesystem::path name = UpperCased(dosName);
  return {name, assetsDir_ / name};
}

std::optional<std::filesystem::path> FileSystem::FindGameFile(std::string_view dosName) const {
  std::error_code ec;
  for (const auto& place : GameFilePlaces(dosName)) {
    if (std::filesystem::is_regular_file(place, ec)) return place;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> FileSystem::DefaultCacheDir() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".cache";
  } else {
    return std::nullopt;
  }
  return base / kGameSubdirectory;
}

std::filesystem::path FileSystem::DefaultDataDir() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  return base / kGameSubdirectory;
}

}  // namespace zen
