// The file system as the game names it: DOS paths under C:\MORVANTA mapped onto the
// host's data directory, and the game's own files looked up beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zen {

// How long a lock another process holds is waited for, how often it is tried meanwhile, and
// when the wait is told of (FileSystem::LockWaiting).
inline constexpr double kLockPatienceSeconds = 3.0;
inline constexpr double kLockRetrySeconds = 0.1;
inline constexpr double kLockWaitToldSeconds = 0.5;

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
// returned; 0 on success. With Existing::Keep a file is only made where no entry of that name
// is (EEXIST otherwise, even when one comes in the meantime): the temporary file is linked to
// the name, which never replaces anything.
// On Windows the rename over an old file is ReplaceFileW, which keeps the old file's attributes
// and security; a new name is taken by MoveFileExW without replacing (also for
// Existing::Keep), written through; a link is any reparse point that stands for another name
// (a symbolic link, a junction); and a name Windows gives to a device (CON, NUL, COM1 ...) or
// would shorten (a trailing dot or blank) is refused (EINVAL).
enum class Existing { Replace, Keep };
int WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                        Existing existing = Existing::Replace) noexcept;

// True for the name of a temporary file of WriteFileAtomically for one of the game's own files
// (IsOwnFileName): ".GAME1.LGM.saving.a1B2c3", ".ZENDRILO.PRF.saving.Xy9z0Q",
// ".window.cfg.saving.000000". Nothing else, however like one it looks.
bool IsTemporaryName(std::string_view name);

// True for the name of a file the game writes in the data directory: a saved game (one to
// eight characters and .LGM, in any case), ZENDRILO.PRF, ZENDRILO.HIS and window.cfg.
bool IsOwnFileName(std::string_view name);

// Removes the temporary files in `dir` that a save ended midway left (a killed game), once they
// are `minutes` old; a younger one may belong to a save another copy of the game is making.
// Only regular files whose names IsTemporaryName takes are removed.
// Returns how many were removed. Never throws.
int RemoveStaleTemporaries(const std::filesystem::path& dir, int minutes) noexcept;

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

// When the file was last written, in seconds since 1970 (UTC); 0 when that can't be told.
std::int64_t LastWriteSeconds(const std::filesystem::path& path) noexcept;

// A name or path the game holds as UTF-8 as the host's path, and back: on Windows the wide
// characters of the host's calls, elsewhere the same bytes.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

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
  // written or made; 0 or the host's error number (the hook's too). A data directory that has
  // gone since the start (removed while the game runs) is made again, with its parents, first.
  int Replace(const std::filesystem::path& path, std::string_view bytes) const;
  // The same for a file made only where there is none yet (Existing::Keep): EEXIST otherwise.
  int CreateNew(const std::filesystem::path& path, std::string_view bytes) const;
  int CreateIfMissing(const std::filesystem::path& path) const;

  // ReadWholeFile and ListDirectory of the data directory, each after the refresh hook.
  FileRead Read(const std::filesystem::path& path, std::size_t limit) const;
  DirectoryList ListDataDirectory() const;

  // RemoveStaleTemporaries on the data directory, for temporary files a minute old.
  int RemoveStaleTemporaries() const noexcept;

  // Called after every file the game writes or makes, with its path and whether it was only
  // made where there was none: a backend whose files live in memory (the browser's) sends
  // that one file to lasting storage from here. A nonzero error number fails the write.
  enum class Change { Replaced, Created };
  using ChangeHook = std::function<int(const std::filesystem::path&, Change)>;
  void SetChangeHook(ChangeHook hook) { changed_ = std::move(hook); }
  // Called before the game looks at a file of the data directory or lists it: a backend
  // whose files others change behind its back (the browser's other tabs) brings them up to
  // date from here.
  void SetRefreshHook(std::function<void()> hook) { refresh_ = std::move(hook); }

  // Holding a file against the other copies of the game while one reads, checks and
  // writes it (the high score table). A backend may give a lock of its own (the browser's
  // across its tabs); otherwise it is an exclusive flock on a lock file beside the file, of
  // its name with the extension LCK (ZENDRILO.LCK), made when missing, opened only for
  // reading and never through a link (on Windows a LockFileEx of its first byte, as
  // exclusive). Under emscripten without a backend's lock there is no other process to keep out.
  using LockHook = std::function<void(const std::filesystem::path&, bool hold)>;
  void SetLockHook(LockHook hook) { lock_ = std::move(hook); }

  // How a lock file's lock that another process holds is waited for: it is tried again after
  // each `wait` of kLockRetrySeconds (the game's own waits, which input and a close request
  // end early) until `wait` says to stop (a close request) or kLockPatienceSeconds of `clock`
  // have passed; `tell` hears of a lock file that can't be used, of a wait that has lasted
  // kLockWaitToldSeconds, and of one given up. Without `wait` a held lock is given up at once.
  enum class LockNews { Unusable, Waiting, GivenUp };
  struct LockWaiting {
    std::function<double()> clock;             // seconds since midnight, wrapping there
    std::function<bool(double seconds)> wait;  // false: wait no more
    std::function<void(const std::filesystem::path& lockFile, LockNews news, int error)> tell;
  };
  void SetLockWaiting(LockWaiting waiting) { waiting_ = std::move(waiting); }

  class Lock {
   public:
    Lock(const FileSystem& files, std::filesystem::path path);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    // 0 when the file may be written: the lock is held, or the lock file can't be used (it is
    // told of), in which case the file is written unguarded, each write of it being atomic.
    // Else the host's error number (EWOULDBLOCK: another process held it all the while;
    // ECANCELED: the wait was stopped), and nothing may be written.
    int error() const { return error_; }
    // Whether the lock is held.
    bool held() const { return held_; }

   private:
    void TakeFileLock(const std::filesystem::path& lockFile);

    const FileSystem& files_;
    std::filesystem::path path_;
    std::intptr_t handle_ = -1;  // the lock file's descriptor, or its handle on Windows
    int error_ = 0;
    bool held_ = false;
  };

  // The picture or help file: the current directory first, then the assets directory.
  std::optional<std::filesystem::path> FindGameFile(std::string_view dosName) const;
  // The places FindGameFile looks, in its order.
  std::vector<std::filesystem::path> GameFilePlaces(std::string_view dosName) const;

  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }

  // $XDG_DATA_HOME/morvanta/zendrilo, or ~/.local/share/morvanta/zendrilo; on Windows
  // %APPDATA%\Morvanta\Zendrilo (the roaming application data of the player's profile).
  static std::filesystem::path DefaultDataDir();
  // $XDG_CACHE_HOME/morvanta/zendrilo (an absolute XDG_CACHE_HOME), or ~/.cache/morvanta/zendrilo;
  // nothing without either, and nothing on Windows, where the game caches nothing. What is kept
  // there the game can always make again.
  static std::optional<std::filesystem::path> DefaultCacheDir();

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path assetsDir_;
  ChangeHook changed_;
  std::function<void()> refresh_;
  LockHook lock_;
  LockWaiting waiting_;

  // Makes the data directory again when it is missing; true when it was made.
  bool RemakeDataDirectory() const;

  int Changed(const std::filesystem::path& path, Change change) const { return changed_ ? changed_(path, change) : 0; }
  void Refresh() const {
    if (refresh_) refresh_();
  }
};

}  // namespace zen
