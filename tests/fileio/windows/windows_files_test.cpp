// The file layer as the Windows build has it, run under Wine (or Windows): the data directory
// under the roaming application data, names with characters of any script, whole reads,
// replaces that keep the old file or the whole new one, kept games that never replace a file,
// links refused, and the lock between two processes.
#include <shlobj.h>
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fileio/files.h"

namespace zen {
namespace {

namespace fs = std::filesystem;

// The name of this test program, for the second process of the lock test.
std::wstring g_self;

// A fresh directory per test, under a name no code page holds, removed afterwards.
class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           (L"zen Zoë Ωmega 日本 " + std::to_wstring(::GetCurrentProcessId()) + L" " +
            fs::path(::testing::UnitTest::GetInstance()->current_test_info()->name()).wstring());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    FileFaults::Process().Disarm();
    for (const auto& e : fs::recursive_directory_iterator(dir_))
      ::SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / PathFromUtf8(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) {
    std::ifstream in(dir_ / PathFromUtf8(name), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(Utf8FromPath(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }
  DWORD Attributes(const std::string& name) { return ::GetFileAttributesW((dir_ / PathFromUtf8(name)).c_str()); }
  fs::path dir_;
};

TEST_F(WindowsFiles, TheDataDirectoryIsUnderTheRoamingApplicationDataAndMadeWithItsParents) {
  PWSTR roaming = nullptr;
  ASSERT_EQ(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming), S_OK);
  const fs::path expected = fs::path(roaming) / L"Morvanta" / L"Zendrilo";
  ::CoTaskMemFree(roaming);
  EXPECT_EQ(FileSystem::DefaultDataDir(), expected);
  EXPECT_EQ(FileSystem::DefaultCacheDir(), std::nullopt);
  // The player's own profile, whose name may be in any script (Wine takes it from $USER).
  std::printf("data directory: %s\n", Utf8FromPath(expected).c_str());

  // A data directory of its own, two levels below a name of no code page, made as start-up
  // makes it and then used as the game uses it.
  const FileSystem files(dir_ / L"Zoë" / L"Morvanta" / L"Zendrilo", dir_);
  EXPECT_EQ(files.DataDirectoryError(), 0);  // made when missing, with its parents
  EXPECT_TRUE(fs::is_directory(files.dataDir()));
  EXPECT_EQ(files.Replace(files.HostInDataDir("GAME1.LGM"), "1 2 3\r\n"), 0);
  EXPECT_EQ(files.Read(files.Host("C:\\MORVANTA\\Zendrilo\\game1.lgm"), 100).bytes, "1 2 3\r\n");
  EXPECT_EQ(files.ListDataDirectory().names, std::vector<std::string>{"GAME1.LGM"});
  EXPECT_TRUE(FileSystem::Lock(files, files.Host("C:\\MORVANTA\\Zendrilo\\ZENDRILO.HIS")).held());
  const std::int64_t written = LastWriteSeconds(files.dataDir() / L"GAME1.LGM");
  EXPECT_LE(std::abs(written - static_cast<std::int64_t>(std::time(nullptr))), 120) << written;

  // Removed while the game runs: the next save makes it again, with its parents.
  fs::remove_all(dir_ / L"Zoë");
  EXPECT_EQ(files.Replace(files.HostInDataDir("GAME2.LGM"), "2\r\n"), 0);
  EXPECT_EQ(files.ListDataDirectory().names, std::vector<std::string>{"GAME2.LGM"});

  // The picture and help files are found whatever the case of their names.
  Put("zendrilo.pic", "1");
  EXPECT_EQ(files.FindGameFile("ZENDRILO.PIC"), dir_ / "ZENDRILO.PIC");
  EXPECT_EQ(ReadWholeFile(*files.FindGameFile("ZENDRILO.PIC"), 100, Links::Follow).bytes, "1");

  // A name with a drive in it is no name in the data directory.
  EXPECT_EQ(files.Host("C:\\MORVANTA\\Zendrilo\\A:B.LGM"), fs::path());
  EXPECT_EQ(files.Host("A:B.LGM"), fs::path());

  // Something else in its place, and a place that can't be made.
  Put("file", "x");
  EXPECT_EQ(FileSystem(dir_ / L"file", dir_).DataDirectoryError(), ENOTDIR);
  EXPECT_EQ(FileSystem(dir_ / L"file" / L"Zendrilo", dir_).DataDirectoryError(), ENOENT);
  EXPECT_NE(FileSystem(dir_ / std::wstring(5000, L'x'), dir_).DataDirectoryError(), 0);
}

TEST_F(WindowsFiles, ReadsOnlyWholeRegularFilesWithinTheBoundAndNoDevice) {
  Put("small", "1 2 3\r\n");
  Put("empty", "");
  Put("exact", std::string(100, 'x'));
  Put("over", std::string(101, 'x'));
  fs::create_directory(dir_ / "dir");
  struct Case {
    const char* name;
    int error;
    std::string bytes;
  } cases[] = {
      {"small", 0, "1 2 3\r\n"},
      {"empty", 0, ""},
      {"exact", 0, std::string(100, 'x')},
      {"over", EFBIG, ""},
      {"dir", EISDIR, ""},
      {"missing", ENOENT, ""},
      // Names Windows gives to devices, or would shorten.
      {"CON.LGM", EINVAL, ""},
      {"nul", EINVAL, ""},
      {"COM1.LGM", EINVAL, ""},
      {"small.", EINVAL, ""},
  };
  for (const Case& c : cases) {
    const FileRead r = ReadWholeFile(dir_ / c.name, 100);
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_EQ(r.bytes, c.bytes) << c.name;
  }
  EXPECT_EQ(ReadWholeFile(dir_ / "small", 100, Links::Follow).bytes, "1 2 3\r\n");
}

TEST_F(WindowsFiles, AReplaceLeavesExactlyTheNewBytesAndKeepsTheOldFilesAttributes) {
  const std::string first = std::string("a\0b\r\n", 5);
  ASSERT_EQ(WriteFileAtomically(dir_ / "GAME.LGM", first), 0);
  EXPECT_EQ(Get("GAME.LGM"), first);
  EXPECT_EQ(Attributes("GAME.LGM") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY), 0u);
  ASSERT_TRUE(::SetFileAttributesW((dir_ / "GAME.LGM").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_EQ(WriteFileAtomically(dir_ / "GAME.LGM", "second, longer\r\n"), 0);
  EXPECT_EQ(Get("GAME.LGM"), "second, longer\r\n");
  EXPECT_NE(Attributes("GAME.LGM") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(Entries(), std::vector<std::string>{"GAME.LGM"});

  // Never replaced: a file the player made read-only, a directory, a device's name.
  Put("KEPT.LGM", "old");
  ASSERT_TRUE(::SetFileAttributesW((dir_ / "KEPT.LGM").c_str(), FILE_ATTRIBUTE_READONLY));
  fs::create_directory(dir_ / "DIR.LGM");
  struct Case {
    const char* name;
    int error;
  } refused[] = {{"KEPT.LGM", EACCES}, {"DIR.LGM", EISDIR}, {"AUX.LGM", EINVAL}, {"none\\X.LGM", ENOENT}};
  for (const Case& c : refused) EXPECT_EQ(WriteFileAtomically(dir_ / c.name, "new"), c.error) << c.name;
  EXPECT_EQ(Get("KEPT.LGM"), "old");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"DIR.LGM", "GAME.LGM", "KEPT.LGM"}));
}

TEST_F(WindowsFiles, AKeptGameNeverReplacesAnEntryOfItsNameInAnyCase) {
  Put("lastgame.lgm", "the player's");
  fs::create_directory(dir_ / "LASTGAM1.LGM");
  for (const char* name : {"LASTGAME.LGM", "lastgame.lgm", "LASTGAM1.LGM"})
    EXPECT_EQ(WriteFileAtomically(dir_ / name, "kept", Existing::Keep), EEXIST) << name;
  EXPECT_EQ(WriteFileAtomically(dir_ / "LASTGAM2.LGM", "kept", Existing::Keep), 0);
  EXPECT_EQ(Get("lastgame.lgm"), "the player's");
  EXPECT_EQ(Get("LASTGAM2.LGM"), "kept");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"LASTGAM1.LGM", "LASTGAM2.LGM", "lastgame.lgm"}));
  // The game finds a name in the case it has on the disk, and replacing it keeps that case.
  const FileSystem files(dir_, dir_);
  EXPECT_EQ(files.HostInDataDir("LASTGAME.LGM"), dir_ / "lastgame.lgm");
  EXPECT_EQ(files.Replace(files.HostInDataDir("LASTGAME.LGM"), "saved"), 0);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"LASTGAM1.LGM", "LASTGAM2.LGM", "lastgame.lgm"}));
}

// Makes `link` a reparse point standing for `target`: a symbolic link, or a junction for a
// directory. False where the system makes none (Wine makes neither).
bool MakeReparsePoint(const fs::path& link, const fs::path& target, bool junction) {
  if (!junction) {
    ::CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  } else if (::CreateDirectoryW(link.c_str(), nullptr)) {
    const std::wstring substitute = L"\\??\\" + target.wstring();
    const std::wstring print = target.wstring();
    std::vector<unsigned char> buffer(16 + (substitute.size() + print.size() + 2) * sizeof(wchar_t));
    auto* data = reinterpret_cast<REPARSE_GUID_DATA_BUFFER*>(buffer.data());
    data->ReparseTag = IO_REPARSE_TAG_MOUNT_POINT;
    auto* words = reinterpret_cast<WORD*>(buffer.data() + 8);
    words[0] = 0;                                                       // substitute name offset
    words[1] = static_cast<WORD>(substitute.size() * sizeof(wchar_t));  // and length
    words[2] = static_cast<WORD>(words[1] + sizeof(wchar_t));           // print name offset
    words[3] = static_cast<WORD>(print.size() * sizeof(wchar_t));       // and length
    std::copy(substitute.begin(), substitute.end(), reinterpret_cast<wchar_t*>(buffer.data() + 16));
    std::copy(print.begin(), print.end(), reinterpret_cast<wchar_t*>(buffer.data() + 16 + words[2]));
    data->ReparseDataLength = static_cast<WORD>(buffer.size() - 8);
    HANDLE h = ::CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    DWORD returned = 0;
    ::DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, 0,
                      &returned, nullptr);
    ::CloseHandle(h);
  }
  const DWORD attributes = ::GetFileAttributesW(link.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

TEST_F(WindowsFiles, ALinkOrJunctionIsNeverReadWrittenThroughOrLockedOn) {
  Put("elsewhere", "not the game's");
  fs::create_directory(dir_ / "folder");
  const bool links = MakeReparsePoint(dir_ / "LINK.LGM", dir_ / "elsewhere", false) &&
                     MakeReparsePoint(dir_ / "DANGLING.LGM", dir_ / "nowhere", false) &&
                     MakeReparsePoint(dir_ / "JUNCTION.LGM", dir_ / "folder", true) &&
                     MakeReparsePoint(dir_ / "ZENDRILO.LCK", dir_ / "elsewhere", false);
  if (!links) GTEST_SKIP() << "this system makes no symbolic links or junctions (Wine 8 makes neither)";
  for (const char* link : {"LINK.LGM", "DANGLING.LGM", "JUNCTION.LGM"}) {
    EXPECT_EQ(ReadWholeFile(dir_ / link, 100).error, ELOOP) << link;
    EXPECT_EQ(WriteFileAtomically(dir_ / link, "new"), ELOOP) << link;
    EXPECT_NE(Attributes(link) & FILE_ATTRIBUTE_REPARSE_POINT, 0u) << link;
  }
  EXPECT_EQ(ReadWholeFile(dir_ / "LINK.LGM", 100, Links::Follow).bytes, "not the game's");
  EXPECT_EQ(ReadWholeFile(dir_ / "DANGLING.LGM", 100, Links::Follow).error, ENOENT);
  EXPECT_EQ(Get("elsewhere"), "not the game's");
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));

  FileSystem files(dir_, dir_);
  std::vector<int> unusable;
  files.SetLockWaiting({nullptr, nullptr, [&](const fs::path&, FileSystem::LockNews news, int error) {
                          if (news == FileSystem::LockNews::Unusable) unusable.push_back(error);
                        }});
  const FileSystem::Lock lock(files, dir_ / "ZENDRILO.HIS");
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(lock.error(), 0);  // the table is written unguarded
  EXPECT_EQ(unusable, std::vector<int>{ELOOP});
}

// The second process: takes the lock of `dir`\ZENDRILO.HIS, says so by the event "held", and
// lets it go when the event "release" is set.
int HoldLock(const std::wstring& dir, const std::wstring& held, const std::wstring& release) {
  const FileSystem files(dir, dir);
  const FileSystem::Lock lock(files, fs::path(dir) / L"ZENDRILO.HIS");
  if (!lock.held()) return 3;
  HANDLE heldEvent = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, held.c_str());
  HANDLE releaseEvent = ::OpenEventW(SYNCHRONIZE, FALSE, release.c_str());
  if (heldEvent == nullptr || releaseEvent == nullptr) return 4;
  ::SetEvent(heldEvent);
  return ::WaitForSingleObject(releaseEvent, INFINITE) == WAIT_OBJECT_0 ? 0 : 5;
}

TEST_F(WindowsFiles, TwoProcessesTakeTheLockInTurn) {
  const std::wstring tag = std::to_wstring(::GetCurrentProcessId());
  const std::wstring heldName = L"Local\\zen-lock-held-" + tag, releaseName = L"Local\\zen-lock-release-" + tag;
  HANDLE held = ::CreateEventW(nullptr, TRUE, FALSE, heldName.c_str());
  HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str());
  ASSERT_TRUE(held != nullptr && release != nullptr);
  std::wstring command =
      L"\"" + g_self + L"\" --hold-lock \"" + dir_.wstring() + L"\" " + heldName + L" " + releaseName;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION other{};
  ASSERT_TRUE(
      ::CreateProcessW(g_self.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &other));
  HANDLE waitFor[] = {held, other.hProcess};
  ASSERT_EQ(::WaitForMultipleObjects(2, waitFor, FALSE, INFINITE), WAIT_OBJECT_0) << "the other process ended first";

  FileSystem files(dir_, dir_);
  // Without a way to wait, a held lock is given up at once.
  EXPECT_EQ(FileSystem::Lock(files, dir_ / "ZENDRILO.HIS").error(), EWOULDBLOCK);
  // Tried on every wait: the other lets go after the third, and the fourth try has it.
  double clock = 100.0;
  int waits = 0;
  files.SetLockWaiting({[&] { return clock; },
                        [&](double seconds) {
                          clock += seconds;
                          if (++waits == 3) {
                            ::SetEvent(release);
                            ::WaitForSingleObject(other.hProcess, INFINITE);
                          }
                          return true;
                        },
                        nullptr});
  {
    const FileSystem::Lock lock(files, dir_ / "ZENDRILO.HIS");
    EXPECT_EQ(lock.error(), 0);
    EXPECT_TRUE(lock.held());
  }
  EXPECT_EQ(waits, 3);
  DWORD status = 99;
  ::GetExitCodeProcess(other.hProcess, &status);
  EXPECT_EQ(status, 0u);
  ::CloseHandle(other.hProcess);
  ::CloseHandle(other.hThread);
  ::CloseHandle(held);
  ::CloseHandle(release);
}

TEST_F(WindowsFiles, EveryFailingStepOfAReplaceLeavesTheOldFileOrTheWholeNewOneAndNoTemporary) {
  const auto count = [&] {
    FileFaults::Process().Arm(std::numeric_limits<long>::max());
    WriteFileAtomically(dir_ / "OLD.LGM", "new bytes");
    const long n = FileFaults::Process().count();
    FileFaults::Process().Disarm();
    return n;
  };
  Put("OLD.LGM", "old bytes");
  const long n = count();
  std::set<FileOp> kinds;
  bool renamed = false;
  for (long k = 1; k <= n; ++k) {
    Put("OLD.LGM", "old bytes");
    FileFaults::Process().Arm(k);
    const int error = WriteFileAtomically(dir_ / "OLD.LGM", "new bytes");
    const auto op = FileFaults::Process().fired();
    FileFaults::Process().Disarm();
    ASSERT_TRUE(op) << k;
    kinds.insert(*op);
    EXPECT_EQ(error, UsualError(*op)) << k << " " << FileOpName(*op);
    EXPECT_EQ(Get("OLD.LGM"), renamed ? "new bytes" : "old bytes") << k << " " << FileOpName(*op);
    EXPECT_EQ(Entries(), std::vector<std::string>{"OLD.LGM"}) << k << " " << FileOpName(*op);
    if (*op == FileOp::Rename) renamed = true;
  }
  EXPECT_TRUE(renamed);
  EXPECT_EQ(kinds, (std::set<FileOp>{FileOp::Open, FileOp::Write, FileOp::Flush, FileOp::Close, FileOp::Rename,
                                     FileOp::Fsync}));

  // A failed removal leaves the temporary under the name the cleaner knows, which removes it
  // once it is a minute old (and leaves a young one).
  FileFaults::Process().Arm(3, ENOSPC, 3);
  EXPECT_EQ(WriteFileAtomically(dir_ / "OLD.LGM", "newer"), ENOSPC);
  FileFaults::Process().Disarm();
  const std::vector<std::string> left = Entries();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(IsTemporaryName(left[0])) << left[0];
  Put(".GAME2.LGM.saving.young1", "x");
  EXPECT_EQ(RemoveStaleTemporaries(dir_, 1), 0);
  fs::last_write_time(dir_ / left[0], fs::file_time_type::clock::now() - std::chrono::minutes(2));
  EXPECT_EQ(RemoveStaleTemporaries(dir_, 1), 1);
  EXPECT_EQ(Entries(), (std::vector<std::string>{".GAME2.LGM.saving.young1", "OLD.LGM"}));
}

TEST_F(WindowsFiles, AFailedListOrReadGivesNothingButItsError) {
  for (const char* name : {"A.LGM", "B.LGM", "Ωmega.LGM"}) Put(name, "x");
  DirectoryList list = ListDirectory(dir_);
  std::sort(list.names.begin(), list.names.end());
  EXPECT_EQ(list.names, (std::vector<std::string>{"A.LGM", "B.LGM", "Ωmega.LGM"}));
  EXPECT_EQ(ListDirectory(dir_ / "none").error, ENOENT);
  EXPECT_EQ(ListDirectory(dir_ / "A.LGM").error, ENOTDIR);
  for (long k = 1;; ++k) {
    FileFaults::Process().Arm(k, EIO);
    list = ListDirectory(dir_);
    const auto listOp = FileFaults::Process().fired();
    FileFaults::Process().Arm(k, EIO);
    const FileRead read = ReadWholeFile(dir_ / "A.LGM", 100);
    const auto readOp = FileFaults::Process().fired();
    FileFaults::Process().Disarm();
    if (!listOp && !readOp) break;
    if (listOp) {
      EXPECT_EQ(list.names.empty(), *listOp != FileOp::Close) << k << " " << FileOpName(*listOp);
    }
    if (readOp) {
      EXPECT_EQ(read.bytes.empty(), *readOp != FileOp::Close) << k << " " << FileOpName(*readOp);
    }
  }
}

}  // namespace
}  // namespace zen

int wmain(int argc, wchar_t** argv) {
  wchar_t self[MAX_PATH * 4];
  zen::g_self.assign(self, ::GetModuleFileNameW(nullptr, self, MAX_PATH * 4));
  if (argc == 5 && std::wstring_view(argv[1]) == L"--hold-lock") return zen::HoldLock(argv[2], argv[3], argv[4]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
