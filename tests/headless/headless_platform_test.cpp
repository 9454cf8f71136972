// The headless backend: virtual clock, script steps over polls and queries, mouse, end of run.
#include "headless/headless_platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "headless/headless_backend.h"
#include "headless/screen_dump.h"

namespace zen {
namespace {

// The start time is in seconds after midnight, noon by default. A parse error marks the test as
// failed but does not stop it, so the platform is still built from whatever commands came back.
std::unique_ptr<HeadlessPlatform> Make(const std::string& script, int start = 12 * 3600, bool noMouse = false) {
  ParsedScript parsed = ParseScript(script);
  EXPECT_FALSE(parsed.error);
  HeadlessOptions options;
  options.script = std::move(parsed.commands);
  options.start_seconds = start;
  options.no_mouse = noMouse;
  return std::make_unique<HeadlessPlatform>(std::move(options));
}

// The status a call ends the run with, or -1 when it does not end it.
template <typename F>
int EndStatus(F&& f) {
  try {
    // Only ProgramEnd is turned into a status. Any other exception passes through and fails the
    // test, which is why the injected failures further down have their own handlers.
    f();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

// The passes of a waiting loop: each polls once, then waits.
void Polls(HeadlessPlatform& p, int n) {
  // A poll costs one virtual millisecond and Idle costs none, so n passes move the clock by n ms.
  // The Idle also makes this a loop that waits, which the spin watchdog accepts. Keys returned by
  // the polls are dropped.
  for (int i = 0; i < n; ++i) {
    p.PollKey();
    p.Idle(kNoChange);
  }
}

// The test's name and the process id keep parallel runs apart, and a leftover directory of the
// same name is emptied first. Call it only inside a running test, since there is no current test
// info elsewhere. The caller removes the directory.
std::filesystem::path TempDir() {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("zen_headless_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                    std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A file that cannot be opened reads as an empty string, so it shows up as a content mismatch in
// the caller's expectation.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(VirtualClock, OneMillisecondPerPollAndQueryOnly) {
  auto p = Make("wait 100");
  p->PollKey();
  p->MouseDriverStatus();
  p->MouseDriverShow();
  p->MouseDriverHide();
  p->Tone(100, 1);
  p->Bell();
  p->Idle(kNoChange);
  p->Present();
  // The key poll and the mouse status query count one millisecond each. Showing or hiding the
  // pointer, sound, Idle and Present are free.
  EXPECT_EQ(p->ElapsedMs(), 2);
  // A Clock() after input adds nothing; Clock() after Clock() moves the clock itself.
  p->Clock();
  EXPECT_EQ(p->ElapsedMs(), 2);
  p->Clock();
  p->Clock();
  // Of the three Clock calls since the last input, the first was free and the next two added one
  // millisecond each: 2 + 2 = 4.
  EXPECT_EQ(p->ElapsedMs(), 4);
  p->MouseDriverStatus();
  p->Clock();
  EXPECT_EQ(p->ElapsedMs(), 5);
}

// Clock gives the start of the current timer tick, at 18.2 ticks a second. 07:05:09 is second
// 25509, or 464263.8 ticks, which is cut to 464263. One second later is exactly 464282 ticks, so
// 25510 comes back unchanged.
TEST(VirtualClock, StartsAtTheGivenTimeOfDay) {
  EXPECT_EQ(Make("wait 1")->Clock(), 43200.0);
  EXPECT_EQ(Make("wait 1", 7 * 3600 + 5 * 60 + 10)->Clock(), 25510.0);
  // 07:05:09 lies within a tick: only every fifth second starts one (18.2 * 5 = 91).
  EXPECT_DOUBLE_EQ(Make("wait 1", 7 * 3600 + 5 * 60 + 9)->Clock(), 464263 / 18.2);
  EXPECT_EQ(Make("wait 1", 0)->Clock(), 0.0);
}

TEST(VirtualClock, ReportsWholeTicksOfTheTimer) {
  const struct {
    int ms;
    int ticks;
  } cases[] = {{0, 0}, {54, 0}, {55, 1}, {109, 1}, {110, 2}, {1000, 18}, {1098, 19}, {1099, 20}};
  // The pairs sit on both sides of a tick's edge: 54 ms is 0.98 of a tick and reads 0, while 55 ms
  // is 1.001 and reads 1. The script's wait outlasts the polls, because a script that runs out
  // would end the run.
  for (const auto& c : cases) {
    auto p = Make("wait 10", 0);
    Polls(*p, c.ms);
    EXPECT_DOUBLE_EQ(p->Clock(), c.ticks / 18.2) << c.ms;
  }
  // Whole seconds come out exact, so the time of day never reads a hair short of them.
  auto p = Make("wait 200", 12 * 3600);
  Polls(*p, 100000);  // 100 s later: 12:01:40
  EXPECT_EQ(p->Clock(), 43300.0);
}

TEST(VirtualClock, WrapsAtMidnight) {
  auto p = Make("wait 10", 23 * 3600 + 59 * 60 + 59);
  // At 999 ms the time is 86399.999, and the last tick before midnight starts near 86399.945. The
  // next poll reaches 86400, which reads as 0. A further 1000 ms is 18.2 ticks, cut to 18.
  Polls(*p, 999);
  EXPECT_GT(p->Clock(), 86399.9);
  p->PollKey();
  EXPECT_EQ(p->Clock(), 0.0);
  Polls(*p, 1000);
  EXPECT_DOUBLE_EQ(p->Clock(), 18 / 18.2);
}

TEST(ScriptSteps, KeysArriveOnePerStep) {
  auto p = Make("key a\ntype bc\nkey F1\n");
  EXPECT_EQ(p->PollKey(), "a");  // taken and returned by the same poll
  p->MouseDriverStatus();        // takes "b" into the buffer
  EXPECT_EQ(p->PollKey(), "b");  // returns it and takes "c"
  EXPECT_EQ(p->PollKey(), "c");
  // The length has to be given, since a string built from the plain literal would stop at its
  // leading zero character. This poll finds the script used up but still returns the waiting key;
  // only the following one ends the run.
  EXPECT_EQ(p->PollKey(), std::string("\0;", 2));
  EXPECT_EQ(EndStatus([&] { p->PollKey(); }), 0);
}

TEST(ScriptSteps, KeysTypedWhileOnlyTheMouseIsReadWaitInTheFifteenKeyBuffer) {
  const std::string twenty = "type abcdefghijklmnopqrst\n";
  // Read only the mouse while the keys come: the buffer holds fifteen, the rest are lost.
  auto p = Make(twenty);
  // Each query takes one key from the script, so all twenty are typed before the first keyboard
  // poll. The keys from p to t find the buffer full and are dropped, while the first fifteen keep
  // their order.
  for (int i = 0; i < 20; ++i) p->MouseDriverStatus();
  std::string read;
  for (int i = 0; i < 15; ++i) read += p->PollKey();
  EXPECT_EQ(read, "abcdefghijklmno");
  EXPECT_EQ(EndStatus([&] { p->PollKey(); }), 0) << "no key is left";

  // A loop that reads the mouse and then the keyboard gets every key, one a pass, however
  // long the line (thirty keys fill the longest entry field).
  const std::string thirty = "abcdefghijklmnopqrstuvwxyz0123";
  auto q = Make("type " + thirty + "\n");
  read.clear();
  for (std::size_t i = 0; i < thirty.size(); ++i) {
    q->MouseDriverStatus();
    read += q->PollKey();
  }
  EXPECT_EQ(read, thirty);
  EXPECT_EQ(EndStatus([&] { q->MouseDriverStatus(); }), 0);
}

TEST(ScriptSteps, ClickIsHeldForThreeQueries) {
  auto p = Make("click 100 200 right\nkey x\n");
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    const MouseReading r = p->MouseDriverStatus();
    seen.push_back(r.buttons);
    EXPECT_EQ(r.x, 100);
    EXPECT_EQ(r.y, 200);
    if (i < 3) {
      // The empty result also shows that the script stands still during the hold: key x is not
      // delivered until the button is up.
      EXPECT_EQ(p->PollKey(), "") << "keyboard polls do not end the hold";
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 2, 2, 0}));
  EXPECT_EQ(p->PollKey(), "x");
}

// The hold is counted in mouse queries from the moment the click is taken, so the key poll that
// took it uses up none of the three. With no button named, the click is a left one, read as 1.
TEST(ScriptSteps, ClickTakenAtAKeyPollIsStillSeenByThreeQueries) {
  auto p = Make("click 5 6\n");
  EXPECT_EQ(p->PollKey(), "");
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(p->MouseDriverStatus().buttons);
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(EndStatus([&] { p->MouseDriverStatus(); }), 0);
}

// Each status query takes one script line before it reports. Buttons are a bit mask, left 1 and
// right 2, so the readings go 1, 3, 2, stay 2 over the move, then 0. A press without a button name
// means left.
TEST(ScriptSteps, MovePressReleaseSetTheVirtualMouse) {
  auto p = Make("move 700 -5\npress\npress right\nrelease left\nmove 10 20\nrelease right\n");
  p->MouseDriverReset();
  MouseReading r = p->MouseDriverStatus();
  EXPECT_EQ(r.x, 639);  // held inside the driver's range
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(p->MouseDriverStatus().buttons, 1);
  EXPECT_EQ(p->MouseDriverStatus().buttons, 3);
  EXPECT_EQ(p->MouseDriverStatus().buttons, 2);
  r = p->MouseDriverStatus();
  EXPECT_EQ(r.buttons, 2);
  EXPECT_EQ(r.x, 10);
  EXPECT_EQ(r.y, 20);
  EXPECT_EQ(p->MouseDriverStatus().buttons, 0);
}

TEST(ScriptSteps, WaitHoldsInputBackForItsVirtualTime) {
  auto p = Make("wait 0.5\nkey a\n");
  EXPECT_EQ(p->PollKey(), "");  // takes the wait at 1 ms
  // Taken at 1 ms, the half second ends at 501 ms. Polls 2 to 500 therefore return nothing, and
  // poll 501 delivers the key.
  for (int i = 2; i <= 500; ++i) ASSERT_EQ(p->PollKey(), "") << i;
  EXPECT_EQ(p->PollKey(), "a");  // 501 ms

  // A loop that only reads the clock lets the wait run out too.
  auto q = Make("wait 0.5\nkey a\n");
  q->PollKey();
  // The first Clock after the poll is free, so 501 calls add 500 ms and bring the time to 501 ms,
  // when the wait is over.
  for (int i = 0; i < 501; ++i) q->Clock();
  EXPECT_EQ(q->PollKey(), "a");
}

TEST(ScriptSteps, EndOfScriptEndsTheRunOnceTheKeysAreRead) {
  EXPECT_EQ(EndStatus([&] { Make("")->PollKey(); }), 0);
  EXPECT_EQ(EndStatus([&] { Make("# only a comment\n")->MouseDriverStatus(); }), 0);

  auto p = Make("key a\n");
  p->MouseDriverStatus();  // takes the key
  // The script is used up here, but ending now would lose a key the program has not read, so the
  // run goes on until the buffer is empty.
  EXPECT_EQ(EndStatus([&] { p->MouseDriverStatus(); }), -1) << "a key still waits";
  EXPECT_EQ(p->PollKey(), "a");
  EXPECT_EQ(EndStatus([&] { p->PollKey(); }), 0);
}

// The lines inside run three times in all, not once plus three repeats: a, then bc three times,
// then d. The endless loop is left only by the exception that ends the run, and polls that return
// no key add nothing to the string.
TEST(ScriptSteps, ARepeatRunsItsLinesThatManyTimesThenGoesOn) {
  auto p = Make("key a\nrepeat 3\nkey b\nkey c\nend\nkey d\n");
  std::string keys;
  EXPECT_EQ(EndStatus([&] {
              for (;;) keys += p->PollKey();
            }),
            0);
  EXPECT_EQ(keys, "abcbcbcd");
}

TEST(ScriptSteps, MemoryAddsALineOfTheVirtualTimeAndTheResidentSize) {
  const auto dir = TempDir();
  const std::string file = (dir / "mem.txt").string();
  // The first pass writes its line within the first second, the next one after the two-second
  // wait, hence 0 and 2. The second line is added to the first rather than replacing it. The
  // script needs a little over 4 s, so 10000 polls are enough to reach its end.
  auto p = Make("repeat 2\nmemory " + file + "\nwait 2\nend\n");
  EXPECT_EQ(EndStatus([&] { Polls(*p, 10000); }), 0);
  std::istringstream lines(ReadAll(file));
  long seconds[2] = {-1, -1}, kb[2] = {0, 0};
  lines >> seconds[0] >> kb[0] >> seconds[1] >> kb[1];
  EXPECT_EQ(seconds[0], 0);
  EXPECT_EQ(seconds[1], 2);
  // A test program is resident with more than 1 MB and far less than 1 GB.
  for (long k : kb) EXPECT_TRUE(k > 1024 && k < 1024 * 1024) << k;
  std::filesystem::remove_all(dir);
}

TEST(ScriptSteps, StalledRunEndsWithStatus3) {
  HeadlessOptions options;
  options.script = ParseScript("wait 5\nkey a\n").commands;
  // A limit of 1000 ms is shorter than the script's 5 s wait on purpose. The first loop reaches
  // 5000 ms without ending the run, and the next poll, at 5001 ms, gets the key. After that
  // nothing is left to progress, so 1500 clock readings pass the limit.
  options.stall_limit_ms = 1000;
  HeadlessPlatform p(options);
  p.PollKey();
  // The wait itself is progress: 5 s of clock reading does not trip the limit.
  EXPECT_EQ(EndStatus([&] {
              for (int i = 0; i < 5000; ++i) p.Clock();
            }),
            -1);
  EXPECT_EQ(p.PollKey(), "a");
  EXPECT_EQ(EndStatus([&] {
              for (int i = 0; i < 1500; ++i) p.Clock();
            }),
            3);

  // The default limit is six virtual hours.
  EXPECT_EQ(HeadlessOptions{}.stall_limit_ms, 6LL * 3600 * 1000);
}

TEST(VirtualMouse, ResetReportsADriverUnlessNoMouse) {
  auto p = Make("wait 1");
  const MouseResetResult r = p->MouseDriverReset();
  // As with the DOS mouse driver, a nonzero ax means a driver is there and 0 means none. The
  // pointer stays hidden after a reset until it is shown.
  EXPECT_NE(r.ax, 0);
  EXPECT_NE(r.bx, 0);
  EXPECT_FALSE(p->pointer().Visible());
  p->MouseDriverShow();
  EXPECT_TRUE(p->pointer().Visible());

  EXPECT_EQ(Make("wait 1", 0, true)->MouseDriverReset().ax, 0);
}

TEST(VirtualMouse, NoMouseAcceptsMouseCommandsWithoutEffect) {
  auto p = Make("press\nclick 10 10\nmove 1 2\nkey q\n", 0, true);
  p->MouseDriverReset();
  // Three queries take the three mouse lines, and none of them changes the buttons. With a mouse,
  // the click would have held the key back for three queries.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(p->MouseDriverStatus().buttons, 0);
  // No click hold either: the key is the very next step.
  EXPECT_EQ(p->PollKey(), "q");
}

TEST(Dumps, StateShotAndTextGoToTheNamedFiles) {
  const auto dir = TempDir();
  const std::string base = dir.string() + "/";
  auto p = Make("state " + base + "s.json\nshot " + base + "a.png\ntext " + base + "a.txt\n");
  p->SetStateDumper([] { return std::string("{\"Score\": 7}\n"); });
  p->screen().SetPalette(Screen::DefaultPalette());
  p->screen().SetPixel(1, 2, 14);
  // One poll takes one line, so three polls write all three files. A fourth would find the script
  // used up and end the run with an exception nothing here catches.
  Polls(*p, 3);
  EXPECT_EQ(ReadAll(dir / "s.json"), "{\"Score\": 7}\n");

  const std::optional<IndexedImage> image = ReadIndexedPng(base + "a.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 480);
  // Pixels are stored row by row, so the one at x 1, y 2 has index 2 * 640 + 1 = 1281.
  EXPECT_EQ(image->pixels[2 * 640 + 1], 14);
  ASSERT_EQ(image->palette.size(), 16u);
  EXPECT_EQ(image->palette[14], p->screen().Rgb(14));

  const std::string text = ReadAll(dir / "a.txt");
  // The text dump has one character per 8 by 16 pixel cell: 480 / 16 = 30 rows of 640 / 8 = 80
  // characters, each with a line end. The pixel set above falls in the first cell.
  EXPECT_EQ(text.size(), 30u * 81u);
  EXPECT_EQ(text[0], '#');  // a lone pixel is no glyph
  std::filesystem::remove_all(dir);
}

TEST(Dumps, StateWithoutADumperOrAnOutputNotWrittenWholeEndsWithStatus3) {
  const struct {
    const char* script;
    bool dumper;
    const char* cause;
  } cases[] = {
      {"state s.json\n", false, "gives no state to dump"},
      {"text /nonexistent-dir/t.txt\n", true, "cannot write /nonexistent-dir/t.txt"},
      {"shot /nonexistent-dir/t.png\n", true, "cannot create /nonexistent-dir/t.png"},
      // A full disk: each file opens, its content does not get written.
      {"text /dev/full\n", true, "cannot write /dev/full"},
      {"state /dev/full\n", true, "cannot write /dev/full"},
      {"shot /dev/full\n", true, "cannot write /dev/full"},
  };
  for (const auto& c : cases) {
    auto p = Make(c.script);
    // The dumper is left out only for the first case, which must fail for want of a state. The
    // others get one, so their failure comes from the file named in the script.
    if (c.dumper) p->SetStateDumper([] { return std::string(100000, ' '); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(EndStatus([&] { p->PollKey(); }), kOutputFailed) << c.script;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.cause), std::string::npos) << c.script;
  }
}

TEST(MakeHeadless, BadScriptEndsWithStatus2) {
  const auto dir = TempDir();
  { std::ofstream(dir / "bad.txt") << "key a\n\nkey Nope\n"; }
  testing::internal::CaptureStderr();
  EXPECT_EQ(EndStatus([&] { MakeHeadlessPlatform((dir / "bad.txt").string(), {}); }), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("script line 3: cannot parse: key Nope"), std::string::npos);
  // A script must be a readable regular file; the cause is named.
  std::filesystem::create_directory(dir / "a-directory");
  // A plain open of a FIFO for reading blocks until a writer comes, and none ever does here. The
  // platform has to refuse it without waiting, or this test would hang.
  ASSERT_EQ(mkfifo((dir / "a-fifo").c_str(), 0600), 0);
  const struct {
    const char* name;
    const char* cause;
  } unreadable[] = {
      {"missing.txt", "No such file or directory"},
      {"a-directory", "Is a directory"},
      {"a-fifo", "cannot read the script"},
  };
  for (const auto& c : unreadable) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(EndStatus([&] { MakeHeadlessPlatform((dir / c.name).string(), {}); }), kScriptUnusable) << c.name;
    EXPECT_NE(testing::internal::GetCapturedStderr().find(c.cause), std::string::npos) << c.name;
  }

  { std::ofstream(dir / "good.txt") << "key a\n"; }
  auto p = MakeHeadlessPlatform((dir / "good.txt").string(), {});
  EXPECT_EQ(p->PollKey(), "a");
  std::filesystem::remove_all(dir);
}

TEST(AudioLogFile, RecordsTonesBellsAndMusic) {
  const auto dir = TempDir();
  HeadlessOptions options;
  options.audio_log_path = (dir / "audio.log").string();
  {
    HeadlessPlatform p(options);
    p.Tone(220, 2 / 18.2);
    p.Bell();
    // An eighth note lasts 0.25 s and sounds for seven eighths of it, 0.21875 s; the sixteenth and
    // the quarter follow as 0.109375 and 0.4375. If the closing > did not undo the opening <, the
    // second playing would log other frequencies.
    p.PlayMusic("<l8cl16cl4g>");
    p.PlayMusic("<l8cl16cl4g>");  // the string leaves the octave as it found it
  }
  const std::string fanfare = "tone 523 0.21875\ntone 523 0.109375\ntone 784 0.4375\n";
  EXPECT_EQ(ReadAll(dir / "audio.log"), "tone 220 0.10989\nbell\n" + fanfare + fanfare);

  std::filesystem::remove_all(dir);
}

TEST(AudioLogFile, ALogThatCannotBeWrittenEndsTheRun) {
  const auto dir = TempDir();
  HeadlessOptions options;
  options.audio_log_path = (dir / "no-such-dir" / "audio.log").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(EndStatus([&] { HeadlessPlatform p(options); }), kOutputFailed);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot create the audio log"), std::string::npos);

  // A full disk: the file opens, its first line does not get written.
  options.audio_log_path = "/dev/full";
  // Opening this device succeeds and only writing fails, so the constructor must not end the run.
  // One platform serves all three cases, which means a sound that comes after a failed one has to
  // end the run as well.
  HeadlessPlatform p(options);
  struct Case {
    const char* what;
    std::function<void()> sound;
  } cases[] = {
      {"tone", [&] { p.Tone(440, 0.1); }},
      {"bell", [&] { p.Bell(); }},
      {"music", [&] { p.PlayMusic("c"); }},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(EndStatus(c.sound), kOutputFailed) << c.what;
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the audio log /dev/full"), std::string::npos)
        << c.what;
  }
  std::filesystem::remove_all(dir);
}

TEST(CloseRequests, TheScriptsCloseAndTheSignalsStayPendingUntilTaken) {
  struct Case {
    const char* lines;
    CloseKind kind;
  } const cases[] = {
      {"close\n", CloseKind::Window},
      {"signal INT\n", CloseKind::Interrupt},
      {"signal TERM\n", CloseKind::SessionEnd},
      {"signal HUP\n", CloseKind::SessionEnd},
      // Requests that come together are taken as the strongest of them.
      {"signal HUP\nclose\n", CloseKind::SessionEnd},
      {"close\nsignal INT\n", CloseKind::Interrupt},
  };
  for (const Case& c : cases) {
    // The added wait gives the second query something to take. Without it a one-line script would
    // be used up, and the query would end the run before the request is looked at.
    auto p = Make(std::string(c.lines) + "wait 10\n");
    EXPECT_FALSE(p->CloseRequested()) << c.lines;
    p->PollKey();  // takes the first line
    EXPECT_TRUE(p->CloseRequested()) << c.lines;
    p->MouseDriverStatus();  // takes the second, if any
    EXPECT_TRUE(p->CloseRequested()) << c.lines << ": asking does not take it";
    // Strength decides, not order: a session end outranks an interrupt, which outranks a closed
    // window. Taking the request clears everything pending, so the weaker one does not turn up
    // afterwards.
    EXPECT_EQ(p->TakeCloseRequest(), c.kind) << c.lines;
    EXPECT_FALSE(p->CloseRequested()) << c.lines;
    EXPECT_EQ(p->TakeCloseRequest(), CloseKind::None) << c.lines;
  }
}

TEST(InjectedFailures, ThePollThatTakesTheLineThrowsIt) {
  const auto thrown = [](const std::string& line) -> std::string {
    auto p = Make(line + "\nwait 10\n");
    // The three exception types are unrelated by inheritance, so each handler catches its own kind
    // of failure. A number in the script becomes the error code of a system error.
    try {
      p->PollKey();
    } catch (const std::system_error& e) {
      return "errno " + std::to_string(e.code().value());
    } catch (const std::bad_alloc&) {
      return "memory";
    } catch (const std::logic_error&) {
      return "program";
    }
    return "nothing";
  };
  EXPECT_EQ(thrown("fail 28"), "errno 28");
  EXPECT_EQ(thrown("fail memory"), "memory");
  EXPECT_EQ(thrown("fail program"), "program");
}

TEST(SpinWatchdog, EndsARunThatPollsWithoutEverWaiting) {
  HeadlessOptions options;
  options.spin_poll_limit = 100;
  options.script = ParseScript("wait 10\n").commands;
  struct Case {
    const char* what;
    bool waits;
    int status;
  } cases[] = {{"waits each pass", true, -1}, {"never waits", false, kLoopSpins}};
  for (const Case& c : cases) {
    HeadlessPlatform p(options);
    testing::internal::CaptureStderr();
    const int status = EndStatus([&] {
      for (int i = 0; i < 300; ++i) {
        if (i % 2 == 0) {
          p.PollKey();
        } else {
          p.MouseDriverStatus();
        }
        // The waiting case idles at calls 50, 150 and 250 and uses IdleUntil at 100, 200 and 300,
        // so no more than 50 input calls pass between waits, below the limit of 100. Both kinds of
        // wait have to reset the count. The script's 10 s wait outlasts the loop, so the script
        // itself does not end the run.
        if (c.waits && i % 100 == 49) p.Idle(kNoChange);
        if (c.waits && i % 100 == 99) p.IdleUntil(p.Clock() + 1.0);
      }
    });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_EQ(err.find("a wait loop spins") != std::string::npos, !c.waits) << c.what << ": " << err;
  }
}

}  // namespace
}  // namespace zen
