// The failure rules: what each report does and which rule is in force around a file step.
#include "ui/failure_rules.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "support/fake_platform.h"

namespace zen {
namespace {

using test::FakeApp;
using test::FakePlatform;

// Answers every message box with a key and remembers what it said.
struct Answering {
  // The hook holds this and f by reference, so the object must stay where it was made and outlive
  // each wait of the platform. It runs while a box is waiting, so it reads the text just as the
  // box shows it, and the Enter it queues lets the box close. One entry in shown therefore stands
  // for one wait.
  explicit Answering(FakeApp& f) {
    f.platform.onIdle = [this, &f](FakePlatform& p, int) {
      shown.push_back(f.ui.MessageText);
      p.keys.push_back("\r");
    };
  }
  std::vector<std::string> shown;
};

// Drops the blanks that centring puts in front of the text. A string that is empty or all blanks
// would make substr throw, so call it only on a message known to have been shown.
std::string Trimmed(const std::string& s) { return s.substr(s.find_first_not_of(' ')); }

TEST(FileStepRule, ReportsByItsRuleAndReturns) {
  struct Case {
    FailureReport report;
    const char* text;
    int messages;
    int bells;
  } const cases[] = {
      {FailureReport::Message, "Can't save.", 1, 0},
      {FailureReport::BellOnly, "", 0, 1},
      {FailureReport::Silent, "", 0, 0},
  };
  for (const Case& c : cases) {
    FakeApp f;
    Answering answers(f);
    // Marks a pixel inside the area the box covers, so the check at the end of the loop shows that
    // the box put the screen back.
    f.screen().SetPixel(300, 240, 9);
    {
      FileStepRule rule(f.app, c.report, c.text);
      EXPECT_EQ(f.ui.FailureRule, static_cast<int>(c.report));
      rule.Fail(EACCES);
      EXPECT_TRUE(rule.Failed());
      EXPECT_EQ(rule.Code(), EACCES);
      EXPECT_EQ(f.ui.FailureRule, static_cast<int>(c.report)) << "in force until the closing point";
    }
    EXPECT_EQ(f.ui.FailureRule, 0) << "general rule re-armed";
    ASSERT_EQ(static_cast<int>(answers.shown.size()), c.messages);
    if (c.messages > 0) {
      EXPECT_EQ(Trimmed(answers.shown[0]), c.text);
    }
    EXPECT_EQ(f.platform.bells, c.bells);
    EXPECT_EQ(f.screen().Pixel(300, 240), 9);
  }
}

// ReportFailure is given only the app, never the rule object, so the text and the way of reporting
// must reach it through the app's state.
TEST(FileStepRule, ReportFailureRunsTheRuleInForce) {
  FakeApp f;
  Answering answers(f);
  {
    FileStepRule rule(f.app, FailureReport::Message, "Can't load file.");
    ReportFailure(f.app, ENOENT);
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(Trimmed(answers.shown[0]), "Can't load file.");
  }
  {
    FileStepRule rule(f.app, FailureReport::BellOnly);
    ReportFailure(f.app, ENOSPC);
    EXPECT_EQ(f.platform.bells, 1);
  }
  // Still the one box from the first block: the bell rule added none.
  EXPECT_EQ(answers.shown.size(), 1u);
}

TEST(FileStepRule, AfterCloseAFailureIsTheGeneralRules) {
  FakeApp f;
  Answering answers(f);
  FileStepRule rule(f.app, FailureReport::Message, "Can't save preferences.");
  rule.Close();
  EXPECT_EQ(f.ui.FailureRule, 0);
  // The inner catch checks the status and then rethrows, because EXPECT_THROW must still see the
  // ProgramEnd.
  EXPECT_THROW(
      {
        try {
          rule.Fail(EIO);
        } catch (const ProgramEnd& end) {
          EXPECT_EQ(end.status, 1);
          throw;
        }
      },
      ProgramEnd);
  ASSERT_EQ(answers.shown.size(), 1u);
  EXPECT_EQ(Trimmed(answers.shown[0]), "Error " + std::to_string(EIO));
}

TEST(GeneralError, ShowsTheNumberThenEndsWithoutShutdown) {
  FakeApp f;
  Answering answers(f);
  int status = 0;
  try {
    ReportFailure(f.app, 5);  // no step rule armed: the general rule
    ADD_FAILURE() << "the general rule returned";
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 1);
  ASSERT_EQ(answers.shown.size(), 1u);
  // Ten blanks centre the 7 characters in the 28-column field: (28 - 7) / 2 = 10.
  EXPECT_EQ(answers.shown[0], "          Error 5");
  EXPECT_FALSE(f.screen().InTextMode());
}

TEST(FailureCode, UsesTheHostNumberAndNeverZero) {
  EXPECT_EQ(FailureCode(std::make_error_code(std::errc::no_such_file_or_directory)), ENOENT);
  // A default error_code holds 0, which would read as success, so the result is EIO instead.
  EXPECT_EQ(FailureCode(std::error_code{}), EIO);
  errno = EACCES;
  EXPECT_EQ(FailureCodeFromErrno(), EACCES);
  errno = 0;
  EXPECT_EQ(FailureCodeFromErrno(), EIO);
}

}  // namespace
}  // namespace zen
