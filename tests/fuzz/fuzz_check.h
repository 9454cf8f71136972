// What every fuzz harness shares: the one function it defines, and the check that stops
// the run when a reader breaks its promise.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zen::fuzz {

// Gives the input to the reader and checks its promise; true when the reader accepted it.
bool CheckInput(const std::string& data);

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: promise broken: %s\n", file, line, what);
  std::abort();
}

}  // namespace zen::fuzz

// Aborts, so that libFuzzer keeps the input, when the condition does not hold.
#define FUZZ_CHECK(cond)                                         \
  do {                                                           \
    if (!(cond)) ::zen::fuzz::Broken(#cond, __FILE__, __LINE__); \
  } while (0)
