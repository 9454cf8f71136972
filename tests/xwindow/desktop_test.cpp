// The game's window on the desktops players have: small displays open a window that the
// picture fills, F12 switches the scaling and the choice holds at the next start, leaving full
// screen under a window manager gives the window back as it was, and a machine without a
// sound device gets one line of the game's own about it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "support/scratch_data_dir.h"
#include "tools/xsession/x_session.h"

namespace zen::xsession {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits up to a few seconds for `done`, as a window manager takes its time.
bool Eventually(const std::function<bool()>& done) {
  const auto end = Clock::now() + std::chrono::seconds(3);
  while (!done()) {
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

// The game started on `server`, once its first picture is on the window.
std::unique_ptr<GameRun> Start(XServer& server, const std::vector<std::string>& args, const GameSetup& setup = {}) {
  auto game = GameRun::Start(server, ZENDRILO_BINARY, args, std::chrono::seconds(10), setup);
  EXPECT_TRUE(game) << "the game's window did not appear";
  if (game && !game->NextPicture(std::chrono::seconds(5))) {
    ADD_FAILURE() << "no first picture";
    return nullptr;
  }
  Pause();
  return game;
}

// The first and last window columns along row y that are not black.
std::pair<int, int> Lit(const GameRun& game, int y) {
  const int w = game.Size().first;
  int first = -1;
  int last = -1;
  for (int x = 0; x < w; ++x) {
    if (game.Pixel(x, y) == 0) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

TEST(Desktop, ASmallDisplayOpensAWindowThePictureFills) {
  struct Case {
    int width, height;
    std::pair<int, int> window;
  };
  for (const Case& c : {Case{1600, 900, {1136, 852}}, Case{1366, 768, {960, 720}}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    auto server = XServer::Start(c.width, c.height);
    if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
    const ScratchDataDir data;
    auto game = Start(*server, {"--data-dir", data.str()});
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Size(), c.window);
    game->Key("space");  // the game screen, whose panels reach near the picture's edges
    Pause();
    const auto [first, last] = Lit(*game, c.window.second / 2);
    EXPECT_LT(first, c.window.first / 10);
    EXPECT_GT(last, c.window.first * 9 / 10);
    game->End();
    // --scale 1 still opens the whole multiple.
    game = Start(*server, {"--scale", "1", "--data-dir", data.str()});
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Size(), std::make_pair(640, 480));
  }
}

TEST(Desktop, F12SwitchesTheScalingAndTheNextStartKeepsIt) {
  auto server = XServer::Start(1600, 900);
  if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
  const ScratchDataDir data;
  const auto settings = data.path / "window.cfg";
  auto game = Start(*server, {"--data-dir", data.str()});
  ASSERT_TRUE(game);
  ASSERT_EQ(game->Size(), std::make_pair(1136, 852));
  game->Key("space");
  Pause();
  game->Key("F12");
  Pause();
  // 640x480 in the middle of the 1136x852 window: columns 248 to 887.
  const auto [first, last] = Lit(*game, 426);
  EXPECT_GE(first, 248);
  EXPECT_LE(last, 887);
  EXPECT_EQ(ReadAll(settings), "scaling whole\n");
  game->End();

  game = Start(*server, {"--data-dir", data.str()});
  ASSERT_TRUE(game);
  EXPECT_EQ(game->Size(), std::make_pair(640, 480));
  game->Key("F12");
  Pause();
  EXPECT_EQ(ReadAll(settings), "scaling fit\n");
  game->End();

  game = Start(*server, {"--data-dir", data.str()});
  ASSERT_TRUE(game);
  EXPECT_EQ(game->Size(), std::make_pair(1136, 852));
}

TEST(Desktop, LeavingFullScreenGivesTheWindowBackAsItWas) {
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "at its own size");
    auto server = XServer::Start(1920, 1080);
    if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
    auto manager = WindowManager::Start(*server);
    if (!manager) GTEST_SKIP() << "openbox is not installed or did not start";
    const ScratchDataDir data;
    auto game = Start(*server, {"--data-dir", data.str()});
    ASSERT_TRUE(game);
    if (maximised) {
      game->Maximise();
      ASSERT_TRUE(Eventually([&] { return game->Maximised(); }));
      Pause();
    }
    const WindowGeometry before = game->Geometry();
    game->Key("F11");
    ASSERT_TRUE(Eventually([&] { return game->Size() == std::make_pair(1920, 1080); }));
    Pause();
    game->Key("F11");
    EXPECT_TRUE(Eventually([&] { return game->Geometry() == before; }))
        << game->Geometry().x << "," << game->Geometry().y << " " << game->Geometry().width << "x"
        << game->Geometry().height << ", not " << before.x << "," << before.y << " " << before.width << "x"
        << before.height;
    Pause();
    EXPECT_EQ(game->Geometry(), before);
    EXPECT_EQ(game->Maximised(), maximised);
  }
}

TEST(Desktop, WithoutASoundDeviceTheFirstSoundSaysSoInOneLine) {
  auto server = XServer::Start(1920, 1080);
  if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
  const ScratchDataDir data;
  // ALSA with a configuration that names no device fails on any machine, and libasound
  // prints its own lines about it; so does a driver SDL does not have.
  const auto noDevices = data.path / "no-devices.conf";
  std::ofstream(noDevices).close();
  // A sanitizer build's leak check would report SDL's own leak (lsan.supp) on stderr too,
  // and which leaks it left out.
  const std::pair<std::string, std::string> leaks{
      "LSAN_OPTIONS", std::string("print_suppressions=0:suppressions=") + ZENDRILO_LSAN_SUPPRESSIONS};
  const std::vector<std::pair<std::string, std::string>> cases[] = {
      {{"SDL_AUDIODRIVER", "alsa"}, {"ALSA_CONFIG_PATH", noDevices.string()}, leaks},
      {{"SDL_AUDIODRIVER", "no-such-driver"}, leaks},
  };
  for (const auto& environment : cases) {
    SCOPED_TRACE(environment.front().second);
    const auto said = data.path / "stderr.txt";
    auto game = Start(*server, {"--seed", "7", "--data-dir", data.str()}, {environment, said.string()});
    ASSERT_TRUE(game);
    game->Key("space");
    Pause();
    // Auto Move plays a few moves in silence; with the sound on, undo and redo sound.
    game->Key("h", "Alt_L");
    Pause();
    game->Key("t");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    game->Key("Escape");
    Pause();
    game->Key("o", "Alt_L");
    Pause();
    game->Key("s");
    Pause();
    for (int i = 0; i < 2; ++i) {
      game->Key("z", "Alt_L");
      Pause();
      game->Key("r", "Alt_L");
      Pause();
    }
    game->End();
    std::string text = ReadAll(said);
    // The end (SIGTERM) keeps the changed game and says so in a line of its own.
    const std::size_t kept = text.find("zendrilo: the game was kept as ");
    ASSERT_NE(kept, std::string::npos) << text;
    text.erase(kept, text.find('\n', kept) + 1 - kept);
    EXPECT_EQ(text.rfind("zendrilo: no sound device (", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace zen::xsession
