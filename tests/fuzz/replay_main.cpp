// Runs a harness over saved inputs without libFuzzer: every file named on the command line,
// and every regular file inside a directory named there. Used by ctest on the seed corpora,
// so the harnesses build with every compiler and the seeds keep meeting their promises.
// A seed whose name starts with "bad_" must be refused, every other one accepted.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "fuzz_check.h"

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg = argv[i];
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg)) {
        if (entry.is_regular_file()) inputs.push_back(entry.path());
      }
    } else {
      inputs.push_back(arg);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::cerr << "no inputs to replay\n";
    return 1;
  }
  int wrong = 0;
  for (const auto& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << path << "\n";
      return 1;
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool refusable = path.filename().string().rfind("bad_", 0) == 0;
    if (zen::fuzz::CheckInput(data) == refusable) {
      std::cerr << path << (refusable ? " was accepted\n" : " was refused\n");
      ++wrong;
    }
  }
  if (wrong != 0) return 1;
  std::cout << inputs.size() << " inputs replayed\n";
  return 0;
}
