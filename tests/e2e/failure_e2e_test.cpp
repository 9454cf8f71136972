// When the game can't go on or can't run: an unexpected failure shows "Error" and its number
// and ends with status 1; no display gives the game's one line; the data directories are
// made whatever is missing; a headless run that can't read its script or write an output
// fails and says why.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "harness.h"
#include "plan.h"

namespace zen::e2e {
namespace {

const char* kStart = "key Enter\nwait 0.5\n";

TEST(GeneralRule, AnUnexpectedFailureShowsErrorAndItsNumberThenEndsWithStatusOne) {
  struct Case {
    const char* where;
    const char* before;  // script up to the failure
    const char* failure;
    int code;
  } const cases[] = {
      {"the main loop", kStart, "28", 28},
      {"the main loop", kStart, "memory", ENOMEM},
      {"the main loop", kStart, "program", 255},
      {"the title prompt", "wait 0.5\n", "5", 5},
      {"the About box", "key Enter\nwait 0.5\nkey Alt+A\nwait 0.3\n", "13", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.where) + ", fail " + c.failure);
    // The box waits for its answer; a second failure after it would print a second line.
    const auto run = RunScript(std::string(c.before) + "fail " + c.failure +
                               "\nwait 0.5\ntext box.txt\nkey Enter\nwait 1\nfail program\n");
    const std::string text = "Error " + std::to_string(c.code);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, text + "\n");
    const auto box = run.TextLines("box.txt");
    ASSERT_EQ(box.size(), 30u);
    const std::string blanks((28 - text.size()) / 2, ' ');
    EXPECT_EQ(Cells(box[13], 26, static_cast<int>(blanks.size() + text.size())), blanks + text);
  }
  // A run whose script ends while the box waits still ends by the rule.
  const auto unanswered = RunScript(std::string(kStart) + "fail 28\n");
  EXPECT_EQ(unanswered.status, 1);
  EXPECT_EQ(unanswered.out, "Error 28\n");
}

TEST(NoDisplay, WithoutOneTheGameSaysItNeedsVgaAndEndsWithStatusOne) {
  // No display and no driver named: SDL's stand-in drivers are not taken for one.
  RunSetup noDisplay;
  noDisplay.headless = false;
  noDisplay.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  noDisplay.env = {"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=@DIR@"};
  const auto run = RunScript("", {}, noDisplay);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "Zendrilo requires VGA.\n");
}

TEST(DataDirectories, AreMadeWithEveryMissingParent) {
  struct Case {
    const char* name;
    std::vector<std::string> env;
    std::vector<std::string> unset;
    const char* made;  // below the run directory
  } const cases[] = {
      {"a HOME without .local", {"HOME=@DIR@"}, {"XDG_DATA_HOME"}, ".local/share/morvanta/zendrilo"},
      {"XDG_DATA_HOME three levels deep",
       {"HOME=@DIR@/nowhere", "XDG_DATA_HOME=@DIR@/x/y/z"},
       {},
       "x/y/z/morvanta/zendrilo"},
  };
  for (const Case& c : cases) {
    RunSetup setup;
    setup.withDataDir = false;
    setup.env = c.env;
    setup.unsetEnv = c.unset;
    const auto run = RunScript(std::string(kStart) + "state s.json\n", {}, setup);
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
    EXPECT_TRUE(std::filesystem::is_directory(run.dir / c.made)) << c.name;
  }
}

TEST(HeadlessRuns, AScriptThatIsNoReadableFileFailsAndSaysWhy) {
  RunSetup setup;
  setup.files = {{"a-directory/inside", ""}};
  struct Case {
    const char* script;
    const char* cause;
  } const cases[] = {
      {"a-directory", "cannot read the script a-directory: Is a directory"},
      {"missing.txt", "cannot read the script missing.txt: No such file or directory"},
  };
  for (const Case& c : cases) {
    const auto run = RunScript("", {"--script", c.script}, setup);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.err.find(c.cause), std::string::npos) << run.err;
  }
}

TEST(HeadlessRuns, AnOutputNotWrittenWholeFailsAndSaysWhy) {
  // A first placement with the sound on writes the link tone into the audio log.
  GameState gs = DealLikeTheGame(11, Preferences{});
  const std::string tone = "key Alt+O\nwait 0.2\nkey s\nwait 0.2\n" + ClickScript(1, {PlayOut(gs, 5).moves[0]});
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> args;
    const char* cause;
  } const cases[] = {
      {"screen picture", "shot /dev/full\n", {}, "cannot write /dev/full"},
      {"text dump", "text /dev/full\n", {}, "cannot write /dev/full"},
      {"state dump", "state /dev/full\n", {}, "cannot write /dev/full"},
      {"state in a missing directory", "state no/such/dir.json\n", {}, "cannot write no/such/dir.json"},
      {"audio log", tone, {"--audio-log", "/dev/full"}, "cannot write the audio log /dev/full"},
      {"audio log in a missing directory",
       "",
       {"--audio-log", "no/such/audio.log"},
       "cannot create the audio log no/such/audio.log"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--seed", "11"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = RunScript(std::string(kStart) + c.script + "wait 1\n", args);
    EXPECT_EQ(run.status, 3) << c.what;
    EXPECT_NE(run.err.find(c.cause), std::string::npos) << c.what << ": " << run.err;
  }
}

}  // namespace
}  // namespace zen::e2e
