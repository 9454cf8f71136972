// The file system as the game names it: DOS paths under C:\MORVANTA mapped onto the
// host's data directory, and the game's own files looked up beside it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// Bounds of the game's readers, by the size their format can reach.
inline constexpr std::size_t kPreferencesFileLimit = 4 * 1024;
inline constexpr std::size_t kSavedGameFileLimit = 64 * 1024;
inline constexpr std::size_t kPictureFileLimit = 1024 * 1024;
inline constexpr std::size_t kHelpFileLimit = 1024 * 1024;
inline constexpr std::size_t kHighScoreFileLimit = 64 * 1024;

// What a whole-file read brought: the bytes, or the host's error number (never 0 on failure).
struct FileRead {
  std::string bytes;
  int error = 0;
  bool ok() const { return error == 0; }
};

// Whether a symbolic link at the file's name is followed. The game's own files in the data
// directory never are; the picture, help and script files may be links.
enum class Links { Refuse, Follow };

// Reads a whole regular file of at most `limit` bytes. A directory, FIFO, device or socket of
// that name, a link when links are refused (ELOOP), a larger file and any read error count as
// unreadable (EISDIR, EINVAL, EFBIG or the host's error). Never waits on the file and never
// throws.
FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t limit, Links links = Links::Refuse) noexcept;

// Replaces `path` with exactly `bytes` without ever leaving it half written: the bytes go to a
// new temporary file in the same directory, which is flushed to the disk and renamed over the
// old name; then the directory itself is flushed. The new file keeps the old one's permissions
// (and its owner, where the game may give it). An old file that is a link (ELOOP), no regular
// file, or one the player made read-only (EACCES) is not replaced. On any failure the
// temporary file is removed, the old file stays as it was, and the host's error number is
// returned; 0 on success.
int WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) noexcept;

// True for the name of a temporary file of WriteFileAtomically for one of the game's files:
// ".GAME1.LGM.a1B2c3", ".ZENDRILO.PRF.Xy9z0Q".
bool IsTemporaryName(std::string_view name);

// Removes the temporary files in `dir` that a save ended midway left (a killed game), once they
// are `minutes` old; a younger one may belong to a save another copy of the game is making.
// Returns how many were removed. Never throws.
int RemoveStaleTemporaries(const std::filesystem::path& dir, int minutes) noexcept;

// A step that no two copies of the game may run at once: 0, or the host's error number.
using LockedStep = std::function<int()>;

// Runs `step` while holding an exclusive lock on `lockFile` (made when missing, never through a
// link); another process doing the same waits until the step is over. The result is the step's,
// or the error that kept the lock from being taken (the step did not run then). Under
// emscripten there is no other process to keep out: the step just runs.
int RunLocked(const std::filesystem::path& lockFile, const LockedStep& step) noexcept;

// Creates an empty file of that name unless an entry of that name exists already; an
// existing file is never truncated. 0, or the host's error number. Never throws.
int CreateFileIfMissing(const std::filesystem::path& path) noexcept;

// The names of the entries of a directory (files, directories, anything but "." and ".."),
// or nothing with the error number when it cannot be read. Never throws.
struct DirectoryList {
  std::vector<std::string> names;
  int error = 0;
  bool ok() const { return error == 0; }
};
DirectoryList ListDirectory(const std::filesystem::path& dir) noexcept;

// The file operations of the three calls above, as a test can make them fail. Open covers
// looking at a file and opening it (and making the temporary file); Flush is a file's data
// sent to the disk, Fsync a directory's; DirectoryRead is one entry read from a directory.
enum class FileOp { Open, Read, Write, Flush, Fsync, Rename, Close, DirectoryRead, Remove };
const char* FileOpName(FileOp op);
// The error a failing disk gives for the operation: ENOSPC for a write, EIO or EACCES otherwise.
int UsualError(FileOp op);

// The test seam of the file layer: after Arm(k, error, run), the k-th file operation from then
// on (counting from 1, every kind together) and the run - 1 after it fail with `error` (0: the
// usual error of each), as the host's calls would. One per process, as the host's file calls
// are; nothing fails until it is armed.
class FileFaults {
 public:
  static FileFaults& Process();

  void Arm(long k, int error = 0, long run = 1);
  void Disarm();
  // Operations counted since the last Arm (a k beyond them all just counts).
  long count() const { return count_; }
  // The first operation that was made to fail, once one has.
  std::optional<FileOp> fired() const { return fired_; }

  // Called by the layer before each operation: 0 to go on, or the error to fail with.
  int Before(FileOp op) noexcept;

 private:
  long target_ = 0;
  long run_ = 1;
  int error_ = 0;
  long count_ = 0;
  std::optional<FileOp> fired_;
};

class FileSystem {
 public:
  // dataDir stands for C:\MORVANTA\Zendrilo, its parent for C:\MORVANTA;
  // assetsDir is the second place the picture and help files are looked for.
  FileSystem(std::filesystem::path dataDir, std::filesystem::path assetsDir);

  // A DOS path ("C:\MORVANTA\Zendrilo\GAME1.LGM", or a bare name for the current
  // directory) as a host path. DOS names are case-insensitive: every name below the
  // data directory, and a bare name, is mapped to upper case. Anything else (another
  // drive or directory, a name with a path in it) gives an empty path, which no file
  // operation accepts.
  std::filesystem::path Host(std::string_view dosPath) const;

  // The host path of a name in the data directory, found whatever the case of the name on
  // disk: an existing entry that differs only in case is used; otherwise the upper-case name.
  // Empty when the name is not a plain name (see Host).
  std::filesystem::path HostInDataDir(std::string_view name) const;

  // 0 when the data directory is a directory the game can write in; otherwise the reason as
  // the host's error number (ENOTDIR for something else in its place).
  int DataDirectoryError() const noexcept;

  // Creates the directory and every missing parent; false when it could not (it may exist
  // already).
  bool MakeDirectory(std::string_view dosPath) const;

  // WriteFileAtomically and CreateFileIfMissing, telling the change hook when a file was
  // written or made; 0 or the host's error number. A data directory that has gone since the
  // start (removed while the game runs) is made again first.
  int Replace(const std::filesystem::path& path, std::string_view bytes) const;
  int CreateIfMissing(const std::filesystem::path& path) const;

  // Runs `step` under the lock called `name` (a file of that name in the data directory, or
  // whatever the backend's own lock is, see SetStepLock); RunLocked's result.
  int Exclusively(std::string_view name, const LockedStep& step) const;
  // A backend with a lock of its own (the browser's) takes the lock's name and the step.
  using StepLock = std::function<int(std::string_view name, const LockedStep& step)>;
  void SetStepLock(StepLock lock) { lock_ = std::move(lock); }

  // RemoveStaleTemporaries on the data directory, for temporary files a minute old.
  int RemoveStaleTemporaries() const noexcept;
  // Called after every file and directory the game writes or makes: a backend whose files
  // live in memory (the browser's) sends them to lasting storage from here.
  void SetChangeHook(std::function<void()> hook) { changed_ = std::move(hook); }

  // The picture or help file: the current directory first, then the assets directory.
  std::optional<std::filesystem::path> FindGameFile(std::string_view dosName) const;
  // The places FindGameFile looks, in its order.
  std::vector<std::filesystem::path> GameFilePlaces(std::string_view dosName) const;

  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }

  // $XDG_DATA_HOME/morvanta/zendrilo, or ~/.local/share/morvanta/zendrilo.
  static std::filesystem::path DefaultDataDir();

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path assetsDir_;
  std::function<void()> changed_;
  StepLock lock_;

  // Makes the data directory again when it is missing; true when it was made.
  bool RemakeDataDirectory() const;

  void Changed() const {
    if (changed_) changed_();
  }
};

}  // namespace zen
