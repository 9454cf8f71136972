// The Windows zip played under Wine, in a prefix of its own on an X server of its own: the
// title and the game screen are the pixels the Linux game draws for the same seed, the game
// sleeps while only its clock moves, a tile is placed by the mouse and one by the keys as on
// Linux, full screen and the filled picture come and go, a logoff keeps a changed game, and
// Alt+X ends the game with status 0; the player's files are in the profile's %APPDATA% (a
// profile named in no code page), a game saved as a name holds the Linux game's bytes and
// opens again, and saved preferences are in force at the next start. Each case plays its steps
// (Key, Type, Click) in the window and in a headless run alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "file_scripts.h"
#include "harness.h"
#include "plan.h"
#include "rules/placement.h"
#include "wine_prefix.h"
#include "xwindow/wait_for.h"

// After gtest: Xlib names a macro None.
#include <X11/Xutil.h>

namespace zen::wine {
namespace {

using xsession::GameRun;
using xsession::kGenerousLimit;
using xsession::WaitFor;
using xsession::XServer;

// The window shows every pixel of the game as a 2x2 block, as a player's window at twice the
// size does.
constexpr int kScale = 2;
const std::vector<std::string> kScaled = {"--scale", std::to_string(kScale)};

// One step of play: as a headless run's script says it, and as the window is given it.
struct Step {
  std::string name;
  std::string script;
  std::function<void(GameRun&)> act;
};

Step Key(const std::string& scriptKey, const char* keysym, const char* modifier = nullptr) {
  return {scriptKey, "key " + scriptKey + "\nwait 0.3\n",
          [keysym, modifier](GameRun& game) { game.Key(keysym, modifier); }};
}

// Letters typed, each one key (the keysym of a lower-case letter is the letter).
Step Type(const std::string& letters) {
  return {"type " + letters, "type " + letters + "\nwait 0.3\n", [letters](GameRun& game) {
            for (char ch : letters) {
              const char keysym[] = {static_cast<char>(std::tolower(static_cast<unsigned char>(ch))), '\0'};
              game.Key(keysym);
            }
          }};
}

// A click on the game's pixel (x, y): in the middle of its block in the window.
Step Click(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y);
  return {"click " + at, "click " + at + "\nwait 0.3\n",
          [x, y](GameRun& game) { game.Tap(x * kScale + kScale / 2, y * kScale + kScale / 2); }};
}

std::string ScriptOf(const std::vector<Step>& steps) {
  std::string script;
  for (const Step& s : steps) script += s.script;
  return script;
}

// Where the window and a headless shot differ: the picture at the largest whole multiple that
// fits the window, centred on black, but for the clock's five cells (row 24, columns 68 to
// 72), which count the window's real seconds.
struct Difference {
  long pixels = 0;  // -1: the window could not be read
  int x = -1;       // the first, in the window's pixels
  int y = -1;
  unsigned long shown = 0;
  unsigned long drawn = 0;
};

bool InTheClock(int x, int y) { return y >= 23 * 16 && y < 24 * 16 && x >= 67 * 8 && x < 72 * 8; }

Difference Compare(const XServer& server, const GameRun& game, const IndexedImage& shot) {
  Difference d;
  const auto [w, h] = game.Size();
  const int scale = std::min(w / shot.width, h / shot.height);
  XImage* image = scale < 1 ? nullptr : XGetImage(server.display(), game.window(), 0, 0, w, h, AllPlanes, ZPixmap);
  if (image == nullptr) {
    d.pixels = -1;
    return d;
  }
  const int left = (w - shot.width * scale) / 2;
  const int top = (h - shot.height * scale) / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int gx = (x - left) / scale;
      const int gy = (y - top) / scale;
      const bool inPicture = x >= left && y >= top && gx < shot.width && gy < shot.height;
      if (inPicture && InTheClock(gx, gy)) continue;
      unsigned long drawn = 0;
      if (inPicture) {
        const RgbColour& rgb = shot.palette[shot.pixels[gy * shot.width + gx]];
        drawn = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
      }
      const unsigned long shown = XGetPixel(image, x, y) & 0xFFFFFFul;
      if (shown == drawn) continue;
      if (d.pixels++ == 0) d = {1, x, y, shown, drawn};
    }
  }
  XDestroyImage(image);
  return d;
}

class WineGame : public testing::Test {
 protected:
  // One prefix for every case of the run: a new one costs seconds and hundreds of megabytes.
  static void SetUpTestSuite() { prefix_ = WinePrefix::Make(ZENDRILO_WINDOWS_ZIP, why_).release(); }
  static void TearDownTestSuite() {
    delete prefix_;
    prefix_ = nullptr;
  }

  void SetUp() override {
    if (prefix_ == nullptr) GTEST_SKIP() << why_;
    server_ = XServer::Start(1920, 1080);
    if (!server_) GTEST_SKIP() << "Xvfb is not installed or did not start";
  }

  // Starts the game with these arguments (and kScaled, and `windowArgs`, which the headless
  // game is not given) and waits until the window shows the finished title, as the Linux game
  // draws it.
  std::unique_ptr<GameRun> StartAtTitle(const std::vector<std::string>& args,
                                        const std::vector<std::string>& windowArgs = {}) {
    std::vector<std::string> all = kScaled;
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), windowArgs.begin(), windowArgs.end());
    auto game = prefix_->StartGame(*server_, all);
    EXPECT_TRUE(game) << "the game's window did not appear under Wine: " << prefix_->GameErrors();
    if (!game) return nullptr;
    EXPECT_EQ(game->Size(), std::make_pair(640 * kScale, 480 * kScale));
    ExpectShows(*game, "the title", HeadlessShot(args, {}, "wait 1\n"));
    return game;
  }

  // The screen of the Linux game headless after the same steps.
  static IndexedImage HeadlessShot(const std::vector<std::string>& args, const std::vector<Step>& steps,
                                   const std::string& settle = "wait 0.5\n") {
    const auto run = e2e::RunScript(ScriptOf(steps) + settle + "shot shot.png\n", args);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.Shot("shot.png");
  }

  // Plays the steps in the window, each once the picture that answers the one before is out.
  static void Play(GameRun& game, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      game.DropPictures();
      s.act(game);
      EXPECT_TRUE(game.NextPicture(kGenerousLimit)) << "no picture after " << s.name;
    }
  }

  // Waits for the window to show the shot; a failure names the first pixel that differs.
  void ExpectShows(const GameRun& game, const std::string& what, const IndexedImage& shot) {
    Difference d;
    const bool same = WaitFor([&] {
      d = Compare(*server_, game, shot);
      return d.pixels == 0;
    });
    EXPECT_TRUE(same) << what << ": " << d.pixels << " pixels differ (-1: the window can't be read), the first at ("
                      << d.x << ", " << d.y << ") shown " << std::hex << d.shown << ", drawn " << d.drawn;
  }

  // Alt+X, and N once the game asks whether to save: the game ends by itself, with status 0.
  void ExpectExitWithStatus0(GameRun& game, bool asks) {
    const Step exit = Key("Alt+X", "x", "Alt_L");
    if (asks) {
      Play(game, {exit});
      Key("n", "n").act(game);
    } else {
      exit.act(game);
    }
    EXPECT_EQ(game.WaitForEnd(kGenerousLimit), 0) << prefix_->GameErrors();
  }

  // Past the title, a tile on the first legal cell of the deal of seed 7 (a change not saved),
  // then Wine's end of the session, as a logoff's: every window is asked, then told.
  void MoveThenLogOff(GameRun& game) {
    GameState dealt = e2e::DealLikeTheGame(7, Preferences{});
    const CellCode cell = e2e::LegalCells(dealt).front();
    Play(game, {Key("Enter", "Return"), Click(e2e::CellMiddleX(1, cell), e2e::CellMiddleY(1, cell))});
    auto env = prefix_->Environment();
    env.emplace_back("DISPLAY", server_->name());
    ASSERT_EQ(RunProgram({"wineboot", "--end-session"}, env, kGenerousLimit), 0);
  }

  // A file of the game's data directory in the prefix, once it is there.
  static std::string DataFile(const std::string& name) {
    std::string bytes;
    WaitFor([&] {
      std::ifstream in(prefix_->DataDir() / name, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      return in.is_open() && !bytes.empty();
    });
    return bytes;
  }

  static WinePrefix* prefix_;
  static std::string why_;
  std::unique_ptr<XServer> server_;
};

WinePrefix* WineGame::prefix_ = nullptr;
std::string WineGame::why_;

TEST_F(WineGame, TheTitleAndTheGameScreenAreTheLinuxGamesPixelsAndTheGameSleepsUntilAltX) {
  const std::vector<std::string> args = {"--seed", "7"};
  auto game = StartAtTitle(args);
  ASSERT_TRUE(game);
  const std::vector<Step> steps = {Key("Enter", "Return")};
  Play(*game, steps);
  ExpectShows(*game, "the game screen", HeadlessShot(args, steps));
  // With the count of possible moves shown, only the clock moves on, a second at a time.
  const xsession::Usage before = game->ReadUsage();
  const int pictures = game->CountPictures(std::chrono::seconds(3));
  const xsession::Usage after = game->ReadUsage();
  EXPECT_LE(pictures, 4);
  // A wait that spins would take all of a processor; the clock's pictures and Wine's own
  // round trips take about a hundredth of one.
  EXPECT_LT(after.cpuSeconds - before.cpuSeconds, 0.3);
  ExpectExitWithStatus0(*game, false);
}

TEST_F(WineGame, TheCommandLineOffersNoHeadlessRuns) {
  const std::filesystem::path out = prefix_->dir() / "options.txt";
  const auto exe = (prefix_->gameDir() / "zendrilo.exe").string();
  auto read = [&] {
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  ASSERT_EQ(RunProgram({"wine", exe, "--help"}, prefix_->Environment(), kGenerousLimit, out), 0);
  EXPECT_NE(read().find("--scale N"), std::string::npos) << read();
  EXPECT_EQ(read().find("--headless"), std::string::npos) << read();
  EXPECT_EQ(RunProgram({"wine", exe, "--headless", "--script", "x"}, prefix_->Environment(), kGenerousLimit, out), 2);
  EXPECT_NE(read().find("zendrilo: --headless: this build plays in its window only"), std::string::npos) << read();
}

TEST_F(WineGame, AMoveByMouseAndOneByKeysPlaceTheTilesTheLinuxGamePlaces) {
  GameState mouseDeal = e2e::DealLikeTheGame(7, Preferences{});
  const CellCode cell = e2e::LegalCells(mouseDeal).front();
  // The keyboard's arrow starts over cell (7, 4) of the hexagonal board: a deal whose first
  // tile fits there.
  std::uint64_t keysSeed = 0;
  for (std::uint64_t s = 1; s < 500 && keysSeed == 0; ++s) {
    GameState gs = e2e::DealLikeTheGame(s, Preferences{});
    if (LegalityTest(gs, 7, 4)) keysSeed = s;
  }
  ASSERT_NE(keysSeed, 0u);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<Step> steps;
  } const cases[] = {
      {"by mouse",
       {"--seed", "7"},
       {Key("Enter", "Return"), Click(e2e::CellMiddleX(1, cell), e2e::CellMiddleY(1, cell))}},
      {"by keys",
       {"--seed", std::to_string(keysSeed), "--no-mouse"},
       {Key("Enter", "Return"), Key("Right", "Right"), Key("Left", "Left"), Key("Space", "space")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = StartAtTitle(c.args);
    ASSERT_TRUE(game);
    Play(*game, c.steps);
    ExpectShows(*game, std::string("the board after a move ") + c.name, HeadlessShot(c.args, c.steps));
    // The move is a change not saved: Exit asks first.
    ExpectExitWithStatus0(*game, true);
  }
}

TEST_F(WineGame, ALogoffKeepsAChangedGameAndEndsWithStatus0) {
  // A data directory named in no code page: the command line reaches the game whole.
  const std::string dataDir = "C:\\Spiele Ünï 游戏";
  auto game = StartAtTitle({"--seed", "7"}, {"--data-dir", dataDir});
  ASSERT_TRUE(game);
  ASSERT_NO_FATAL_FAILURE(MoveThenLogOff(*game));
  EXPECT_EQ(game->WaitForEnd(kGenerousLimit), 0) << prefix_->GameErrors();
  EXPECT_NE(prefix_->GameErrors().find("the game was kept as LASTGAME.LGM in " + dataDir), std::string::npos)
      << prefix_->GameErrors();
  EXPECT_TRUE(std::filesystem::exists(prefix_->CDrive() / "Spiele Ünï 游戏" / "LASTGAME.LGM"));
}

TEST_F(WineGame, AGameKeptAtALogoffNeverReplacesAFileOfItsNameInAnyCase) {
  // The player's own file under the first name, in small letters.
  std::filesystem::create_directories(prefix_->DataDir());
  const std::filesystem::path players = prefix_->DataDir() / "lastgame.lgm";
  std::ofstream(players, std::ios::binary) << "the player's own";
  auto game = StartAtTitle({"--seed", "7"});
  ASSERT_TRUE(game);
  ASSERT_NO_FATAL_FAILURE(MoveThenLogOff(*game));
  EXPECT_EQ(game->WaitForEnd(kGenerousLimit), 0) << prefix_->GameErrors();
  EXPECT_NE(prefix_->GameErrors().find("the game was kept as LASTGAM1.LGM"), std::string::npos)
      << prefix_->GameErrors();
  std::ifstream in(players, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "the player's own");
  std::vector<std::string> kept;
  for (const std::string& name : e2e::FilesIn(prefix_->DataDir()))
    if (name.size() == 12 && (name.rfind("LAST", 0) == 0 || name.rfind("last", 0) == 0)) kept.push_back(name);
  EXPECT_EQ(kept, (std::vector<std::string>{"LASTGAM1.LGM", "lastgame.lgm"}));
  std::filesystem::remove(players);
  std::filesystem::remove(prefix_->DataDir() / "LASTGAM1.LGM");
}

// The first pixel that is not black, row by row: of a shot, or of the window.
std::pair<int, int> FirstLit(const IndexedImage& shot) {
  for (int i = 0; i < shot.width * shot.height; ++i) {
    if (shot.palette[shot.pixels[i]] != RgbColour{0, 0, 0}) return {i % shot.width, i / shot.width};
  }
  return {-1, -1};
}

std::pair<int, int> FirstLit(const XServer& server, const GameRun& game) {
  const auto [w, h] = game.Size();
  XImage* image = XGetImage(server.display(), game.window(), 0, 0, w, h, AllPlanes, ZPixmap);
  if (image == nullptr) return {-1, -1};
  std::pair<int, int> first{-1, -1};
  for (int y = 0; y < h && first.first < 0; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((XGetPixel(image, x, y) & 0xFFFFFFul) != 0) {
        first = {x, y};
        break;
      }
    }
  }
  XDestroyImage(image);
  return first;
}

TEST_F(WineGame, FullScreenAndTheFilledPictureAsOnLinux) {
  const std::vector<std::string> args = {"--seed", "7"};
  auto game = StartAtTitle(args);
  ASSERT_TRUE(game);
  const std::vector<Step> steps = {Key("Enter", "Return")};
  Play(*game, steps);
  const IndexedImage screen = HeadlessShot(args, steps);
  ExpectShows(*game, "the game screen", screen);

  // F11: the whole display, the picture at twice its size in the middle.
  Key("F11", "F11").act(*game);
  EXPECT_TRUE(WaitFor([&] { return game->Size() == std::make_pair(1920, 1080); })) << "not full screen";
  ExpectShows(*game, "the game screen full screen", screen);
  // F12: the picture fills the display's height, 1440 x 1080 from x = 240, each pixel 2.25
  // window pixels (the edges blend, so only where the first lit pixel lands is compared).
  const auto [x, y] = FirstLit(screen);
  ASSERT_GE(x, 0);
  Key("F12", "F12").act(*game);
  std::pair<int, int> lit;
  EXPECT_TRUE(WaitFor([&] {
    lit = FirstLit(*server_, *game);
    return std::abs(lit.second - y * 1080 / 480) <= 1 && std::abs(lit.first - (240 + x * 1440 / 640)) <= 1;
  })) << "the first lit pixel of the filled picture is at ("
      << lit.first << ", " << lit.second << "), not (" << 240 + x * 1440 / 640 << ", " << y * 1080 / 480 << ")";
  // F12 again: the whole multiple. The choice is kept in the data directory for the next start.
  Key("F12", "F12").act(*game);
  ExpectShows(*game, "the game screen full screen again at twice its size", screen);
  // Alt+Enter: the window as it was.
  Key("Alt+Enter", "Return", "Alt_L").act(*game);
  EXPECT_TRUE(WaitFor([&] { return game->Size() == std::make_pair(640 * kScale, 480 * kScale); }))
      << "the window did not come back";
  ExpectShows(*game, "the game screen in the window again", screen);
  ExpectExitWithStatus0(*game, false);
}

TEST_F(WineGame, AGameSavedAsANameIsInAppDataAsTheLinuxGameWritesItAndOpensAgain) {
  GameState dealt = e2e::DealLikeTheGame(7, Preferences{});
  const CellCode cell = e2e::LegalCells(dealt).front();
  const std::vector<std::string> args = {"--seed", "7"};
  const std::vector<Step> saved = {Key("Enter", "Return"),
                                   Click(e2e::CellMiddleX(1, cell), e2e::CellMiddleY(1, cell)),
                                   Key("Alt+P", "p", "Alt_L"),
                                   Key("a", "a"),
                                   Type("WINSAVE"),
                                   Key("Enter", "Return")};
  auto game = StartAtTitle(args);
  ASSERT_TRUE(game);
  Play(*game, saved);
  // In the profile's roaming data, the same bytes as the Linux game's file of the same game,
  // but for the time it took (the window's real seconds against the script's virtual ones).
  const auto run = e2e::RunScript(ScriptOf(saved) + "wait 0.5\n", args);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> windows = e2e::CrLfLines(DataFile("WINSAVE.LGM"));
  std::vector<std::string> linux = e2e::CrLfLines(run.File("data/WINSAVE.LGM"));
  ASSERT_GE(windows.size(), 2u);
  ASSERT_EQ(windows.size(), linux.size());
  // The time is the line's first print zone of 14 characters.
  const auto withoutTime = [](const std::string& line) { return line.substr(std::min<std::size_t>(14, line.size())); };
  windows[1] = withoutTime(windows[1]);
  linux[1] = withoutTime(linux[1]);
  EXPECT_EQ(windows, linux);
  for (const std::string& name : e2e::FilesIn(prefix_->DataDir())) EXPECT_NE(name.front(), '.') << "a temporary left";

  // A new deal, then the saved game opened by its name over it.
  const std::vector<Step> opened = {
      Key("Alt+P", "p", "Alt_L"), Key("n", "n"), Key("Alt+P", "p", "Alt_L"), Key("o", "o"), Type("winsave"),
      Key("Enter", "Return")};
  Play(*game, opened);
  std::vector<Step> all = saved;
  all.insert(all.end(), opened.begin(), opened.end());
  ExpectShows(*game, "the saved game opened", HeadlessShot(args, all));
  ExpectExitWithStatus0(*game, false);
  std::filesystem::remove(prefix_->DataDir() / "WINSAVE.LGM");
}

TEST_F(WineGame, PreferencesSavedInTheirDialogAreInForceAtTheNextStart) {
  const std::vector<std::string> args = {"--seed", "7"};
  // Square, saved to the file ("Saved OK" for a second), then OK.
  const std::vector<Step> begin = {Key("Enter", "Return")};
  std::vector<Step> saved = {Key("Alt+O", "o", "Alt_L"), Key("p", "p"), Key("g", "g"), Key("s", "s")};
  auto game = StartAtTitle(args);
  ASSERT_TRUE(game);
  // The count of possible moves, made between inputs, is done before the dialog covers it.
  Play(*game, begin);
  ExpectShows(*game, "the game screen", HeadlessShot(args, begin));
  Play(*game, saved);
  saved.insert(saved.begin(), begin.front());
  ExpectShows(*game, "the dialog once the file is saved", HeadlessShot(args, saved, "wait 1.5\n"));
  std::vector<Step> set = saved;
  set.push_back(Key("Enter", "Return"));
  Play(*game, {set.back()});
  ExpectExitWithStatus0(*game, false);
  const auto run = e2e::RunScript(ScriptOf(set) + "wait 0.5\n", args);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string prefs = run.File("data/ZENDRILO.PRF");
  EXPECT_EQ(DataFile("ZENDRILO.PRF"), prefs);

  // The next start deals on the square board, as the Linux game does with that file.
  game = StartAtTitle(args);
  ASSERT_TRUE(game);
  Play(*game, begin);
  e2e::RunSetup withPrefs;
  withPrefs.files = {{"data/ZENDRILO.PRF", prefs}};
  const auto square = e2e::RunScript(ScriptOf(begin) + "wait 0.5\nshot shot.png\n", args, withPrefs);
  ASSERT_EQ(square.status, 0) << square.err;
  ExpectShows(*game, "the square deal of the next start", square.Shot("shot.png"));
  ExpectExitWithStatus0(*game, false);
  std::filesystem::remove(prefix_->DataDir() / "ZENDRILO.PRF");
}

}  // namespace
}  // namespace zen::wine
