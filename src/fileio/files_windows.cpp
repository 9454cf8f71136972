// The file layer on Windows: whole-file reads, atomic writes and directory lists through the
// wide-character calls (CreateFileW, FlushFileBuffers, ReplaceFileW, MoveFileExW,
// FindFirstFileExW); names are UTF-8 inside the game and UTF-16 only here.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <new>

#include "fileio/dos_case.h"
#include "fileio/files.h"
#include "fileio/host_files.h"
#include "fileio/windows_calls.h"

namespace zen {

namespace {

using host::InjectedError;
using win::Handle;
using win::LastErrno;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Opens the entry of the name itself, a link too, and a directory as well as a file.
constexpr DWORD kTheEntryItself = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;

bool Missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Opens a file to read it, refusing a link when `links` says so; a reparse point that only
// keeps the file elsewhere is opened through. The handle, or an invalid one with `error`.
HANDLE OpenToRead(const std::filesystem::path& path, Links links, int& error) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN;
  HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = LastErrno();
    return handle;
  }
  bool otherReparse = false;
  error = win::KindOf(handle, otherReparse);
  if (error == ELOOP && links == Links::Follow) {
    error = 0;
    otherReparse = true;  // opened again, through the link
  }
  if (error == 0 && otherReparse) {
    ::CloseHandle(handle);
    handle = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      error = LastErrno();
      return handle;
    }
    error = win::KindOf(handle, otherReparse);
  }
  if (error != 0) {
    ::CloseHandle(handle);
    return INVALID_HANDLE_VALUE;
  }
  return handle;
}

// The attributes of an old file that its replacement takes over; the archive attribute is
// the new file's own, as a file just written is one to be backed up.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// What kind of entry is open, and its attributes.
int Inspect(HANDLE entry, DWORD& attributes) {
  bool otherReparse = false;
  if (const int error = win::KindOf(entry, otherReparse)) return error;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(entry, &info)) return LastErrno();
  attributes = info.dwFileAttributes;
  return 0;
}

// Looks at the file to be replaced: whether there is one, and that it is a regular file
// (never a link, which would be replaced instead of followed) that the player lets the game
// write (no read-only attribute); `keep` is what the new file takes over of its attributes.
int LookBeforeReplacing(const std::filesystem::path& target, bool& exists, DWORD& keep) {
  exists = false;
  keep = 0;
  if (const int injected = InjectedError(FileOp::Open)) return injected;
  // Only looked at: its close can lose nothing.
  const HANDLE old =
      ::CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, kTheEntryItself, nullptr);
  if (old == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return Missing(error) ? 0 : win::ErrnoOf(error);
  }
  exists = true;
  DWORD attributes = 0;
  const int error = Inspect(old, attributes);
  ::CloseHandle(old);
  if (error != 0) return error;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
  keep = attributes & kKeptAttributes;
  return 0;
}

int WriteAll(HANDLE handle, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (const int injected = InjectedError(FileOp::Write)) return injected;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data() + done, chunk, &written, nullptr)) return LastErrno();
    if (written == 0) return EIO;
    done += written;
  }
  return 0;
}

// Makes, writes, flushes and closes the temporary file; `temp` is its path once it exists.
int WriteTemporary(const std::filesystem::path& dir, const std::string& stem, std::filesystem::path& temp,
                   std::string_view bytes, DWORD keep) {
  if (const int injected = InjectedError(FileOp::Open)) return injected;
  HANDLE made = INVALID_HANDLE_VALUE;
  for (int tries = 0; made == INVALID_HANDLE_VALUE; ++tries) {
    std::filesystem::path name = dir / PathFromUtf8(stem);
    name += win::UniqueSuffix();
    made = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (made != INVALID_HANDLE_VALUE) temp = name;
    if (made == INVALID_HANDLE_VALUE && (::GetLastError() != ERROR_FILE_EXISTS || tries == 100)) return LastErrno();
  }
  Handle file(made);
  if (keep != 0) {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = keep | FILE_ATTRIBUTE_ARCHIVE;
    if (!::SetFileInformationByHandle(file.get(), FileBasicInfo, &basic, sizeof basic)) return LastErrno();
  }
  if (const int error = WriteAll(file.get(), bytes)) return error;
  if (const int injected = InjectedError(FileOp::Flush)) return injected;
  if (!::FlushFileBuffers(file.get())) return LastErrno();
  return file.Close();
}

// Puts the written temporary file in the target's place. `lost` says that the old file is
// gone and the temporary, the only copy left, must stay.
int PutInPlace(const std::filesystem::path& temp, const std::filesystem::path& target, bool oldExists,
               Existing existing, bool& lost) {
  lost = false;
  if (const int injected = InjectedError(FileOp::Rename)) return injected;
  constexpr DWORD kNew = MOVEFILE_WRITE_THROUGH;
  if (existing == Existing::Keep) return ::MoveFileExW(temp.c_str(), target.c_str(), kNew) ? 0 : LastErrno();
  if (oldExists) {
    // The old file's attributes, security and creation time go over to the new one.
    if (::ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
      return 0;
    const DWORD error = ::GetLastError();
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
      // The old file went, the new one kept its temporary name: it takes the free name now.
      if (::MoveFileExW(temp.c_str(), target.c_str(), kNew)) return 0;
      lost = true;
      return LastErrno();
    }
    // Gone meanwhile: the name is free.
    if (!Missing(error)) return win::ErrnoOf(error);
  }
  if (::MoveFileExW(temp.c_str(), target.c_str(), kNew)) return 0;
  // An entry came meanwhile: as a rename does, the new file takes the name from it.
  if (const DWORD error = ::GetLastError(); error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
    return win::ErrnoOf(error);
  return ::MoveFileExW(temp.c_str(), target.c_str(), kNew | MOVEFILE_REPLACE_EXISTING) ? 0 : LastErrno();
}

// Sends the renamed file's entry to the disk: flushing the file commits the file system's
// journal up to the rename.
int FlushInPlace(const std::filesystem::path& target) {
  if (const int injected = InjectedError(FileOp::Open)) return injected;
  Handle file(::CreateFileW(target.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!file.valid()) return LastErrno();
  if (const int injected = InjectedError(FileOp::Fsync)) return injected;
  if (!::FlushFileBuffers(file.get())) return LastErrno();
  return file.Close();
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t limit, Links links) noexcept {
  FileRead result;
  try {
    if (path.empty()) {
      result.error = ENOENT;
      return result;
    }
    if ((result.error = InjectedError(FileOp::Open)) != 0) return result;
    if ((result.error = win::NameRefused(path)) != 0) return result;
    // What counts is what was opened, looked at through its handle.
    Handle file(OpenToRead(path, links, result.error));
    if (!file.valid()) return result;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
      result.error = LastErrno();
      return result;
    }
    if (size.QuadPart < 0 || static_cast<std::uint64_t>(size.QuadPart) > limit) {
      result.error = EFBIG;
      return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[16384];
    for (;;) {
      if ((result.error = InjectedError(FileOp::Read)) != 0) break;
      DWORD n = 0;
      if (!::ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) {
        result.error = LastErrno();
        break;
      }
      if (n == 0) break;
      // A file that grows while it is read is still held to the bound.
      if (result.bytes.size() + n > limit) {
        result.error = EFBIG;
        break;
      }
      result.bytes.append(buffer, n);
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
    if (const int refused = win::NameRefused(path)) return refused;
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    const std::string stem = host::TemporaryNameStem(path);
    if (existing == Existing::Keep && host::EntryExists(path)) return EEXIST;
    bool oldExists = false;
    DWORD keep = 0;
    if (const int error = LookBeforeReplacing(path, oldExists, keep)) return error;
    std::filesystem::path temp;
    bool lost = false;
    int error = WriteTemporary(dir, stem, temp, bytes, keep);
    if (error == 0) error = PutInPlace(temp, path, oldExists, existing, lost);
    if (error != 0) {
      if (!temp.empty() && !lost && InjectedError(FileOp::Remove) == 0) ::DeleteFileW(temp.c_str());
      return error;
    }
    return FlushInPlace(path);
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  } catch (...) {
    return EIO;
  }
}

int CreateFileIfMissing(const std::filesystem::path& path) noexcept {
  if (path.empty()) return ENOENT;
  if (const int injected = InjectedError(FileOp::Open)) return injected;
  if (const int refused = win::NameRefused(path)) return refused;
  Handle file(
      ::CreateFileW(path.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? 0 : win::ErrnoOf(error);
  }
  return file.Close();
}

DirectoryList ListDirectory(const std::filesystem::path& dir) noexcept {
  DirectoryList result;
  try {
    if ((result.error = InjectedError(FileOp::Open)) != 0) return result;
    const DWORD attributes = ::GetFileAttributesW(dir.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      result.error = LastErrno();
      return result;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      result.error = ENOTDIR;
      return result;
    }
    WIN32_FIND_DATAW entry{};
    HANDLE find = ::FindFirstFileExW((dir / L"*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) {
      if (::GetLastError() != ERROR_FILE_NOT_FOUND) result.error = LastErrno();
      return result;
    }
    // Each entry, and the end of the list, is one read of the directory.
    for (bool have = true;;) {
      if ((result.error = InjectedError(FileOp::DirectoryRead)) != 0 || !have) break;
      const std::wstring_view name = entry.cFileName;
      if (name != L"." && name != L"..") result.names.push_back(win::Utf8FromWide(entry.cFileName));
      if (!::FindNextFileW(find, &entry)) {
        if (::GetLastError() != ERROR_NO_MORE_FILES) {
          result.error = LastErrno();
          break;
        }
        have = false;
      }
    }
    // The entries are all read; a failing close of the listing loses nothing.
    (void)InjectedError(FileOp::Close);
    ::FindClose(find);
  } catch (const std::bad_alloc&) {
    result.error = ENOMEM;
  } catch (...) {
    result.error = EIO;
  }
  if (result.error != 0) result.names.clear();
  return result;
}

std::int64_t LastWriteSeconds(const std::filesystem::path& path) noexcept {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
  return win::UnixSeconds(data.ftLastWriteTime);
}

namespace host {

bool EntryExists(const std::filesystem::path& path) noexcept {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::filesystem::path AsSpelledOnDisk(const std::filesystem::path& path) {
  const std::wstring name = path.filename().wstring();
  // The name is looked for as it is, never as a pattern.
  if (name.find_first_of(L"*?") != std::wstring::npos) return path;
  WIN32_FIND_DATAW entry{};
  HANDLE find = ::FindFirstFileExW(path.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return path;
  ::FindClose(find);
  // A long name's short alias (GAMELO~1.LGM) is found too, but is not the name asked for.
  const std::string found = win::Utf8FromWide(entry.cFileName);
  if (UpperCased(found) != UpperCased(Utf8FromPath(path.filename()))) return path;
  return path.parent_path() / PathFromUtf8(found);
}

bool RemoveIfOlder(const std::filesystem::path& path, std::time_t before) noexcept {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return false;
  if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) return false;
  if (win::UnixSeconds(data.ftLastWriteTime) > static_cast<long long>(before)) return false;
  return ::DeleteFileW(path.c_str()) != 0;
}

}  // namespace host

}  // namespace zen
