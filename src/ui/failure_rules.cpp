// The general failure rule, the rules of the file steps and the failure codes they show.
#include "ui/failure_rules.h"

#include <cerrno>
#include <ios>
#include <iostream>
#include <new>
#include <system_error>

#include "state/app.h"
#include "ui/message_box.h"

namespace zen {

namespace {

void Arm(App& app, FailureReport report, std::string_view text) {
  app.ui.FailureRule = static_cast<std::int16_t>(report);
  app.ui.FailureText = std::string(text);
}

void RunReport(App& app, FailureReport report, const std::string& text, int code) {
  switch (report) {
    case FailureReport::Message:
      app.ui.MessageText = text;
      ShowMessage(app);
      return;
    case FailureReport::BellOnly: app.platform.Bell(); return;
    case FailureReport::Silent: return;
    case FailureReport::General: break;
  }
  GeneralError(app, code);
}

}  // namespace

void GeneralError(App& app, int code) {
  std::string text = "Error ";
  text += std::to_string(code);
  // Also on standard output: seen even when the window is gone, and a headless run's record.
  std::cout << text << std::endl;
  app.ui.MessageText = text;
  try {
    ShowMessage(app);
  } catch (...) {
    // Whatever ends the box (a headless script running out, a second failure), the
    // program ends by this rule.
  }
  throw ProgramEnd{1};
}

void ReportFailure(App& app, int code) {
  const auto report = static_cast<FailureReport>(app.ui.FailureRule);
  RunReport(app, report, app.ui.FailureText, code);
}

FileStepRule::FileStepRule(App& app, FailureReport report, std::string_view text)
    : app_(app), report_(report), text_(text) {
  Arm(app_, report_, text_);
}

FileStepRule::~FileStepRule() { Close(); }

void FileStepRule::Fail(int code) {
  failed_ = true;
  code_ = code;
  if (closed_) {
    ReportFailure(app_, code);
    return;
  }
  RunReport(app_, report_, text_, code);
}

void FileStepRule::Close() {
  if (closed_) return;
  closed_ = true;
  Arm(app_, FailureReport::General, {});
}

int FailureCode(const std::error_code& error) { return error ? error.value() : EIO; }

int FailureCodeFromErrno() { return errno != 0 ? errno : EIO; }

int FailureCodeOf(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::ios_base::failure&) {
    return EIO;  // a stream's own codes are no host error numbers
  } catch (const std::system_error& e) {
    const std::error_category& category = e.code().category();
    const bool host = category == std::generic_category() || category == std::system_category();
    if (!host) return kProgramFaultCode;
    return e.code().value() > 0 ? e.code().value() : EIO;
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  } catch (...) {
    return kProgramFaultCode;
  }
}

}  // namespace zen
