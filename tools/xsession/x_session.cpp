// Xvfb, the game process, XTest input, pictures found through X Damage, and /proc readings.
#include "tools/xsession/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "tools/xsession/x_error_trap.h"

namespace zen::xsession {

std::filesystem::path CopyGame(const std::filesystem::path& dir, const std::string& binary, const std::string& assets) {
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(binary, dir / "zendrilo", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy(assets, dir / "assets",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  return dir / "zendrilo";
}

void HandOver(const std::filesystem::path& dir, uid_t uid, gid_t gid) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) chown(entry.path().c_str(), uid, gid);
  chown(dir.c_str(), uid, gid);
}

namespace {

// Waits for a child to end for up to `timeout`; its status, or empty while it runs on.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0 || Clock::now() >= end) return done < 0 ? std::optional<int>(-1) : std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Ends a child with SIGTERM, or with SIGKILL when it is still there after `grace`; its
// status, or empty when it had to be killed.
std::optional<int> Stop(pid_t pid, std::chrono::milliseconds grace) {
  if (pid <= 0) return std::nullopt;
  kill(pid, SIGTERM);
  if (const auto status = WaitFor(pid, grace)) return status;
  kill(pid, SIGKILL);
  WaitFor(pid, std::chrono::seconds(3));
  return std::nullopt;
}

void QuietOutput() {
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
  }
}

// The 32-bit items of a window property of the given type (longs in Xlib), at most `most`.
std::vector<long> WindowProperty(Display* d, Window window, const char* name, Atom type, long most) {
  Atom got = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> items;
  if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, most, False, type, &got, &format, &count, &after,
                         &data) == Success &&
      format == 32) {
    const auto* values = reinterpret_cast<const long*>(data);
    items.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

}  // namespace

std::unique_ptr<XServer> XServer::Start(int width, int height, int depth) {
  int fds[2];
  if (pipe(fds) != 0) return nullptr;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  const pid_t pid = fork();
  if (pid < 0) return nullptr;
  if (pid == 0) {
    close(fds[0]);
    QuietOutput();
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  // Xvfb writes its display number once it takes connections.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < end && poll(&p, 1, 100) >= 0) {
    if (!(p.revents & (POLLIN | POLLHUP))) continue;
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  Display* display = number.empty() ? nullptr : XOpenDisplay((":" + number).c_str());
  if (display == nullptr) {
    zen::xsession::Stop(pid, std::chrono::milliseconds(500));
    return nullptr;
  }
  return std::make_unique<XServer>(pid, ":" + number, display);
}

XServer::~XServer() { Stop(); }

void XServer::Stop() {
  if (display_ != nullptr) XCloseDisplay(std::exchange(display_, nullptr));
  zen::xsession::Stop(std::exchange(pid_, -1), std::chrono::milliseconds(500));
}

std::unique_ptr<WindowManager> WindowManager::Start(XServer& server) {
  // Openbox runs its start-up command once it manages windows; a window mapped before that,
  // while it still sets itself up, can be left unmanaged and never shown.
  const std::string ready = std::filesystem::temp_directory_path() /
                            ("zen_openbox." + std::to_string(getpid()) + "." + server.name().substr(1));
  std::filesystem::remove(ready);
  const pid_t pid = fork();
  if (pid < 0) return nullptr;
  if (pid == 0) {
    QuietOutput();
    setenv("DISPLAY", server.name().c_str(), 1);
    const std::string startup = "touch " + ready;
    execlp("openbox", "openbox", "--sm-disable", "--startup", startup.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  auto manager = std::make_unique<WindowManager>(pid);
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < end) {
    if (std::filesystem::exists(ready)) {
      std::filesystem::remove(ready);
      return manager;
    }
    if (WaitFor(pid, std::chrono::milliseconds(20))) return nullptr;  // it ended: not installed
  }
  return nullptr;
}

WindowManager::~WindowManager() { Stop(pid_, std::chrono::seconds(1)); }

std::unique_ptr<GameRun> GameRun::Start(XServer& server, const std::string& binary,
                                        const std::vector<std::string>& args, std::chrono::milliseconds timeout,
                                        const GameSetup& setup) {
  Display* d = server.display();
  int errorBase = 0;
  int eventBase = 0;
  if (!XDamageQueryExtension(d, &eventBase, &errorBase)) return nullptr;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  while (XPending(d) > 0) {
    XEvent stale;
    XNextEvent(d, &stale);
  }

  const auto started = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) return nullptr;
  if (pid == 0) {
    QuietOutput();
    if (!setup.errorFile.empty()) {
      const int error = open(setup.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (error >= 0) dup2(error, 2);
    }
    setenv("DISPLAY", server.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    for (const auto& [name, value] : setup.environment) setenv(name.c_str(), value.c_str(), 1);
    if (setup.uid != 0 && (setgroups(0, nullptr) != 0 || setgid(setup.gid) != 0 || setuid(setup.uid) != 0)) _exit(126);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  auto game = std::make_unique<GameRun>(server, pid, started);
  GameRun& run = *game;
  run.damageEvent_ = eventBase + XDamageNotify;

  // Every top-level window gets a damage record as it is made, so no drawing is missed;
  // the one that is mapped is the game's. The server sends the map before any damage that
  // follows it, so the game's pictures stay queued for NextPicture.
  std::vector<std::pair<Window, Damage>> made;
  std::vector<std::pair<Window, Window>> frames;  // a window manager's frame, and the window in it
  const auto end = started + timeout;
  while (run.window_ == 0 && Clock::now() < end) {
    if (XPending(d) == 0) {
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 10);
      continue;
    }
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == CreateNotify) {
      // Only a window that shows something can be damaged: Wine makes input-only ones beside
      // the game's, and any may be gone again by now.
      const ErrorTrap trap(d);
      XWindowAttributes attributes;
      if (XGetWindowAttributes(d, e.xcreatewindow.window, &attributes) != 0 && attributes.c_class == InputOutput) {
        made.emplace_back(e.xcreatewindow.window, XDamageCreate(d, e.xcreatewindow.window, XDamageReportRawRectangles));
      }
    } else if (e.type == ReparentNotify) {
      // A window manager puts the game's window into a frame of its own, and maps the frame.
      frames.emplace_back(e.xreparent.parent, e.xreparent.window);
    } else if (e.type == MapNotify) {
      Window mapped = e.xmap.window;
      for (const auto& [frame, client] : frames) {
        if (frame == mapped) mapped = client;
      }
      for (const auto& [window, damage] : made) {
        if (window == mapped) {
          run.window_ = window;
          run.damage_ = damage;
        }
      }
    }
  }
  for (const auto& [window, damage] : made) {
    if (window != run.window_) XDamageDestroy(d, damage);
  }
  if (run.window_ == 0) return nullptr;
  XSetInputFocus(d, run.window_, RevertToPointerRoot, CurrentTime);
  XSync(d, False);
  return game;
}

GameRun::~GameRun() {
  End();
  pixels_.Release(server_->display());
}

// One picture may reach the server as several requests (a large image sent without shared
// memory is cut into bands), each reported as damage of its own; damage that follows the
// last within kSamePicture belongs to the same picture. Frames are 16 ms apart or more.
constexpr auto kSamePicture = std::chrono::milliseconds(4);
// How long a count may run over its end to let a picture still arriving finish.
constexpr auto kLastPictureGrace = std::chrono::milliseconds(50);

bool GameRun::Changed() {
  latest_.reset();
  const auto look = pixels_.Read(server_->display(), window_);
  if (!look) return true;
  latest_ = look->hash;
  return shown_ ? look->hash != *shown_ : !look->black;
}

void GameRun::TakeDamage() {
  Display* d = server_->display();
  bool damaged = false;
  while (XPending(d) > 0) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type != damageEvent_) continue;
    if (reinterpret_cast<const XDamageNotifyEvent*>(&e)->drawable == window_) damaged = true;
  }
  if (!damaged) return;
  const auto now = Clock::now();
  arriving_ = true;
  lastDamage_ = now;
  // The window is read at each damage until it shows a change, so that a picture is timed
  // from the damage that made it, not from a repaint of what was there just before it.
  if (!change_) {
    if (Changed()) change_ = now;
    moreSince_ = false;
  } else {
    moreSince_ = true;
  }
}

bool GameRun::Pump(Clock::time_point until, bool stopAtPicture, Clock::time_point* at, int* count) {
  Display* d = server_->display();
  for (;;) {
    TakeDamage();
    auto now = Clock::now();
    // A picture is whole once no more of it has come for kSamePicture.
    if (arriving_ && now - lastDamage_ > kSamePicture) {
      arriving_ = false;
      if (change_) {
        const auto first = *std::exchange(change_, std::nullopt);
        if (moreSince_) Changed();
        if (latest_) shown_ = latest_;
        if (count) ++*count;
        if (stopAtPicture) {
          if (at) *at = first;
          return true;
        }
      }
    }
    now = Clock::now();
    if (now >= until && (!arriving_ || now - until > kLastPictureGrace)) return false;
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    if (arriving_) wait = 1;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, static_cast<int>(std::clamp<long long>(wait, 0, 1000)));
  }
}

std::optional<Clock::time_point> GameRun::NextPicture(std::chrono::milliseconds timeout) {
  Clock::time_point at;
  if (Pump(Clock::now() + timeout, true, &at, nullptr)) return at;
  return std::nullopt;
}

int GameRun::CountPictures(Clock::duration length) {
  DropPictures();
  int count = 0;
  Pump(Clock::now() + length, false, nullptr, &count);
  return count;
}

void GameRun::DropPictures() {
  XSync(server_->display(), False);
  TakeDamage();
  arriving_ = false;
  change_.reset();
  // What the window shows now is the picture the next one must differ from.
  if (Changed() && latest_) shown_ = latest_;
}

void GameRun::Key(const char* keysym, const char* modifier) {
  Display* d = server_->display();
  const KeyCode mod = modifier ? XKeysymToKeycode(d, XStringToKeysym(modifier)) : 0;
  const KeyCode key = XKeysymToKeycode(d, XStringToKeysym(keysym));
  if (mod) XTestFakeKeyEvent(d, mod, True, CurrentTime);
  XTestFakeKeyEvent(d, key, True, CurrentTime);
  XTestFakeKeyEvent(d, key, False, CurrentTime);
  if (mod) XTestFakeKeyEvent(d, mod, False, CurrentTime);
  XFlush(d);
}

void GameRun::MoveTo(int x, int y) {
  Display* d = server_->display();
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(d, window_, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(d, -1, rootX, rootY, CurrentTime);
  XFlush(d);
}

void GameRun::Tap(int x, int y) {
  Display* d = server_->display();
  MoveTo(x, y);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XFlush(d);
}

Usage GameRun::ReadUsage() const { return ReadUsageOf(pid_); }

Usage ReadUsageOf(pid_t pid) {
  Usage u;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = all.rfind(')');
  if (close != std::string::npos) {
    std::istringstream fields(all.substr(close + 2));
    std::string field;
    double utime = 0;
    double stime = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::atof(field.c_str());
      if (i == 15) stime = std::atof(field.c_str());
    }
    u.cpuSeconds = (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) u.rssKb = std::atol(line.c_str() + 6);
    if (line.rfind("Threads:", 0) == 0) u.threads = std::atoi(line.c_str() + 8);
  }
  // The process's own schedstat and context switches are its first thread's alone: each
  // thread has its own. A thread that has ended is no longer counted.
  std::error_code error;
  double runNs = 0;
  bool run = true;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double ns = 0;
    if (schedstat >> ns) {
      runNs += ns;
    } else {
      run = false;
    }
    std::ifstream taskStatus(task.path() / "status");
    while (std::getline(taskStatus, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
        u.wakes += std::atol(line.c_str() + 24);
        u.switches += std::atol(line.c_str() + 24);
      }
      if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) u.switches += std::atol(line.c_str() + 27);
    }
  }
  if (run && !error) u.runSeconds = runNs / 1e9;
  return u;
}

bool GameRun::Maps(const std::string& part) const {
  std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

std::pair<int, int> GameRun::Size() const {
  XWindowAttributes a{};
  XGetWindowAttributes(server_->display(), window_, &a);
  return {a.width, a.height};
}

WindowGeometry GameRun::Geometry() const {
  Display* d = server_->display();
  XWindowAttributes a{};
  XGetWindowAttributes(d, window_, &a);
  WindowGeometry g{0, 0, a.width, a.height};
  Window child = 0;
  XTranslateCoordinates(d, window_, DefaultRootWindow(d), 0, 0, &g.x, &g.y, &child);
  return g;
}

bool GameRun::Maximised() const {
  Display* d = server_->display();
  const auto state = WindowProperty(d, window_, "_NET_WM_STATE", XA_ATOM, 32);
  auto has = [&](const char* name) {
    return std::find(state.begin(), state.end(), static_cast<long>(XInternAtom(d, name, False))) != state.end();
  };
  return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

void GameRun::Maximise() {
  Display* d = server_->display();
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window_;
  e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // add
  e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  e.xclient.data.l[2] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  e.xclient.data.l[3] = 1;  // from an application
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(d);
}

std::pair<int, int> GameRun::IconSize() const {
  // The property starts with the width and the height.
  const auto items = WindowProperty(server_->display(), window_, "_NET_WM_ICON", XA_CARDINAL, 2);
  if (items.size() != 2) return {0, 0};
  return {static_cast<int>(items[0]), static_cast<int>(items[1])};
}

unsigned long GameRun::Pixel(int x, int y) const {
  XImage* image = XGetImage(server_->display(), window_, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return ~0ul;
  const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFFul;
  XDestroyImage(image);
  return value;
}

int GameRun::End() { return Stop(std::exchange(pid_, -1), std::chrono::seconds(3)).value_or(-1); }

std::optional<int> GameRun::WaitForEnd(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return std::nullopt;
  const auto status = WaitFor(pid_, timeout);
  if (status) pid_ = -1;
  return status;
}

}  // namespace zen::xsession
