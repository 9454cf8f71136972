// The real game under a Wayland compositor: a Weston of its own, drawing its output into a
// window of a private Xvfb, which the test reads back. In a Wayland session the game takes
// Wayland over the X display it also finds, and on an output at twice the scale it draws into
// the display's own pixels: every screen pixel a sharp 2x2 block; a click and a key given to
// the X window Weston draws into reach the game at their place, as the headless game shows
// the same input. Skipped without Weston or Xvfb.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "harness.h"
#include "support/scratch_data_dir.h"
#include "tools/xsession/x_session.h"
#include "xwindow/wait_for.h"
// X after the test library, whose names its macros would take over.
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace zen::xsession {
namespace {

constexpr const char* kWeston = "/usr/bin/weston";
constexpr int kStrip = 64;

// A child process, ended (SIGTERM, then SIGKILL) when this goes.
class Child {
 public:
  // Runs `argv` with `environment` set on top of the test's own and SDL_VIDEODRIVER unset.
  static std::unique_ptr<Child> Start(const std::vector<std::string>& argv,
                                      const std::vector<std::pair<std::string, std::string>>& environment,
                                      const std::string& errorFile) {
    const pid_t pid = fork();
    if (pid < 0) return nullptr;
    if (pid == 0) {
      unsetenv("SDL_VIDEODRIVER");
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      std::freopen(errorFile.c_str(), "w", stderr);
      std::freopen("/dev/null", "w", stdout);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    return std::make_unique<Child>(pid);
  }
  explicit Child(pid_t pid) : pid_(pid) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    kill(pid_, SIGTERM);
    if (!WaitFor([this] { return waitpid(pid_, nullptr, WNOHANG) == pid_; }, std::chrono::seconds(5))) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Running() const { return waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_;
};

struct Point {
  int x;
  int y;
};

// What the X server shows in a rectangle of the root window, 0xRRGGBB a pixel.
struct Shot {
  int w = 0;
  int h = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
};

Shot Grab(Display* display, int w, int h) {
  Shot shot{w, h, {}};
  XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, w, h, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  shot.pixels.reserve(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) shot.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
  }
  XDestroyImage(image);
  return shot;
}

// Where the game's colours are: its emblems are drawn in strong hues (each channel off or
// bright, not grey), which neither Weston's desktop nor the title bar use. The first such
// pixel, row by row.
bool IsGameHue(std::uint32_t c) {
  const std::uint32_t r = c >> 16;
  const std::uint32_t g = (c >> 8) & 0xFF;
  const std::uint32_t b = c & 0xFF;
  auto level = [](std::uint32_t v) { return v == 0 || v >= 0xA0; };
  return level(r) && level(g) && level(b) && (r == 0 || g == 0 || b == 0) && r + g + b > 0;
}
std::optional<Point> FirstGameHue(const Shot& shot, int w, int h) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (IsGameHue(shot.at(x, y))) return Point{x, y};
    }
  }
  return std::nullopt;
}

// A rectangle of the picture, in screen pixels.
struct Area {
  int x, y, w, h;
};
// The picture but for the status panel's clock, which runs on in real time.
constexpr Area kAllButTheClock{0, 0, 536, 480};

// A colour of a headless shot's palette, and a pixel of the shot, as 0xRRGGBB.
std::uint32_t ColourOf(const IndexedImage& picture, std::uint8_t index) {
  const RgbColour c = picture.palette[index];
  return (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
}
std::uint32_t ColourAt(const IndexedImage& picture, int x, int y) {
  return ColourOf(picture, picture.pixels[static_cast<std::size_t>(y) * picture.width + x]);
}

// The headless game draws the mouse driver's pointer into its picture; the window leaves it
// to the desktop's, which Weston draws only while it is over the window. Its place after a
// click at (200, 70).
constexpr Area kPointerAtMove{196, 66, 24, 28};

bool Inside(const Area& a, int x, int y) { return x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h; }

// The device pixels of `area` but `hole` that are not the colour of their screen pixel in
// `picture`, for a window at `origin` drawn at `scale`.
int WrongPixels(const Shot& shot, Point origin, int scale, const IndexedImage& picture, const Area& area,
                const Area& hole = {}) {
  int wrong = 0;
  for (int y = area.y * scale; y < (area.y + area.h) * scale; ++y) {
    for (int x = area.x * scale; x < (area.x + area.w) * scale; ++x) {
      if (Inside(hole, x / scale, y / scale)) continue;
      if (shot.at(origin.x + x, origin.y + y) != ColourAt(picture, x / scale, y / scale)) ++wrong;
    }
  }
  return wrong;
}

// A picture that stays the same over two reads, taken when `ready` holds for it.
bool Settled(Display* display, int w, int h, Shot& shot, const std::function<bool(const Shot&)>& ready) {
  return WaitFor([&] {
    Shot now = Grab(display, w, h);
    const bool same = !now.pixels.empty() && now.pixels == shot.pixels;
    shot = std::move(now);
    return same && ready(shot);
  });
}

class Wayland : public testing::Test {
 protected:
  void SetUp() override {
    if (access(kWeston, X_OK) != 0) GTEST_SKIP() << "Weston is not installed (" << kWeston << ")";
    runtime_ = data_.path / "runtime";
    std::filesystem::create_directory(runtime_);
    std::filesystem::permissions(runtime_, std::filesystem::perms::owner_all);
  }

  // Weston with one output of `width` x `height` at `scale`, drawn by the CPU into a window
  // of an Xvfb of that many pixels; false (the test skipped) where Xvfb or Weston will not run.
  bool StartWeston(int width, int height, int scale) {
    // A strip beside Weston's window, where the pointer waits out of the picture. It is there
    // before Weston's window is: Weston learns where the pointer is only as it enters and
    // leaves, and draws it where it last knew it.
    server_ = XServer::Start(width * scale + kStrip, height * scale);
    if (!server_) return false;
    XTestFakeMotionEvent(server_->display(), 0, width * scale + kStrip / 2, height * scale / 2, CurrentTime);
    XFlush(server_->display());
    // No animation (a window fading or zooming in is no picture of the game's), no screen
    // blanking however long the test takes, and nothing that changes on the desktop.
    const std::filesystem::path config = data_.path / "weston.ini";
    std::ofstream(config) << "[core]\nidle-time=0\n[shell]\nanimation=none\nclose-animation=none\n"
                             "startup-animation=none\nfocus-animation=none\npanel-position=none\n";
    weston_ = Child::Start(
        {kWeston, "--backend=x11-backend.so", "--width=" + std::to_string(width), "--height=" + std::to_string(height),
         "--scale=" + std::to_string(scale), "--use-pixman", "--config=" + config.string(), "--socket=zen-wayland"},
        {{"DISPLAY", server_->name()}, {"XDG_RUNTIME_DIR", runtime_.string()}}, (data_.path / "weston.log").string());
    // Weston is ready once its socket is there and its output's window is shown.
    Display* d = server_->display();
    if (!weston_ || !WaitFor([&] {
          const Window output = OutputWindow();
          XWindowAttributes attributes{};
          return output != 0 && XGetWindowAttributes(d, output, &attributes) != 0 &&
                 attributes.map_state == IsViewable && std::filesystem::exists(runtime_ / "zen-wayland");
        }))
      return false;
    // The pointer into the output, onto Weston's desktop, and out again: Weston has seen it
    // leave over the desktop, where it draws no pointer (it draws it where it last knew it).
    XTestFakeMotionEvent(d, 0, width * scale - 10, height * scale / 2, CurrentTime);
    XTestFakeMotionEvent(d, 0, width * scale + kStrip / 2, height * scale / 2, CurrentTime);
    XFlush(d);
    return true;
  }

  // Weston's output window, the X server's only one; 0 while there is none.
  Window OutputWindow() const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(server_->display(), DefaultRootWindow(server_->display()), &root, &parent, &children, &count);
    const Window output = count == 1 ? children[0] : 0;
    if (children != nullptr) XFree(children);
    return output;
  }

  // The game in the Wayland session, the X display named too, as in a desktop's session.
  void StartGame(const std::vector<std::string>& args) {
    std::vector<std::string> argv{
        ZENDRILO_BINARY, "--assets-dir", ZENDRILO_ASSETS, "--data-dir", data_.str(), "--seed", "7"};
    argv.insert(argv.end(), args.begin(), args.end());
    game_ = Child::Start(argv,
                         {{"DISPLAY", server_->name()},
                          {"WAYLAND_DISPLAY", "zen-wayland"},
                          {"XDG_RUNTIME_DIR", runtime_.string()},
                          {"SDL_AUDIODRIVER", "dummy"},
                          {"LSAN_OPTIONS", "detect_leaks=0"}},
                         (data_.path / "game.log").string());
    ASSERT_TRUE(game_);
  }

  // The place of the game's window under Weston at `scale`, from where the title's first
  // strong hue lands, once the window shows the whole title as the headless game draws it;
  // `shot` is the picture then. Empty, with what was wrong told, when it does not come.
  std::optional<Point> FindTitle(int scale, const IndexedImage& title, Shot& shot) {
    std::optional<Point> first;
    for (int i = 0; i < kScreenWidth * kScreenHeight && !first; ++i) {
      const Point p{i % kScreenWidth, i / kScreenWidth};
      if (IsGameHue(ColourAt(title, p.x, p.y))) first = p;
    }
    const int w = 800 * scale;
    const int h = 600 * scale;
    Point origin{};
    int wrong = -1;
    if (first && Settled(server_->display(), w, h, shot, [&](const Shot& s) {
          const auto hue = FirstGameHue(s, w, h);
          if (!hue) return false;
          origin = {hue->x - scale * first->x, hue->y - scale * first->y};
          if (origin.x < 0 || origin.y < 0 || origin.x + kScreenWidth * scale > w ||
              origin.y + kScreenHeight * scale > h)
            return false;
          wrong = WrongPixels(s, origin, scale, title, {0, 0, kScreenWidth, kScreenHeight});
          return wrong == 0;
        }))
      return origin;
    ADD_FAILURE() << "no whole title under Weston"
                  << (wrong > 0 ? ": " + std::to_string(wrong) + " device pixels not their screen pixel's colour" : "");
    return std::nullopt;
  }

  // Weston's output window takes the keys from here on, as a desktop's focused window does.
  void FocusWeston() {
    Display* d = server_->display();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count);
    if (count == 1) XSetInputFocus(d, children[0], RevertToPointerRoot, CurrentTime);
    if (children != nullptr) XFree(children);
    XFlush(d);
  }

  // The X server's windows: Weston's output alone, so the game took no X window of its own.
  int XWindows() const {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(server_->display(), DefaultRootWindow(server_->display()), &root, &parent, &children, &count);
    if (children != nullptr) XFree(children);
    return static_cast<int>(count);
  }

  ScratchDataDir data_;
  std::filesystem::path runtime_;
  // Declared last, so that the game goes before Weston and Weston before its server.
  std::unique_ptr<XServer> server_;
  std::unique_ptr<Child> weston_;
  std::unique_ptr<Child> game_;
};

// The pointer to a root point, by way of the point beside it: a motion Weston sees even when
// the pointer is there already.
void MoveTo(Display* display, Point at) {
  XTestFakeMotionEvent(display, 0, at.x - 1, at.y, CurrentTime);
  XTestFakeMotionEvent(display, 0, at.x, at.y, CurrentTime);
  XFlush(display);
}

// A press and release of the left button at a root point.
void ClickAt(Display* display, Point at) {
  XTestFakeMotionEvent(display, 0, at.x, at.y, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XFlush(display);
}

void PressKey(Display* display, const char* keysym) {
  const KeyCode key = XKeysymToKeycode(display, XStringToKeysym(keysym));
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  XFlush(display);
}

// Input given to Weston's X window and the same as a line of a headless script. A step's
// effect shows first in `sign`, which the pointer where it clicked does not cover; the game
// reads where the pointer is once the button is up, so the pointer goes back to rest only
// then.
struct InputStep {
  const char* what;
  std::string script;
  std::function<void(Display*, Point origin, int scale)> give;
  Area sign;
};

// A key passes the title, a click on the title "Move" opens its menu (at scale 2 a click
// read in device pixels would land below the bar, in the board, and open nothing), and
// Right opens the menu beside it.
const std::vector<InputStep> kSteps = {
    {"space passes the title", "key Space", [](Display* d, Point, int) { PressKey(d, "space"); }, kAllButTheClock},
    {"a click on Move opens its menu",
     "click 200 70",
     [](Display* d, Point origin, int scale) {
       ClickAt(d, {origin.x + scale * 200, origin.y + scale * 70});
     },
     {100, 100, 300, 100}},
    {"Right opens Options", "key Right", [](Display* d, Point, int) { PressKey(d, "Right"); }, {100, 80, 340, 120}},
};

// The title as the headless game draws it: the picture to find under Weston. On outputs at
// scale 1 and 2 the window of --scale 1 shows that picture, every screen pixel a sharp block of
// scale x scale device pixels (1280x960 at scale 2), no colour blended in, and the game has no
// X window of its own.
TEST_F(Wayland, TheGameIsSharpAtEachScale) {
  const e2e::RunResult headless = e2e::RunScript("wait 1\nshot title.png\n", {"--seed", "7"});
  ASSERT_EQ(headless.status, 0) << headless.err;
  const IndexedImage title = headless.Shot("title.png");
  std::set<std::uint32_t> own;
  for (const std::uint8_t p : title.pixels) own.insert(ColourOf(title, p));

  for (const int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    game_.reset();
    weston_.reset();
    server_.reset();
    // An output of 800x600: room for the window and its title bar.
    if (!StartWeston(800, 600, scale)) GTEST_SKIP() << "Weston or its Xvfb did not start";
    StartGame({"--scale", "1"});
    Shot shot;
    const std::optional<Point> origin = FindTitle(scale, title, shot);
    ASSERT_TRUE(origin);
    EXPECT_EQ(XWindows(), 1) << "the game opened an X window, not a Wayland one";
    std::set<std::uint32_t> colours;
    for (int y = 0; y < kScreenHeight * scale; ++y)
      for (int x = 0; x < kScreenWidth * scale; ++x) colours.insert(shot.at(origin->x + x, origin->y + y));
    EXPECT_EQ(colours, own);
  }
}

TEST_F(Wayland, AClickAndAKeyReachTheGameAtTheirPlaceAtEachScale) {
  // What the game shows for the same input, from a headless run of the same deal.
  std::string script = "wait 1\nshot title.png\n";
  for (std::size_t i = 0; i < kSteps.size(); ++i)
    script += kSteps[i].script + "\nwait 1\nshot step" + std::to_string(i) + ".png\n";
  const e2e::RunResult headless = e2e::RunScript(script, {"--seed", "7"});
  ASSERT_EQ(headless.status, 0) << headless.err;
  const IndexedImage title = headless.Shot("title.png");
  std::vector<IndexedImage> expected;
  for (std::size_t i = 0; i < kSteps.size(); ++i)
    expected.push_back(headless.Shot("step" + std::to_string(i) + ".png"));
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const int w = 800 * scale;
    const int h = 600 * scale;
    game_.reset();
    weston_.reset();
    server_.reset();
    if (!StartWeston(800, 600, scale)) GTEST_SKIP() << "Weston or its Xvfb did not start";
    Display* d = server_->display();
    // The pointer comes into Weston's window for a click, and rests after each step on the
    // desktop beside the game's window, where Weston draws none.
    const Point rest{w - 10, h - 10};
    FocusWeston();
    StartGame({"--scale", "1"});
    Shot shot;
    const std::optional<Point> found = FindTitle(scale, title, shot);
    ASSERT_TRUE(found);
    const Point origin = *found;
    const IndexedImage* before = &title;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
      const InputStep& step = kSteps[i];
      SCOPED_TRACE(step.what);
      step.give(d, origin, scale);
      ASSERT_TRUE(Settled(d, w, h, shot, [&](const Shot& s) {
        return WrongPixels(s, origin, scale, *before, step.sign) != 0;
      })) << "the input had no effect";
      MoveTo(d, rest);
      int wrong = -1;
      EXPECT_TRUE(Settled(d, w, h, shot,
                          [&](const Shot& s) {
                            wrong = WrongPixels(s, origin, scale, expected[i], kAllButTheClock,
                                                i == 0 ? Area{} : kPointerAtMove);
                            return wrong == 0;
                          }))
          << wrong << " device pixels not as the headless game shows them";
      before = &expected[i];
    }
  }
}

}  // namespace
}  // namespace zen::xsession
