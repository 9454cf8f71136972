// The general failure rule: the number shown, and the program ended.
#include "ui/failure_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(GeneralError, ShowsTheNumberThenEndsWithoutShutdown) {
  FakeApp f;
  Answering answers(f);
  int status = 0;
  try {
    GeneralError(f.app, 5);
    ADD_FAILURE() << "the general rule returned";
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 1);
  ASSERT_EQ(answers.shown.size(), 1u);
  EXPECT_EQ(answers.shown[0], "          Error 5");
  EXPECT_FALSE(f.screen().InTextMode());
}

}  // namespace
}  // namespace zen
