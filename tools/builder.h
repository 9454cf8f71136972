// What the asset builders share: their command line, their reports of a faulty source, and
// replacing the output file whole.
#pragma once

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zen::tools {

// A fault in the sources, named by file and line (0: the file as a whole).
[[noreturn]] inline void Fail(const std::filesystem::path& file, int line, const std::string& message) {
  std::ostringstream out;
  out << file.string();
  if (line > 0) out << ":" << line;
  out << ": " << message;
  throw std::runtime_error(out.str());
}

// Writes the bytes under a temporary name and renames that over `out`, so that a failed run
// never leaves a partial file behind. Throws as Fail does.
inline void ReplaceFile(const std::filesystem::path& out, std::string_view bytes) {
  std::filesystem::path temp = out;
  temp += ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) Fail(temp, 0, "cannot create");
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) Fail(temp, 0, "write failed");
  }
  std::error_code error;
  std::filesystem::rename(temp, out, error);
  if (error) {
    std::filesystem::remove(temp, error);
    Fail(out, 0, "cannot replace");
  }
}

// `name SOURCEDIR OUTFILE`: runs build(SOURCEDIR, OUTFILE). Exit status 2 for a wrong
// command line, 1 (with the reason on stderr) when the build throws, else 0.
template <typename Build>
int RunBuilder(int argc, char** argv, const char* name, const char* outName, Build build) {
  if (argc != 3) {
    std::cerr << "usage: " << name << " SOURCEDIR " << outName << "\n";
    return 2;
  }
  try {
    build(std::filesystem::path(argv[1]), std::filesystem::path(argv[2]));
  } catch (const std::exception& error) {
    std::cerr << name << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace zen::tools
