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
#include "wait_for.h"

namespace zen::xsession {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game started on `server`, once its first picture is on the window.
std::unique_ptr<GameRun> Start(XServer& server, const std::vector<std::string>& args, const GameSetup& setup = {}) {
  auto game = GameRun::Start(server, ZENDRILO_BINARY, args, kGenerousLimit, setup);
  EXPECT_TRUE(game) << "the game's window did not appear";
  if (game && !game->NextPicture(kGenerousLimit)) {
    ADD_FAILURE() << "no first picture";
    return nullptr;
  }
  return game;
}

// Sends a key and waits for the picture that answers it.
void KeyAndPicture(GameRun& game, const char* keysym, const char* modifier = nullptr) {
  game.DropPictures();
  game.Key(keysym, modifier);
  EXPECT_TRUE(game.NextPicture(kGenerousLimit)) << "no picture after " << keysym;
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
    EXPECT_TRUE(WaitFor([&] {
      const auto [first, last] = Lit(*game, c.window.second / 2);
      return first < c.window.first / 10 && last > c.window.first * 9 / 10;
    })) << Lit(*game, c.window.second / 2).first
        << " to " << Lit(*game, c.window.second / 2).second;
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
  // The game screen fills the window first.
  ASSERT_TRUE(WaitFor([&] { return Lit(*game, 426).first < 248; }));
  game->Key("F12");
  // 640x480 in the middle of the 1136x852 window: columns 248 to 887.
  EXPECT_TRUE(WaitFor([&] {
    const auto [first, last] = Lit(*game, 426);
    return first >= 248 && last <= 887;
  })) << Lit(*game, 426).first
      << " to " << Lit(*game, 426).second;
  EXPECT_TRUE(WaitFor([&] { return ReadAll(settings) == "scaling whole\n"; })) << ReadAll(settings);
  game->End();

  game = Start(*server, {"--data-dir", data.str()});
  ASSERT_TRUE(game);
  EXPECT_EQ(game->Size(), std::make_pair(640, 480));
  game->Key("F12");
  EXPECT_TRUE(WaitFor([&] { return ReadAll(settings) == "scaling fit\n"; })) << ReadAll(settings);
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
      game->DropPictures();
      game->Maximise();
      ASSERT_TRUE(WaitFor([&] { return game->Maximised(); }));
      // The picture at the maximised size: the game has taken the change in.
      ASSERT_TRUE(game->NextPicture(kGenerousLimit));
    }
    const WindowGeometry before = game->Geometry();
    KeyAndPicture(*game, "F11");
    ASSERT_TRUE(WaitFor([&] { return game->Size() == std::make_pair(1920, 1080); }));
    game->Key("F11");
    EXPECT_TRUE(WaitFor([&] { return game->Geometry() == before && game->Maximised() == maximised; }))
        << game->Geometry().x << "," << game->Geometry().y << " " << game->Geometry().width << "x"
        << game->Geometry().height << ", not " << before.x << "," << before.y << " " << before.width << "x"
        << before.height << (game->Maximised() ? ", maximised" : "");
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
    KeyAndPicture(*game, "space");
    // Auto Move plays a few moves in silence (each a picture of its tile and of its blinks);
    // with the sound on, undo and redo sound.
    KeyAndPicture(*game, "h", "Alt_L");
    KeyAndPicture(*game, "t");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(game->NextPicture(kGenerousLimit)) << "Auto Move stopped";
    game->Key("Escape");  // ends Auto Move, with no picture of its own
    KeyAndPicture(*game, "o", "Alt_L");
    KeyAndPicture(*game, "s");
    for (int i = 0; i < 2; ++i) {
      KeyAndPicture(*game, "z", "Alt_L");
      KeyAndPicture(*game, "r", "Alt_L");
    }
    // The line comes with the first sound; the sounds after it say nothing more.
    EXPECT_TRUE(WaitFor([&] { return ReadAll(said).find('\n') != std::string::npos; }));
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
