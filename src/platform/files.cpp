// DOS path mapping onto the host's data directory.
#include "platform/files.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

namespace zen {

namespace {
// Works byte by byte; the cast keeps bytes above 127 from reaching std::toupper as negative
// values.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

FileSystem::FileSystem(std::filesystem::path dataDir, std::filesystem::path assetsDir)
    : dataDir_(std::move(dataDir)), assetsDir_(std::move(assetsDir)) {}

// Compares in upper case, so "c:\morvanta\zendrilo\game1.lgm" becomes GAME1.LGM in the data
// directory.
std::filesystem::path FileSystem::Host(std::string_view dosPath) const {
  const std::string upper = Upper(dosPath);
  const std::string product = "C:\\MORVANTA\\ZENDRILO";
  const std::string company = "C:\\MORVANTA";
  if (upper == product) return dataDir_;
  if (upper == company) return dataDir_.parent_path();
  // The backslash belongs to the prefix: "C:\MORVANTA\ZENDRILO2" must not count as the data
  // directory, and ends as an empty path.
  if (upper.rfind(product + "\\", 0) == 0) {
    std::string rest = upper.substr(product.size() + 1);
    // Only a plain name is taken below the data directory: no further levels, no "..".
    if (rest.empty() || rest.find('\\') != std::string::npos || rest.find('/') != std::string::npos ||
        rest == "." || rest == "..") {
      return {};
    }
    return dataDir_ / rest;
  }
  // A bare name becomes a relative path, which the host resolves against its current directory.
  if (upper.find('\\') == std::string::npos && upper.find('/') == std::string::npos) {
    if (upper == "." || upper == "..") return {};
    return std::filesystem::path(upper);
  }
  return {};
}

bool FileSystem::MakeDirectory(std::string_view dosPath) const {
  std::error_code ec;
  // Makes one level only, so the parent must exist. Failures, an empty Host path among them, come
  // back as false through `ec` instead of an exception.
  return std::filesystem::create_directory(Host(dosPath), ec);
}

// The name is looked up in upper case only, so on a case-sensitive host the file must be named
// that way.
std::optional<std::filesystem::path> FileSystem::FindGameFile(std::string_view dosName) const {
  const std::filesystem::path name = Upper(dosName);
  std::error_code ec;
  if (std::filesystem::is_regular_file(name, ec)) return name;
  const auto inAssets = assetsDir_ / name;
  if (std::filesystem::is_regular_file(inAssets, ec)) return inAssets;
  return std::nullopt;
}

std::filesystem::path FileSystem::DefaultDataDir() {
  std::filesystem::path base;
  // A variable that is set but empty counts as unset; with neither usable, the path is relative to
  // the current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  return base / "morvanta" / "zendrilo";
}

}  // namespace zen
