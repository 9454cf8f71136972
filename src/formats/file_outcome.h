// What went wrong with one of the game's own files. Each format's reader and writer returns
// it; the dialog or command that called it tells the player as that step's failure rule says
// (its own message, the bell alone, or nothing).
#pragma once

#include <cstdint>

namespace zen {

enum class FileFailure : std::uint8_t {
  None,
  Missing,     // in none of the places the file is looked for
  Unreadable,  // there, but it could not be read whole
  Refused,     // read, but not a file of its kind that the game can use
  Unwritable,  // the new file could not be written; the old one is as it was
  Unlocked,    // the lock that guards the file could not be taken
};

// A failure, with the host's error number behind it (0 where the host gave none).
struct FileOutcome {
  FileFailure failure = FileFailure::None;
  int error = 0;
  bool ok() const { return failure == FileFailure::None; }
};

// What a reader brought: the value, which counts only when the outcome is ok.
template <typename Value>
struct ReadResult {
  Value value{};
  FileOutcome outcome;
  bool ok() const { return outcome.ok(); }
};

}  // namespace zen
