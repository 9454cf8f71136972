// The entry point libFuzzer calls.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zen::fuzz::CheckInput(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
