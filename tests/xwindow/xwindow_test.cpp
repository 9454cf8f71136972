// The game in a real X window without a window manager: full screen covers the display at
// a whole multiple, a tap whose press and release arrive together is still a click, only
// damage that changes the pixels counts as a picture (and a window gone with its game shows
// none), the game sleeps until input or its clock's next second, a save counts the time up
// to its key, the window has the emblem for its icon, the title shows before a missing
// picture file ends it, and a session that ends under a changed game keeps it. Each test
// waits for what it checks, so that a machine with every core busy only makes it slower.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"
#include "support/scratch_data_dir.h"
#include "tools/xsession/x_session.h"
#include "wait_for.h"
// X after the test library, whose names its macros would take over.
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace zen::xsession {
namespace {

// Whether the title's continue prompt is shown, at scale 1: any lit pixel in the cell of its
// "C" (row 30, column 20).
bool TitlePromptShown(const GameRun& game) {
  for (int y = 464; y < 480; ++y)
    for (int x = 152; x < 160; ++x)
      if (game.Pixel(x, y) != 0u) return true;
  return false;
}

// The window's pixels in a rectangle, to see when something is drawn there.
std::vector<unsigned long> Patch(const GameRun& game, int x, int y, int w, int h) {
  std::vector<unsigned long> pixels;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) pixels.push_back(game.Pixel(i, j));
  return pixels;
}

// Waits for the first picture at least `after` past `since`: in the game, with the count of
// possible moves shown, the clock's next turn.
std::optional<Clock::time_point> PictureAfter(GameRun& game, Clock::time_point since, Clock::duration after) {
  std::optional<Clock::time_point> picture;
  do {
    picture = game.NextPicture(kGenerousLimit);
  } while (picture && *picture < since + after);
  return picture;
}

// A press and release of the left button where the pointer is: no motion before them.
void ClickHere(XServer& server) {
  XTestFakeButtonEvent(server.display(), 1, True, CurrentTime);
  XTestFakeButtonEvent(server.display(), 1, False, CurrentTime);
  XFlush(server.display());
}

// Waits for the picture that answers a step and for the pictures after it to stop: a dialog
// that shows a list and then its text field, on a loaded machine, is two pictures apart.
bool AnswerShown(GameRun& game) {
  if (!game.NextPicture(kGenerousLimit)) return false;
  while (game.NextPicture(std::chrono::milliseconds(500))) {
  }
  return true;
}

class XWindow : public testing::Test {
 protected:
  void SetUp() override {
    server_ = XServer::Start(1920, 1080);
    if (!server_) GTEST_SKIP() << "Xvfb is not installed or did not start";
    game_ = GameRun::Start(*server_, ZENDRILO_BINARY, {"--scale", "1", "--seed", "7", "--data-dir", data_.str()});
    ASSERT_TRUE(game_) << "the game's window did not appear";
    ASSERT_TRUE(game_->NextPicture(kGenerousLimit)) << "no title picture";
    ASSERT_TRUE(WaitFor([this] { return TitlePromptShown(*game_); })) << "the title did not finish";
    titleEmblem_ = game_->Pixel(320, 200);
  }
  // Whether the game screen has replaced the title.
  bool InTheGame() const { return game_->Pixel(320, 200) != titleEmblem_; }

  // Declared first, so that it goes after the game and the server.
  ScratchDataDir data_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<GameRun> game_;
  unsigned long titleEmblem_ = 0;
};

TEST_F(XWindow, FullScreenCoversTheDisplayAtTheLargestWholeMultiple) {
  EXPECT_EQ(game_->Size(), std::make_pair(640, 480));
  const unsigned long corner = game_->Pixel(320, 200);  // inside the title's emblem
  game_->Key("F11");
  ASSERT_TRUE(WaitFor([&] {
    return game_->Size() == std::make_pair(1920, 1080) && game_->Pixel(320 + 2 * 320, 60 + 2 * 200) == corner;
  })) << "no full-screen picture";
  // 1920x1080 holds the picture twice over: 1280x960 at (320, 60), black around it.
  for (const auto& [x, y] : {std::pair{10, 540}, {319, 60}, {1600, 1000}, {960, 59}, {960, 1020}}) {
    EXPECT_EQ(game_->Pixel(x, y), 0u) << x << "," << y;
  }
  EXPECT_EQ(game_->Pixel(320 + 2 * 320, 60 + 2 * 200), corner);
  EXPECT_EQ(game_->Pixel(320 + 2 * 320 + 1, 60 + 2 * 200 + 1), corner);
  // Every screen pixel is a whole 2x2 patch.
  for (int y = 150; y < 330; y += 7) {
    for (int x = 220; x < 420; x += 9) {
      const unsigned long p = game_->Pixel(320 + 2 * x, 60 + 2 * y);
      ASSERT_EQ(game_->Pixel(320 + 2 * x + 1, 60 + 2 * y), p) << x << "," << y;
      ASSERT_EQ(game_->Pixel(320 + 2 * x, 60 + 2 * y + 1), p) << x << "," << y;
    }
  }
  game_->Key("F11");
  EXPECT_TRUE(WaitFor([&] { return game_->Size() == std::make_pair(640, 480) && game_->Pixel(320, 200) == corner; }))
      << "the window not back";
}

TEST_F(XWindow, TapsWhosePressAndReleaseArriveTogetherAreClicks) {
  // At the title a tap continues to the game; at the menu bar one opens the About box.
  game_->Tap(320, 400);
  ASSERT_TRUE(WaitFor([this] { return InTheGame(); })) << "still the title";
  const unsigned long aboutFrame = game_->Pixel(171, 141);
  game_->Tap(50, 70);
  EXPECT_TRUE(WaitFor([&] { return game_->Pixel(171, 141) != aboutFrame; })) << "no About box";
}

TEST_F(XWindow, OneThreadAndNoGraphicsLibraryDrawThePicture) {
  game_->Key("space");  // into the game, whose screen changes every second
  ASSERT_TRUE(WaitFor([this] { return InTheGame(); })) << "still the title";
  // The picture loader's thread is gone once the pictures are in.
  EXPECT_TRUE(WaitFor([this] { return game_->ReadUsage().threads == 1; })) << game_->ReadUsage().threads;
  for (const char* library : {"libGL", "libEGL", "swrast", "llvmpipe", "libgallium"}) {
    EXPECT_FALSE(game_->Maps(library)) << library;
  }
}

TEST_F(XWindow, TheGameWakesOnlyForInputOrTheNextSecondOfItsClock) {
  // Each phase is entered and waited for until it is in place (for the game, until its
  // clock turns); then the game's own sleeps and wakes are counted (voluntary context
  // switches: a busy machine adds involuntary ones, not these).
  struct Phase {
    const char* what;
    std::function<bool()> enter;  // false when the phase did not come
    int maxWakesASecond;          // a wake, and the picture's round trip to the server
    int pictures;                 // in the three seconds
  };
  const Phase phases[] = {
      {"the title", [] { return true; }, 1, 0},
      {"the game",
       [this] {
         game_->DropPictures();
         const auto entered = Clock::now();
         game_->Key("space");
         return WaitFor([this] { return InTheGame(); }) &&
                PictureAfter(*game_, entered, std::chrono::milliseconds(500)).has_value();
       },
       2, 3},
      {"an open menu",
       [this] {
         game_->DropPictures();
         game_->Key("h", "Alt_L");
         return game_->NextPicture(kGenerousLimit).has_value();
       },
       1, 0},
  };
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.what);
    ASSERT_TRUE(phase.enter());
    game_->DropPictures();
    const long before = game_->ReadUsage().wakes;
    const int pictures = game_->CountPictures(std::chrono::seconds(3));
    // A slow server on a busy machine can cost a picture's round trip a wake more.
    EXPECT_LE(game_->ReadUsage().wakes - before, 3 * phase.maxWakesASecond + 1 + phase.pictures);
    EXPECT_NEAR(pictures, phase.pictures, 1);
  }
  // A close signal is not left for a wake that never comes: the open menu waits for input
  // alone, so a signal that did not end its wait would leave the game running for good.
  kill(game_->pid(), SIGTERM);
  EXPECT_EQ(game_->WaitForEnd(kGenerousLimit), 0);
}

// The slack of a time the game stores: a tick of its clock, and the single precision of a
// time of day late in the day (1/128 s) in each of the two times its elapsed time is taken from.
constexpr double kTimeSlack = 1.0 / 18.2 + 2.0 / 128;

TEST_F(XWindow, ASavedGameHoldsTheTimeUpToTheKeyThatSavedItNotToTheClocksLastSecond) {
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  game_->DropPictures();
  const auto entered = Clock::now();
  game_->Key("Return");
  const std::optional<Clock::time_point> shown = game_->NextPicture(kGenerousLimit);
  ASSERT_TRUE(shown) << "no game screen";
  // The pointer waits on the Zendrilo menu's title, so that no motion comes before the click
  // that opens it.
  game_->MoveTo(100, 70);
  // The clock's turn to 00:01 (the count of possible moves may show before it).
  const std::optional<Clock::time_point> turn = PictureAfter(*game_, *shown, std::chrono::milliseconds(500));
  ASSERT_TRUE(turn) << "the clock did not turn";
  // The Save comes most of a second after the turn, where a time taken at the clock's last
  // second would fall the most short.
  std::this_thread::sleep_until(*turn + std::chrono::milliseconds(700));
  const auto pressed = Clock::now();
  ClickHere(*server_);
  ASSERT_TRUE(AnswerShown(*game_)) << "no menu";
  game_->Key("s");
  // Typing reaches a text field once it is open.
  ASSERT_TRUE(AnswerShown(*game_)) << "no question for the name";
  for (const char* letter : {"c", "l", "o", "c", "k"}) game_->Key(letter);
  game_->Key("Return");
  const auto file = data_.path / "CLOCK.LGM";
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(file); })) << "nothing saved";
  const auto written = Clock::now();

  std::ifstream in(file, std::ios::binary);
  std::string first;
  std::string second;
  ASSERT_TRUE(std::getline(in, first) && std::getline(in, second));
  double elapsed = -1;
  std::istringstream(second) >> elapsed;
  // A second when the clock turned and the time from the turn to the key at least; no
  // more than from the start of the game to the file.
  EXPECT_GE(elapsed, 1.0 + seconds(pressed - *turn) - kTimeSlack);
  EXPECT_LE(elapsed, seconds(written - entered) + kTimeSlack);
}

TEST_F(XWindow, AHighScoreHoldsTheTimeUpToTheClickThatCompletedTheGame) {
  constexpr double kSavedElapsed = 100.0;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  // A game one tile short of its end, 100 s played, to be opened.
  Preferences prefs;
  prefs.PatternCount = 4;
  prefs.GridType = 0;
  const e2e::Playout playout = e2e::FindPlayout(7, prefs, true);
  ASSERT_FALSE(playout.moves.empty());
  GameState gs = e2e::DealLikeTheGame(7, prefs);
  for (std::size_t i = 0; i + 1 < playout.moves.size(); ++i) e2e::PlaceAt(gs, playout.moves[i]);
  std::ofstream(data_.path / "NEARLY.LGM", std::ios::binary) << e2e::FileLinesOf(gs, "100").Text();

  game_->DropPictures();
  game_->Key("Return");
  // A menu takes keys once it is open: the game screen and then the menu settle first.
  ASSERT_TRUE(AnswerShown(*game_)) << "still the title";
  game_->Key("p", "Alt_L");
  ASSERT_TRUE(AnswerShown(*game_)) << "no menu";
  game_->Key("o");
  ASSERT_TRUE(AnswerShown(*game_)) << "no question for the name";
  for (const char* letter : {"n", "e", "a", "r", "l", "y"}) game_->Key(letter);
  ASSERT_TRUE(AnswerShown(*game_)) << "the name not shown";
  const auto asked = Clock::now();
  game_->Key("Return");
  const std::optional<Clock::time_point> opened = game_->NextPicture(kGenerousLimit);
  ASSERT_TRUE(opened) << "not opened";
  const CellCode last = playout.moves.back();
  game_->MoveTo(e2e::CellMiddleX(0, last), e2e::CellMiddleY(0, last));  // no motion before the click
  // The clock, set 100 s back as the game opened, turns to 01:41 a second later.
  const std::optional<Clock::time_point> turn = PictureAfter(*game_, *opened, std::chrono::milliseconds(500));
  ASSERT_TRUE(turn) << "the clock did not turn";
  // The last tile most of a second after the clock's turn.
  std::this_thread::sleep_until(*turn + std::chrono::milliseconds(700));
  const auto clicked = Clock::now();
  ClickHere(*server_);
  ASSERT_TRUE(AnswerShown(*game_)) << "no completion";  // the tile, then "You did it!"
  game_->Key("space");                                  // "You did it!" goes; the best player's name is asked
  ASSERT_TRUE(AnswerShown(*game_)) << "no question for the name";
  for (const char* letter : {"t", "i", "m"}) game_->Key(letter);
  game_->Key("Return");
  // The time in tim's record, once the table holds it (-1 before).
  const auto timsTime = [&] {
    std::ifstream in(data_.path / "ZENDRILO.HIS", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = 0; at + 34 <= bytes.size(); at += 34) {
      if (bytes.compare(at + 4, 3, "tim") == 0) return static_cast<unsigned char>(bytes[at + 2]) | bytes[at + 3] << 8;
    }
    return -1;
  };
  ASSERT_TRUE(WaitFor([&] { return timsTime() >= 0; })) << "no record of tim in " << [&] {
    std::ifstream in(data_.path / "ZENDRILO.HIS", std::ios::binary);
    std::string shown;
    for (char c; in.get(c);) shown += c >= 32 && c < 127 ? c : '.';
    return shown;
  }();
  const auto written = Clock::now();
  const int time = timsTime();
  // The record holds the whole seconds nearest to the time shown when the tile went down:
  // 101 s when the clock turned, and the time from the turn to the click on top.
  EXPECT_GE(time, kSavedElapsed + 1.0 + seconds(clicked - *turn) - kTimeSlack - 0.5);
  EXPECT_LE(time, kSavedElapsed + seconds(written - asked) + kTimeSlack + 0.5);
}

TEST_F(XWindow, DamageIsAPictureOnlyWhenItChangesThePixels) {
  while (game_->NextPicture(std::chrono::milliseconds(500))) {
  }  // the title as it stays
  Display* d = server_->display();
  const Window w = game_->window();
  GC gc = XCreateGC(d, w, 0, nullptr);
  XImage* patch = XGetImage(d, w, 300, 180, 40, 40, AllPlanes, ZPixmap);
  ASSERT_NE(patch, nullptr);
  game_->DropPictures();
  XPutImage(d, w, gc, patch, 0, 0, 300, 180, 40, 40);
  XFlush(d);
  EXPECT_FALSE(game_->NextPicture(std::chrono::milliseconds(300))) << "the same pixels again";
  XSetForeground(d, gc, 0x123456);
  XFillRectangle(d, w, gc, 300, 180, 40, 40);
  XFlush(d);
  EXPECT_TRUE(game_->NextPicture(kGenerousLimit)) << "pixels changed";
  XDestroyImage(patch);
  XFreeGC(d, gc);
}

TEST_F(XWindow, AWindowGoneWithItsGameShowsNoPicture) {
  game_->End();
  XSync(server_->display(), False);
  game_->DropPictures();  // reads a window that is no more
  EXPECT_FALSE(game_->NextPicture(std::chrono::milliseconds(100)));
}

TEST_F(XWindow, TheWindowCarriesTheEmblemAsItsIcon) {
  EXPECT_TRUE(WaitFor([this] { return game_->IconSize() == std::make_pair(205, 205); }))
      << game_->IconSize().first << "x" << game_->IconSize().second;
}

// Starts of the game with their own command lines.
class XWindowStart : public testing::Test {
 protected:
  void SetUp() override {
    server_ = XServer::Start(1920, 1080);
    if (!server_) GTEST_SKIP() << "Xvfb is not installed or did not start";
  }
  ScratchDataDir data_;
  // The game started with these arguments, once its first picture is on the window.
  std::unique_ptr<GameRun> Start(const std::vector<std::string>& args) {
    auto game = GameRun::Start(*server_, ZENDRILO_BINARY, args, kGenerousLimit);
    EXPECT_TRUE(game) << "the game's window did not appear";
    if (game && !game->NextPicture(kGenerousLimit)) {
      ADD_FAILURE() << "no first picture";
      return nullptr;
    }
    return game;
  }
  std::unique_ptr<XServer> server_;
};

TEST_F(XWindowStart, TheFirstPictureIsTheTitleNotABlankWindow) {
  auto game = Start({"--scale", "1", "--data-dir", data_.str()});
  ASSERT_TRUE(game);
  // The X server's own paint of the window as it is mapped leaves it black, and comes first
  // when the game starts slowly (under the sanitizers): it is no picture.
  EXPECT_NE(game->Pixel(320, 200), 0u);  // the emblem
}

// The pictures load well within a frame, so the title goes out once, finished: emblems and
// the continue prompt, with no picture of the loading line before it. A start on a machine
// too busy to read them within a frame shows the loading line first; one of three starts
// must show the finished title at once.
TEST_F(XWindowStart, TheFirstPictureIsTheFinishedTitle) {
  bool finishedFirst = false;
  for (int start = 0; start < 3 && !finishedFirst; ++start) {
    auto game = Start({"--scale", "1", "--data-dir", data_.str()});
    ASSERT_TRUE(game);
    ASSERT_NE(game->Pixel(320, 200), 0u);
    finishedFirst = TitlePromptShown(*game);
  }
  EXPECT_TRUE(finishedFirst);
}

TEST_F(XWindowStart, FullscreenFromTheCommandLineCoversTheDisplay) {
  auto game = Start({"--fullscreen", "--data-dir", data_.str()});
  ASSERT_TRUE(game);
  EXPECT_EQ(game->Size(), std::make_pair(1920, 1080));
  EXPECT_EQ(game->Pixel(10, 540), 0u);  // a bar beside the 1280x960 picture
}

TEST_F(XWindowStart, WithoutThePictureFileTheTitleIsShownBeforeTheGameEnds) {
  auto game = Start({"--assets-dir", (data_.path / "no-assets").string(), "--data-dir", data_.str()});
  ASSERT_TRUE(game);
  EXPECT_EQ(game->End(), 1);
}

// Without a session bus to be found, none is started for the game: D-Bus's dbus-launch (here a
// stand-in on PATH that leaves a mark) is never run, and the game still starts.
TEST_F(XWindowStart, WithoutASessionBusNoneIsLaunched) {
  const std::filesystem::path bin = data_.path / "bin";
  const std::filesystem::path mark = data_.path / "dbus-launch-ran";
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(data_.path / "runtime");
  {
    std::ofstream launcher(bin / "dbus-launch");
    launcher << "#!/bin/sh\ntouch '" << mark.string() << "'\nexit 1\n";
  }
  std::filesystem::permissions(bin / "dbus-launch", std::filesystem::perms::owner_all);
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string addressBefore = address != nullptr ? address : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");  // for the game, which inherits this process's environment
  GameSetup setup;
  const char* path = std::getenv("PATH");
  setup.environment = {{"PATH", bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
                       {"XDG_RUNTIME_DIR", (data_.path / "runtime").string()}};
  auto game = GameRun::Start(*server_, ZENDRILO_BINARY, {"--scale", "1", "--data-dir", data_.str()},
                             std::chrono::seconds(10), setup);
  if (address != nullptr) setenv("DBUS_SESSION_BUS_ADDRESS", addressBefore.c_str(), 1);
  ASSERT_TRUE(game) << "the game's window did not appear";
  EXPECT_TRUE(game->NextPicture(kGenerousLimit));
  EXPECT_FALSE(std::filesystem::exists(mark));
}

// Games started from here on leave SDL's own leak (lsan.supp) out of a sanitizer build's leak
// check, which would otherwise end each of them with status 1.
void IgnoreSdlsOwnLeak() {
  const char* before = std::getenv("LSAN_OPTIONS");
  const std::string own = std::string("suppressions=") + ZENDRILO_LSAN_SUPPRESSIONS;
  setenv("LSAN_OPTIONS", before != nullptr && *before != '\0' ? (std::string(before) + ":" + own).c_str() : own.c_str(),
         1);
}

// Whether the directory holds a file (libX11 names its compose caches by their table).
bool HoldsAFile(const std::filesystem::path& dir) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (entry.is_regular_file()) return true;
  }
  return false;
}

TEST(XWindowPlayer, LibX11KeepsItsComposeTableInTheGamesCacheUnlessThePlayerHasACacheOfTheirOwn) {
  auto server = XServer::Start(1280, 1024);
  if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
  // libX11 keeps no cache for root: as root the game runs as nobody, from copies it can reach.
  const bool asNobody = geteuid() == 0;
  ScratchDataDir scratch;
  std::filesystem::permissions(scratch.path, std::filesystem::perms::all);
  const auto game = scratch.path / "game";
  const auto binary = CopyGame(game, ZENDRILO_BINARY, ZENDRILO_ASSETS);
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> environment;  // HOME, with @ for the run's own directory
    const char* cache;  // where the compose table is kept, from the run's directory
    bool gameDirMade;   // whether the game made a cache directory of its own
  };
  const Case cases[] = {
      {"no cache directory named", {{"XDG_CACHE_HOME", ""}}, "home/.cache/morvanta/zendrilo", true},
      {"XDG_CACHE_HOME", {{"XDG_CACHE_HOME", "@/xdg"}}, "xdg/morvanta/zendrilo", true},
      {"the player's own XCOMPOSECACHE", {{"XDG_CACHE_HOME", ""}, {"XCOMPOSECACHE", "@/own"}}, "own", false},
      {"the player's own ~/.compose-cache", {{"XDG_CACHE_HOME", ""}}, "home/.compose-cache", false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = scratch.path / std::to_string(++n);
    for (const char* dir : {"home", "own"}) std::filesystem::create_directories(run / dir);
    if (std::string(c.cache) == "home/.compose-cache") std::filesystem::create_directories(run / c.cache);
    GameSetup setup;
    setup.environment.emplace_back("HOME", (run / "home").string());
    for (auto [name, value] : c.environment) {
      if (!value.empty() && value[0] == '@') value = run.string() + value.substr(1);
      setup.environment.emplace_back(name, value);
    }
    if (asNobody) {
      setup.uid = kNobody;
      setup.gid = kNogroup;
      HandOver(run, setup.uid, setup.gid);
    }
    auto started = GameRun::Start(*server, binary.string(),
                                  {"--assets-dir", (game / "assets").string(), "--data-dir", (run / "data").string()},
                                  std::chrono::seconds(10), setup);
    ASSERT_TRUE(started) << "the game's window did not appear";
    EXPECT_TRUE(started->NextPicture(kGenerousLimit));
    started->End();
    EXPECT_TRUE(HoldsAFile(run / c.cache)) << c.cache;
    EXPECT_EQ(std::filesystem::exists(run / "home/.cache/morvanta") || std::filesystem::exists(run / "xdg/morvanta"),
              c.gameDirMade);
  }
}

// The name of the first regular file in the directory, or empty.
std::string FirstFile(const std::filesystem::path& dir) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    if (entry.is_regular_file()) return entry.path().filename().string();
  return {};
}

TEST(XWindowPlayer, AComposeCacheThatIsNoFileOfThePlayersOwnIsPassedOverAndTheWindowStillStarts) {
  auto server = XServer::Start(1280, 1024);
  if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
  const bool asNobody = geteuid() == 0;
  ScratchDataDir scratch;
  std::filesystem::permissions(scratch.path, std::filesystem::perms::all);
  const auto game = scratch.path / "game";
  const auto binary = CopyGame(game, ZENDRILO_BINARY, ZENDRILO_ASSETS);
  const auto home = scratch.path / "home";
  const auto cache = home / ".cache/morvanta/zendrilo";
  std::filesystem::create_directories(home);
  GameSetup setup;
  setup.environment = {{"HOME", home.string()}, {"XDG_CACHE_HOME", ""}};
  if (asNobody) {
    setup.uid = kNobody;
    setup.gid = kNogroup;
  }
  const auto start = [&] {
    return GameRun::Start(*server, binary.string(),
                          {"--assets-dir", (game / "assets").string(), "--data-dir", (home / "data").string()},
                          std::chrono::seconds(10), setup);
  };
  // A first start leaves libX11's cache file, whose name the cases take over.
  if (asNobody) HandOver(home, kNobody, kNogroup);
  {
    auto first = start();
    ASSERT_TRUE(first) << "the game's window did not appear";
    ASSERT_TRUE(first->NextPicture(kGenerousLimit));
    first->End();
  }
  const std::string name = FirstFile(cache);
  ASSERT_FALSE(name.empty()) << "libX11 kept no compose table in " << cache;
  const auto entry = cache / name;
  const auto elsewhere = scratch.path / "elsewhere";
  struct Case {
    const char* what;
    std::function<void()> make;
    bool needsRoot;
  };
  const Case cases[] = {
      // Nobody writes into it: libX11 opening it would wait for good.
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0); }, false},
      {"a link to a file elsewhere",
       [&] {
         std::ofstream(elsewhere) << "not a compose table";
         std::filesystem::create_symlink(elsewhere, entry);
       },
       false},
      {"a directory", [&] { std::filesystem::create_directory(entry); }, false},
      {"root's file", [&] { std::ofstream(entry) << "root's"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.needsRoot && !asNobody) continue;
    std::filesystem::remove_all(entry);
    std::filesystem::remove(elsewhere);
    c.make();
    // The player's own entry, or root's where the case wants another user's.
    if (asNobody && !c.needsRoot) {
      HandOver(home, kNobody, kNogroup);
      if (std::filesystem::exists(elsewhere)) {
        ASSERT_EQ(::chown(elsewhere.c_str(), kNobody, kNogroup), 0);
      }
    }
    const auto started = start();
    ASSERT_TRUE(started) << "the window did not appear";
    EXPECT_TRUE(started->NextPicture(kGenerousLimit));
    EXPECT_EQ(::kill(started->pid(), 0), 0);
    std::error_code error;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(entry, error)));
    if (std::filesystem::exists(elsewhere)) {
      std::ifstream in(elsewhere);
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
                "not a compose table");
    }
  }
}

TEST(XWindowSessionEnd, AChangedGameIsKeptWhenTheSessionEndsOrTheDisplayGoes) {
  IgnoreSdlsOwnLeak();
  // The same move as a headless run of the same seed makes: that run's game is the one to keep.
  const auto played = e2e::RunScript(e2e::kBegin + e2e::OneMoveScript(7) + "state played.json\n", {"--seed", "7"});
  ASSERT_EQ(played.status, 0) << played.err;
  const GameState dealt = e2e::DealLikeTheGame(7, Preferences{});
  GameState gs = dealt;
  const CellCode cell = e2e::LegalCells(gs).front();

  struct Case {
    const char* ending;
    std::function<void(XServer&, GameRun&)> end;
    int status;
  } const cases[] = {
      {"SIGTERM", [](XServer&, GameRun& game) { kill(game.pid(), SIGTERM); }, 0},
      {"SIGHUP", [](XServer&, GameRun& game) { kill(game.pid(), SIGHUP); }, 0},
      {"the X server killed", [](XServer& server, GameRun&) { server.Stop(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    auto server = XServer::Start(1280, 1024);
    if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
    const ScratchDataDir data;
    auto game = GameRun::Start(*server, ZENDRILO_BINARY, {"--scale", "1", "--seed", "7", "--data-dir", data.str()},
                               kGenerousLimit);
    ASSERT_TRUE(game) << "the game's window did not appear";
    ASSERT_TRUE(game->NextPicture(kGenerousLimit));
    ASSERT_TRUE(WaitFor([&] { return TitlePromptShown(*game); })) << "the title did not finish";
    const unsigned long titleEmblem = game->Pixel(320, 200);
    game->Key("Return");
    ASSERT_TRUE(WaitFor([&] { return game->Pixel(320, 200) != titleEmblem; })) << "still the title";
    // The tile is in the cell once its picture is.
    const int x = e2e::CellMiddleX(1, cell);
    const int y = e2e::CellMiddleY(1, cell);
    const auto empty = Patch(*game, x - 12, y - 12, 24, 24);
    game->Tap(x, y);
    ASSERT_TRUE(WaitFor([&] { return Patch(*game, x - 12, y - 12, 24, 24) != empty; })) << "no tile placed";

    c.end(*server, *game);
    EXPECT_EQ(game->WaitForEnd(kGenerousLimit), c.status);
    const auto kept = data.path / "LASTGAME.LGM";
    ASSERT_TRUE(std::filesystem::exists(kept));
    std::ifstream in(kept, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    e2e::RunSetup setup;
    setup.files = {{"data/LASTGAME.LGM", bytes}};
    const auto opened =
        e2e::RunScript(e2e::kBegin + e2e::OpenScript("lastgame") + "state opened.json\n", {"--seed", "99"}, setup);
    ASSERT_EQ(opened.status, 0) << opened.err;
    for (const char* name : {"Board", "Deal", "NextIndex", "RedoLimit", "MoveCell", "MoveLinks", "Score"}) {
      EXPECT_EQ(e2e::JsonField(opened, "opened.json", name), e2e::JsonField(played, "played.json", name)) << name;
    }
  }
}

TEST(XWindowDepth, A16BitDisplayShowsTheTitleInItsColours) {
  // The window's surface is not 32-bit here: the picture goes through a conversion.
  auto server = XServer::Start(1280, 1024, 16);
  if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
  const ScratchDataDir data;
  auto game = GameRun::Start(*server, ZENDRILO_BINARY, {"--scale", "1", "--data-dir", data.str()}, kGenerousLimit);
  ASSERT_TRUE(game) << "the game's window did not appear";
  ASSERT_TRUE(game->NextPicture(kGenerousLimit));
  EXPECT_TRUE(WaitFor([&] { return game->Pixel(320, 200) == 0xFFE0u; }))  // the emblem's yellow, as 5-6-5 bits
      << std::hex << game->Pixel(320, 200);
  EXPECT_EQ(game->Pixel(5, 5), 0u);
}

}  // namespace
}  // namespace zen::xsession
