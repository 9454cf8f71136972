// What the file layer's Windows files share: the Windows API's error codes as the POSIX error
// numbers the game reports, the names Windows won't take as they are, the kind of an opened
// entry, wide text as UTF-8, and a handle that closes itself. Only *_windows.cpp include it.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

namespace zen::win {

// The POSIX error number (errno.h) for an error of the Windows API; EIO for one with no
// counterpart.
int ErrnoOf(DWORD error);
inline int LastErrno() { return ErrnoOf(::GetLastError()); }

// EINVAL for a file name that Windows would take for another (a device such as CON, NUL,
// COM1 or LPT1, with any extension; a trailing dot or blank, which it drops) or not at all (a
// control character, one of < > : " / \ | ? *, which would also name a stream or a pattern);
// else 0.
int NameRefused(const std::filesystem::path& file);

// 0 for a regular file; ELOOP for a reparse point that stands for another name (a symbolic
// link, a junction); EISDIR for a directory; EINVAL for anything else (a device, a pipe, the
// console). `otherReparse` says whether it is a reparse point of another kind (a file the
// system keeps elsewhere, deduplicated or in the cloud), which reads as a regular file only
// when opened through it. The handle was opened with FILE_FLAG_OPEN_REPARSE_POINT.
int KindOf(HANDLE handle, bool& otherReparse);

// Wide text (a file name) as UTF-8; a character that is no Unicode becomes U+FFFD.
std::string Utf8FromWide(const wchar_t* wide);

// Six letters or digits that are new each time (the end of a temporary file's name).
std::wstring UniqueSuffix();

// The seconds since 1970 (UTC) of a file time.
long long UnixSeconds(const FILETIME& time);

// A handle closed on every way out; Close tells how the close went.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  // 0, or the error of the close (the test seam's too).
  int Close();

 private:
  HANDLE handle_;
};

}  // namespace zen::win
