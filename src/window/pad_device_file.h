// A gamepad's device file, opened for a wait to watch for the pad's input.
#pragma once

namespace zen {

// Opens the device SDL names for a pad, to read without blocking; -1 when it can't (on Windows,
// whose pads have no such files, always).
int OpenPadFile(const char* path);
void ClosePadFile(int file);
// Reads all that the file holds, so that it stops waking the wait.
void DrainPadFile(int file);

}  // namespace zen
