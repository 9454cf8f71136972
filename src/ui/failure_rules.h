// The failure rules: the general rule that ends the program, and the rule each file step
// arms around its own file work.
//
// Exactly one rule is in force at a time (ui.FailureRule, 0 the general rule). A file step
// arms its own rule by constructing a FileStepRule before its first file operation. When
// something fails, the step calls rule.Fail(code), which reports as its rule says and
// returns; the step then skips the rest of its work and leaves through its closing point
// with an ordinary return. Close(), or the destructor, puts the general rule back.
// Nothing is thrown across the loop: only the general rule ends the program, by throwing
// ProgramEnd as Shutdown does (with status 1, and without Shutdown's return to text mode).
//
// SaveGame, for one, arms its rule once it has a name to save under, and the rule's
// destructor puts the general rule back on every way out:
//
//   bool SaveGame(App& app) {
//     ... ask for a name when the game has none; a cancel returns false
//     FileStepRule rule(app, FailureReport::Message, "Can't save.");
//     const auto name = TakeGameName(app, rule);      // a name DOS refuses: rule.Fail(EINVAL)
//     if (!name) return false;
//     ...
//     if (const int error = app.files.Replace(path, bytes)) {
//       rule.Fail(error);                              // "Can't save." in the message box
//       return false;
//     }
//     app.game.Changed = 0;
//     return true;
//   }
//
// Rules follow one another; they are not nested: closing any rule arms the general rule.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <system_error>

namespace zen {

struct App;

enum class FailureReport : std::int16_t {
  General = 0,  // "Error" and the code in the message box, then the program ends
  Message = 1,  // the rule's own text in the message box
  BellOnly = 2,
  Silent = 3,
};

// The general rule: shows "Error <code>" (in the message box, and as a line on standard
// output) and ends the program at once with status 1, without the shutdown steps.
[[noreturn]] void GeneralError(App& app, int code);

// Runs the rule in force for a failure with this code. Returns after a step's report;
// under the general rule it does not return.
void ReportFailure(App& app, int code);

class FileStepRule {
 public:
  // Arms this rule in place of whatever was in force. The text is for FailureReport::Message.
  FileStepRule(App& app, FailureReport report, std::string_view text = {});
  ~FileStepRule();
  FileStepRule(const FileStepRule&) = delete;
  FileStepRule& operator=(const FileStepRule&) = delete;

  // Reports a failure by this rule and returns; after Close() it is the general rule's.
  void Fail(int code);
  // The closing point of the step: the general rule is in force again. Safe to repeat.
  void Close();

  bool Failed() const { return failed_; }
  int Code() const { return code_; }

 private:
  App& app_;
  FailureReport report_;
  std::string text_;
  bool closed_ = false;
  bool failed_ = false;
  int code_ = 0;
};

// The code a failure is shown with: the host's error number, or EIO when it gave none.
int FailureCode(const std::error_code& error);
int FailureCodeFromErrno();

// The code shown for a fault of the program itself rather than of the host.
inline constexpr int kProgramFaultCode = 255;

// The code of an exception that reached the general rule: the host's error number of a
// system failure, EIO for a stream failure, ENOMEM for memory, else kProgramFaultCode.
int FailureCodeOf(std::exception_ptr failure);

}  // namespace zen
