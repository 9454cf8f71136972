// The general failure rule and its codes, and the message a file step shows.
#include "ui/failure_rules.h"

#include <cerrno>
#include <ios>
#include <iostream>
#include <new>
#include <string>
#include <system_error>

#include "state/app.h"
#include "ui/message_box.h"

namespace zen {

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

void ShowFailureMessage(App& app, std::string_view text) {
  app.ui.MessageText = std::string(text);
  ShowMessage(app);
}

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
