// The Windows API as the file layer's Windows files use it: error numbers, refused names,
// the kind of an opened entry, UTF-8 names, unique names and handles.
#include <cerrno>
#include <cstdint>

#include "fileio/dos_case.h"
#include "fileio/host_files.h"
#include "fileio/windows_calls.h"

namespace zen::win {

// Translates between Windows and the terms the file layer works in: errno numbers, UTF-8 text and
// seconds since 1970. ErrnoOf, NameRefused, KindOf and Handle::Close all answer 0 for success and
// an errno value otherwise. An error outside ErrnoOf's table becomes EIO, so a failure can't pass
// for success.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_PRIVILEGE_NOT_HELD: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_INVALID_NAME: return EINVAL;
    case ERROR_FILE_TOO_LARGE: return EFBIG;
    case ERROR_CANT_RESOLVE_FILENAME: return ELOOP;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    default: return EIO;
  }
}

int NameRefused(const std::filesystem::path& file) {
  const std::wstring name = file.filename().wstring();
  // A path ending in a separator has no last part to judge and is let through.
  if (name.empty()) return 0;
  // Windows drops trailing dots and spaces, so the file would end up under another name than the
  // one asked for.
  if (name.back() == L'.' || name.back() == L' ') return EINVAL;
  for (wchar_t ch : name)
    if (ch < 32 || std::wstring_view(L"<>:\"/\\|?*").find(ch) != std::wstring_view::npos) return EINVAL;
  // A device's name stays the device's whatever extension follows it.
  std::string base = UpperCased(Utf8FromWide(name.substr(0, name.find(L'.')).c_str()));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (base == device) return EINVAL;
  // Covers COM0 to COM9 and LPT0 to LPT9: "com1.lgm" is cut to COM1 and refused, while COM10 has
  // five characters and passes.
  if (base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '0' && base[3] <= '9')
    return EINVAL;
  return 0;
}

int KindOf(HANDLE handle, bool& otherReparse) {
  otherReparse = false;
  // Consoles, pipes and serial ports open as handles too, but are not files on a disk.
  if (::GetFileType(handle) != FILE_TYPE_DISK) return EINVAL;
  FILE_ATTRIBUTE_TAG_INFO info{};
  if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &info, sizeof info)) return LastErrno();
  if ((info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // Name surrogates, such as symbolic links and junctions, stand for another path and are
    // refused. Other reparse points are only reported through otherReparse and then judged as a
    // file or directory like the rest.
    if (IsReparseTagNameSurrogate(info.ReparseTag)) return ELOOP;
    otherReparse = true;
  }
  return (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EISDIR : 0;
}

std::string Utf8FromWide(const wchar_t* wide) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // The length -1 makes the size include the terminating NUL, so 1 means an empty text and 0 a
  // failed conversion; both give an empty string.
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating NUL
  return utf8;
}

std::wstring UniqueSuffix() {
  // Nothing depends on the letters being unpredictable: a name taken is tried again.
  static std::uint64_t counter = 0;
  LARGE_INTEGER now{};
  ::QueryPerformanceCounter(&now);
  // The counter tells apart two calls within one clock tick, the process id two programs running
  // at the same time.
  std::uint64_t x = static_cast<std::uint64_t>(now.QuadPart) ^
                    (static_cast<std::uint64_t>(::GetCurrentProcessId()) << 40) ^ (++counter * 0x9E3779B97F4A7C15ull);
  // splitmix64's finaliser spreads every bit of the mix over the letters.
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  constexpr std::wstring_view kLetters = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::wstring suffix;
  for (std::size_t i = 0; i < host::kTemporaryRandomLength; ++i) {
    // Takes the digits of x in base 62, lowest first: 63 would begin with B, then B again.
    suffix += kLetters[x % kLetters.size()];
    x /= kLetters.size();
  }
  return suffix;
}

long long UnixSeconds(const FILETIME& time) {
  // File times count 100 ns from 1601; 1970 is 11644473600 s later.
  const std::uint64_t ticks = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  // The cast comes before the subtraction so that times before 1970 turn out negative instead of
  // wrapping round. Fractions of a second are dropped.
  return static_cast<long long>(ticks / 10000000ull) - 11644473600ll;
}

int Handle::Close() {
  if (handle_ == INVALID_HANDLE_VALUE) return 0;
  // A failed close still lets the handle go.
  const int injected = host::InjectedError(zen::FileOp::Close);
  // The handle is really closed even when an error is injected, so a test of failure leaks
  // nothing. Marking it invalid afterwards makes a second Close return 0 without touching a handle
  // value Windows may have given out again.
  const bool closed = ::CloseHandle(handle_) != 0;
  handle_ = INVALID_HANDLE_VALUE;
  if (injected != 0) return injected;
  return closed ? 0 : LastErrno();
}

}  // namespace zen::win
