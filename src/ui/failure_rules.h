// The failure rules: the general rule that ends the program, and what a file step tells the
// player when its file fails.
//
// A file format reads or writes its file and returns what went wrong (formats/file_outcome.h);
// the dialog or command whose step it was reports it by the step's own rule and skips the rest
// of its work, as after a normal end of the step:
//
//   saving a game                        "Can't save."               the game stays changed
//   opening a game                       "Can't load file."          the game in progress stays
//   saving the preferences               "Can't save preferences."   the dialog stays open
//   reading the high score table         "Can't load high score."    RecordScore 0
//   writing, storing or erasing records  the bell alone              the table as it was
//   reading the help file                "ZENDRILO.HLX file error."  the viewer closes
//   reading the preferences at start-up  nothing                     the defaults
//
// Any other failure reaches the general rule: "Error" and its code, and the program ends. It
// ends by throwing ProgramEnd as Shutdown does (with status 1, and without Shutdown's return to
// text mode); nothing else is thrown across the loop.
#pragma once

#include <exception>
#include <string_view>

namespace zen {

struct App;

// The general rule: shows "Error <code>" (in the message box, and as a line on standard
// output) and ends the program at once with status 1, without the shutdown steps.
[[noreturn]] void GeneralError(App& app, int code);

// A file step's own message in the message box; returns once the player has answered it.
void ShowFailureMessage(App& app, std::string_view text);

// The code shown for a fault of the program itself rather than of the host.
inline constexpr int kProgramFaultCode = 255;

// The code of an exception that reached the general rule: the host's error number of a
// system failure, EIO for a stream failure, ENOMEM for memory, else kProgramFaultCode.
int FailureCodeOf(std::exception_ptr failure);

}  // namespace zen
