// Host keys as the game sees them: characters, control codes and "\0" + PC scan code.
#include <gtest/gtest.h>

#include <string>

#include "support/sdl_fixture.h"

namespace zen {
namespace {

// Feeds made-up SDL key, text and window events to a platform on the dummy driver and checks what
// PollKey returns: one key a call, or an empty string when none waits. Keys arrive by two routes,
// key-down events for control and extended keys and text events for printable characters, and the
// tests check that one press does not count on both. Full-screen switches and the close button
// travel through the same poll but yield no key. The fixture gives each of its tests a new
// platform with its waiting keys drained, while the last test builds its own without video.
class SdlKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeDummyPlatform(1);
    // A fatal failure in SetUp keeps the test body from running against a platform that has no
    // window.
    ASSERT_TRUE(platform_->HasDisplay()) << SDL_GetError();
    // Reads up to the empty string, so the first PollKey of a test returns that test's own key.
    while (!platform_->PollKey().empty()) {
    }
  }
  std::unique_ptr<SdlPlatform> platform_;
};

// The scancode is the key's position and sym what the layout calls it; both are given so that a
// row can make them disagree.
struct KeyCase {
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode sym;
  Uint16 mod;
  // An extended key starts with a zero byte, which would end a plain C string at once; std::string
  // compares past it.
  std::string expected;
};

// No text event is pushed here, so each result must come from the key-down alone. That includes
// the keypad digits: KP7 is Ext(71), the same as Home, without KMOD_NUM and "7" with it.
TEST_F(SdlKeyboard, KeyPressesBecomePcKeys) {
  const KeyCase cases[] = {
      {"Alt+Q", SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, Ext(16)},
      {"Alt+P", SDL_SCANCODE_P, SDLK_p, KMOD_LALT, Ext(25)},
      {"Alt+A", SDL_SCANCODE_A, SDLK_a, KMOD_LALT, Ext(30)},
      {"Alt+L", SDL_SCANCODE_L, SDLK_l, KMOD_RALT, Ext(38)},
      {"Alt+Z", SDL_SCANCODE_Z, SDLK_z, KMOD_LALT, Ext(44)},
      {"Alt+M", SDL_SCANCODE_M, SDLK_m, KMOD_LALT, Ext(50)},
      {"Alt+[", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LALT, Ext(26)},
      {"Alt+]", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KMOD_LALT, Ext(27)},
      {"Alt+;", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_LALT, Ext(39)},
      {"Alt+'", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_LALT, Ext(40)},
      {"Alt+`", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, KMOD_LALT, Ext(41)},
      {"Alt+\\", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_LALT, Ext(43)},
      // By position: the key where Q sits on a PC keyboard, even if the layout calls it A.
      {"Alt+Q on a French layout", SDL_SCANCODE_Q, SDLK_a, KMOD_LALT, Ext(16)},
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, "\r"},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NONE, "\r"},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, "\x1b"},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, "\b"},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, "\t"},
      {"Ctrl+C", SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, "\x03"},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, Ext(71)},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Ext(72)},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, Ext(73)},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, Ext(75)},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, Ext(77)},
      {"End", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, Ext(79)},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, Ext(80)},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Ext(81)},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, Ext(82)},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Ext(83)},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Ext(59)},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, Ext(68)},
      {"Num Lock off KP7", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, Ext(71)},
      {"Num Lock off KP8", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, Ext(72)},
      {"Num Lock off KP9", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NONE, Ext(73)},
      {"Num Lock off KP4", SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NONE, Ext(75)},
      {"Num Lock off KP5", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, Ext(76)},
      {"Num Lock off KP6", SDL_SCANCODE_KP_6, SDLK_KP_6, KMOD_NONE, Ext(77)},
      {"Num Lock off KP1", SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NONE, Ext(79)},
      {"Num Lock off KP2", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE, Ext(80)},
      {"Num Lock off KP3", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, Ext(81)},
      {"Num Lock off KP0", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, Ext(82)},
      {"Num Lock off KP.", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, Ext(83)},
      {"Num Lock on KP7", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, "7"},
      {"Num Lock on KP2", SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NUM, "2"},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    PushKeyDown(c.scancode, c.sym, c.mod);
    EXPECT_EQ(platform_->PollKey(), c.expected);
    // One press gives one key. This also shows that nothing is left over for the next row.
    EXPECT_EQ(platform_->PollKey(), "");
  }
}

// Five events give three keys: the key-downs for A add nothing, the capital comes from the text
// and not from the Shift modifier, and the space counts though no key-down came before it.
TEST_F(SdlKeyboard, PrintableKeysComeFromTheTypedText) {
  PushKeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_NONE);
  PushText("a");
  PushKeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT);
  PushText("A");
  PushText(" ");
  EXPECT_EQ(platform_->PollKey(), "a");
  EXPECT_EQ(platform_->PollKey(), "A");
  EXPECT_EQ(platform_->PollKey(), " ");
  EXPECT_EQ(platform_->PollKey(), "");
}

// Here the key-down already gives the key, so the text after it must be dropped: four events, two
// keys.
TEST_F(SdlKeyboard, TextTypedByAnAltOrKeypadKeyIsNotRepeated) {
  PushKeyDown(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT);
  PushText("q");
  PushKeyDown(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM);
  PushText("7");
  EXPECT_EQ(platform_->PollKey(), Ext(16));
  EXPECT_EQ(platform_->PollKey(), "7");
  EXPECT_EQ(platform_->PollKey(), "");
}

TEST_F(SdlKeyboard, AKeyWithoutTextDoesNotSwallowTheNextTyping) {
  // Some hosts type no text for Alt combinations: the next key's text must still count.
  PushKeyDown(SDL_SCANCODE_X, SDLK_x, KMOD_LALT);
  // If the platform were still holding back a text on account of Alt+X, the "b" below would be
  // lost.
  PushKeyDown(SDL_SCANCODE_B, SDLK_b, KMOD_NONE);
  PushText("b");
  EXPECT_EQ(platform_->PollKey(), Ext(45));
  EXPECT_EQ(platform_->PollKey(), "b");
}

// Twenty letters arrive before the first poll; "a" to "o" are kept and "p" to "t" dropped, so a
// full buffer refuses new keys and keeps the old ones.
TEST_F(SdlKeyboard, BufferHoldsFifteenKeys) {
  const std::string typed = "abcdefghijklmnopqrst";
  for (char c : typed) PushText(std::string(1, c).c_str());
  std::string read;
  for (std::string k = platform_->PollKey(); !k.empty(); k = platform_->PollKey()) read += k;
  EXPECT_EQ(read, typed.substr(0, 15));
}

TEST_F(SdlKeyboard, FullScreenSwitchesAreNotKeys) {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for either kind of full
  // screen.
  const bool before = (SDL_GetWindowFlags(platform_->video().window()) & SDL_WINDOW_FULLSCREEN) != 0;
  PushKeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
  // The poll is also what handles the event, so the flags are read again after it.
  EXPECT_EQ(platform_->PollKey(), "");
  const bool after = (SDL_GetWindowFlags(platform_->video().window()) & SDL_WINDOW_FULLSCREEN) != 0;
  EXPECT_NE(before, after);
  PushKeyDown(SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE);
  EXPECT_EQ(platform_->PollKey(), "");
  // F11 undoes what Alt+Enter did, which leaves the window as it started.
  EXPECT_EQ((SDL_GetWindowFlags(platform_->video().window()) & SDL_WINDOW_FULLSCREEN) != 0, before);
}

TEST_F(SdlKeyboard, ClosingTheWindowStaysPendingUntilTaken) {
  EXPECT_FALSE(platform_->CloseRequested());
  PushCloseButton();
  // Polling takes in the close event; it must show up as a request and not as a key.
  EXPECT_EQ(platform_->PollKey(), "");
  EXPECT_TRUE(platform_->CloseRequested());
  // Asked twice because looking must not clear the request; TakeCloseRequest does that.
  EXPECT_TRUE(platform_->CloseRequested());
  EXPECT_EQ(platform_->TakeCloseRequest(), CloseKind::Window);
  EXPECT_EQ(platform_->TakeCloseRequest(), CloseKind::None);
  EXPECT_FALSE(platform_->CloseRequested());
}

TEST(SdlNoDisplay, WithoutVideoThereIsNoDisplayAndNothingBreaks) {
  // SDL picks its video driver at initialisation, so the variables must be set before the platform
  // is built.
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlPlatform platform(SdlOptions{});
  EXPECT_FALSE(platform.HasDisplay());
  EXPECT_EQ(platform.PollKey(), "");
  // Zero means that no mouse driver is present; with a display ax is non-zero.
  EXPECT_EQ(platform.MouseDriverReset().ax, 0);
  platform.Present();
  platform.AwaitFrame();
  platform.IdleUntil(platform.Clock() + 0.1);
  // No moment is named and no window can bring input, so the test would hang if this waited for an
  // event.
  platform.Idle(kNoChange);
  EXPECT_EQ(platform.TakeCloseRequest(), CloseKind::None);
}

}  // namespace
}  // namespace zen
