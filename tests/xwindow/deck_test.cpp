// The game on the Steam Deck's screen, 1280x800, played with a gamepad alone: a real X window
// on a private Xvfb of that size, the game run in this process so that SDL's virtual pad can
// play it. The window opens filled and sharp, its text well over 9 pixels high (measured from
// what the X server shows), and every menu item, the About box and the dialogs are reached,
// run and answered with the D-pad, A, B and Start; the names of saved games are typed with the
// D-pad. Skipped where Xvfb is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "display/board_drawing.h"
#include "frame/main_loop.h"
#include "frame/startup.h"
#include "headless/screen_dump.h"
#include "rules/deal.h"
#include "rules/placement.h"
#include "rules/random.h"
#include "screen/font.h"
#include "support/pad_player.h"
#include "support/scratch_data_dir.h"
// X after the game's headers and the test library, whose names its macros would take over.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

#include "tools/xsession/x_session.h"

namespace zen {
namespace {

using Step = PadPlayer::Step;
constexpr int kDeckWidth = 1280;
constexpr int kDeckHeight = 800;

// Whether the screen shows `text` anywhere.
bool Showing(const App& app, const std::string& text) { return ScreenText(app.screen).find(text) != std::string::npos; }

// The game's window as the X server shows it, 0xRRGGBB a pixel.
struct WindowShot {
  int w = 0;
  int h = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
};

WindowShot ShootWindow(Display* display, Window window) {
  XWindowAttributes attributes{};
  WindowShot shot;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return shot;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return shot;
  shot.w = attributes.width;
  shot.h = attributes.height;
  for (int y = 0; y < shot.h; ++y)
    for (int x = 0; x < shot.w; ++x)
      shot.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
  XDestroyImage(image);
  return shot;
}

// How each window pixel along one axis shows the screen's pixels when the picture is sharp: as
// if every screen pixel were a block at the next whole multiple up, that picture's area averaged
// into the window's pixels. The screen pixels a window pixel covers, with their shares.
std::vector<std::vector<std::pair<int, double>>> SharpShares(int screenLength, int windowLength) {
  const int multiple = windowLength / screenLength + 1;
  const double blocks = static_cast<double>(screenLength) * multiple / windowLength;  // blocks a window pixel covers
  std::vector<std::vector<std::pair<int, double>>> shares(windowLength);
  for (int i = 0; i < windowLength; ++i) {
    const double from = i * blocks;
    const double to = from + blocks;
    for (int b = static_cast<int>(from); b < to; ++b) {
      const double part = std::min<double>(b + 1, to) - std::max<double>(b, from);
      if (part <= 0) continue;
      const int pixel = b / multiple;
      if (!shares[i].empty() && shares[i].back().first == pixel)
        shares[i].back().second += part / blocks;
      else
        shares[i].push_back({pixel, part / blocks});
    }
  }
  return shares;
}

// The largest difference of a colour channel between the window and the sharp picture of the
// screen in it, and how many window pixels differ by more than `slack`.
struct Likeness {
  int worst = 0;
  int beyond = 0;
};
Likeness CompareSharp(const WindowShot& shot, const SDL_Rect& picture, const Screen& screen, int slack) {
  const auto across = SharpShares(kScreenWidth, picture.w);
  const auto down = SharpShares(kScreenHeight, picture.h);
  Likeness likeness;
  for (int y = 0; y < picture.h; ++y) {
    for (int x = 0; x < picture.w; ++x) {
      double rgb[3] = {0, 0, 0};
      for (const auto& [row, wy] : down[y]) {
        for (const auto& [column, wx] : across[x]) {
          const auto c = screen.Rgb(screen.Pixels()[row * kScreenWidth + column] & 15);
          for (int k = 0; k < 3; ++k) rgb[k] += wx * wy * c[k];
        }
      }
      const std::uint32_t got = shot.at(picture.x + x, picture.y + y);
      int worst = 0;
      for (int k = 0; k < 3; ++k) {
        const int channel = static_cast<int>((got >> (16 - 8 * k)) & 0xFF);
        worst = std::max(worst, std::abs(channel - static_cast<int>(std::lround(rgb[k]))));
      }
      likeness.worst = std::max(likeness.worst, worst);
      if (worst > slack) ++likeness.beyond;
    }
  }
  return likeness;
}

// The height on the window of the letter in text cell (row, col), counting the window rows where
// some pixel of the cell is at least half as bright as the brightest of it: rows the letter only
// tinges at its edges do not count.
int LetterHeight(const WindowShot& shot, const SDL_Rect& picture, int row, int col) {
  const auto window = [](int screen, int length, int screenLength) {
    return static_cast<int>(std::floor(static_cast<double>(screen) * length / screenLength));
  };
  const int left = picture.x + window((col - 1) * 8, picture.w, kScreenWidth);
  const int right = picture.x + window(col * 8, picture.w, kScreenWidth);
  const int top = picture.y + window((row - 1) * 16, picture.h, kScreenHeight);
  const int bottom = picture.y + window(row * 16, picture.h, kScreenHeight);
  const auto bright = [](std::uint32_t c) { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
  std::uint32_t brightest = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) brightest = std::max(brightest, bright(shot.at(x, y)));
  int first = -1;
  int last = -1;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (2 * bright(shot.at(x, y)) >= brightest && brightest > 0) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

// The rows of a glyph of the game's font that hold any pixel.
int GlyphHeight(unsigned char code) {
  const auto& glyph = Cp437Glyph(code);
  int first = -1;
  int last = -1;
  for (int r = 0; r < 16; ++r) {
    if (glyph[r] == 0) continue;
    if (first < 0) first = r;
    last = r;
  }
  return last - first + 1;
}

// The first seed from 1 on whose deal has the first tile legal under the keyboard arrow, as
// it starts: A then places it.
std::uint64_t ArrowSeed() {
  for (std::uint64_t seed = 1;; ++seed) {
    Random random(seed);
    GameState gs;
    DealNewGame(gs, Preferences{}, random);
    const InterfaceState ui;
    const CellPos cell = CellAt(gs.GridType, ui.PointerX, ui.PointerY);
    if (LegalityTest(gs, cell.column, cell.row)) return seed;
  }
}

// The D-pad presses that type `name` from nothing: Up and Down to each letter, Right to the
// next.
std::vector<SDL_GameControllerButton> Typing(const std::string& name) {
  std::vector<SDL_GameControllerButton> presses;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (i > 0) presses.push_back(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    const std::size_t at = PadTyping::kPadCharacters.find(name[i]);
    const std::size_t count = PadTyping::kPadCharacters.size();
    // Right and the first Up both start at the first character.
    const bool down = at > count / 2;
    const std::size_t steps = down ? count - at : at;
    if (i == 0 && down) {
      for (std::size_t s = 0; s < steps; ++s) presses.push_back(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    } else if (i == 0) {
      for (std::size_t s = 0; s <= steps; ++s) presses.push_back(SDL_CONTROLLER_BUTTON_DPAD_UP);
    } else {
      for (std::size_t s = 0; s < steps; ++s)
        presses.push_back(down ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP);
    }
  }
  return presses;
}

// Presses one after another, each a step of its own.
void Add(std::vector<Step>& steps, const char* what, const std::vector<SDL_GameControllerButton>& buttons,
         std::function<bool(App&)> done) {
  for (std::size_t i = 0; i + 1 < buttons.size(); ++i) steps.push_back(Press(what, buttons[i], {}));
  steps.push_back(Press(what, buttons.back(), std::move(done)));
}

constexpr auto kA = SDL_CONTROLLER_BUTTON_A;
constexpr auto kB = SDL_CONTROLLER_BUTTON_B;
constexpr auto kStart = SDL_CONTROLLER_BUTTON_START;
constexpr auto kUp = SDL_CONTROLLER_BUTTON_DPAD_UP;
constexpr auto kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
constexpr auto kLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
constexpr auto kRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;

TEST(SteamDeck, TheGameFillsTheScreenSharpAndAPadAloneReachesEverything) {
  auto server = xsession::XServer::Start(kDeckWidth, kDeckHeight);
  if (!server) GTEST_SKIP() << "Xvfb is not installed or did not start";
  setenv("DISPLAY", server->name().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const ScratchDataDir data;
  // As a player starts it: no --scale, nothing kept from an earlier start.
  PadPlayer platform(SdlOptions{});
  ASSERT_TRUE(platform.HasDisplay()) << SDL_GetError();
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(platform.video().window(), &wm));
  const Window window = wm.info.x11.window;
  Display* x = server->display();

  FileSystem files(data.path, ZENDRILO_ASSETS);
  Random random;
  GameState game;
  Preferences prefs;
  InterfaceState ui;
  App app{platform, platform.screen(), files, random, game, prefs, ui};

  struct Measured {
    int windowW = 0, windowH = 0;
    SDL_Rect picture{};
    Likeness likeness{-1, -1};
    int capital = 0, small = 0;
  };
  auto measured = std::make_shared<Measured>();
  auto first = std::make_shared<int>(0);
  std::vector<Step> steps = {
      {"the window shows the title and has the focus; the pad is connected",
       [&, window](PadPlayer& p, App& a) {
         XWindowAttributes attributes{};
         if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !Shows(a, 30, 20, "Click a mouse") ||
             XGetWindowAttributes(x, window, &attributes) == 0 || attributes.map_state != IsViewable)
           return false;
         // As a desktop gives a new window the focus: SDL passes a pad's input to it alone.
         XSetInputFocus(x, window, RevertToParent, CurrentTime);
         XSync(x, False);
         p.Attach();
         return true;
       },
       {}},
      Press("A passes the title", kA, [](App& a) { return Showing(a, "Time"); }),
      {"the game screen fills the window, sharp",
       [&, window, measured](PadPlayer& p, App& a) {
         const WindowShot shot = ShootWindow(x, window);
         measured->windowW = shot.w;
         measured->windowH = shot.h;
         measured->picture = p.video().PictureInWindow();
         if (shot.pixels.empty()) return false;
         measured->likeness = CompareSharp(shot, measured->picture, a.screen, 2);
         if (measured->likeness.beyond != 0) return false;
         // "Time" on the status panel, row 23 from column 68: a capital and a small letter.
         measured->capital = LetterHeight(shot, measured->picture, 23, 68);
         measured->small = LetterHeight(shot, measured->picture, 23, 70);
         return true;
       },
       {}},
  };
  const auto menu = [&](const char* what, std::vector<SDL_GameControllerButton> buttons,
                        std::function<bool(App&)> done) {
    buttons.insert(buttons.begin(), kStart);
    Add(steps, what, buttons, std::move(done));
  };
  const auto saved = [&data](const char* name) {
    return [path = data.path / (std::string(name) + ".LGM")](App& a) {
      return std::filesystem::exists(path) && !Showing(a, "Save game as:");
    };
  };
  const auto typed = [](const std::string& name) {
    std::vector<SDL_GameControllerButton> presses = Typing(name);
    presses.push_back(kA);
    return presses;
  };
  menu("Start and Left show the About box", {kLeft}, [](App& a) { return Showing(a, "No warranty"); });
  Add(steps, "A closes it", {kA}, [](App& a) { return !Showing(a, "No warranty"); });
  menu("Options, Keyboard", {kRight, kRight, kDown, kDown, kA},
       [](App& a) { return a.ui.Input == InputMode::Keyboard; });
  auto arrowY = std::make_shared<int>(0);
  steps.push_back({"the first tile and the arrow noted",
                   [first, arrowY](PadPlayer&, App& a) {
                     *first = a.game.NextIndex;
                     *arrowY = a.ui.PointerY;
                     return true;
                   },
                   {}});
  Add(steps, "A places the tile under the arrow", {kA}, [first](App& a) { return a.game.NextIndex == *first + 1; });
  Add(steps, "the D-pad moves the arrow up", {kUp},
      [arrowY](App& a) { return a.ui.PointerY == *arrowY - a.ui.PointerStepY; });
  Add(steps, "and down again", {kDown}, [arrowY](App& a) { return a.ui.PointerY == *arrowY; });
  menu("Move, Undo", {kRight, kA}, [first](App& a) { return a.game.NextIndex == *first; });
  menu("Move, Redo", {kRight, kDown, kA}, [first](App& a) { return a.game.NextIndex == *first + 1; });
  menu("Move, Undo All", {kRight, kDown, kDown, kA}, [first](App& a) { return a.game.NextIndex == *first; });
  menu("Move, Redo All (Up goes round to the last item)", {kRight, kUp, kA},
       [first](App& a) { return a.game.NextIndex == *first + 1; });
  menu("Zendrilo, Save, a game with no name yet", {kDown, kDown, kA},
       [](App& a) { return Showing(a, "Save game as:"); });
  Add(steps, "the name typed with the D-pad, A saves", typed("AB"), saved("AB"));
  menu("Zendrilo, Save As", {kDown, kDown, kDown, kA}, [](App& a) { return Showing(a, "Save game as:"); });
  Add(steps, "the name typed with the D-pad, A saves", typed("Z9"), saved("Z9"));
  Add(steps, "X undoes the move, a change not saved", {SDL_CONTROLLER_BUTTON_X},
      [first](App& a) { return a.game.NextIndex == *first && a.game.Changed != 0; });
  menu("Zendrilo, New asks first", {kA}, [](App& a) { return Showing(a, "Save before proceding?"); });
  Add(steps, "B cancels", {kB},
      [first](App& a) { return !Showing(a, "Save before proceding?") && a.game.NextIndex == *first; });
  menu("Zendrilo, Open asks first", {kDown, kA}, [](App& a) { return Showing(a, "Save before proceding?"); });
  Add(steps, "A saves the game under its name, then the list", {kA},
      [](App& a) { return Showing(a, "Open game:") && Showing(a, "AB        Z9") && a.game.Changed == 0; });
  Add(steps, "the name typed with the D-pad, A opens it", typed("AB"),
      [first](App& a) { return a.game.GameFileName == "AB.LGM" && a.game.NextIndex == *first + 1; });
  menu("Zendrilo, New", {kA}, [first](App& a) { return a.game.GameFileName.empty() && a.game.NextIndex == *first; });
  menu("Options, Sound on", {kRight, kRight, kA}, [](App& a) { return a.ui.SoundOn != 0; });
  menu("Options, Sound off", {kRight, kRight, kA}, [](App& a) { return a.ui.SoundOn == 0; });
  menu("Options, Preferences", {kRight, kRight, kDown, kA}, [](App& a) { return Showing(a, "Save Change?'"); });
  Add(steps, "B cancels them", {kB}, [](App& a) { return !Showing(a, "Save Change?'"); });
  menu("Options, Preferences again", {kRight, kRight, kDown, kA}, [](App& a) { return Showing(a, "Save Change?'"); });
  Add(steps, "A takes them", {kA}, [](App& a) { return !Showing(a, "Save Change?'"); });
  menu("Options, Mouse", {kRight, kRight, kUp, kA}, [](App& a) { return a.ui.Input == InputMode::Mouse; });
  menu("Help, Show All Moves", {kRight, kRight, kRight, kA},
       [](App& a) { return a.game.ShowAllState != MarksShown::Off; });
  menu("Help, Show All Moves off", {kRight, kRight, kRight, kA},
       [](App& a) { return a.game.ShowAllState == MarksShown::Off; });
  menu("Help, Auto Move", {kRight, kRight, kRight, kDown, kA},
       [first](App& a) { return a.game.NextIndex > *first && a.game.AutoUsed != 0; });
  Add(steps, "B stops it, and Start opens the first menu again", {kB, kStart},
      [](App& a) { return Showing(a, "pen..."); });
  Add(steps, "B closes it", {kB}, [](App& a) { return !Showing(a, "pen..."); });
  menu("Help, High Score", {kRight, kRight, kRight, kDown, kDown, kA},
       [](App& a) { return Showing(a, "No score was recorded."); });  // the table is empty yet
  Add(steps, "A closes it", {kA}, [](App& a) { return !Showing(a, "No score was recorded."); });
  menu("Help, Help", {kRight, kRight, kRight, kUp, kA}, [](App& a) { return Showing(a, "Click on a topic"); });
  Add(steps, "A opens the first page", {kA},
      [](App& a) { return Showing(a, "rev.") && !Showing(a, "Click on a topic"); });  // the page's bar
  Add(steps, "Right through the other four pages, back to the index", {kRight, kRight, kRight, kRight, kRight},
      [](App& a) { return Showing(a, "Click on a topic"); });
  Add(steps, "B leaves the help", {kB}, [](App& a) { return Showing(a, "Time"); });
  Add(steps, "X takes back Auto Move's last tile: a change not saved", {SDL_CONTROLLER_BUTTON_X},
      [](App& a) { return a.game.Changed != 0; });
  menu("Zendrilo, Exit (Up goes round to the last item) asks first", {kUp, kA},
       [](App& a) { return Showing(a, "Save before proceding?"); });
  Add(steps, "A: save, a game with no name", {kA}, [](App& a) { return Showing(a, "Save game as:"); });
  Add(steps, "the name typed with the D-pad, A saves and the game ends", typed("EXIT"), saved("EXIT"));

  platform.Play(steps, app);
  int status = -1;
  try {
    StartUp(app, ArrowSeed());
    RunMainLoop(app, Continuation::NewGame);
  } catch (const PadPlayOver&) {
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  std::printf(
      "window %dx%d on %dx%d, picture %dx%d at %d,%d; largest channel difference from the sharp "
      "picture %d; letters %d (T) and %d (m) pixels high, %d and %d in the game's font\n",
      measured->windowW, measured->windowH, kDeckWidth, kDeckHeight, measured->picture.w, measured->picture.h,
      measured->picture.x, measured->picture.y, measured->likeness.worst, measured->capital, measured->small,
      GlyphHeight('T'), GlyphHeight('m'));
  ASSERT_EQ(platform.failedAt, nullptr) << ScreenText(app.screen) << "no effect seen of: " << platform.failedAt
                                        << " (step " << platform.taken + 1 << " of " << steps.size() << ")";
  // The last step's effect, the file saved, may be the game's last poll before it ends.
  EXPECT_EQ(status, 0) << "Exit did not end the game";
  EXPECT_TRUE(std::filesystem::exists(data.path / "EXIT.LGM")) << "the game was not saved before it ended";
  EXPECT_GE(platform.taken + 1, steps.size())
      << "the game ended at: " << steps[std::min(platform.taken, steps.size() - 1)].what << "\n"
      << ScreenText(app.screen);
  // The largest picture of the screen's shape that fits the display less a title bar's room,
  // filling the window.
  EXPECT_EQ(measured->windowW, 1002);
  EXPECT_EQ(measured->windowH, 752);
  EXPECT_LE(std::abs(measured->picture.w - measured->windowW), 1);
  EXPECT_LE(std::abs(measured->picture.h - measured->windowH), 1);
  EXPECT_GE(measured->small, 9);
  EXPECT_GE(measured->capital, 9);
  // As high as the font's letters scaled, to a pixel.
  const double scale = measured->picture.h / 480.0;
  EXPECT_NEAR(measured->capital, GlyphHeight('T') * scale, 1.0);
  EXPECT_NEAR(measured->small, GlyphHeight('m') * scale, 1.0);
}

}  // namespace
}  // namespace zen
