// A Wine prefix of a test's own, made fresh, with the Windows zip unpacked in it: the game as
// a Windows player has it, started under Wine on an X server.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/xsession/x_session.h"

namespace zen::wine {

class WinePrefix {
 public:
  // Makes the prefix under a new temporary directory (wineboot -i) and unpacks the zip into
  // C:\Games. Null, with the reason in `why`, when Wine or the zip is missing or the prefix
  // could not be made.
  static std::unique_ptr<WinePrefix> Make(const std::filesystem::path& zip, std::string& why);
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;
  // Ends the prefix's Wine server and removes the whole directory.
  ~WinePrefix();

  const std::filesystem::path& dir() const { return dir_; }
  // The unpacked game's folder (zendrilo.exe, SDL2.dll, ...), as Linux sees it.
  const std::filesystem::path& gameDir() const { return gameDir_; }
  // The prefix's C: drive, as Linux sees it.
  std::filesystem::path CDrive() const { return prefix_ / "drive_c"; }
  // The player's %APPDATA% (C:\users\NAME\AppData\Roaming), as Linux sees it.
  std::filesystem::path AppData() const;
  // The game's own data directory in it.
  std::filesystem::path DataDir() const { return AppData() / "Morvanta" / "Zendrilo"; }
  // The variables a run of Wine in this prefix needs, on top of the test's own.
  std::vector<std::pair<std::string, std::string>> Environment() const;

  // Starts zendrilo.exe under Wine with these arguments and waits for its window; its
  // standard error goes to stderr.txt in the prefix's directory.
  std::unique_ptr<xsession::GameRun> StartGame(xsession::XServer& server, const std::vector<std::string>& args) const;
  // What the last game wrote on its standard error.
  std::string GameErrors() const;

 private:
  WinePrefix(std::filesystem::path dir, std::string wine)
      : dir_(std::move(dir)), prefix_(dir_ / "prefix"), wine_(std::move(wine)) {}

  std::filesystem::path dir_;
  std::filesystem::path prefix_;
  std::string wine_;  // the wine program's path
  std::filesystem::path gameDir_;
};

// Runs a program (looked for on PATH) with these extra variables and waits up to `limit` for
// it; its exit status, or -1 when it could not be run or had to be killed.
int RunProgram(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env,
               std::chrono::seconds limit, const std::filesystem::path& output = "/dev/null");

}  // namespace zen::wine
