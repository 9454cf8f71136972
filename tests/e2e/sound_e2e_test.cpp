// What the speaker plays, read from the audio log of headless runs.
#include <gtest/gtest.h>

#include <sstream>

#include "harness.h"
#include "plan.h"
#include "rules/board.h"
#include "rules/placement.h"

namespace zen::e2e {
namespace {

// One entry per tone in the order played, so an index into the result is a position in the run's
// sound sequence; an empty log gives an empty vector.
std::vector<std::string> LogLines(const RunResult& run) {
  std::vector<std::string> lines;
  std::istringstream in(run.File("audio.log"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const char* kSoundOn = "key Alt+O\nwait 0.2\nkey s\nwait 0.2\n";

// The expected pitch comes from the rules code: the same seed deals the same board here and in the
// game, and LegalityTest leaves the link count of the first move in gs.Links. It has to run on the
// board before that move is played.
TEST(Sound, LinkTonesUndoAndRedoSweepsAndSilenceWhenOff) {
  GameState gs = DealLikeTheGame(11, Preferences{});
  const auto moves = PlayOut(gs, 5).moves;
  LegalityTest(gs, CellColumn(moves[0]), CellRow(moves[0]));
  const int links = gs.Links;
  const std::string play = ClickScript(1, {moves[0]}) + "key Alt+Z\nwait 0.3\nkey Alt+R\nwait 0.3\n";

  const auto on =
      RunScript(std::string("key Enter\nwait 0.5\n") + kSoundOn + play, {"--seed", "11", "--audio-log", "audio.log"});
  ASSERT_EQ(on.status, 0) << on.err;
  const auto lines = LogLines(on);
  // One tone for the placement, then 34 for the undo at indices 1 to 34 and 34 for the redo at 35
  // to 68. The ends fit steps of 3: 38 + 33 * 3 = 137 going up, 136 - 33 * 3 = 37 coming down.
  ASSERT_EQ(lines.size(), 1u + 34u + 34u);
  EXPECT_EQ(lines[0], "tone " + std::to_string(100 + 30 * links) + " 0.10989");
  EXPECT_EQ(lines[1], "tone 38 0.00549451");
  EXPECT_EQ(lines[34], "tone 137 0.00549451");
  EXPECT_EQ(lines[35], "tone 136 0.00549451");
  EXPECT_EQ(lines[68], "tone 37 0.00549451");

  const auto off = RunScript(std::string("key Enter\nwait 0.5\n") + play, {"--seed", "11", "--audio-log", "audio.log"});
  ASSERT_EQ(off.status, 0) << off.err;
  EXPECT_TRUE(LogLines(off).empty());
  // Sound chosen twice is off again.
  const auto twice = RunScript(std::string("key Enter\nwait 0.5\n") + kSoundOn + kSoundOn + play,
                               {"--seed", "11", "--audio-log", "audio.log"});
  EXPECT_TRUE(LogLines(twice).empty());
}

TEST(Sound, CompletionPlaysTheFanfareToItsEnd) {
  Preferences square;
  square.PatternCount = 4;
  square.GridType = 0;
  const GameState gs = DealLikeTheGame(11, square);
  Playout p;
  // The deal stays fixed; only the playout seed varies until one fills the board.
  for (std::uint64_t s = 1; s < 400 && !p.completed; ++s) p = PlayOut(gs, s);
  ASSERT_TRUE(p.completed);
  RunSetup setup;
  setup.files = {{"data/ZENDRILO.PRF", PreferencesLine(square)}};
  const auto run =
      RunScript(std::string("key Enter\nwait 0.5\n") + kSoundOn + ClickScript(0, p.moves) + "text box.txt\n",
                {"--seed", "11", "--audio-log", "audio.log"}, setup);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = LogLines(run);
  // Each move sounds once, the completing one too, before the three fanfare tones. Asserted, since
  // lines.end() - 3 needs them.
  ASSERT_EQ(lines.size(), p.moves.size() + 3);
  const std::vector<std::string> fanfare(lines.end() - 3, lines.end());
  EXPECT_EQ(fanfare, (std::vector<std::string>{"tone 523 0.21875", "tone 523 0.109375", "tone 784 0.4375"}));
  EXPECT_EQ(Cells(run.TextLines("box.txt")[13], 34, 11), "You did it!");
}

}  // namespace
}  // namespace zen::e2e
