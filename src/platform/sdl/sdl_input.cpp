// Key translation (PC key forms and scan codes), the key buffer and the mouse buttons.
#include "platform/sdl/sdl_input.h"

#include <string_view>

#include "platform/pc_key.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_video.h"

namespace zen {

namespace {

// Scan codes of the cursor block and the function keys.
std::optional<int> ExtendedScanCode(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_HOME: return 71;
    case SDLK_UP: return 72;
    case SDLK_PAGEUP: return 73;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_END: return 79;
    case SDLK_DOWN: return 80;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    // F12 does not continue the run of F1 to F10, so it has its own case. F11 is missing because
    // TranslateKeyDown takes it earlier for the full-screen switch.
    case SDLK_F12: return 134;
    default: break;
  }
  // F1 gives 59 and F10 gives 68.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return 59 + static_cast<int>(sym - SDLK_F1);
  return std::nullopt;
}

// One keypad key with both of its meanings; TranslateKeyDown picks one by the Num Lock state.
struct KeypadKey {
  SDL_Scancode scancode;
  char digit;     // with Num Lock on
  int scanCode;   // with Num Lock off
};
constexpr KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_7, '7', 71}, {SDL_SCANCODE_KP_8, '8', 72}, {SDL_SCANCODE_KP_9, '9', 73},
    {SDL_SCANCODE_KP_4, '4', 75}, {SDL_SCANCODE_KP_5, '5', 76}, {SDL_SCANCODE_KP_6, '6', 77},
    {SDL_SCANCODE_KP_1, '1', 79}, {SDL_SCANCODE_KP_2, '2', 80}, {SDL_SCANCODE_KP_3, '3', 81},
    {SDL_SCANCODE_KP_0, '0', 82}, {SDL_SCANCODE_KP_PERIOD, '.', 83},
};

// The letter key under Ctrl, by layout when the layout has Latin letters, else by position.
std::optional<int> ControlLetter(const SDL_Keysym& keysym) {
  // Ctrl+A gives 1 and Ctrl+Z gives 26, the ASCII control characters.
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return 1 + static_cast<int>(keysym.sym - SDLK_a);
  // A Cyrillic layout, for instance, yields no sym from a to z, so the key in the C position still
  // gives 3.
  if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
    return 1 + static_cast<int>(keysym.scancode - SDL_SCANCODE_A);
  }
  return std::nullopt;
}

}  // namespace

// Works by position, not by layout, and the codes run along each keyboard row with gaps between
// rows. Keys not listed, such as the digits, give 0, which TranslateKeyDown turns into no key at
// all.
int AltScanCode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_Q: return 16;
    case SDL_SCANCODE_W: return 17;
    case SDL_SCANCODE_E: return 18;
    case SDL_SCANCODE_R: return 19;
    case SDL_SCANCODE_T: return 20;
    case SDL_SCANCODE_Y: return 21;
    case SDL_SCANCODE_U: return 22;
    case SDL_SCANCODE_I: return 23;
    case SDL_SCANCODE_O: return 24;
    case SDL_SCANCODE_P: return 25;
    case SDL_SCANCODE_LEFTBRACKET: return 26;
    case SDL_SCANCODE_RIGHTBRACKET: return 27;
    case SDL_SCANCODE_A: return 30;
    case SDL_SCANCODE_S: return 31;
    case SDL_SCANCODE_D: return 32;
    case SDL_SCANCODE_F: return 33;
    case SDL_SCANCODE_G: return 34;
    case SDL_SCANCODE_H: return 35;
    case SDL_SCANCODE_J: return 36;
    case SDL_SCANCODE_K: return 37;
    case SDL_SCANCODE_L: return 38;
    case SDL_SCANCODE_SEMICOLON: return 39;
    case SDL_SCANCODE_APOSTROPHE: return 40;
    case SDL_SCANCODE_GRAVE: return 41;
    case SDL_SCANCODE_BACKSLASH: return 43;
    case SDL_SCANCODE_Z: return 44;
    case SDL_SCANCODE_X: return 45;
    case SDL_SCANCODE_C: return 46;
    case SDL_SCANCODE_V: return 47;
    case SDL_SCANCODE_B: return 48;
    case SDL_SCANCODE_N: return 49;
    case SDL_SCANCODE_M: return 50;
    case SDL_SCANCODE_COMMA: return 51;
    case SDL_SCANCODE_PERIOD: return 52;
    case SDL_SCANCODE_SLASH: return 53;
    default: return 0;
  }
}

// The first matching test wins, so the order matters: the full-screen switch, the keypad, the
// fixed control keys, cursor and function keys, then Alt, then Ctrl.
KeyPress TranslateKeyDown(const SDL_Keysym& keysym) {
  const Uint16 mod = keysym.mod;
  // AltGr types characters on many layouts; only a plain Alt makes Alt keys.
  const bool alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool shift = (mod & KMOD_SHIFT) != 0;

  // Tested before the Return case below, or Alt+Enter would come out as a carriage return.
  if (keysym.sym == SDLK_F11 ||
      (alt && (keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER))) {
    return {std::nullopt, true};
  }

  // Matched by position, so the sym a layout assigns to the key plays no part. Alt, Ctrl and Shift
  // do not change the result either.
  for (const KeypadKey& k : kKeypad) {
    if (k.scancode == keysym.scancode) {
      if ((mod & KMOD_NUM) != 0) return {std::string(1, k.digit)};
      return {ExtendedKey(k.scanCode)};
    }
  }

  switch (keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return {std::string(1, '\r')};
    case SDLK_ESCAPE: return {std::string(1, '\x1b')};
    case SDLK_BACKSPACE: return {std::string(1, '\b')};
    // Shift+Tab has no character of its own and goes out as extended code 15.
    case SDLK_TAB: return {shift ? ExtendedKey(15) : std::string(1, '\t')};
    default: break;
  }
  if (const auto code = ExtendedScanCode(keysym.sym)) return {ExtendedKey(*code)};

  // Alt comes before Ctrl, so Ctrl+Alt+Q is treated as Alt+Q and gives code 16. An Alt key without
  // a code stops here and never reaches the Ctrl test.
  if (alt) {
    const int code = AltScanCode(keysym.scancode);
    if (code != 0) return {ExtendedKey(code)};
    return {};
  }
  if (ctrl) {
    if (const auto letter = ControlLetter(keysym)) return {std::string(1, static_cast<char>(*letter))};
  }
  // A plain letter ends here with no key; HandleEvent types it when its SDL_TEXTINPUT event
  // follows.
  return {};
}

// Only a key press can return true. Mouse positions go through WindowToScreen, so `picture` must
// be in window coordinates, and a pointer over the border lands on the nearest edge pixel.
bool SdlInput::HandleEvent(const SDL_Event& event, const SDL_Rect& picture, PlayerInput& input, MousePointer& pointer) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      const KeyPress press = TranslateKeyDown(event.key.keysym);
      // Any text this press types belongs to a key already taken, or to an Alt or Ctrl
      // combination that the PC would not type either.
      const Uint16 mod = event.key.keysym.mod;
      // Set afresh on every key press, not just switched on: an arrow key types no text, and a
      // flag left over from it would swallow the next letter. AltGr is left out because the text
      // it types is wanted.
      dropText_ = press.key.has_value() || press.toggleFullscreen ||
                  ((mod & (KMOD_ALT | KMOD_CTRL)) != 0 && (mod & KMOD_MODE) == 0);
      if (press.key) input.Type(*press.key);
      input.Wake();
      return press.toggleFullscreen;
    }
    case SDL_TEXTINPUT: {
      // Keypad 7 with Num Lock on has already been typed by its key press; dropping its text keeps
      // it from arriving twice. One text event uses up the flag.
      if (dropText_) {
        dropText_ = false;
        return false;
      }
      // The text is UTF-8, where each byte of a character outside ASCII is 128 or more, so an
      // accented letter is skipped whole rather than typed as stray characters.
      for (const char* p = event.text.text; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // Only plain ASCII has one meaning in the game's character set.
        if (c >= 32 && c < 127) input.Type(std::string(1, static_cast<char>(c)));
      }
      input.Wake();
      return false;
    }
    case SDL_MOUSEMOTION: {
      const SDL_Point p = WindowToScreen({event.motion.x, event.motion.y}, picture);
      // Kept apart from `pointer`, so the host's position stays known when the pointer is moved by
      // other means.
      hostPosition_ = p;
      pointer.SetPosition(p.x, p.y);
      return false;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Other buttons leave the mask at 0, but their events still update the position below.
      int bit = 0;
      switch (event.button.button) {
        case SDL_BUTTON_LEFT: bit = kLeftButton; break;
        case SDL_BUTTON_RIGHT: bit = kRightButton; break;
        case SDL_BUTTON_MIDDLE: bit = kMiddleButton; break;
        default: break;
      }
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PressButton(bit);
      } else {
        input.ReleaseButton(bit);
      }
      // The position comes from the button event itself, so a click counts where it happened even
      // with no motion event before it.
      const SDL_Point p = WindowToScreen({event.button.x, event.button.y}, picture);
      hostPosition_ = p;
      pointer.SetPosition(p.x, p.y);
      return false;
    }
    case SDL_WINDOWEVENT:
      // A release outside a window that lost the focus never arrives.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAllButtons();
      return false;
    default:
      return false;
  }
}

}  // namespace zen
