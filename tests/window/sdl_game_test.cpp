// The real game on the window backend (dummy driver): the pictures Auto Move, Undo All and
// the waiting main loop send, and the pointer after keyboard mode.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "commands/dispatch.h"
#include "commands/menu_table.h"
#include "display/board_drawing.h"
#include "formats/picture_file.h"
#include "frame/main_loop.h"
#include "frame/new_game.h"
#include "frame/startup.h"
#include "input/mouse.h"
#include "rules/board.h"
#include "rules/placement.h"
#include "state/app.h"
#include "support/sdl_fixture.h"

namespace zen {
namespace {

using Clock = std::chrono::steady_clock;

class SdlGame : public testing::Test {
 protected:
  void SetUp() override {
    UseDummyDrivers();
    platform_ = std::make_unique<PolledPlatform>(SdlOptions{1});
    ASSERT_TRUE(platform_->HasDisplay()) << SDL_GetError();
    app_ = std::make_unique<App>(App{*platform_, platform_->screen(), files_, random_, game_, prefs_, ui_});
    App& app = *app_;
    app.screen.SetGraphicsMode();
    std::array<std::int32_t, 16> palette{};
    for (int i = 0; i < 16; ++i) palette[i] = kPalette[i];
    app.screen.SetPalette(palette);
    ASSERT_NE(MouseReset(app), 0);
    BuildPointerImages(ui_);
    LoadMenus(ui_);
    const auto pictures = ReadPictureFile(std::string(ZENDRILO_ASSETS) + "/ZENDRILO.PIC");
    ASSERT_TRUE(pictures.ok());
    ui_.Images = pictures.value;
    NewGame(app);
    GameEntry(app);
    Settle();
  }

  // Runs the main loop's passes for a while, as the game does when nothing happens.
  void RunLoop(Clock::duration length, const std::function<void()>& eachPass = {}) {
    Continuation next = Continuation::LoopHead;
    const auto end = Clock::now() + length;
    while (Clock::now() < end) {
      next = next == Continuation::IdleStep ? IdleStep(*app_) : LoopHead(*app_);
      if (eachPass) eachPass();
    }
  }
  // Lets the count of possible moves finish and its picture go out.
  void Settle() {
    while (game_.PossibleDone == 0) IdleStep(*app_);
    platform_->AwaitFrame();
  }
  // Places the next tile on a legal cell, as a click there would; false when none is legal.
  bool PlaceOne() {
    std::vector<CellCode> legal;
    ForEachCell(game_, [&](int c, int r) {
      if (LegalityTest(game_, c, r)) legal.push_back(MakeCell(c, r));
    });
    if (legal.empty()) return false;
    const CellCode cell = legal[legal.size() / 2];
    const PixelPos at = CellOrigin(*app_, CellColumn(cell), CellRow(cell));
    BoardClick(*app_, {at.x + 16, at.y + 16});
    Settle();
    return true;
  }
  void Command(int menu, int item) { DispatchCommand(*app_, {menu, item}); }
  std::uint64_t Shown() const { return platform_->video().Presentations(); }

  std::unique_ptr<PolledPlatform> platform_;
  FileSystem files_{"/nonexistent", "/nonexistent"};
  Random random_{7};
  GameState game_;
  Preferences prefs_;
  InterfaceState ui_;
  std::unique_ptr<App> app_;
};

TEST_F(SdlGame, AutoMoveShowsEveryPlacementAndEveryBlink) {
  const int before = game_.NextIndex;
  const auto shown = Shown();
  // A key stops Auto Move; the player presses one once two tiles are down.
  bool pressed = false;
  platform_->onPoll = [&] {
    if (pressed || game_.NextIndex - before < 2) return;
    PushText("x");
    pressed = true;
  };
  Command(4, 2);  // Auto Move
  platform_->onPoll = {};
  const int placed = game_.NextIndex - before;
  ASSERT_GE(placed, 2);
  // Each placement shows the tile, blinks it off and on twice, 0.2 s apart: five pictures
  // (the last one may have been stopped during its blinks).
  EXPECT_GE(Shown() - shown, static_cast<std::uint64_t>(5 * placed - 4));
}

TEST_F(SdlGame, UndoAllShowsEveryMoveOneAFrame) {
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(PlaceOne());
  const int made = game_.NextIndex;
  const auto shown = Shown();
  const auto start = Clock::now();
  Command(2, 4);  // Undo All
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_EQ(game_.NextIndex, made - 30);
  EXPECT_GE(Shown() - shown, 30u);
  EXPECT_GT(took, 29 / 60.0 - 0.02);  // one frame a move: the player sees the board run
  EXPECT_LT(took, 20.0);              // and does not stop on the way
}

TEST_F(SdlGame, APressStopsRedoAllAfterTheCurrentMove) {
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(PlaceOne());
  const int made = game_.NextIndex;
  Command(2, 4);
  ASSERT_EQ(game_.NextIndex, made - 30);
  // The player clicks once three moves are back, the button let go at the next look.
  int step = 0;
  platform_->onPoll = [&] {
    if (step == 0 && game_.NextIndex - (made - 30) >= 3) {
      PushButton(SDL_BUTTON_LEFT, true, 10, 10);
      step = 1;
    } else if (step == 1) {
      PushButton(SDL_BUTTON_LEFT, false, 10, 10);
      step = 2;
    }
  };
  Command(2, 5);  // Redo All
  platform_->onPoll = {};
  const int redone = game_.NextIndex - (made - 30);
  EXPECT_GE(redone, 3);
  EXPECT_LE(redone, 4);  // the move on the way when the press came, and no more
}

TEST_F(SdlGame, TheWaitingMainLoopWakesOnlyWhenTheClockShowsItsNextSecond) {
  Settle();
  std::vector<float> reprinted;
  int passes = 0;
  const auto shown = Shown();
  const auto start = Clock::now();
  RunLoop(std::chrono::seconds(3), [&] {
    ++passes;
    if (reprinted.empty() || reprinted.back() != ui_.ShownTime) reprinted.push_back(ui_.ShownTime);
  });
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Each wait lasts until the digits change: the prints show one second after another, with
  // a picture each time, and a pass of the loop (its head and its idle step) to print them
  // and one to wait again. (A pass held up past a tick on a loaded machine prints the same
  // digits once more; waking at every tick would be some thirty-six passes a second.)
  ASSERT_GE(reprinted.size(), 3u);
  std::vector<long> secondsShown;
  for (std::size_t i = 1; i < reprinted.size(); ++i) {
    const auto second = static_cast<long>(std::floor(reprinted[i] - game_.StartTime));
    if (secondsShown.empty() || secondsShown.back() != second) secondsShown.push_back(second);
  }
  for (std::size_t i = 1; i < secondsShown.size(); ++i) EXPECT_EQ(secondsShown[i], secondsShown[i - 1] + 1);
  EXPECT_LE(passes, 8 * static_cast<int>(seconds) + 8);
  EXPECT_GE(Shown() - shown, static_cast<std::uint64_t>(seconds) - 1);
  EXPECT_LE(Shown() - shown, static_cast<std::uint64_t>(seconds) + 1);
}

TEST_F(SdlGame, ThePointerShowsAgainAtTheFirstPassAfterKeyboardMode) {
  ui_.Input = InputMode::Keyboard;
  RunLoop(std::chrono::milliseconds(300));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  ui_.Input = InputMode::Mouse;
  LoopHead(*app_);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

}  // namespace
}  // namespace zen
