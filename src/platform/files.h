// The file system as the game names it: DOS paths under C:\MORVANTA mapped onto the
// host's data directory, and the game's own files looked up beside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zen {

class FileSystem {
 public:
  // dataDir stands for C:\MORVANTA\Zendrilo, its parent for C:\MORVANTA;
  // assetsDir is the second place the picture and help files are looked for.
  FileSystem(std::filesystem::path dataDir, std::filesystem::path assetsDir);

  // A DOS path ("C:\MORVANTA\Zendrilo\GAME1.LGM", or a bare name for the current
  // directory) as a host path. DOS names are case-insensitive: every name below the
  // data directory, and a bare name, is mapped to upper case. Anything else (another
  // drive or directory, a name with a path in it) gives an empty path, which no file
  // operation accepts.
  std::filesystem::path Host(std::string_view dosPath) const;

  // Creates one directory level; false when it could not (it may exist already).
  bool MakeDirectory(std::string_view dosPath) const;

  // The picture or help file: the current directory first, then the assets directory.
  std::optional<std::filesystem::path> FindGameFile(std::string_view dosName) const;

  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }

  // $XDG_DATA_HOME/morvanta/zendrilo, or ~/.local/share/morvanta/zendrilo.
  static std::filesystem::path DefaultDataDir();

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path assetsDir_;
};

}  // namespace zen
