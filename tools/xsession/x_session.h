// The real game in a real X window for measurements and window tests: a private Xvfb
// server, the game started in it, key and button presses through XTest, the pictures the
// game sends found through X Damage and its pixels, and its CPU, wake-ups, memory and threads
// read from /proc.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/xsession/window_picture.h"

namespace zen::xsession {

using Clock = std::chrono::steady_clock;

// An Xvfb server of its own on a free display number; stopped when this goes.
class XServer {
 public:
  // Null when Xvfb is not installed or did not start.
  static std::unique_ptr<XServer> Start(int width, int height, int depth = 24);
  XServer(pid_t pid, std::string name, Display* display) : pid_(pid), name_(std::move(name)), display_(display) {}
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

  const std::string& name() const { return name_; }  // ":N"
  Display* display() const { return display_; }
  // Ends the server under the clients still connected, as a display that goes away does;
  // its own connection is closed first, and the games run in it can only be waited for.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

// A window manager (openbox) run on a server; stopped when this goes.
class WindowManager {
 public:
  // Null when openbox is not installed or did not announce itself within a few seconds.
  static std::unique_ptr<WindowManager> Start(XServer& server);
  explicit WindowManager(pid_t pid) : pid_(pid) {}
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  ~WindowManager();

 private:
  pid_t pid_ = -1;
};

// What a game is started with besides its arguments.
// The user nobody, as whom a run as root starts the game as a player would (libX11, for one,
// keeps no compose cache for root).
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// Copies of the game binary and its assets directory as dir/zendrilo and dir/assets, which a
// user other than the caller can reach; the binary's path.
std::filesystem::path CopyGame(const std::filesystem::path& dir, const std::string& binary, const std::string& assets);
// Gives `dir` and everything in it to the user.
void HandOver(const std::filesystem::path& dir, uid_t uid, gid_t gid);

struct GameSetup {
  std::vector<std::pair<std::string, std::string>> environment;  // set on top of the test's own
  std::string errorFile;                                         // its stderr goes here (empty: nowhere)
  uid_t uid = 0;                                                 // the user and group it runs as (0: the caller's own)
  gid_t gid = 0;
};

struct WindowGeometry {
  int x = 0;  // on the root window
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowGeometry&) const = default;
};

struct Usage {
  double cpuSeconds = 0;   // user + system, in the kernel's 10 ms ticks (/proc/PID/stat)
  double runSeconds = -1;  // on a CPU, from the scheduler's ns count of every thread
                           // (/proc/PID/task/*/schedstat); negative where the kernel has none
  long switches = 0;       // voluntary + involuntary context switches of every thread
  long wakes = 0;          // the voluntary ones alone: each a sleep of the game's own, ended by
                           // a wake (the involuntary ones come with the machine's load)
  long rssKb = 0;
  int threads = 0;
};

// What a process has used so far (any process: the game, a sound server).
Usage ReadUsageOf(pid_t pid);

// One run of the game binary in the server; ended (SIGTERM, then SIGKILL) when this goes.
class GameRun {
 public:
  // Starts the game with these arguments and waits up to `timeout` for its window to map;
  // null when it did not.
  static std::unique_ptr<GameRun> Start(XServer& server, const std::string& binary,
                                        const std::vector<std::string>& args,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(10),
                                        const GameSetup& setup = {});
  GameRun(XServer& server, pid_t pid, Clock::time_point started) : server_(&server), pid_(pid), started_(started) {}
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;
  ~GameRun();

  Window window() const { return window_; }
  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }

  // A picture is damage of the window that leaves its pixels other than the picture before
  // (a black window, before anything is drawn in it): the X server's own paint of a window
  // as it maps, and a redraw of what is there already, are none.
  // Waits for the next picture; when its first damage arrived, or empty.
  std::optional<Clock::time_point> NextPicture(std::chrono::milliseconds timeout);
  // Counts the pictures that arrive within `length`.
  int CountPictures(Clock::duration length);
  // Forgets the damage already reported: the next picture is the next change from what the
  // window shows now.
  void DropPictures();
  // A hash of the last picture seen; empty while the window has shown nothing.
  std::optional<std::uint64_t> ShownPicture() const { return shown_; }

  void Key(const char* keysym, const char* modifier = nullptr);
  // A press and release of the left button at a window point, sent together.
  void Tap(int x, int y);
  void MoveTo(int x, int y);

  Usage ReadUsage() const;
  // Whether a mapped file of the game's has this text in its path (/proc/PID/maps).
  bool Maps(const std::string& part) const;
  // The window's size as the server has it.
  std::pair<int, int> Size() const;
  // Its place on the root window and its size.
  WindowGeometry Geometry() const;
  // Whether the window manager has it maximised both ways (_NET_WM_STATE).
  bool Maximised() const;
  // Asks the window manager to maximise it, as its title bar's button does.
  void Maximise();
  // The width and height of the window's icon (_NET_WM_ICON), 0 x 0 without one.
  std::pair<int, int> IconSize() const;
  // The value of a window pixel (0xRRGGBB at depth 24).
  unsigned long Pixel(int x, int y) const;
  // Ends the game and returns its exit status (-1 when it had to be killed).
  int End();
  // Waits up to `timeout` for the game to end by itself; its exit status, or empty while it
  // runs on.
  std::optional<int> WaitForEnd(std::chrono::milliseconds timeout);

 private:
  bool Pump(Clock::time_point until, bool stopAtPicture, Clock::time_point* at, int* count);
  // Reads the damage the server has sent.
  void TakeDamage();
  // Reads the window; whether it differs from the last picture (true when it cannot be read).
  bool Changed();

  XServer* server_;
  pid_t pid_ = -1;
  Clock::time_point started_;
  Window window_ = 0;
  unsigned long damage_ = 0;
  int damageEvent_ = 0;
  WindowPicture pixels_;
  std::optional<std::uint64_t> shown_;       // the last picture
  std::optional<std::uint64_t> latest_;      // the window as last read
  bool arriving_ = false;                    // damage came that is not yet a whole picture
  std::optional<Clock::time_point> change_;  // when that damage first left the window changed
  bool moreSince_ = false;                   // more damage came after that
  Clock::time_point lastDamage_{};           // when the window's last damage was read
};

}  // namespace zen::xsession
