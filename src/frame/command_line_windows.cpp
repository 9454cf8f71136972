// The program's arguments on Windows: the wide command line in UTF-8; and the console of the
// command prompt it was started from, for the lines it prints.
#include "frame/command_line.h"

#include <windows.h>
// shellapi.h needs what windows.h declares first.
#include <shellapi.h>

#include <cstdio>

namespace zen {

namespace {
std::string Utf8(const wchar_t* text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), bytes, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

// A program of the Windows subsystem, as the game is, gets no console: started from a command
// prompt, its lines (--help, the stderr notes) would go nowhere. It writes them to that
// prompt's console instead, unless its output already goes somewhere (a file, a pipe).
void WriteToTheParentsConsole() {
  const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (err != nullptr && err != INVALID_HANDLE_VALUE) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  FILE* ignored = nullptr;
  freopen_s(&ignored, "CONOUT$", "w", stdout);
  freopen_s(&ignored, "CONOUT$", "w", stderr);
}
}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  WriteToTheParentsConsole();
  SetConsoleOutputCP(CP_UTF8);
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return {argv + 1, argv + argc};
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

}  // namespace zen
