// DOS paths onto the host: the data directory, upper-case names, and where the game's own
// files are looked for.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "fileio/files.h"

namespace zen {
namespace {

// Runs the file layer against real directories under the host's temporary path and compares error
// numbers, contents and leftover entries after each step. The FileLayer fixture gives a test its
// own directory, with Put, Get and Entries to fill and inspect it without going through the code
// under test. FileFaultWalk builds on it: Count measures how many file operations a call makes,
// then Strike repeats the call with the k-th one failing. The fault switch behind
// FileFaults::Process() is shared by the whole process, so it has to be disarmed before other code
// uses the file layer.
TEST(FileSystem, MapsDosPathsOntoTheDataDirectory) {
  const FileSystem fs("/data/morvanta/zendrilo", "/assets");
  struct Case {
    const char* dos;
    // An empty path stands for a refusal. The directory part matches in either case, while a file
    // name comes back in upper case, so My.LGM becomes MY.LGM. A bare name gets no directory and
    // stays relative to the working directory.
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
  // The process id keeps two runs at the same time apart; the removal that follows clears what an
  // earlier process with the same id may have left.
  const auto base = std::filesystem::temp_directory_path() / ("zen_files_" + std::to_string(getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base / "assets");
  // Neither level of the data directory exists yet, only its parent, so the calls below have
  // something to make.
  const FileSystem fs(base / "morvanta" / "zendrilo", base / "assets");
  EXPECT_TRUE(fs.MakeDirectory("C:\\MORVANTA"));
  EXPECT_TRUE(fs.MakeDirectory("C:\\MORVANTA\\Zendrilo"));
  EXPECT_FALSE(fs.MakeDirectory("C:\\MORVANTA\\Zendrilo"));  // already there
  EXPECT_TRUE(std::filesystem::is_directory(base / "morvanta" / "zendrilo"));

  EXPECT_EQ(fs.FindGameFile("ZENDRILO.pic"), std::nullopt);
  std::ofstream(base / "assets" / "ZENDRILO.PIC") << "1";
  // The lookup uses the upper-case name: asked for ZENDRILO.pic, it finds ZENDRILO.PIC among the
  // assets.
  EXPECT_EQ(fs.FindGameFile("ZENDRILO.pic"), base / "assets" / "ZENDRILO.PIC");
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(base);
  std::ofstream("ZENDRILO.PIC") << "2";
  // Both copies exist now, and the one in the working directory wins. The answer is a relative
  // path, so it holds only while the working directory stays the same.
  EXPECT_EQ(fs.FindGameFile("ZENDRILO.pic"), std::filesystem::path("ZENDRILO.PIC"));
  // The working directory belongs to the whole process. It goes back before base is removed, or
  // later tests would run in a directory that no longer exists.
  std::filesystem::current_path(cwd);
  std::filesystem::remove_all(base);
}

// A fresh directory per test, removed afterwards.
class FileLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("zen_file_layer_" + std::to_string(getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // A test may have taken write permission from dir_ itself, and without it the entries inside
    // could not be removed.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir_);
  }
  // The stream is a temporary that dies at the end of the statement, so the bytes are written and
  // the file closed before Put returns. An existing file is emptied first.
  void Put(const std::string& name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
  // A file that can't be opened also reads as "", so an empty result alone doesn't prove that the
  // file exists; Entries does that.
  std::string Get(const std::string& name) {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // The iterator gives entries in no fixed order, hence the sort. It goes by byte value: names
  // with a leading dot come first, then upper case, then lower case. Hidden names are included,
  // which is how a forgotten temporary shows up.
  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path dir_;
};

TEST_F(FileLayer, ReadsOnlyWholeRegularFilesWithinTheBound) {
  Put("small", "1 2 3\r\n");
  Put("empty", "");
  // The bound is inclusive: with a limit of 100, a file of 100 bytes is read and one of 101 gives
  // EFBIG.
  Put("exact", std::string(100, 'x'));
  Put("over", std::string(101, 'x'));
  std::filesystem::create_directory(dir_ / "dir");
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);  // nobody writes: a blocking open would hang
  std::filesystem::create_symlink(dir_ / "small", dir_ / "link");
  std::filesystem::create_symlink(dir_ / "missing", dir_ / "dangling");
  struct Case {
    const char* name;
    int error;
    std::string bytes;
  } cases[] = {
      {"small", 0, "1 2 3\r\n"}, {"empty", 0, ""},    {"exact", 0, std::string(100, 'x')},
      {"over", EFBIG, ""},       {"dir", EISDIR, ""}, {"fifo", EINVAL, ""},
      {"missing", ENOENT, ""},   {"link", ELOOP, ""}, {"dangling", ELOOP, ""},
  };
  for (const Case& c : cases) {
    const FileRead r = ReadWholeFile(dir_ / c.name, 100);
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_EQ(r.ok(), c.error == 0) << c.name;
    EXPECT_EQ(r.bytes, c.bytes) << c.name;
  }
  // The picture and help files may be links.
  EXPECT_EQ(ReadWholeFile(dir_ / "link", 100, Links::Follow).bytes, "1 2 3\r\n");
  // When links are followed, the error is that of the missing target, ENOENT, and no longer ELOOP
  // for the link itself.
  EXPECT_EQ(ReadWholeFile(dir_ / "dangling", 100, Links::Follow).error, ENOENT);
  EXPECT_EQ(ReadWholeFile("", 100).error, ENOENT);
  // This device never reaches an end and has no useful size. EINVAL rather than EFBIG shows that
  // it is refused for its kind, not after reading up to the bound.
  const FileRead device = ReadWholeFile("/dev/zero", 100);
  EXPECT_EQ(device.error, EINVAL);
}

TEST_F(FileLayer, AtomicWriteCreatesAndReplacesWithExactlyTheBytesAndLeavesNoTemporary) {
  // The length is given because the text holds a zero byte: a, NUL, b, CR, LF make 5. Without it
  // the string would end after the "a".
  const std::string first = std::string("a\0b\r\n", 5);
  ASSERT_EQ(WriteFileAtomically(dir_ / "GAME.LGM", first), 0);
  EXPECT_EQ(Get("GAME.LGM"), first);
  ASSERT_EQ(WriteFileAtomically(dir_ / "GAME.LGM", "second, longer\r\n"), 0);
  EXPECT_EQ(Get("GAME.LGM"), "second, longer\r\n");
  ASSERT_EQ(WriteFileAtomically(dir_ / "GAME.LGM", ""), 0);
  // Get gives "" for a missing file too; the list of entries below is what shows that the empty
  // file is there.
  EXPECT_EQ(Get("GAME.LGM"), "");
  EXPECT_EQ(Entries(), std::vector<std::string>{"GAME.LGM"});
  // The usual permissions, not the private ones of a temporary file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  ASSERT_EQ(::stat((dir_ / "GAME.LGM").c_str(), &st), 0);
  // The mask can only be read by setting it, so it was set to 0 and put straight back. With a mask
  // of 022, the mode expected here is 0666 & ~022 = 0644.
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(FileLayer, AReplacedFileKeepsItsPermissionsAndALinkIsNeverFollowed) {
  Put("PRIVATE.LGM", "old");
  // Owner-only access, 0600, differs from the 0644 a new file gets under a mask of 022, so a
  // replacement that forgot the old mode would show.
  std::filesystem::permissions(dir_ / "PRIVATE.LGM",
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_EQ(WriteFileAtomically(dir_ / "PRIVATE.LGM", "new"), 0);
  EXPECT_EQ(Get("PRIVATE.LGM"), "new");
  EXPECT_EQ(std::filesystem::status(dir_ / "PRIVATE.LGM").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  Put("elsewhere", "not the game's");
  std::filesystem::create_symlink(dir_ / "elsewhere", dir_ / "LINK.LGM");
  // Writing through this link would create "nowhere"; the list of entries further down shows that
  // it didn't.
  std::filesystem::create_symlink(dir_ / "nowhere", dir_ / "DANGLING.LGM");
  for (const char* link : {"LINK.LGM", "DANGLING.LGM"}) {
    EXPECT_EQ(WriteFileAtomically(dir_ / link, "new"), ELOOP) << link;
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / link)) << link;
  }
  EXPECT_EQ(Get("elsewhere"), "not the game's");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"DANGLING.LGM", "LINK.LGM", "PRIVATE.LGM", "elsewhere"}));

  // The skip stands after the link checks so that these still run for root; only the read-only
  // case is left out.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes over a read-only file (the end-to-end tests run as nobody)";
  Put("KEPT.LGM", "old");
  std::filesystem::permissions(dir_ / "KEPT.LGM", std::filesystem::perms::owner_read);
  // A rename asks for write permission on the directory, not on the file, and would by itself
  // replace a read-only file. EACCES shows that the file's own permission counts too.
  EXPECT_EQ(WriteFileAtomically(dir_ / "KEPT.LGM", "new"), EACCES);
  EXPECT_EQ(Get("KEPT.LGM"), "old");
}

TEST_F(FileLayer, AWriteCutShortKeepsTheOldFile) {
  Put("OLD.LGM", "old bytes");
  // The host refuses to let a file grow past 16 bytes: the write fails part-way.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Growing past the limit also raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write returns EFBIG instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays as it was, so even a process without
  // privileges can raise the soft one again afterwards.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // 100 bytes against a limit of 16: the data can't go out whole, while the 9 old bytes lie within
  // the limit. The result is kept in a variable so that nothing is reported before the limit is
  // lifted.
  const int error = WriteFileAtomically(dir_ / "OLD.LGM", std::string(100, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Limit and handler are back before the expectations run, since a failure message may itself go
  // to a file longer than 16 bytes.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(Get("OLD.LGM"), "old bytes");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.LGM"});
}

TEST_F(FileLayer, AWriteThatKeepsWhatIsThereMakesOnlyANewFileAndLeavesEveryEntryOfTheName) {
  Put("OLD.LGM", "old bytes");
  std::filesystem::create_directory(dir_ / "DIR.LGM");
  std::filesystem::create_symlink(dir_ / "target", dir_ / "LINK.LGM");  // dangling: nothing there to replace
  // With Existing::Keep the kind of entry makes no difference: a file, a directory and even a link
  // to nothing all count as taken and give EEXIST, not the EISDIR or ELOOP of a plain replace.
  for (const char* name : {"OLD.LGM", "DIR.LGM", "LINK.LGM"})
    EXPECT_EQ(WriteFileAtomically(dir_ / name, "new", Existing::Keep), EEXIST) << name;
  EXPECT_EQ(Get("OLD.LGM"), "old bytes");
  // exists() follows links, so this looks at the target's own name: the write must not have made a
  // file through the link.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "target"));
  EXPECT_EQ(WriteFileAtomically(dir_ / "NEW.LGM", "new bytes", Existing::Keep), 0);
  EXPECT_EQ(Get("NEW.LGM"), "new bytes");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"DIR.LGM", "LINK.LGM", "NEW.LGM", "OLD.LGM"}));
}

TEST_F(FileLayer, FailedWriteKeepsWhatWasThereAndRemovesItsTemporary) {
  Put("OLD.LGM", "old bytes");
  std::filesystem::create_directory(dir_ / "DIR.LGM");
  // The directory has content, so that its loss would be noticed as well as a change of kind.
  Put("DIR.LGM/inside", "kept");
  // A directory in the file's place is not replaced.
  EXPECT_EQ(WriteFileAtomically(dir_ / "DIR.LGM", "new"), EISDIR);
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "DIR.LGM"));
  EXPECT_EQ(Get("DIR.LGM/inside"), "kept");
  // A directory that is not there.
  EXPECT_EQ(WriteFileAtomically(dir_ / "none" / "X.LGM", "new"), ENOENT);
  // An empty path gives the same error as a missing directory, and no stray temporary appears in
  // dir_.
  EXPECT_EQ(WriteFileAtomically("", "new"), ENOENT);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"DIR.LGM", "OLD.LGM"}));
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
  // Without write permission on the directory no temporary can be made, although OLD.LGM itself is
  // writable. Reading and listing still work for the checks below.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  EXPECT_EQ(WriteFileAtomically(dir_ / "OLD.LGM", "new bytes"), EACCES);
  EXPECT_EQ(Get("OLD.LGM"), "old bytes");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"DIR.LGM", "OLD.LGM"}));
}

TEST_F(FileLayer, TheChangeHookHearsOfEveryFileWrittenOrMadeAndOnlyOfThose) {
  FileSystem fs(dir_ / "morvanta" / "zendrilo", dir_);
  std::vector<std::string> changes;
  // Captured by reference, so a step can change the hook's answer while the test runs; 0 accepts
  // the change.
  int refusal = 0;
  // The list grows over all steps and is not cleared, so each row below expects the full history
  // up to that point. A step that should tell nothing repeats the list of the row before.
  fs.SetChangeHook([&](const std::filesystem::path& path, FileSystem::Change change) {
    changes.push_back(path.filename().string() + (change == FileSystem::Change::Created ? " made" : " written"));
    return refusal;
  });
  using Changes = std::vector<std::string>;
  struct Step {
    const char* what;
    std::function<int()> act;  // the step's error number
    int error;
    Changes changesAfter;
  } steps[] = {
      {"directories made", [&] { return fs.MakeDirectory("C:\\MORVANTA\\Zendrilo") ? 0 : 1; }, 0, {}},
      {"file made", [&] { return fs.CreateIfMissing(fs.HostInDataDir("A.LGM")); }, 0, {"A.LGM made"}},
      {"file already there", [&] { return fs.CreateIfMissing(fs.HostInDataDir("A.LGM")); }, 0, {"A.LGM made"}},
      {"file replaced",
       [&] { return fs.Replace(fs.HostInDataDir("A.LGM"), "bytes"); },
       0,
       {"A.LGM made", "A.LGM written"}},
      {"failed write",
       [&] { return fs.Replace(dir_ / "none" / "B.LGM", "bytes"); },
       ENOENT,
       {"A.LGM made", "A.LGM written"}},
      {"failed creation",
       [&] { return fs.CreateIfMissing(dir_ / "none" / "B.LGM"); },
       ENOENT,
       {"A.LGM made", "A.LGM written"}},
      // Lasting storage that refuses the file fails the write with its error.
      {"write the hook refuses",
       [&] {
         // The refusal stays set from here on, so this has to be the last step.
         refusal = ENOSPC;
         // The hook is called and adds its entry before its refusal becomes the result. C.LGM is
         // new, yet it is told as written: a Replace reports a write whether or not the file was
         // there.
         return fs.Replace(fs.HostInDataDir("C.LGM"), "c");
       },
       ENOSPC,
       {"A.LGM made", "A.LGM written", "C.LGM written"}},
  };
  // The order matters: the steps share one data directory, and the file made in the second is the
  // one found in the third and replaced in the fourth.
  for (const Step& step : steps) {
    EXPECT_EQ(step.act(), step.error) << step.what;
    EXPECT_EQ(changes, step.changesAfter) << step.what;
  }
  EXPECT_EQ(Get("morvanta/zendrilo/A.LGM"), "bytes");
}

TEST_F(FileLayer, AReplaceMakesAGoneDataDirectoryAgain) {
  const FileSystem fs(dir_ / "morvanta" / "zendrilo", dir_);
  ASSERT_TRUE(fs.MakeDirectory("C:\\MORVANTA\\Zendrilo"));
  // Both levels go, not just the inner one, so the Replace has to make the parent again as well.
  std::filesystem::remove_all(dir_ / "morvanta");
  EXPECT_EQ(fs.Replace(fs.HostInDataDir("A.LGM"), "bytes"), 0);
  EXPECT_EQ(Get("morvanta/zendrilo/A.LGM"), "bytes");
  std::filesystem::remove_all(dir_ / "morvanta");
  // Creating an empty file has to bring the directories back in the same way as a Replace.
  EXPECT_EQ(fs.CreateIfMissing(fs.HostInDataDir("ZENDRILO.HIS")), 0);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / "morvanta/zendrilo/ZENDRILO.HIS"));
}

TEST_F(FileLayer, OnlyTemporaryFilesOfTheGameAMinuteOldAreRemoved) {
  struct Case {
    const char* name;
    // Used twice: as the expected answer of IsTemporaryName and as whether the file must be gone
    // after the cleaning.
    bool temporary;
  } names[] = {
      // The names the game gives its temporaries: its saved games (in the case found on disk),
      // the preferences, the high scores, the window's settings.
      {".GAME1.LGM.saving.a1B2c3", true},
      {".ZENDRILO.PRF.saving.Xy9z0Q", true},
      {".ZENDRILO.HIS.saving.000000", true},
      {".game1.lgm.saving.a1B2c3", true},
      {".window.cfg.saving.Qw3rTy", true},
      {".MY GAME.LGM.saving.a1B2c3", true},
      {".LASTGAM1.LGM.saving.zzzzzz", true},
      // Look-alikes of the player's: no mark, a name no game has, a mark out of place.
      {".NOTES.LGM.backup", false},
      {".ZENDRILO.HIS.before", false},
      {".verylongname.lgm.abcdef", false},
      {".verylongname.lgm.saving.abcdef", false},
      {".GAME1.LGM.a1B2c3", false},
      {"GAME1.LGM.saving.a1B2c3", false},
      {".GAME1.LGM.saving.a1B2c", false},
      {".GAME1.LGM.saving.a1B-c3", false},
      {".GAME1.TXT.saving.a1B2c3", false},
      {".LGM.saving.a1B2c3", false},
      {".A.B.LGM.saving.a1B2c3", false},
      {".zendrilo.prf.saving.a1B2c3", false},
      {".WINDOW.CFG.saving.a1B2c3", false},
      {".ZENDRILO.LCK.saving.a1B2c3", false},
      {".GAME1.LGM.saving", false},
  };
  // Two minutes lies clearly beyond the one-minute limit passed to RemoveStaleTemporaries, so the
  // time the test takes doesn't matter.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const Case& c : names) {
    EXPECT_EQ(IsTemporaryName(c.name), c.temporary) << c.name;
    Put(c.name, "x");
    // The time is set after Put, because writing the file sets it to now. The look-alikes are aged
    // too, so only their names can save them.
    std::filesystem::last_write_time(dir_ / c.name, old);
  }
  // A young one may be a save of another copy of the game; a directory is none of the game's.
  Put(".GAME2.LGM.saving.young1", "x");
  std::filesystem::create_directory(dir_ / ".GAME3.LGM.saving.dir123");
  // Name and age both fit here, so being a directory is the one thing that keeps this entry.
  std::filesystem::last_write_time(dir_ / ".GAME3.LGM.saving.dir123", old);
  // Seven rows above are marked true. The young file and the directory are not counted.
  EXPECT_EQ(RemoveStaleTemporaries(dir_, 1), 7);
  for (const Case& c : names) EXPECT_EQ(std::filesystem::exists(dir_ / c.name), !c.temporary) << c.name;
  EXPECT_TRUE(std::filesystem::exists(dir_ / ".GAME2.LGM.saving.young1"));
  EXPECT_TRUE(std::filesystem::exists(dir_ / ".GAME3.LGM.saving.dir123"));
}

TEST_F(FileLayer, TheTemporaryAKilledSaveLeavesIsOneTheCleanerKnows) {
  // A rename and the removal after it both failing leave the temporary, as a kill would.
  for (const char* file : {"GAME1.LGM", "ZENDRILO.HIS", "window.cfg"}) {
    std::string left;
    // The position of the rename isn't fixed here: k moves forward until the rename is the
    // operation that fails. The bound of 20 ends the search if that never happens, and the
    // assertion after the loop then fails.
    for (long k = 1; left.empty() && k < 20; ++k) {
      // From the k-th operation on, two in a row fail with EIO. When the first is the rename, the
      // second is the removal of the temporary.
      FileFaults::Process().Arm(k, EIO, 2);
      (void)WriteFileAtomically(dir_ / file, "bytes");
      // Read before Disarm, while the result of this pass is still at hand. Two failures at an
      // earlier place may leave a hidden file as well; only one left by a failed rename is taken.
      const bool renameFailed = FileFaults::Process().fired() == FileOp::Rename;
      FileFaults::Process().Disarm();
      for (const std::string& name : Entries())
        if (renameFailed && name.front() == '.') left = name;
    }
    ASSERT_FALSE(left.empty()) << file;
    EXPECT_TRUE(IsTemporaryName(left)) << left;
    // The file was written a moment ago and would be spared as too young, so it is made two
    // minutes old.
    std::filesystem::last_write_time(dir_ / left,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
    EXPECT_EQ(RemoveStaleTemporaries(dir_, 1), 1) << left;
  }
}

TEST_F(FileLayer, TheLockIsAnFlockBesideTheFileOpenedOnlyForReading) {
  const FileSystem fs(dir_, dir_);
  // Whether another process could take the lock file's lock now.
  auto othersMayLock = [&] {
    // The child opens the lock file anew. The descriptor it inherits shares the parent's lock and
    // would tell nothing about other processes.
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = ::open((dir_ / "ZENDRILO.LCK").c_str(), O_RDONLY);
      // LOCK_NB makes a held lock an answer instead of a wait. _exit skips the exit handlers and
      // buffered output copied from the parent, and the child's own lock goes when it ends.
      _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal counts as "no", the same as one that didn't get the lock.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  {
    // The lock is asked for by the name of the guarded file; what gets locked is ZENDRILO.LCK
    // beside it. It lasts as long as this object.
    const FileSystem::Lock lock(fs, dir_ / "ZENDRILO.HIS");
    EXPECT_EQ(lock.error(), 0);
    EXPECT_TRUE(lock.held());
    EXPECT_FALSE(othersMayLock());
  }
  EXPECT_TRUE(othersMayLock());
  // One the game may only read, root's say, serves as well.
  std::filesystem::permissions(dir_ / "ZENDRILO.LCK", std::filesystem::perms::owner_read);
  // The temporary lives until the end of the statement, so held() is asked while the lock is still
  // in place.
  EXPECT_TRUE(FileSystem::Lock(fs, dir_ / "ZENDRILO.HIS").held());
}

TEST_F(FileLayer, ALockFileThatCantBeUsedIsToldOfAndTheFileGoesUnguarded) {
  FileSystem fs(dir_, dir_);
  std::vector<std::pair<FileSystem::LockNews, int>> news;
  // The three callbacks are the clock, the wait and the news. The first two can stay empty because
  // a lock file that can't be used is never waited for.
  fs.SetLockWaiting({nullptr, nullptr, [&](const std::filesystem::path& file, FileSystem::LockNews n, int error) {
                       EXPECT_EQ(file, dir_ / "ZENDRILO.LCK");
                       news.emplace_back(n, error);
                     }});
  const auto lockFile = dir_ / "ZENDRILO.LCK";
  struct Case {
    const char* what;
    std::function<void()> make;
    int error;
  } const cases[] = {
      {"a directory", [&] { std::filesystem::create_directory(lockFile); }, EISDIR},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lockFile.c_str(), 0600), 0); }, EINVAL},
      {"a link", [&] { std::filesystem::create_symlink(dir_ / "elsewhere", lockFile); }, ELOOP},
      {"a socket",
       [&] {
         const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // The path is cut to the fixed size of sun_path, so the path of the temporary directory
         // has to be short enough to fit whole.
         std::snprintf(address.sun_path, sizeof address.sun_path, "%s", lockFile.c_str());
         // Binding makes the socket's entry in the directory, and that entry stays after the
         // descriptor is closed. Opening it as a file then gives ENXIO.
         ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ::close(sock);
       },
       ENXIO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the entry of the case before, whatever its kind; a link is removed itself, not what
    // it points to.
    std::filesystem::remove_all(lockFile);
    c.make();
    news.clear();
    const FileSystem::Lock lock(fs, dir_ / "ZENDRILO.HIS");
    // No error and yet not held: the caller may go on without the lock, and the news is the only
    // sign of it.
    EXPECT_EQ(lock.error(), 0);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(news, (std::vector<std::pair<FileSystem::LockNews, int>>{{FileSystem::LockNews::Unusable, c.error}}));
    // An open that followed the link and created its target would have left this file.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "elsewhere"));
  }
}

TEST_F(FileLayer, ALockAnotherProcessHoldsIsTriedOnEveryWaitUntilThePatienceIsSpent) {
  FileSystem fs(dir_, dir_);
  // flock conflicts between separate opens of a file even within one process, so this descriptor
  // can play the other process without a fork.
  const int other = ::open((dir_ / "ZENDRILO.LCK").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  double clock = 86399.0;  // the wait goes over midnight
  std::vector<double> waits;
  std::vector<FileSystem::LockNews> news;
  // The wait callback is installed once and calls through this variable, so each case can put in
  // its own behaviour.
  std::function<bool(int)> onWait;
  fs.SetLockWaiting({[&] { return clock; },
                     [&](double seconds) {
                       waits.push_back(seconds);
                       // Time moves only when the code waits, so the test takes no real time. The
                       // clock wraps at 86400, the seconds of a day: one and a half seconds after
                       // 86399 it shows 0.5, less than at the start.
                       clock = std::fmod(clock + seconds, 86400.0);
                       // The wait was added just before, so the number passed on starts at 1.
                       return onWait(static_cast<int>(waits.size()));
                     },
                     [&](const std::filesystem::path&, FileSystem::LockNews n, int) { news.push_back(n); }});
  struct Case {
    const char* what;
    std::function<bool(int)> onWait;  // after the n-th wait: false stops the waiting
    int error;
    bool held;
    std::size_t waits;
    // Waiting is not told at once: three waits bring no news, eight bring it. Giving up after the
    // full patience adds GivenUp, while a stopped wait stays silent.
    std::vector<FileSystem::LockNews> news;
  } const cases[] = {
      {"held all the while",
       [](int) { return true; },
       EWOULDBLOCK,
       false,
       30,
       {FileSystem::LockNews::Waiting, FileSystem::LockNews::GivenUp}},
      {"a close request at the third wait", [](int n) { return n < 3; }, ECANCELED, false, 3, {}},
      {"let go of at the eighth wait",
       [&](int n) {
         // Unlocking happens inside the eighth wait, so the try right after it succeeds and no
         // ninth wait follows.
         if (n == 8) ::flock(other, LOCK_UN);
         return true;
       },
       0,
       true,
       8,
       {FileSystem::LockNews::Waiting}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Taking the lock again through the same descriptor is harmless when it is still held from the
    // case before.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    waits.clear();
    news.clear();
    onWait = c.onWait;
    {
      const FileSystem::Lock lock(fs, dir_ / "ZENDRILO.HIS");
      EXPECT_EQ(lock.error(), c.error);
      EXPECT_EQ(lock.held(), c.held);
    }
    EXPECT_EQ(waits.size(), c.waits);
    EXPECT_EQ(waits.front(), kLockRetrySeconds);
    EXPECT_EQ(news, c.news);
  }
  // Without a way to wait, a held lock is given up at once.
  fs.SetLockWaiting({});
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(FileSystem::Lock(fs, dir_ / "ZENDRILO.HIS").error(), EWOULDBLOCK);
  ::close(other);
}

TEST_F(FileLayer, EveryLookAtTheDataDirectoryRefreshesItFirst) {
  FileSystem fs(dir_, dir_);
  int refreshes = 0;
  // Another copy of the game writes the file whenever this one refreshes.
  fs.SetRefreshHook([&] { Put("A.LGM", std::to_string(++refreshes)); });
  // The file doesn't exist until the first refresh, so reading "1" proves that the refresh came
  // before the read.
  EXPECT_EQ(fs.Read(dir_ / "A.LGM", 100).bytes, "1");
  EXPECT_EQ(fs.ListDataDirectory().names, std::vector<std::string>{"A.LGM"});
  EXPECT_EQ(fs.HostInDataDir("a.lgm"), dir_ / "A.LGM");
  EXPECT_EQ(fs.CreateIfMissing(dir_ / "A.LGM"), 0);
  // One refresh each for the read, the list, the name lookup and the creation. The lookup counts
  // because it compares with the names on disk.
  EXPECT_EQ(refreshes, 4);
  EXPECT_EQ(Get("A.LGM"), "4");  // made by the other copy, not emptied
}

TEST_F(FileLayer, ListsEveryEntryAndFindsNamesWhateverTheirCase) {
  Put("game1.lgm", "1");
  Put("GAME2.LGM", "2");
  std::filesystem::create_directory(dir_ / "Sub.lgm");
  DirectoryList list = ListDirectory(dir_);
  ASSERT_TRUE(list.ok());
  std::sort(list.names.begin(), list.names.end());
  EXPECT_EQ(list.names, (std::vector<std::string>{"GAME2.LGM", "Sub.lgm", "game1.lgm"}));
  const DirectoryList missing = ListDirectory(dir_ / "none");
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_TRUE(missing.names.empty());

  const FileSystem fs(dir_, dir_);
  // An entry that matches apart from case keeps its spelling on disk, so an existing file is not
  // doubled under another name. Only a name without a match is turned to upper case, as new.lgm
  // below.
  EXPECT_EQ(fs.HostInDataDir("GAME1.LGM"), dir_ / "game1.lgm");
  EXPECT_EQ(fs.HostInDataDir("game2.lgm"), dir_ / "GAME2.LGM");
  EXPECT_EQ(fs.HostInDataDir("SUB.LGM"), dir_ / "Sub.lgm");
  EXPECT_EQ(fs.HostInDataDir("new.lgm"), dir_ / "NEW.LGM");
  EXPECT_EQ(fs.HostInDataDir("../x.lgm"), std::filesystem::path());
  // The length of 3 keeps the zero byte in the name. Host calls end a path there and would see
  // just "a", so such a name is refused.
  EXPECT_EQ(fs.HostInDataDir(std::string("a\0b", 3)), std::filesystem::path());
}

// The failing disk of the test seam: every file operation of a read, a write and a list is
// made to fail in turn, and what the caller and the disk see is checked after each.
class FileFaultWalk : public FileLayer {
 protected:
  // A failed assertion leaves a test early, possibly with faults still armed. They are switched
  // off before the directory is cleaned up.
  void TearDown() override {
    FileFaults::Process().Disarm();
    FileLayer::TearDown();
  }
  // How many file operations `op` makes when nothing fails.
  template <class Op>
  long Count(Op op) {
    // The failing position is set out of reach, so operations are counted and none fails.
    FileFaults::Process().Arm(std::numeric_limits<long>::max());
    op();
    const long n = FileFaults::Process().count();
    FileFaults::Process().Disarm();
    return n;
  }
  // Runs `op` with its k-th file operation (0: the usual error) failing; the operation
  // that was made to fail, if one was.
  template <class Op>
  std::optional<FileOp> Strike(long k, Op op, int error = 0) {
    FileFaults::Process().Arm(k, error);
    op();
    const auto fired = FileFaults::Process().fired();
    FileFaults::Process().Disarm();
    return fired;
  }
};

TEST_F(FileFaultWalk, AFailedWriteLeavesTheOldFileOrTheWholeNewOneAndNoTemporary) {
  const long n = Count([&] { WriteFileAtomically(dir_ / "SCRATCH", "x"); });
  std::filesystem::remove(dir_ / "SCRATCH");
  std::set<FileOp> kinds;
  bool renamed = false;
  for (long k = 1; k <= n; ++k) {
    // Puts the old content back for each round, since rounds that fail after the rename leave the
    // new bytes behind.
    Put("OLD.LGM", "old bytes");
    int error = 0;
    const auto op = Strike(k, [&] { error = WriteFileAtomically(dir_ / "OLD.LGM", "new bytes"); });
    ASSERT_TRUE(op) << k;
    kinds.insert(*op);
    EXPECT_EQ(error, UsualError(*op)) << k << " " << FileOpName(*op);
    // Before the rename the old file stands whole, after it the new one.
    EXPECT_EQ(Get("OLD.LGM"), renamed ? "new bytes" : "old bytes") << k << " " << FileOpName(*op);
    EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.LGM"}) << k << " " << FileOpName(*op);
    // Set after the checks, so the round in which the rename itself fails still expects the old
    // bytes. In later rounds the write returns an error although the new file is in place.
    if (*op == FileOp::Rename) renamed = true;
  }
  EXPECT_TRUE(renamed);
  // Removing the temporary is not among them: n was counted on a write that succeeds, and the
  // removal belongs to the failure path.
  EXPECT_EQ(kinds, (std::set<FileOp>{FileOp::Open, FileOp::Write, FileOp::Flush, FileOp::Close, FileOp::Rename,
                                     FileOp::Fsync}));
}

TEST_F(FileFaultWalk, FullDiskAndAFailedCleanUp) {
  // The write is the third operation, after the look at the old file and making the temporary.
  Put("OLD.LGM", "old bytes");
  FileFaults::Process().Arm(3, ENOSPC);
  EXPECT_EQ(WriteFileAtomically(dir_ / "OLD.LGM", std::string(5000, 'n')), ENOSPC);
  EXPECT_EQ(FileFaults::Process().fired(), FileOp::Write);
  EXPECT_EQ(Get("OLD.LGM"), "old bytes");
  EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.LGM"});

  // A disk that refuses the removal too keeps the temporary, under a hidden name no game file
  // has; the error told is the first one.
  FileFaults::Process().Arm(3, ENOSPC, 3);
  EXPECT_EQ(WriteFileAtomically(dir_ / "OLD.LGM", "new"), ENOSPC);
  EXPECT_EQ(Get("OLD.LGM"), "old bytes");
  const auto entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  // rfind with position 0 tests for a prefix. The hidden name is the first entry because a dot
  // sorts before "O".
  EXPECT_EQ(entries[0].rfind(".OLD.LGM.", 0), 0u) << entries[0];
}

TEST_F(FileFaultWalk, AFailedReadGivesNothingButItsError) {
  Put("GAME.LGM", "1 2 3\r\n");
  const long n = Count([&] { ReadWholeFile(dir_ / "GAME.LGM", 100); });
  ASSERT_GE(n, 3);
  for (long k = 1; k <= n; ++k) {
    FileRead r;
    const auto op = Strike(k, [&] { r = ReadWholeFile(dir_ / "GAME.LGM", 100); });
    ASSERT_TRUE(op) << k;
    if (*op == FileOp::Close) {
      // Every byte is in: closing a file that was only read loses nothing.
      EXPECT_TRUE(r.ok()) << k;
      EXPECT_EQ(r.bytes, "1 2 3\r\n");
    } else {
      // A failure before the close drops whatever was already read, so a caller can't take part of
      // a file for the whole.
      EXPECT_EQ(r.error, UsualError(*op)) << k << " " << FileOpName(*op);
      EXPECT_TRUE(r.bytes.empty()) << k;
    }
  }
  EXPECT_EQ(Get("GAME.LGM"), "1 2 3\r\n");
}

TEST_F(FileFaultWalk, AFailedListGivesNoNames) {
  for (const char* name : {"A.LGM", "B.LGM", "C.LGM"}) Put(name, "x");
  const long n = Count([&] { ListDirectory(dir_); });
  ASSERT_GE(n, 5);  // open, four reads (the last one finds the end)
  for (long k = 1; k <= n; ++k) {
    DirectoryList list;
    const auto op = Strike(
        k, [&] { list = ListDirectory(dir_); }, EIO);
    ASSERT_TRUE(op) << k;
    if (*op == FileOp::Close) {
      // The end of the directory was reached before the close, so the three names are complete and
      // are kept.
      EXPECT_EQ(list.names.size(), 3u);
    } else {
      EXPECT_EQ(list.error, EIO) << k << " " << FileOpName(*op);
      EXPECT_TRUE(list.names.empty()) << k;
    }
  }
}

}  // namespace
}  // namespace zen
