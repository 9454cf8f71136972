// The text entry field: which keys and clicks type, delete, confirm and cancel, and where
// the dialog is drawn.
#include "ui/text_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "support/fake_platform.h"

namespace zen {
namespace {

using test::FakeApp;
using test::FakePlatform;

// A place in screen pixels; Feed turns it into a press there.
struct Click {
  int x, y;
};
using Event = std::variant<std::string, Click>;

// Hands the dialog one event per wait: a key, or a press that the next wait releases.
void Feed(FakeApp& f, std::vector<Event> events, std::function<void(int)> onEach = {}) {
  // The queue and the position are shared with the callback, which runs after Feed has returned,
  // and any copy of it goes on from the same position.
  auto queue = std::make_shared<std::vector<Event>>(std::move(events));
  auto next = std::make_shared<std::size_t>(0);
  f.platform.onIdle = [queue, next, onEach](FakePlatform& p, int) {
    // A release takes a wait of its own and uses up no event, so onEach counts events, not waits.
    if (p.buttons != 0) {
      p.buttons = 0;
      return;
    }
    // Once the events are spent nothing more is given, so each list has to end with something that
    // closes the dialog.
    if (*next >= queue->size()) return;
    const Event& e = (*queue)[(*next)++];
    // Called before the event is handed over, so it sees the field as the previous event left it.
    // The position has already moved on, which makes the first event number 1.
    if (onEach) onEach(static_cast<int>(*next));
    if (const auto* key = std::get_if<std::string>(&e)) {
      p.keys.push_back(*key);
    } else {
      const Click c = std::get<Click>(e);
      p.x = c.x, p.y = c.y, p.buttons = 1;
    }
  };
}

const Click kOk{400, 262};
const Click kCancel{220, 262};
// The lengths are given because these keys begin with a zero byte, at which a plain C string would
// end.
const std::string kAltO("\0\x18", 2), kAltC("\0\x2e", 2), kF1("\0\x3b", 2);

TEST(AskText, KeysAndClicksTypeDeleteConfirmAndCancel) {
  // An empty result stands for a cancelled dialog, since an empty field can't be confirmed: in the
  // second case four attempts leave the dialog open, and only after "x" does "\x03" end it.
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::string result;
  } cases[] = {
      {"typed and Enter", {"a", "B", ".", " ", "\r"}, "aB. "},
      {"empty field can't be confirmed", {"\r", "\x03", kAltO, kOk, "x", "\x03"}, "x"},
      {"Alt+O and a click on OK confirm", {"q", kAltO}, "q"},
      {"click on OK", {"q", kOk}, "q"},
      {"backspace", {"\b", "a", "b", "\b", "c", "\r"}, "ac"},
      {"Escape", {"a", "b", "\x1b"}, ""},
      {"Alt+C", {"a", kAltC}, ""},
      {"click on Cancel", {"a", kCancel}, ""},
      {"plain O and C are text", {"O", "C", "o", "c", "\r"}, "OCoc"},
      {"other extended keys and clicks elsewhere do nothing", {kF1, Click{300, 200}, Click{10, 10}, "z", "\r"}, "z"},
      {"Tab, Ctrl+letters and Delete are typed as they come",
       {"a", "\t", "\x01", "\x1a", "\x7f", "b", "\r"},
       "a\t\x01\x1a\x7f"
       "b"},
  };
  for (const Case& c : cases) {
    FakeApp f;
    f.platform.keys = {"typed", "before"};  // thrown away when the dialog opens
    Feed(f, c.events);
    EXPECT_EQ(AskText(f.app, "Save game as:"), c.result) << c.name;
  }
}

TEST(AskText, TellsThePlatformTheFieldIsOpenUntilItEndsHoweverItEnds) {
  FakeApp confirmed;
  std::vector<bool> openWhileTyping;
  // The list equals {true} only while the field has been opened once and not yet closed; it is
  // sampled before each of the two events.
  Feed(confirmed, {"a", "\r"},
       [&](int) { openWhileTyping.push_back(confirmed.platform.textEntry == std::vector<bool>{true}); });
  EXPECT_EQ(AskText(confirmed.app, "Save game as:"), "a");
  EXPECT_EQ(openWhileTyping, (std::vector<bool>{true, true}));
  EXPECT_EQ(confirmed.platform.textEntry, (std::vector<bool>{true, false}));

  // A wait that ends the run (here the fake's stall) still closes it.
  FakeApp ended;
  // No events are fed, so the fake throws out of the wait, and the closing false has to be
  // recorded while the exception leaves AskText.
  ended.platform.idleLimit = 3;
  EXPECT_THROW(AskText(ended.app, "Open game:"), test::FakeStall);
  EXPECT_EQ(ended.platform.textEntry, (std::vector<bool>{true, false}));
}

TEST(AskText, StopsAtThirtyCharactersAndBackspaceStillWorks) {
  std::vector<Event> events;
  // Letters 0 to 29 fill the field and end in "zabcd"; the last five, "e" to "i", must be dropped.
  for (int i = 0; i < 35; ++i) events.emplace_back(std::string(1, static_cast<char>('a' + i % 26)));
  events.emplace_back(std::string("\b"));
  events.emplace_back(std::string("!"));
  events.emplace_back(std::string("\r"));
  FakeApp f;
  Feed(f, events);
  const std::string full = "abcdefghijklmnopqrstuvwxyzabcd";
  // Backspace removes the thirtieth character, "d", and "!" takes its place, so the length is 30
  // again.
  EXPECT_EQ(AskText(f.app, "Open game:"), full.substr(0, 29) + "!");
}

// The text cells of row `row`, columns col.., as printing `text` there would draw them.
bool RowShows(FakeApp& f, int row, int col, const std::string& text) {
  // The expected cells are printed on a second screen, so the test needs no knowledge of the font.
  FakeApp expected;
  expected.screen().Locate(row, col);
  expected.screen().Print(text);
  // Rows and columns count from 1: row 15 is y 224..239, and column 25 starts at x 192.
  for (int y = 16 * (row - 1); y < 16 * row; ++y)
    for (int x = 8 * (col - 1); x < 8 * (col - 1 + static_cast<int>(text.size())); ++x)
      if (f.screen().Pixel(x, y) != expected.screen().Pixel(x, y)) return false;
  return true;
}

TEST(AskText, DrawsTheEntryLineAndItsCursorInEitherPlace) {
  for (const EntryPlace place : {EntryPlace::Normal, EntryPlace::Raised}) {
    const int shift = place == EntryPlace::Raised ? 1 : 0;
    FakeApp f;
    // Colour 4 is none of the colours expected in the box below, so a pixel that still has it was
    // left alone.
    f.screen().FillBox(0, 0, 639, 479, 4);
    // The raised dialog sits 160 pixels higher, which is 10 text rows of 16 pixels.
    const int lift = 160 * shift, rows = 10 * shift;
    // The click has to move up with the button: y 262 becomes 102 when raised.
    const Click ok{400, 262 - lift};
    Feed(f, {"a", "b", "\b", "c", ok}, [&](int n) {
      // What the field shows before event n is acted on.
      if (n == 1) {
        EXPECT_TRUE(RowShows(f, 13 - rows, 25, "Open game:")) << shift;
        EXPECT_TRUE(RowShows(f, 15 - rows, 25, "_ ")) << shift;
        EXPECT_EQ(f.screen().Pixel(170, 174 - lift), 15) << shift;  // raised frame on the box's edge
        EXPECT_EQ(f.screen().Pixel(470, 290 - lift), 8) << shift;
        EXPECT_EQ(f.screen().Pixel(300, 180 - lift), 0) << shift;  // filled inside
        EXPECT_EQ(f.screen().Pixel(169, 174 - lift), 4) << shift;  // nothing drawn outside
        EXPECT_EQ(f.screen().Pixel(471, 290 - lift), 4) << shift;
        EXPECT_EQ(f.screen().Pixel(456, 242 - lift), 15) << shift;  // sunken well: light bottom right
        EXPECT_EQ(f.screen().Pixel(180, 217 - lift), 8) << shift;
        EXPECT_EQ(f.ui.ControlTable[1].HotKey, 'O');
        EXPECT_EQ(f.ui.ControlTable[1].Top, 250 - lift);
        EXPECT_EQ(f.ui.ControlTable[2].HotKey, 'C');
        EXPECT_EQ(f.ui.ControlTable[2].Left, 182);
      }
      if (n == 3) {
        EXPECT_TRUE(RowShows(f, 15 - rows, 25, "ab_")) << shift;
      }
      if (n == 4) {
        // Before the backspace the cells held "ab_". The blank in the third one shows that the old
        // cursor was wiped when the new one was drawn a cell to the left.
        EXPECT_TRUE(RowShows(f, 15 - rows, 25, "a_ ")) << shift;
      }
      if (n == 5) {
        EXPECT_TRUE(RowShows(f, 15 - rows, 25, "ac_")) << shift;
      }
    });
    EXPECT_EQ(AskText(f.app, "Open game:", place), "ac") << shift;
    // The dialog prints its own text, yet must leave the text cursor at the top left.
    EXPECT_EQ(f.screen().CursorRow(), 1);
    EXPECT_EQ(f.screen().CursorCol(), 1);
  }
}

TEST(AskText, OverTheScreenPutsBackWhatItCovered) {
  FakeApp f;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) f.screen().SetPixel(x, y, (x + 3 * y) % 16);
  const auto before = f.screen().Pixels();
  Feed(f, {"n", "\r"});
  EXPECT_EQ(AskTextOverScreen(f.app, "You're the best player. Name:"), "n");
  EXPECT_TRUE(f.screen().Pixels() == before);
}

}  // namespace
}  // namespace zen
