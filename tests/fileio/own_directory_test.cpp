// The check of a cache directory before something that reads it blindly is given it.
#include "fileio/own_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>

#include "../support/scratch_data_dir.h"

namespace zen {
namespace {

// Builds small directory trees and checks which of them OwnDirectoryOfOwnFiles accepts, with 0 for
// a pass and an error number otherwise. The first test goes through the kinds and permissions any
// user can set up, each row in a tree of its own. The second needs root, because it hands first a
// file and then the directory to this user id.
constexpr uid_t kNobody = 65534;

TEST(OwnDirectory, OnlyTheUsersOwnDirectoryOfTheirOwnRegularFilesPasses) {
  const ScratchDataDir scratch;
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& dir)> make;  // in the directory "cache"
    // Mostly the prepared directory itself; other rows name something beside it, such as a link to
    // the directory, which gives ENOTDIR even though its target would pass.
    const char* checked;                                         // the path checked, from the scratch
    int error;
  };
  const Case cases[] = {
      {"empty", [](const auto&) {}, "cache", 0},
      {"regular files", [](const auto& d) { std::ofstream(d / "Lc0_0_1") << "table"; }, "cache", 0},
      {"a FIFO in it", [](const auto& d) { ASSERT_EQ(::mkfifo((d / "Lc0_0_1").c_str(), 0600), 0); }, "cache", EINVAL},
      {"a link in it",
       [](const auto& d) { std::filesystem::create_symlink(d.parent_path() / "elsewhere", d / "Lc0_0_1"); }, "cache",
       EINVAL},
      {"a directory in it", [](const auto& d) { std::filesystem::create_directory(d / "Lc0_0_1"); }, "cache", EINVAL},
      {"others may write in it",
       [](const auto& d) {
         std::filesystem::permissions(d, std::filesystem::perms::others_write, std::filesystem::perm_options::add);
       },
       "cache", EPERM},
      {"a link to it", [](const auto& d) { std::filesystem::create_symlink(d, d.parent_path() / "link"); }, "link",
       ENOTDIR},
      {"a file in its place", [](const auto& d) { std::ofstream(d.parent_path() / "file") << "x"; }, "file", ENOTDIR},
      {"a FIFO in its place", [](const auto& d) { ASSERT_EQ(::mkfifo((d.parent_path() / "fifo").c_str(), 0600), 0); },
       "fifo", ENOTDIR},
      {"missing", [](const auto&) {}, "missing", ENOENT},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A numbered directory per row keeps the entries of one case out of the next.
    const auto base = scratch.path / std::to_string(++n);
    std::filesystem::create_directories(base / "cache");
    // The mode is set outright because a loose umask could leave the directory writable by others,
    // and rows expecting 0 would then fail with EPERM.
    std::filesystem::permissions(base / "cache", std::filesystem::perms::owner_all);
    c.make(base / "cache");
    EXPECT_EQ(OwnDirectoryOfOwnFiles(base / c.checked), c.error);
  }
}

TEST(OwnDirectory, AnotherUsersFileOrDirectoryDoesNotPass) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  const ScratchDataDir scratch;
  std::filesystem::create_directories(scratch.path / "cache");
  std::ofstream(scratch.path / "cache" / "Lc0_0_1") << "table";
  ASSERT_EQ(::chown((scratch.path / "cache" / "Lc0_0_1").c_str(), kNobody, kNobody), 0);
  EXPECT_EQ(OwnDirectoryOfOwnFiles(scratch.path / "cache"), EINVAL);
  // The foreign file has to go first: with it still inside, the last check would not show that the
  // directory's owner alone is enough for EPERM.
  std::filesystem::remove(scratch.path / "cache" / "Lc0_0_1");
  ASSERT_EQ(::chown((scratch.path / "cache").c_str(), kNobody, kNobody), 0);
  EXPECT_EQ(OwnDirectoryOfOwnFiles(scratch.path / "cache"), EPERM);
}

}  // namespace
}  // namespace zen
