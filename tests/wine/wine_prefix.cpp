// A fresh Wine prefix with the Windows zip unpacked in it, and the game started there.
#include "wine_prefix.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace zen::wine {

namespace {

// A fresh prefix takes Wine a few seconds alone, and much longer on a loaded machine.
constexpr std::chrono::seconds kPrefixLimit{180};
constexpr std::chrono::seconds kUnpackLimit{60};
// The first start of a program in a new prefix loads and maps all of Wine's DLLs.
constexpr std::chrono::seconds kWindowLimit{60};

// The program's path on PATH; empty when it is not there.
std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return "";
}

// The player, whose name Wine takes from $USER for the profile's folder: one no code page
// holds, so that a file call of the game's that is not a wide-character one shows.
const std::string kPlayer = "Zoë Ωmega";

}  // namespace

int RunProgram(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
               std::chrono::seconds limit, const std::filesystem::path& output) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
    }
    const int in = open("/dev/null", O_RDONLY);
    if (in >= 0) dup2(in, 0);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<WinePrefix> WinePrefix::Make(const std::filesystem::path& zip, std::string& why) {
  const std::string wine = FindOnPath("wine");
  if (wine.empty() || FindOnPath("wineboot").empty() || FindOnPath("wineserver").empty()) {
    why = "Wine is not installed (scripts/setup windows)";
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(zip)) {
    why = "no Windows zip at " + zip.string() + " (make windows)";
    return nullptr;
  }
  std::string name = (std::filesystem::temp_directory_path() / "zen_wine.XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) {
    why = "no temporary directory";
    return nullptr;
  }
  std::unique_ptr<WinePrefix> made(new WinePrefix(name, wine));
  // A prefix of nothing but Wine's own: no display for its first-start dialogs, and no
  // offer to download the .NET and HTML engines that the game does not use.
  std::vector<std::pair<std::string, std::string>> boot = made->Environment();
  boot.emplace_back("DISPLAY", "");
  if (RunProgram({"wineboot", "-i"}, boot, kPrefixLimit, made->dir_ / "wineboot.txt") != 0) {
    why = "wineboot -i could not make a prefix in " + made->prefix_.string();
    return nullptr;
  }
  // Its Wine server, and the desktop process that took the display's size as none, end first:
  // the game's start makes them again on the test's display.
  RunProgram({"wineserver", "-w"}, made->Environment(), kPrefixLimit);
  const std::filesystem::path games = made->CDrive() / "Games";
  std::filesystem::create_directories(games);
  if (RunProgram({"cmake", "-E", "chdir", games.string(), "cmake", "-E", "tar", "xf", zip.string()}, {},
                 kUnpackLimit) != 0) {
    why = "the zip " + zip.string() + " did not unpack";
    return nullptr;
  }
  made->gameDir_ = games / zip.stem();
  return made;
}

WinePrefix::~WinePrefix() {
  RunProgram({"wineserver", "-k"}, Environment(), std::chrono::seconds(30));
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::filesystem::path WinePrefix::AppData() const { return CDrive() / "users" / kPlayer / "AppData" / "Roaming"; }

std::vector<std::pair<std::string, std::string>> WinePrefix::Environment() const {
  return {{"WINEPREFIX", prefix_.string()},
          {"USER", kPlayer},
          {"WINEDEBUG", "-all"},
          {"WINEDLLOVERRIDES", "mscoree,mshtml="},
          // SDL's Direct3D renderer draws black under Wine on Xvfb; the game's window is drawn
          // through GDI anyway, and the software renderer stands in for anything else.
          {"SDL_RENDER_DRIVER", "software"},
          // The Windows build's own video driver, over the x11 the window tests name.
          {"SDL_VIDEODRIVER", "windows"}};
}

std::unique_ptr<xsession::GameRun> WinePrefix::StartGame(xsession::XServer& server,
                                                         const std::vector<std::string>& args) const {
  std::vector<std::string> wineArgs = {(gameDir_ / "zendrilo.exe").string()};
  wineArgs.insert(wineArgs.end(), args.begin(), args.end());
  xsession::GameSetup setup;
  setup.environment = Environment();
  setup.errorFile = (dir_ / "stderr.txt").string();
  return xsession::GameRun::Start(server, wine_, wineArgs,
                                  std::chrono::duration_cast<std::chrono::milliseconds>(kWindowLimit), setup);
}

std::string WinePrefix::GameErrors() const {
  std::ifstream in(dir_ / "stderr.txt");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zen::wine
