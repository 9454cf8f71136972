// The preferences file: the six values in print zones, read back as they were written.
#include "formats/preferences_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/scratch_data_dir.h"

namespace zen {
namespace {

TEST(PreferencesFile, HoldsTheSixValuesInZonesAndReadsThemBack) {
  ScratchDataDir dir;
  ASSERT_FALSE(dir.path.empty());
  const FileSystem files(dir.path, dir.path);
  Preferences p;
  p.ShowAllMoves = 1;
  p.AskSaveChange = 0;
  p.HoleCount = 4;
  ASSERT_TRUE(WritePreferencesFile(files, p).ok());
  std::ifstream in(dir.path / "ZENDRILO.PRF", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string z(11, ' ');
  EXPECT_EQ(bytes.str(), " 1 " + z + " 0 " + z + " 1 " + z + " 6 " + z + " 4 " + z + " 1 \r\n");
  // Read back at the next start.
  const ReadResult<Preferences> read = ReadPreferencesFile(files);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value, p);
}

}  // namespace
}  // namespace zen
