// DOS paths onto the host: the data directory, upper-case names, and where the game's own
// files are looked for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/files.h"

namespace zen {
namespace {

TEST(FileSystem, MapsDosPathsOntoTheDataDirectory) {
  // The second directory serves FindGameFile alone here. The first stands for C:\MORVANTA\Zendrilo
  // and its parent for C:\MORVANTA, both in the spelling given here; a file name below is put in
  // upper case, so game1.lgm becomes GAME1.LGM. A bare name stays relative, and a refused one
  // gives an empty path.
  const FileSystem fs("/data/morvanta/zendrilo", "/assets");
  struct Case {
    const char* dos;
    std::filesystem::path host;
  } cases[] = {
      {"C:\\MORVANTA\\Zendrilo\\ZENDRILO.PRF", "/data/morvanta/zendrilo/ZENDRILO.PRF"},
      {"C:\\MORVANTA\\Zendrilo\\game1.lgm", "/data/morvanta/zendrilo/GAME1.LGM"},
      {"c:\\morvanta\\zendrilo\\My.LGM", "/data/morvanta/zendrilo/MY.LGM"},
      {"C:\\MORVANTA\\Zendrilo", "/data/morvanta/zendrilo"},
      {"C:\\MORVANTA", "/data/morvanta"},
      {"ZENDRILO.pic", "ZENDRILO.PIC"},
      // Nothing outside the data directory is reachable through a name.
      {"C:\\MORVANTA\\Zendrilo\\..", ""},
      {"C:\\MORVANTA\\Zendrilo\\a\\b.LGM", ""},
      {"C:\\MORVANTA\\Zendrilo\\../x", ""},
      {"C:\\OTHER\\x", ""},
      {"..", ""},
      {"sub/x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fs.Host(c.dos), c.host) << c.dos;
}

TEST(FileSystem, CreatesBothLevelsAndFindsGameFilesHereFirst) {
  // The process id keeps test programs running at the same time out of each other's files.
  const auto base = std::filesystem::temp_directory_path() / ("zen_files_" + std::to_string(getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base / "assets");
  const FileSystem fs(base / "morvanta" / "zendrilo", base / "assets");
  // Only base/assets exists so far, so these calls must make both levels, the outer one first.
  EXPECT_TRUE(fs.MakeDirectory("C:\\MORVANTA"));
  EXPECT_TRUE(fs.MakeDirectory("C:\\MORVANTA\\Zendrilo"));
  EXPECT_FALSE(fs.MakeDirectory("C:\\MORVANTA\\Zendrilo"));  // already there
  EXPECT_TRUE(std::filesystem::is_directory(base / "morvanta" / "zendrilo"));

  EXPECT_EQ(fs.FindGameFile("ZENDRILO.pic"), std::nullopt);
  std::ofstream(base / "assets" / "ZENDRILO.PIC") << "1";
  EXPECT_EQ(fs.FindGameFile("ZENDRILO.pic"), base / "assets" / "ZENDRILO.PIC");
  const auto cwd = std::filesystem::current_path();
  // The copy in the current directory must now win over the one in assets, and comes back as a
  // relative path.
  std::filesystem::current_path(base);
  std::ofstream("ZENDRILO.PIC") << "2";
  EXPECT_EQ(fs.FindGameFile("ZENDRILO.pic"), std::filesystem::path("ZENDRILO.PIC"));
  // The current directory belongs to the whole process, so it is restored before base is deleted.
  std::filesystem::current_path(cwd);
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace zen
