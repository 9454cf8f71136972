// The tiles' colours in the real window: F9 shows the same picture in the safe colours, the
// game never takes it for a key, and the next start keeps the choice unless --colours decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "harness.h"
#include "support/scratch_data_dir.h"
#include "tools/xsession/x_session.h"

// After gtest: Xlib names a macro None.
#include <X11/Xutil.h>

namespace zen::xsession {
namespace {

// The fills' red as the two sets show it: 63, 0, 0 and 56, 1, 0 of 63.
constexpr unsigned long kGameRed = 0xFF0000;
constexpr unsigned long kSafeRed = 0xE30400;

using ColourCount = std::map<unsigned long, int>;

// How many pixels of the window show each colour.
ColourCount CountColours(const XServer& server, const GameRun& game) {
  ColourCount count;
  const auto [w, h] = game.Size();
  XImage* image = XGetImage(server.display(), game.window(), 0, 0, w, h, AllPlanes, ZPixmap);
  if (image == nullptr) return count;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ++count[XGetPixel(image, x, y) & 0xFFFFFFul];
  XDestroyImage(image);
  return count;
}

// Waits up to a few seconds for the window to show `pixels` pixels of a colour, returning
// what it shows then.
ColourCount WaitForColour(const XServer& server, const GameRun& game, unsigned long colour, int pixels) {
  const auto end = Clock::now() + std::chrono::seconds(5);
  for (;;) {
    ColourCount count = CountColours(server, game);
    if (count[colour] == pixels || Clock::now() >= end) return count;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The pixels of the fills' red (attribute 9) on the finished title, from a headless run.
int TitleRedPixels() {
  const auto run = e2e::RunScript("wait 1\nshot title.png\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const IndexedImage shot = run.Shot("title.png");
  return static_cast<int>(std::count(shot.pixels.begin(), shot.pixels.end(), 9));
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<GameRun> Start(XServer& server, const std::vector<std::string>& args) {
  auto game = GameRun::Start(server, ZENDRILO_BINARY, args, std::chrono::seconds(10));
  EXPECT_TRUE(game) << "the game's window did not appear";
  if (game && !game->NextPicture(std::chrono::seconds(5))) {
    ADD_FAILURE() << "no first picture";
    return nullptr;
  }
  return game;
}

TEST(Colours, F9ShowsTheTitleInTheSafeColoursAndTheNextStartKeepsThem) {
  auto server = XServer::Start(1024, 768);
  if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
  const ScratchDataDir data;
  const std::vector<std::string> args = {"--scale", "1", "--data-dir", data.str()};
  const int red = TitleRedPixels();
  ASSERT_GT(red, 0);
  auto game = Start(*server, args);
  ASSERT_TRUE(game);
  // The finished title, its red letters and emblems on.
  ColourCount before = WaitForColour(*server, *game, kGameRed, red);
  ASSERT_EQ(before[kGameRed], red);
  game->Key("F9");
  ColourCount after = WaitForColour(*server, *game, kSafeRed, red);
  // The same picture, the title still up (F9 is no key that passes it), its red now the safe one.
  EXPECT_EQ(after[kSafeRed], red);
  EXPECT_EQ(after[kGameRed], 0);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(ReadAll(data.path / "window.cfg"), "colours safe\n");
  game->End();

  game = Start(*server, args);
  ASSERT_TRUE(game);
  EXPECT_EQ(WaitForColour(*server, *game, kSafeRed, red)[kSafeRed], red);
  game->End();

  // The command line decides for its run, and keeps nothing.
  std::vector<std::string> asked = args;
  asked.insert(asked.end(), {"--colours", "game"});
  game = Start(*server, asked);
  ASSERT_TRUE(game);
  EXPECT_EQ(WaitForColour(*server, *game, kGameRed, red)[kGameRed], red);
  game->End();
  EXPECT_EQ(ReadAll(data.path / "window.cfg"), "colours safe\n");
}

}  // namespace
}  // namespace zen::xsession
