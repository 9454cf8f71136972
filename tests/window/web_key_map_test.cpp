// The browser's key map against the window's: the same key, pressed with the same
// modifiers, gives the game the same key in both.
#include <gtest/gtest.h>

#include "browser/dom_input.h"
#include "window/sdl_input.h"

namespace zen {
namespace {

// One key described twice, as SDL reports it and as the browser does. The test feeds the two
// halves to different translators, so a row that mixes two keys would fail, or compare the wrong
// things, without either translator being at fault.
struct Pair {
  SDL_Scancode scancode;
  SDL_Keycode sym;
  // Tells apart keys that share a `key` value: Enter and NumpadEnter both give "Enter", Digit1 and
  // Numpad1 both give "1".
  const char* code;
  const char* key;
};

// A key is compared only if it has a row here. The letters are in their unshifted form and the
// keypad rows carry digits, whatever modifier the test then adds.
constexpr Pair kKeys[] = {
    {SDL_SCANCODE_Q, SDLK_q, "KeyQ", "q"},
    {SDL_SCANCODE_W, SDLK_w, "KeyW", "w"},
    {SDL_SCANCODE_E, SDLK_e, "KeyE", "e"},
    {SDL_SCANCODE_R, SDLK_r, "KeyR", "r"},
    {SDL_SCANCODE_T, SDLK_t, "KeyT", "t"},
    {SDL_SCANCODE_Y, SDLK_y, "KeyY", "y"},
    {SDL_SCANCODE_U, SDLK_u, "KeyU", "u"},
    {SDL_SCANCODE_I, SDLK_i, "KeyI", "i"},
    {SDL_SCANCODE_O, SDLK_o, "KeyO", "o"},
    {SDL_SCANCODE_P, SDLK_p, "KeyP", "p"},
    {SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, "BracketLeft", "["},
    {SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, "BracketRight", "]"},
    {SDL_SCANCODE_A, SDLK_a, "KeyA", "a"},
    {SDL_SCANCODE_S, SDLK_s, "KeyS", "s"},
    {SDL_SCANCODE_D, SDLK_d, "KeyD", "d"},
    {SDL_SCANCODE_F, SDLK_f, "KeyF", "f"},
    {SDL_SCANCODE_G, SDLK_g, "KeyG", "g"},
    {SDL_SCANCODE_H, SDLK_h, "KeyH", "h"},
    {SDL_SCANCODE_J, SDLK_j, "KeyJ", "j"},
    {SDL_SCANCODE_K, SDLK_k, "KeyK", "k"},
    {SDL_SCANCODE_L, SDLK_l, "KeyL", "l"},
    {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, "Semicolon", ";"},
    {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, "Quote", "'"},
    {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, "Backquote", "`"},
    {SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, "Backslash", "\\"},
    {SDL_SCANCODE_Z, SDLK_z, "KeyZ", "z"},
    {SDL_SCANCODE_X, SDLK_x, "KeyX", "x"},
    {SDL_SCANCODE_C, SDLK_c, "KeyC", "c"},
    {SDL_SCANCODE_V, SDLK_v, "KeyV", "v"},
    {SDL_SCANCODE_B, SDLK_b, "KeyB", "b"},
    {SDL_SCANCODE_N, SDLK_n, "KeyN", "n"},
    {SDL_SCANCODE_M, SDLK_m, "KeyM", "m"},
    {SDL_SCANCODE_COMMA, SDLK_COMMA, "Comma", ","},
    {SDL_SCANCODE_PERIOD, SDLK_PERIOD, "Period", "."},
    {SDL_SCANCODE_SLASH, SDLK_SLASH, "Slash", "/"},
    {SDL_SCANCODE_1, SDLK_1, "Digit1", "1"},
    {SDL_SCANCODE_RETURN, SDLK_RETURN, "Enter", "Enter"},
    {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, "NumpadEnter", "Enter"},
    {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, "Escape", "Escape"},
    {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, "Backspace", "Backspace"},
    {SDL_SCANCODE_TAB, SDLK_TAB, "Tab", "Tab"},
    {SDL_SCANCODE_HOME, SDLK_HOME, "Home", "Home"},
    {SDL_SCANCODE_UP, SDLK_UP, "ArrowUp", "ArrowUp"},
    {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, "PageUp", "PageUp"},
    {SDL_SCANCODE_LEFT, SDLK_LEFT, "ArrowLeft", "ArrowLeft"},
    {SDL_SCANCODE_RIGHT, SDLK_RIGHT, "ArrowRight", "ArrowRight"},
    {SDL_SCANCODE_END, SDLK_END, "End", "End"},
    {SDL_SCANCODE_DOWN, SDLK_DOWN, "ArrowDown", "ArrowDown"},
    {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, "PageDown", "PageDown"},
    {SDL_SCANCODE_INSERT, SDLK_INSERT, "Insert", "Insert"},
    {SDL_SCANCODE_DELETE, SDLK_DELETE, "Delete", "Delete"},
    {SDL_SCANCODE_F1, SDLK_F1, "F1", "F1"},
    {SDL_SCANCODE_F2, SDLK_F2, "F2", "F2"},
    {SDL_SCANCODE_F5, SDLK_F5, "F5", "F5"},
    {SDL_SCANCODE_F9, SDLK_F9, "F9", "F9"},
    {SDL_SCANCODE_F10, SDLK_F10, "F10", "F10"},
    {SDL_SCANCODE_F11, SDLK_F11, "F11", "F11"},
    {SDL_SCANCODE_F12, SDLK_F12, "F12", "F12"},
    {SDL_SCANCODE_KP_7, SDLK_KP_7, "Numpad7", "7"},
    {SDL_SCANCODE_KP_8, SDLK_KP_8, "Numpad8", "8"},
    {SDL_SCANCODE_KP_9, SDLK_KP_9, "Numpad9", "9"},
    {SDL_SCANCODE_KP_4, SDLK_KP_4, "Numpad4", "4"},
    {SDL_SCANCODE_KP_5, SDLK_KP_5, "Numpad5", "5"},
    {SDL_SCANCODE_KP_6, SDLK_KP_6, "Numpad6", "6"},
    {SDL_SCANCODE_KP_1, SDLK_KP_1, "Numpad1", "1"},
    {SDL_SCANCODE_KP_2, SDLK_KP_2, "Numpad2", "2"},
    {SDL_SCANCODE_KP_3, SDLK_KP_3, "Numpad3", "3"},
    {SDL_SCANCODE_KP_0, SDLK_KP_0, "Numpad0", "0"},
    {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, "NumpadDecimal", "."},
};

// One modifier state in both forms: `sdl` goes into the keysym's mask, the four flags into the DOM
// key. They must say the same thing, or the two sides are asked different questions.
struct Modifiers {
  const char* name;
  Uint16 sdl;
  bool alt, ctrl, shift, numLock;
};
// At most one modifier is down in each row, and Alt, Ctrl and Shift are the left-hand ones;
// combinations such as Ctrl+Shift are not compared.
constexpr Modifiers kModifiers[] = {
    {"plain", KMOD_NONE, false, false, false, false},  {"Alt", KMOD_LALT, true, false, false, false},
    {"Ctrl", KMOD_LCTRL, false, true, false, false},   {"Shift", KMOD_LSHIFT, false, false, true, false},
    {"Num Lock", KMOD_NUM, false, false, false, true},
};

TEST(WebKeyMap, EveryKeyGivesWhatTheWindowGives) {
  for (const Pair& p : kKeys) {
    for (const Modifiers& m : kModifiers) {
      // Names the failing combination, for example "Alt KeyQ", since every pair runs through the
      // same expectations.
      SCOPED_TRACE(testing::Message() << m.name << " " << p.code);
      SDL_Keysym keysym{};
      keysym.scancode = p.scancode;
      keysym.sym = p.sym;
      keysym.mod = m.sdl;
      const KeyPress window = TranslateKeyDown(keysym);
      // `p.key` goes in unchanged under each modifier, so Shift with KeyQ is "q" with the shift
      // flag set. The literal false is the one flag no row varies.
      const DomKey dom{p.code, p.key, m.alt, m.ctrl, m.shift, false, m.numLock};
      const std::optional<std::string> browser = TranslateDomKey(dom);
      // Three outcomes: a key from the window must be matched exactly, a key from the browser
      // alone must pass the test for typed text below, and no key from either counts as agreement.
      if (window.key) {
        // A browser result that is empty fails here too, as an empty optional never equals a set
        // one.
        EXPECT_EQ(browser, window.key);
      } else if (browser) {
        // The window gets printable characters as typed text rather than from the key press.
        const bool typed = !m.alt && !m.ctrl && browser->size() == 1 && (*browser)[0] >= 32 && (*browser)[0] < 127;
        // Plain KeyQ giving "q" (113) passes, being one byte from 32 to 126. The same "q" with Alt
        // or Ctrl fails, as does a control byte such as 13 or a longer string. EXPECT rather than
        // ASSERT lets the remaining combinations run after a failure.
        EXPECT_TRUE(typed) << "the browser gives a key the window does not";
      }
    }
  }
}

}  // namespace
}  // namespace zen
