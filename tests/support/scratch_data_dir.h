// A data directory of a test's own, new and empty, removed when it goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace zen {

struct ScratchDataDir {
  ScratchDataDir() {
    std::string name = (std::filesystem::temp_directory_path() / "zen_test.XXXXXX").string();
    if (mkdtemp(name.data()) != nullptr) path = name;
  }
  ~ScratchDataDir() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;
  std::string str() const { return path.string(); }
  std::filesystem::path path;
};

}  // namespace zen
