// What the file layer's shared code asks of the host's file system: one answer for POSIX
// (files_posix.cpp, file_lock_posix.cpp), one for Windows (files_windows.cpp,
// file_lock_windows.cpp). Only the file layer includes it.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "fileio/files.h"

namespace zen::host {

// The error the test seam makes the next operation fail with, or 0.
inline int InjectedError(FileOp op) noexcept { return FileFaults::Process().Before(op); }

// What a temporary file's name holds between the name of the file it replaces and the six
// letters or digits that make it unique, so that no file of the player's is taken for one.
inline constexpr const char* kTemporaryMark = ".saving.";
inline constexpr std::size_t kTemporaryRandomLength = 6;
// "." + the file's name + the mark: the temporary's name but for its six last characters.
// A hidden name with no DOS extension, never listed or opened as a game file.
std::string TemporaryNameStem(const std::filesystem::path& file);

// Whether an entry of that name is there, of any kind, a link too (never followed).
bool EntryExists(const std::filesystem::path& path) noexcept;

// The path of the entry as the directory spells it, where the host finds names whatever their
// case (Windows); the path itself elsewhere, or when there is no such entry.
std::filesystem::path AsSpelledOnDisk(const std::filesystem::path& path);

// Removes the file when it is a regular file (no link, directory or other kind) last written
// before `before`; true when it was removed.
bool RemoveIfOlder(const std::filesystem::path& path, std::time_t before) noexcept;

// The lock file, opened for reading only, made when missing, never through a link and never
// waited on; anything but a regular file is refused. The handle, or -1 with the reason.
using LockHandle = std::intptr_t;
inline constexpr LockHandle kNoLock = -1;
LockHandle OpenLockFile(const std::filesystem::path& lockFile, int& error) noexcept;
// One try for the exclusive lock, without waiting: 0 when it is held now, EWOULDBLOCK while
// another holds it, or the reason it can't be had.
int TryLock(LockHandle handle) noexcept;
// Closes the lock file, which lets the lock go.
void CloseLockFile(LockHandle handle) noexcept;

}  // namespace zen::host
