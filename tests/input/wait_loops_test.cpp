// The shared wait loops: what each waits for, and how a pending close request ends them.
#include "input/wait_loops.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/fake_platform.h"

namespace zen {
namespace {

using test::FakeApp;

// Each wait below, with a button held that would keep it waiting for good: the close
// request arriving on the third waiting pass ends it, and stays pending.
TEST(WaitLoops, APendingCloseRequestEndsEveryWaitAsEscWould) {
  struct Case {
    const char* wait;
    int buttons;
    std::function<void(FakeApp&)> run;
  } const cases[] = {
      {"WaitForInput", 0,
       [](FakeApp& f) {
         std::string key = "unchanged";
         EXPECT_EQ(WaitForInput(f.app, key), 0);
         EXPECT_EQ(key, std::string(1, kCloseKey));
       }},
      {"DrainInput", 1, [](FakeApp& f) { DrainInput(f.app); }},
      {"WaitButtonRelease", 2, [](FakeApp& f) { WaitButtonRelease(f.app); }},
  };
  for (const Case& c : cases) {
    FakeApp f;
    f.platform.buttons = c.buttons;
    f.platform.onIdle = [](test::FakePlatform& p, int idles) {
      if (idles == 3) p.Close();
    };
    c.run(f);
    EXPECT_EQ(f.platform.idleCount, 3) << c.wait;
    EXPECT_TRUE(f.platform.CloseRequested()) << c.wait << ": only the main loop takes it";
  }
}

TEST(WaitLoops, WithoutACloseRequestTheyWaitForTheirInput) {
  FakeApp f;
  f.platform.onIdle = [](test::FakePlatform& p, int idles) {
    if (idles == 2) p.keys.push_back("q");
  };
  std::string key;
  EXPECT_EQ(WaitForInput(f.app, key), 0);
  EXPECT_EQ(key, "q");
  EXPECT_EQ(f.platform.idleCount, 2);

  f.platform.buttons = 1;
  f.platform.onIdle = [](test::FakePlatform& p, int idles) {
    if (idles == 5) p.buttons = 0;
  };
  WaitButtonRelease(f.app);
  EXPECT_EQ(f.platform.idleCount, 5);
  EXPECT_FALSE(f.platform.CloseRequested());
}

}  // namespace
}  // namespace zen
