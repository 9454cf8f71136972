// Where the game keeps the player's files on Windows, %APPDATA%\Morvanta\Zendrilo, and whether
// it can keep them there.
#include <shlobj.h>

#include <cerrno>
#include <cstdlib>

#include "fileio/files.h"
#include "fileio/host_files.h"
#include "fileio/windows_calls.h"

namespace zen {

namespace {

const std::filesystem::path kGameSubdirectory = std::filesystem::path(L"Morvanta") / L"Zendrilo";

// Makes the directory and every missing parent; 0, or the reason it could not.
int MakeDirectories(const std::filesystem::path& dir) {
  if (::CreateDirectoryW(dir.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS) return 0;
  if (::GetLastError() != ERROR_PATH_NOT_FOUND) return win::LastErrno();
  const std::filesystem::path parent = dir.parent_path();
  if (parent.empty() || parent == dir) return ENOENT;
  if (const int error = MakeDirectories(parent)) return error;
  if (::CreateDirectoryW(dir.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS) return 0;
  return win::LastErrno();
}

}  // namespace

int FileSystem::DataDirectoryError() const noexcept {
  try {
    DWORD attributes = ::GetFileAttributesW(dataDir_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = ::GetLastError();
      if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return win::ErrnoOf(error);
      // Start-up made it if it could: what stops a new try is the reason.
      if (const int made = MakeDirectories(dataDir_)) return made;
      attributes = ::GetFileAttributesW(dataDir_.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES) return win::LastErrno();
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
    // Windows has no question for the right to make files in a directory short of making
    // one: a temporary file that goes when it is closed, under a name the cleaner knows.
    std::filesystem::path probe = dataDir_ / PathFromUtf8(host::TemporaryNameStem("ZENDRILO.PRF"));
    probe += win::UniqueSuffix();
    const win::Handle made(::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return made.valid() ? 0 : win::LastErrno();
  } catch (...) {
    return ENOMEM;
  }
}

std::optional<std::filesystem::path> FileSystem::DefaultCacheDir() { return std::nullopt; }

std::filesystem::path FileSystem::DefaultDataDir() {
  std::filesystem::path base;
  PWSTR folder = nullptr;
  if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) base = folder;
  ::CoTaskMemFree(folder);
  if (base.empty()) {
    if (const wchar_t* appData = ::_wgetenv(L"APPDATA"); appData && *appData)
      base = appData;
    else
      base = L".";
  }
  return base / kGameSubdirectory;
}

}  // namespace zen
