// DOS path mapping onto the host's data directory, the names of the game's own files and
// their temporaries, and the test seam: the file layer's part that every host shares.
#include "fileio/files.h"

#include <cctype>
#include <cerrno>
#include <ctime>
#include <system_error>

#include "fileio/dos_case.h"
#include "fileio/host_files.h"

namespace zen {

namespace host {

// The temporary's name without its random tail, which the caller adds. IsTemporaryName takes the
// same form apart, so the two must change together.
std::string TemporaryNameStem(const std::filesystem::path& file) {
  std::string stem(1, '.');
  stem += Utf8FromPath(file.filename());
  stem += kTemporaryMark;
  return stem;
}

}  // namespace host

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  // Built from char8_t, the path takes the bytes as UTF-8 on every host; from plain char, Windows
  // would read them in its own code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

bool IsTemporaryName(std::string_view name) {
  // "." + the file's name + ".saving." + the six letters or digits that make it unique.
  constexpr std::size_t kRandom = host::kTemporaryRandomLength;
  const std::string_view mark = host::kTemporaryMark;
  // This length check also keeps the subtractions below from wrapping: once the random tail is cut
  // off, at least the dot and the mark are left.
  if (name.size() < 1 + mark.size() + kRandom || name.front() != '.') return false;
  for (char ch : name.substr(name.size() - kRandom))
    if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
  const std::string_view rest = name.substr(0, name.size() - kRandom);
  if (rest.substr(rest.size() - mark.size()) != mark) return false;
  // ".GAME1.LGM.saving.a1B2c3" has lost its tail by now; without the leading dot and the mark,
  // "GAME1.LGM" is left to be judged. An empty middle is refused there.
  return IsOwnFileName(rest.substr(1, rest.size() - 1 - mark.size()));
}

bool IsOwnFileName(std::string_view name) {
  // These three count only in exactly this spelling, unlike the saved games below.
  if (name == "ZENDRILO.PRF" || name == "ZENDRILO.HIS" || name == "window.cfg") return true;
  // A saved game: one to eight characters of a DOS name and .LGM, in any case, as the game
  // also replaces a game1.lgm copied in by hand under its own name.
  constexpr std::string_view kExtension = ".LGM";
  // Lengths 5 to 12 pass, so ".LGM" alone is refused and the substr calls below stay within the
  // name.
  if (name.size() <= kExtension.size() || name.size() > 8 + kExtension.size()) return false;
  const std::string_view base = name.substr(0, name.size() - kExtension.size());
  if (UpperCased(name.substr(base.size())) != kExtension) return false;
  for (char ch : base) {
    const auto code = static_cast<unsigned char>(ch);
    // Refusing a dot in the base keeps out names with two extensions, such as "A.B.LGM"; the upper
    // bound keeps out every byte of a non-ASCII UTF-8 character.
    if (code < 32 || code > 126 || ch == '.' || ch == '/' || ch == '\\') return false;
  }
  return true;
}

int RemoveStaleTemporaries(const std::filesystem::path& dir, int minutes) noexcept {
  int removed = 0;
  try {
    const DirectoryList list = ListDirectory(dir);
    // The cutoff is fixed once, before the loop, and widened to time_t before it is multiplied. A
    // failed listing has no names, so nothing is removed then.
    const std::time_t before = std::time(nullptr) - static_cast<std::time_t>(minutes) * 60;
    for (const std::string& name : list.names) {
      if (IsTemporaryName(name) && host::RemoveIfOlder(dir / PathFromUtf8(name), before)) ++removed;
    }
  } catch (...) {
    // A list that can't be made leaves the files for the next start.
  }
  return removed;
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

// Starts a new count and forgets what fired, so k is counted from the next operation even when the
// seam was armed before.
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
  // Arm(3, 0, 2) lets operations 1 and 2 pass, fails 3 and 4, and lets 5 pass again. Subtracting,
  // rather than adding run_ to target_, can't overflow for a large run.
  if (count_ < target_ || count_ - target_ >= run_) return 0;
  if (!fired_) fired_ = op;
  return error_ != 0 ? error_ : UsualError(op);
}

namespace {

// A plain name in a directory, or nothing for a name that would lead elsewhere (on Windows,
// "A:B.LGM" names a file on drive A).
std::filesystem::path InPlace(const std::filesystem::path& dir, std::string_view name) {
  const std::filesystem::path plain = PathFromUtf8(name);
  // Checked before the join, since a path with a root can replace `dir` altogether in operator/.
  if (plain.has_root_path() || plain.has_parent_path()) return {};
  return dir / plain;
}

}  // namespace

FileSystem::FileSystem(std::filesystem::path dataDir, std::filesystem::path assetsDir)
    : dataDir_(std::move(dataDir)), assetsDir_(std::move(assetsDir)) {}

std::filesystem::path FileSystem::Host(std::string_view dosPath) const {
  // The host's calls end a name at its first NUL, so they would open another file than the one
  // checked here.
  if (dosPath.find('\0') != std::string_view::npos) return {};
  const std::string upper = UpperCased(dosPath);
  const std::string product = "C:\\MORVANTA\\ZENDRILO";
  const std::string company = "C:\\MORVANTA";
  if (upper == product) return dataDir_;
  if (upper == company) return dataDir_.parent_path();
  if (upper.rfind(product + "\\", 0) == 0) {
    // "c:\morvanta\zendrilo\game1.lgm" leaves "GAME1.LGM" here; a path that ends in the backslash
    // leaves nothing and is refused.
    std::string rest = upper.substr(product.size() + 1);
    // Only a plain name is taken below the data directory: no further levels, no "..".
    if (rest.empty() || rest.find('\\') != std::string::npos || rest.find('/') != std::string::npos || rest == "." ||
        rest == "..") {
      return {};
    }
    return InPlace(dataDir_, rest);
  }
  if (upper.find('\\') == std::string::npos && upper.find('/') == std::string::npos) {
    if (upper == "." || upper == "..") return {};
    // With an empty directory the join gives the bare name, which the host takes relative to the
    // current directory.
    return InPlace({}, upper);
  }
  return {};
}

// Host both checks the name and gives its upper-case form. An entry of just that name wins over
// those that differ in case; among several of those, the first one listed is taken.
std::filesystem::path FileSystem::HostInDataDir(std::string_view name) const {
  const std::filesystem::path upper = Host("C:\\MORVANTA\\Zendrilo\\" + std::string(name));
  if (upper.empty()) return upper;
  Refresh();
  const std::string wanted = Utf8FromPath(upper.filename());
  if (host::EntryExists(upper)) return host::AsSpelledOnDisk(upper);
  // If the directory can't be listed the loop has nothing to try, and the upper-case name is
  // returned as if no entry matched.
  const DirectoryList list = ListDirectory(dataDir_);
  for (const std::string& entry : list.names)
    if (UpperCased(entry) == wanted) return dataDir_ / PathFromUtf8(entry);
  return upper;
}

bool FileSystem::MakeDirectory(std::string_view dosPath) const {
  std::error_code ec;
  const std::filesystem::path host = Host(dosPath);
  if (host.empty()) return false;
  return std::filesystem::create_directories(host, ec);
}

bool FileSystem::RemakeDataDirectory() const {
  std::error_code ec;
  // Anything in the directory's place counts as existing, even a plain file, so callers retry only
  // after a directory was really made.
  if (dataDir_.empty() || host::EntryExists(dataDir_)) return false;
  return std::filesystem::create_directories(dataDir_, ec) && !ec;
}

int FileSystem::Replace(const std::filesystem::path& path, std::string_view bytes) const {
  int error = WriteFileAtomically(path, bytes);
  // Retried once at most, and only for ENOENT. The change hook runs after the file is in place, so
  // an error from the hook is returned although the new bytes are already on the disk.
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
  // CreateFileIfMissing returns 0 for a file that was already there too, so this look beforehand
  // is what keeps the hook from being told of a file that wasn't made.
  const bool existed = !path.empty() && host::EntryExists(path);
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

// The zen:: is needed: inside the class the plain name finds this member, which takes no
// arguments.
int FileSystem::RemoveStaleTemporaries() const noexcept { return zen::RemoveStaleTemporaries(dataDir_, 1); }

std::vector<std::filesystem::path> FileSystem::GameFilePlaces(std::string_view dosName) const {
  const std::filesystem::path name = PathFromUtf8(UpperCased(dosName));
  return {name, assetsDir_ / name};
}

std::optional<std::filesystem::path> FileSystem::FindGameFile(std::string_view dosName) const {
  std::error_code ec;
  for (const auto& place : GameFilePlaces(dosName)) {
    // An error while looking, such as a missing directory, gives false and the next place is
    // tried. Links are followed here.
    if (std::filesystem::is_regular_file(place, ec)) return place;
  }
  return std::nullopt;
}

}  // namespace zen
