// The lock file on Windows: LockFileEx on the first byte of a handle opened only for reading.
#include <cerrno>

#include "fileio/host_files.h"
#include "fileio/windows_calls.h"

namespace zen::host {

LockHandle OpenLockFile(const std::filesystem::path& lockFile, int& error) noexcept {
  if ((error = win::NameRefused(lockFile)) != 0) return kNoLock;
  // The entry itself is opened, so that a link or a directory in its place is seen as one.
  HANDLE handle =
      ::CreateFileW(lockFile.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = win::LastErrno();
    return kNoLock;
  }
  bool otherReparse = false;
  error = win::KindOf(handle, otherReparse);
  if (error == 0 && otherReparse) error = EINVAL;
  if (error != 0) {
    ::CloseHandle(handle);
    return kNoLock;
  }
  return reinterpret_cast<LockHandle>(handle);
}

int TryLock(LockHandle handle) noexcept {
  // Beyond the end of the empty file: nobody reads the locked byte.
  OVERLAPPED at{};
  if (::LockFileEx(reinterpret_cast<HANDLE>(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
    return 0;
  const DWORD error = ::GetLastError();
  return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? EWOULDBLOCK : win::ErrnoOf(error);
}

void CloseLockFile(LockHandle handle) noexcept { ::CloseHandle(reinterpret_cast<HANDLE>(handle)); }

}  // namespace zen::host
