// The rooms of src/ import only downward: every #include "room/..." of a file in one room
// names that room or one listed before it in ZENDRILO_ROOMS (the top CMakeLists.txt, lowest
// floor first), and no rooms import one another in a circle. Only window/ includes SDL, only
// browser/ knows the browser, and the backends (window/, browser/, headless/) are known only to
// frame/. No room holds more than a third of the lines of src/, and no two headers of src/
// share a file name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ';');) {
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

// The backends: each is known only to the program frame, which picks one.
const std::set<std::string> kBackends = {"window", "browser", "headless"};

struct Include {
  std::string file;  // relative to the source root
  std::string line;  // the whole #include line
  std::string fromRoom;
  std::string toRoom;  // empty for a system header
  std::string header;
};

std::vector<Include> ReadIncludes(const fs::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const fs::path rel = fs::relative(entry.path(), root);
    const std::string fromRoom = rel.begin()->string();
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (!std::regex_search(line, m, kInclude)) continue;
      Include inc{rel.generic_string(), line, fromRoom, "", m[2].str()};
      const auto slash = inc.header.find('/');
      if (m[1] == "\"" && slash != std::string::npos) inc.toRoom = inc.header.substr(0, slash);
      out.push_back(inc);
    }
  }
  std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) { return a.file < b.file; });
  return out;
}

// One line per fault: an include of a room above, or of no room at all; a header of the window
// library or of the browser outside its backend; and each circle among the rooms.
std::vector<std::string> RoomFaults(const fs::path& root, const std::vector<std::string>& order) {
  std::map<std::string, int> floor;
  for (std::size_t i = 0; i < order.size(); ++i) floor[order[i]] = static_cast<int>(i);
  std::vector<std::string> faults;
  std::map<std::string, std::set<std::string>> imports;
  for (const Include& inc : ReadIncludes(root)) {
    const bool sdl = inc.header.rfind("SDL", 0) == 0;
    const bool web = inc.header.rfind("emscripten", 0) == 0;
    if (sdl && inc.fromRoom != "window") {
      faults.push_back(inc.file + ": " + inc.line + " (only window/ includes SDL)");
    }
    if (web && inc.fromRoom != "browser") {
      faults.push_back(inc.file + ": " + inc.line + " (only browser/ knows the browser)");
    }
    if (inc.toRoom.empty() || inc.toRoom == inc.fromRoom) continue;
    if (kBackends.count(inc.toRoom) && inc.fromRoom != "frame") {
      faults.push_back(inc.file + ": " + inc.line + " (only frame/ knows the backend " + inc.toRoom + "/)");
    }
    if (!floor.count(inc.fromRoom)) {
      faults.push_back(inc.file + ": in no room of ZENDRILO_ROOMS");
      continue;
    }
    if (!floor.count(inc.toRoom)) {
      if (fs::exists(root / inc.header)) faults.push_back(inc.file + ": " + inc.line + " (no such room)");
      continue;
    }
    imports[inc.fromRoom].insert(inc.toRoom);
    if (floor[inc.toRoom] > floor[inc.fromRoom]) {
      faults.push_back(inc.file + ": " + inc.line + " (" + inc.fromRoom + " imports " + inc.toRoom +
                       ", a room above it)");
    }
  }
  // Circles, each named once from its first room in the order.
  std::set<std::string> reported;
  for (const std::string& start : order) {
    std::vector<std::string> path{start};
    std::function<void(const std::string&)> walk = [&](const std::string& room) {
      for (const std::string& next : imports[room]) {
        if (next == start) {
          std::string circle;
          for (const std::string& r : path) circle += r + " -> ";
          circle += start;
          std::vector<std::string> members(path);
          std::sort(members.begin(), members.end());
          std::string key;
          for (const std::string& r : members) key += r + ",";
          if (reported.insert(key).second) faults.push_back("circle: " + circle);
        } else if (std::find(path.begin(), path.end(), next) == path.end() && floor[next] > floor[start]) {
          path.push_back(next);
          walk(next);
          path.pop_back();
        }
      }
    };
    walk(start);
  }
  return faults;
}

// One line per room holding more than a third of the C++ lines of the tree, and per file
// name that two headers share.
std::vector<std::string> ShapeFaults(const fs::path& root) {
  std::map<std::string, long> lines;
  std::map<std::string, std::vector<std::string>> headers;
  long total = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const fs::path rel = fs::relative(entry.path(), root);
    std::ifstream in(entry.path());
    const long count = std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n');
    lines[rel.begin()->string()] += count;
    total += count;
    if (ext == ".h") headers[rel.filename().string()].push_back(rel.generic_string());
  }
  std::vector<std::string> faults;
  for (const auto& [room, count] : lines) {
    if (count * 3 > total) {
      faults.push_back(room + "/ holds " + std::to_string(count) + " of " + std::to_string(total) +
                       " lines, more than a third");
    }
  }
  for (auto& [name, paths] : headers) {
    if (paths.size() < 2) continue;
    std::sort(paths.begin(), paths.end());
    std::string all;
    for (const std::string& p : paths) all += " " + p;
    faults.push_back("headers named " + name + ":" + all);
  }
  return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(RoomOrder, EveryRoomOfTheGameImportsOnlyRoomsBelowIt) {
  const std::vector<std::string> faults = RoomFaults(ZENDRILO_SOURCE_ROOT, Split(ZENDRILO_ROOMS));
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(RoomOrder, NoRoomHoldsAThirdOfTheCodeAndNoTwoHeadersShareAName) {
  const std::vector<std::string> faults = ShapeFaults(ZENDRILO_SOURCE_ROOT);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// A small tree with each kind of fault, to show that each is caught and named.
TEST(RoomOrder, NamesTheFileAndIncludeOfEachFault) {
  const fs::path root = fs::temp_directory_path() / ("zen_rooms_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  write("low/a.h", "#include <vector>\n#include \"low/b.h\"\n");
  write("low/b.h", "#include \"high/c.h\"\n");
  write("mid/d.cpp", "#include \"low/a.h\"\n#include <SDL.h>\n");
  write("high/c.h", "#include \"mid/d.h\"\n");
  write("mid/d.h", "#include \"high/c.h\"\n");
  write("window/e.cpp", "#include <SDL.h>\n");
  write("window/e.h", "");
  write("high/f.cpp", "#include \"window/e.h\"\n");
  write("frame/g.cpp", "#include \"window/e.h\"\n");
  write("frame/a.h", "");
  write("mid/big.cpp", std::string(10, '\n'));
  const std::vector<std::string> faults = RoomFaults(root, {"low", "mid", "high", "window", "frame"});
  const std::vector<std::string> shape = ShapeFaults(root);
  fs::remove_all(root);
  EXPECT_EQ(shape, (std::vector<std::string>{"mid/ holds 13 of 20 lines, more than a third",
                                             "headers named a.h: frame/a.h low/a.h"}))
      << Joined(shape);
  const std::vector<std::string> expected = {
      "high/f.cpp: #include \"window/e.h\" (only frame/ knows the backend window/)",
      "high/f.cpp: #include \"window/e.h\" (high imports window, a room above it)",
      "low/b.h: #include \"high/c.h\" (low imports high, a room above it)",
      "mid/d.cpp: #include <SDL.h> (only window/ includes SDL)",
      "mid/d.h: #include \"high/c.h\" (mid imports high, a room above it)",
      "circle: low -> high -> mid -> low",
      "circle: mid -> high -> mid",
  };
  EXPECT_EQ(faults, expected) << Joined(faults);
}

}  // namespace
