// The script parser: every command, key names, clock times and the line named on errors.
#include "headless/script.h"
#include "platform/time_of_day.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace zen {
namespace {

// The zero byte is added by count because a "\0" literal converted to a string would come out
// empty. Ext(72) is the two bytes 0 and 72.
std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(ScriptParse, ReadsEveryCommand) {
  const ParsedScript s = ParseScript(
      "key a\n"
      "type hi !\n"
      "move 10 -20\n"
      "press\n"
      "press right\n"
      "release middle\n"
      "click 5 6 right\n"
      "click 7 8\n"
      "wait 1.25\n"
      "wait 3\n"
      "shot out/a b.png\n"
      "text t.txt\n"
      "state s.json\n");
  // The message is evaluated only when the assertion fails, so an empty error is not dereferenced
  // on success.
  ASSERT_FALSE(s.error) << s.error->message;
  // Thirteen lines make sixteen commands, because "type hi !" alone turns into four.
  ASSERT_EQ(s.commands.size(), 16u);
  const auto& c = s.commands;

  EXPECT_EQ(c[0].kind, ScriptCommandKind::Key);
  EXPECT_EQ(c[0].key, "a");
  // "type" gives one key per character, blanks included, all from line 2.
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(c[i].kind, ScriptCommandKind::Key);
    EXPECT_EQ(c[i].line, 2);
    EXPECT_EQ(c[i].key, std::string(1, "hi !"[i - 1]));
  }
  EXPECT_EQ(c[5].kind, ScriptCommandKind::Move);
  EXPECT_EQ(c[5].x, 10);
  // Negative coordinates are accepted by the parser.
  EXPECT_EQ(c[5].y, -20);
  EXPECT_EQ(c[6].kind, ScriptCommandKind::Press);
  // A press or click that names no button means the left one.
  EXPECT_EQ(c[6].button, kLeftButton);
  EXPECT_EQ(c[7].kind, ScriptCommandKind::Press);
  EXPECT_EQ(c[7].button, kRightButton);
  EXPECT_EQ(c[8].kind, ScriptCommandKind::Release);
  EXPECT_EQ(c[8].button, kMiddleButton);
  EXPECT_EQ(c[9].kind, ScriptCommandKind::Click);
  EXPECT_EQ(c[9].x, 5);
  EXPECT_EQ(c[9].y, 6);
  EXPECT_EQ(c[9].button, kRightButton);
  EXPECT_EQ(c[10].kind, ScriptCommandKind::Click);
  EXPECT_EQ(c[10].button, kLeftButton);
  EXPECT_EQ(c[11].kind, ScriptCommandKind::Wait);
  // Waits are written in seconds, with an optional fraction, and stored in milliseconds: 1.25
  // becomes 1250.
  EXPECT_EQ(c[11].wait_ms, 1250);
  EXPECT_EQ(c[12].wait_ms, 3000);
  EXPECT_EQ(c[13].kind, ScriptCommandKind::Shot);
  // The file name is the whole rest of the line, so a blank inside it needs no quoting.
  EXPECT_EQ(c[13].file, "out/a b.png");
  EXPECT_EQ(c[14].kind, ScriptCommandKind::Text);
  EXPECT_EQ(c[14].file, "t.txt");
  EXPECT_EQ(c[15].kind, ScriptCommandKind::State);
  EXPECT_EQ(c[15].file, "s.json");
  EXPECT_EQ(c[15].line, 13);
}

TEST(ScriptParse, ReadsCloseSignalAndFailure) {
  // The value field depends on the kind: the platform's signal number for a signal, the error
  // number or one of the kFail constants for a failure, and 0 for a close.
  const struct {
    const char* line;
    ScriptCommandKind kind;
    int value;
  } cases[] = {
      {"close", ScriptCommandKind::Close, 0},
      {"signal TERM", ScriptCommandKind::Signal, SIGTERM},
      {"signal INT", ScriptCommandKind::Signal, SIGINT},
      {"signal HUP", ScriptCommandKind::Signal, SIGHUP},
      {"fail 28", ScriptCommandKind::Fail, 28},
      {"fail 32767", ScriptCommandKind::Fail, 32767},
      {"fail memory", ScriptCommandKind::Fail, kFailMemory},
      {"fail program", ScriptCommandKind::Fail, kFailProgram},
  };
  for (const auto& c : cases) {
    // These scripts have no final newline, so a last line without one must count as well.
    const ParsedScript s = ParseScript(c.line);
    ASSERT_FALSE(s.error) << c.line;
    ASSERT_EQ(s.commands.size(), 1u) << c.line;
    EXPECT_EQ(s.commands[0].kind, c.kind) << c.line;
    EXPECT_EQ(s.commands[0].value, c.value) << c.line;
  }
}

TEST(ScriptParse, SkipsCommentsAndBlankLinesButCountsThem) {
  // The carriage return before the newline has to be dropped, or the key name would be "Enter\r"
  // and match nothing. The tab before "type" shows that indentation is allowed on commands too.
  const ParsedScript s = ParseScript("# start\n\n   \n  # indented comment\nkey Enter\r\n\ttype x\n");
  ASSERT_FALSE(s.error);
  ASSERT_EQ(s.commands.size(), 2u);
  // This "\r" is the key that the name Enter stands for, not the remains of the line ending.
  EXPECT_EQ(s.commands[0].key, "\r");
  EXPECT_EQ(s.commands[0].line, 5);
  EXPECT_EQ(s.commands[1].key, "x");
  EXPECT_EQ(s.commands[1].line, 6);
  EXPECT_TRUE(ParseScript("").commands.empty());
}

TEST(ScriptParse, BadLineStopsWithItsNumber) {
  using namespace std::string_literals;
  // Keywords and signal names must match in case, numbers take no unit or exponent, and file names
  // may hold no control characters. The entry with a zero byte needs its s suffix: as a plain
  // literal it would end at that byte and become the valid line "text a".
  const std::string bad[] = {"key",
                             "key Foo",
                             "key ab",
                             "key a b",
                             "move 1",
                             "move 1 2 3",
                             "move x 2",
                             "move 1.5 2",
                             "press up",
                             "press left right",
                             "release 1",
                             "click 1",
                             "click 1 2 up",
                             "wait",
                             "wait -1",
                             "wait 1s",
                             "wait 1e3",
                             "wait .",
                             "shot",
                             "text   ",
                             "state",
                             "jump 3",
                             "type",
                             "keys a",
                             "type caf\xc3\xa9",
                             "shot a\rb.png",
                             "text a\tb",
                             "state s\x7f",
                             "text a\0b.txt"s,
                             "filefault",
                             "filefault 0",
                             "filefault 2 EWHAT",
                             "filefault 1 2 3",
                             "filefault x",
                             "close now",
                             "signal",
                             "signal KILL",
                             "signal term",
                             "signal TERM INT",
                             "fail",
                             "fail 0",
                             "fail -5",
                             "fail 32768",
                             "fail disk",
                             "fail 5 6"};
  for (const std::string& line : bad) {
    // The comment, the blank line and "key a" put the bad line at number 4. The good line after it
    // must not clear or replace the error.
    const ParsedScript s = ParseScript(std::string("# header\n\nkey a\n") + line + "\nkey b\n");
    ASSERT_TRUE(s.error) << line;
    EXPECT_EQ(s.error->line, 4) << line;
    // The message quotes the line unchanged, trailing blanks and zero byte included, so the
    // expected text is built from the std::string and not from a C string.
    EXPECT_EQ(s.error->message, std::string("script line 4: cannot parse: ") + line);
  }
}

TEST(ScriptParse, AWaitIsAtMostADay) {
  const ParsedScript day = ParseScript("wait 86400\n");
  ASSERT_FALSE(day.error) << day.error->message;
  // The limit itself is allowed: 86400 * 1000 = 86400000 ms, which still fits 32 bits. The longer
  // waits below exceed it by 10 ms and by far more than 32 bits can hold.
  EXPECT_EQ(day.commands[0].wait_ms, 86400000);
  for (const char* longer : {"wait 86400.01", "wait 1000000000"}) EXPECT_TRUE(ParseScript(longer).error) << longer;
}

TEST(ScriptParse, FileFaultsTakeAnOperationAndAnError) {
  const ParsedScript s = ParseScript("filefault 3\nfilefault 2 ENOSPC\nfilefault 1 13\n");
  ASSERT_FALSE(s.error) << s.error->message;
  ASSERT_EQ(s.commands.size(), 3u);
  // Pairs of fault_at and fault_error. A missing error is stored as 0, and an error may be given
  // by name or by number. The falling operation numbers show that the commands stay in script
  // order.
  const std::pair<long, int> expected[] = {{3, 0}, {2, ENOSPC}, {1, 13}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(s.commands[i].kind, ScriptCommandKind::FileFault);
    EXPECT_EQ(s.commands[i].fault_at, expected[i].first);
    EXPECT_EQ(s.commands[i].fault_error, expected[i].second);
  }
}

TEST(ScriptParse, RepeatsAreWholeAndNeverNested) {
  const ParsedScript s = ParseScript("repeat 3\nkey a\nmemory m.txt\nend\n");
  ASSERT_FALSE(s.error) << s.error->message;
  // The loop is not unrolled: Repeat and End stay in the list as commands around a single copy of
  // the body, and Repeat carries the count.
  ASSERT_EQ(s.commands.size(), 4u);
  EXPECT_EQ(s.commands[0].kind, ScriptCommandKind::Repeat);
  EXPECT_EQ(s.commands[0].value, 3);
  EXPECT_EQ(s.commands[2].kind, ScriptCommandKind::Memory);
  EXPECT_EQ(s.commands[2].file, "m.txt");
  EXPECT_EQ(s.commands[3].kind, ScriptCommandKind::End);
  const struct {
    const char* script;
    int line;
    const char* message;
  } bad[] = {
      {"repeat 2\nkey a\nrepeat 3\nend\nend\n", 3, "script line 3: a repeat inside the repeat of line 1"},
      {"key a\nend\n", 2, "script line 2: an end without a repeat"},
      {"key a\n\nrepeat 2\nkey b\n", 3, "script line 3: a repeat without an end"},
      {"repeat 0\nend\n", 1, "script line 1: cannot parse: repeat 0"},
      {"repeat\nend\n", 1, "script line 1: cannot parse: repeat"},
      {"repeat 2\nend now\n", 2, "script line 2: cannot parse: end now"},
  };
  for (const auto& c : bad) {
    const ParsedScript p = ParseScript(c.script);
    ASSERT_TRUE(p.error) << c.script;
    EXPECT_EQ(p.error->line, c.line) << c.script;
    EXPECT_EQ(p.error->message, c.message);
  }
}

TEST(KeyNames, GiveTheKeysAPollReturns) {
  // Extended keys are a zero byte and a scan code, so the expected key is a std::string that keeps
  // the zero. F1 to F10 run from 59 to 68, and the keypad digits share the codes of the cursor
  // keys: KP7 equals Home, 71. Only KP5, 76, has no such twin in the table.
  const struct {
    const char* name;
    std::string key;
  } cases[] = {
      {"a", "a"},         {"Z", "Z"},         {"#", "#"},          {"5", "5"},          {"Space", " "},
      {"Enter", "\r"},    {"Esc", "\x1b"},    {"Backspace", "\b"}, {"Tab", "\t"},       {"Ctrl+C", "\x03"},
      {"enter", "\r"},    {"Up", Ext(72)},    {"Down", Ext(80)},   {"Left", Ext(75)},   {"Right", Ext(77)},
      {"Home", Ext(71)},  {"End", Ext(79)},   {"PgUp", Ext(73)},   {"PgDn", Ext(81)},   {"Ins", Ext(82)},
      {"Del", Ext(83)},   {"F1", Ext(59)},    {"F5", Ext(63)},     {"F10", Ext(68)},    {"Alt+Q", Ext(16)},
      {"Alt+P", Ext(25)}, {"Alt+[", Ext(26)}, {"Alt+]", Ext(27)},  {"Alt+A", Ext(30)},  {"Alt+L", Ext(38)},
      {"Alt+;", Ext(39)}, {"Alt+'", Ext(40)}, {"Alt+`", Ext(41)},  {"Alt+\\", Ext(43)}, {"Alt+Z", Ext(44)},
      {"Alt+x", Ext(45)}, {"Alt+M", Ext(50)}, {"Alt+H", Ext(35)},  {"Alt+R", Ext(19)},  {"KP7", Ext(71)},
      {"KP8", Ext(72)},   {"KP9", Ext(73)},   {"KP4", Ext(75)},    {"KP5", Ext(76)},    {"KP6", Ext(77)},
      {"KP1", Ext(79)},   {"KP2", Ext(80)},   {"KP3", Ext(81)},    {"KP0", Ext(82)},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> key = KeyFromName(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(*key, c.key) << c.name;
  }
  // A name that is not known gives no key rather than a guess. The last one is a single letter to
  // the eye but two bytes in UTF-8, so it does not pass as a one-character name.
  for (const char* name : {"", "Alt+1", "Alt+Enter", "Alt+,", "F0", "F11", "KP10", "Ctrl+X", "ab", "\xc3\xa9"}) {
    EXPECT_FALSE(KeyFromName(name)) << name;
  }
}

TEST(ClockTime, ParsesHoursMinutesSeconds) {
  EXPECT_EQ(ParseClockTime("12:00:00"), 43200);
  EXPECT_EQ(ParseClockTime("00:00:00"), 0);
  EXPECT_EQ(ParseClockTime("23:59:59"), 86399);
  // The hour may have a single digit: 7 * 3600 + 5 * 60 + 9 = 25509.
  EXPECT_EQ(ParseClockTime("7:05:09"), 25509);
  // Each field has its own upper limit, there must be exactly three of them, and neither a sign, a
  // third hour digit nor trailing text is let through.
  for (const char* bad : {"24:00:00", "12:60:00", "12:00:60", "12:00", "12:00:00:00", "aa:bb:cc", "", "-1:00:00",
                          "12:00:0x", "123:00:00"}) {
    EXPECT_FALSE(ParseClockTime(bad)) << bad;
  }
}

}  // namespace
}  // namespace zen
