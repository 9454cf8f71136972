// The Preferences dialog's Save: the file written, the one second of "Saved OK" and the keys around it.
#include "dialogs/preferences_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "formats/preferences_file.h"
#include "support/fake_platform.h"

namespace zen {
namespace {

using test::FakeApp;
using test::FakePlatform;

class PreferencesSave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("zen_prefs_dialog_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    f_.files = FileSystem(dir_, dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string File() {
    std::ifstream in(dir_ / "ZENDRILO.PRF", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // True while the Save button shows "Saved OK": its S is then no longer underlined at (247, 333).
  bool SavedOkShown() { return f_.screen().Pixel(250, 333) != 15; }
  std::filesystem::path dir_;
  FakeApp f_;
};

TEST_F(PreferencesSave, SavedOkStaysForASecondAndOnlyKeysPressedMeanwhileAct) {
  // "s" saves; "h", already waiting then, is thrown away. During the second "p" is pressed:
  // it acts afterwards, and Enter closes with 4 patterns and no holes.
  f_.platform.keys = {"s", "h"};
  double shownFrom = -1, shownUntil = -1;
  f_.platform.onIdle = [&](FakePlatform& p, int) {
    if (SavedOkShown()) {
      if (shownFrom < 0) shownFrom = p.clock;
      shownUntil = p.clock;
      if (p.keys.empty() && p.clock - shownFrom > 0.5) p.keys = {"p", "\r"};
    }
  };
  f_.platform.idleLimit = 200;
  RunPreferencesDialog(f_.app);
  EXPECT_EQ(f_.prefs.PatternCount, 4);
  EXPECT_EQ(f_.prefs.HoleCount, 0);
  ASSERT_GE(shownFrom, 0);
  EXPECT_GE(shownUntil - shownFrom + 1.0 / 18.2, 0.9);
  EXPECT_LE(shownUntil - shownFrom, 1.0);
  EXPECT_EQ(File(), PreferencesFileBytes(DefaultPreferences));
  EXPECT_FALSE(SavedOkShown());
}

}  // namespace
}  // namespace zen
