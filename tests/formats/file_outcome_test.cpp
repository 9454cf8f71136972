// Each format names what went wrong with its file, with the host's error number where the host
// gave one: the dialog or command that called it reports the failure by that alone.
#include "formats/file_outcome.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "formats/help_file.h"
#include "formats/high_score.h"
#include "formats/picture_file.h"
#include "formats/preferences_file.h"
#include "formats/saved_game_file.h"
#include "support/rules_fixture.h"
#include "support/scratch_data_dir.h"

namespace zen {
namespace {

namespace fs = std::filesystem;

// Drives the readers and writers of the help, preferences, saved game, high score and picture
// files through real files in a scratch directory and checks the FileOutcome each gives back. One
// table holds the cases: arrange prepares the directory, run makes one call through a FileSystem
// on it, and the loop compares the failure and whether an error number came with it. The cases
// share kGame, which none may change, and heldLock, which a case may set and the loop closes. A
// last test writes kGame and reads it back.
void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// One dealt game serves every case that needs a valid one. It is const, so a case that wants a
// broken game changes a copy.
const SavedGame kGame = SavedGameOf(test::Dealt(GridKind::Hex, 5, 2, 7), 42.5f);

TEST(FileOutcome, EachFormatNamesWhatWentWrong) {
  // The lambda that takes the lock captures this by reference, so the descriptor outlives arrange
  // and the lock is still held while run is called. -1 means that no case holds one.
  int heldLock = -1;  // another open of the lock file, as another copy of the game holds it
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir)> arrange;
    std::function<FileOutcome(const FileSystem&)> run;
    FileFailure expected;
  } const cases[] = {
      {"the help file larger than any help file",
       [](const fs::path& d) { Put(d / "ZENDRILO.HLX", std::string(kHelpFileLimit + 1, 'x')); },
       [](const FileSystem& f) { return ReadHelpFile(f).outcome; }, FileFailure::Unreadable},
      {"the help file", [](const fs::path& d) { Put(d / "ZENDRILO.HLX", "page\\"); },
       [](const FileSystem& f) { return ReadHelpFile(f).outcome; }, FileFailure::None},
      {"no preferences file", [](const fs::path&) {},
       [](const FileSystem& f) { return ReadPreferencesFile(f).outcome; }, FileFailure::Unreadable},
      {"preferences out of range", [](const fs::path& d) { Put(d / "ZENDRILO.PRF", "0 1 1 7 0 1\r\n"); },
       [](const FileSystem& f) { return ReadPreferencesFile(f).outcome; }, FileFailure::Refused},
      {"preferences over a directory", [](const fs::path& d) { fs::create_directory(d / "ZENDRILO.PRF"); },
       [](const FileSystem& f) { return WritePreferencesFile(f, DefaultPreferences); }, FileFailure::Unwritable},
      {"no such game file", [](const fs::path&) {},
       [](const FileSystem& f) { return ReadSavedGameFile(f, "GAME1.LGM").outcome; }, FileFailure::Unreadable},
      {"a game file whose score its moves don't give",
       [](const fs::path& d) {
         // Only the score is changed, by one, and the moves stay as they were. The text is still
         // written by FormatSavedGame, so the refusal comes from comparing the score with the
         // moves and not from a malformed line.
         SavedGame wrong = kGame;
         wrong.Score += 1;
         Put(d / "GAME1.LGM", FormatSavedGame(wrong));
       },
       [](const FileSystem& f) { return ReadSavedGameFile(f, "GAME1.LGM").outcome; }, FileFailure::Refused},
      {"a game over a directory", [](const fs::path& d) { fs::create_directory(d / "GAME1.LGM"); },
       [](const FileSystem& f) { return WriteSavedGameFile(f, "GAME1.LGM", kGame); }, FileFailure::Unwritable},
      {"a high score table that is a directory", [](const fs::path& d) { fs::create_directory(d / "ZENDRILO.HIS"); },
       [](const FileSystem& f) { return ReadHighScoreRecord(f, 3).outcome; }, FileFailure::Unreadable},
      {"a record over a table that is a directory", [](const fs::path& d) { fs::create_directory(d / "ZENDRILO.HIS"); },
       [](const FileSystem& f) {
         // The expected failure is Unreadable although the call writes: one record is put among
         // the others, so the table's old bytes are needed first. The erase in the next case needs
         // none of them and is expected to fail as Unwritable.
         return WriteHighScoreRecord(f, 3, {10, 20, "A"});
       },
       FileFailure::Unreadable},
      {"an erase over a table that is a directory", [](const fs::path& d) { fs::create_directory(d / "ZENDRILO.HIS"); },
       [](const FileSystem& f) { return EraseHighScoreTable(f); }, FileFailure::Unwritable},
      // A lock file that can't be used only orders two copies: the table is written without it.
      {"a record with the table's lock a directory",
       [](const fs::path& d) { fs::create_directory(d / "ZENDRILO.LCK"); },
       [](const FileSystem& f) {
         // The directory has no table yet, so a score of its own is there to be stored and the
         // only obstacle is the lock file. The outcome must be None with error number 0, so the
         // trouble with the lock must not show in it.
         return StoreBestRecord(f, 3, {10, 20, "A"});
       },
       FileFailure::None},
      {"an erase with the table's lock held by another program",
       [&heldLock](const fs::path& d) {
         // O_CREAT is needed because the scratch directory starts without a lock file, and read
         // access is enough for flock.
         heldLock = ::open((d / "ZENDRILO.LCK").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
         // flock belongs to the open file and not to the process, so this second open shuts out
         // the code under test just as another program would. LOCK_NB makes a lock that can't be
         // had fail the check instead of hanging the test. A failed ASSERT leaves only this
         // lambda, and the case still runs on.
         ASSERT_EQ(::flock(heldLock, LOCK_EX | LOCK_NB), 0);
       },
       [](const FileSystem& f) { return EraseHighScoreTable(f); }, FileFailure::Unlocked},
      {"no high score table yet", [](const fs::path&) {},
       [](const FileSystem& f) { return ReadHighScoreRecord(f, 3).outcome; }, FileFailure::None},
      {"a picture file of too few numbers", [](const fs::path& d) { Put(d / "ZENDRILO.PIC", "1,2,3\r\n"); },
       [](const FileSystem& f) { return ReadPictureFile(f.assetsDir() / "ZENDRILO.PIC").outcome; },
       FileFailure::Refused},
  };
  // A new directory for each case keeps a lock file or a directory made by one from changing the
  // result of the next.
  for (const Case& c : cases) {
    ScratchDataDir dir;
    ASSERT_FALSE(dir.path.empty());
    // The same path serves as data directory and as assets directory, so the picture file put
    // there by arrange is found through assetsDir().
    const FileSystem files(dir.path, dir.path);
    c.arrange(dir.path);
    const FileOutcome outcome = c.run(files);
    // Closing the only descriptor drops the lock, so it must come after run has tried for it.
    if (heldLock >= 0) ::close(heldLock);
    // Without the reset the next case would close the same number again, which by then may belong
    // to another open file.
    heldLock = -1;
    EXPECT_EQ(outcome.failure, c.expected) << c.what;
    // A failure the host reported keeps its error number; one the format found has none.
    const bool hostFailure = c.expected != FileFailure::None && c.expected != FileFailure::Refused;
    // The check works both ways: Unreadable, Unwritable and Unlocked need a number other than 0,
    // while None and Refused need exactly 0. So the missing high score table, which counts as
    // None, must not pass on an error for the missing file, and the oversized help file, which
    // counts as Unreadable, must carry one.
    EXPECT_EQ(outcome.error != 0, hostFailure) << c.what;
  }
}

TEST(FileOutcome, AGameWrittenReadsBackAsTheSameGame) {
  ScratchDataDir dir;
  ASSERT_FALSE(dir.path.empty());
  const FileSystem files(dir.path, dir.path);
  ASSERT_TRUE(WriteSavedGameFile(files, "GAME1.LGM", kGame).ok());
  const ReadResult<SavedGame> read = ReadSavedGameFile(files, "GAME1.LGM");
  ASSERT_TRUE(read.ok());
  // The two games are compared as formatted text, so every value that the format writes must
  // survive the round trip, while a difference that the text can't show goes unnoticed.
  EXPECT_EQ(FormatSavedGame(read.value), FormatSavedGame(kGame));
}

}  // namespace
}  // namespace zen
