// The entry point: reads the command line, makes the backend and the state, runs the game.
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/program_version.h"
#include "frame/command_line.h"
#include "frame/options.h"
#include "frame/program.h"

int main(int argc, char** argv) {
#ifndef _WIN32
  // A file-size limit makes a write fail with EFBIG, which the save reports, instead of ending
  // the game; a closed pipe on standard output or error loses the lines and nothing more.
  // Windows raises neither.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
#endif
  const std::vector<std::string> args = zen::CommandLineArguments(argc, argv);
  const zen::ParsedOptions parsed = zen::ParseOptions(args);
  if (!parsed.options) {
    std::cerr << "zendrilo: " << parsed.error << "\n" << zen::UsageText();
    return 2;
  }
  const zen::Options& o = *parsed.options;
  if (o.help) {
    std::cout << zen::UsageText();
    return 0;
  }
  if (o.version) {
    std::cout << "Zendrilo " << zen::ProgramVersion() << "\n";
    return 0;
  }
  return zen::RunProgram(o);
}
