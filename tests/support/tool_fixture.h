// A build tool run on a copy of its sources, in a directory of its own for each test.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/picture_store.h"

namespace zen::test {

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class ToolFixture : public ::testing::Test {
 protected:
  // The tool, the directory of its sources, the name of their copy and of the tool's output.
  ToolFixture(std::string tool, std::string sources, std::string copy, std::string output)
      : tool_(std::move(tool)), sources_(std::move(sources)), copy_(std::move(copy)), output_(std::move(output)) {}
  void SetUp() override {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("zen_make_" + copy_ + "_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    RestoreSources();
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

 public:
  std::filesystem::path Sources() const { return root_ / copy_; }
  std::filesystem::path Output() const { return root_ / output_; }
  // The copied source whose name starts with `prefix`.
  std::filesystem::path Source(const std::string& prefix) const {
    for (const auto& entry : std::filesystem::directory_iterator(Sources())) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) return entry.path();
    }
    ADD_FAILURE() << "no source " << prefix;
    return Sources() / (prefix + "_missing.txt");
  }
  // The copy made again from the sources, undoing a test's changes.
  void RestoreSources() {
    std::filesystem::remove_all(Sources());
    std::filesystem::copy(sources_, Sources());
  }
  // Exit status of the tool; its messages go to Messages().
  int Run() {
    const std::string command = "\"" + tool_ + "\" \"" + Sources().string() + "\" \"" + Output().string() + "\" 2>\"" +
                                (root_ / "messages.txt").string() + "\"";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Messages() const { return ReadFile((root_ / "messages.txt").string()); }

 private:
  std::string tool_, sources_, copy_, output_;
  std::filesystem::path root_;
};

}  // namespace zen::test
