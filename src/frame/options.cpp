// Parsing of the command line.
#include "frame/options.h"

#include <charconv>

#include "platform/headless/script.h"

namespace zen {

namespace {

bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string UsageText() {
  return "usage: zendrilo [--data-dir DIR] [--assets-dir DIR] [--fullscreen] [--scale N]\n"
         "                [--no-mouse] [--seed N] [--help] [--version]\n"
         "       zendrilo --headless --script FILE [--seed N] [--time HH:MM:SS] [--no-mouse]\n"
         "                [--data-dir DIR] [--assets-dir DIR] [--audio-log FILE]\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  Options o;
  bool sawTime = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return {std::nullopt, "--data-dir needs a directory"};
    } else if (a == "--assets-dir") {
      if (!value(o.assetsDir) || o.assetsDir.empty()) return {std::nullopt, "--assets-dir needs a directory"};
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--scale") {
      std::uint64_t n = 0;
      if (!value(v) || !ParseUnsigned(v, n) || n < 1 || n > 16) return {std::nullopt, "--scale needs a number 1..16"};
      o.scale = static_cast<int>(n);
    } else if (a == "--no-mouse") {
      o.noMouse = true;
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!value(v) || !ParseUnsigned(v, n)) return {std::nullopt, "--seed needs a whole number"};
      o.seed = n;
    } else if (a == "--help") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      if (!value(o.script) || o.script.empty()) return {std::nullopt, "--script needs a file"};
    } else if (a == "--time") {
      const auto seconds = value(v) ? ParseClockTime(v) : std::nullopt;
      if (!seconds) return {std::nullopt, "--time needs HH:MM:SS"};
      o.startTime = *seconds;
      sawTime = true;
    } else if (a == "--audio-log") {
      if (!value(o.audioLog) || o.audioLog.empty()) return {std::nullopt, "--audio-log needs a file"};
    } else {
      return {std::nullopt, "unknown option: " + a};
    }
  }
  if (o.help || o.version) return {o, ""};
  if (o.headless && o.script.empty()) return {std::nullopt, "--headless needs --script FILE"};
  if (!o.headless && (!o.script.empty() || sawTime || !o.audioLog.empty())) {
    return {std::nullopt, "--script, --time and --audio-log go with --headless"};
  }
  if (o.headless && (o.fullscreen || o.scale != 0)) return {std::nullopt, "--fullscreen and --scale need a window"};
  return {o, ""};
}

}  // namespace zen
