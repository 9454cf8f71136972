// Key translation (PC key forms and scan codes), the key buffer and the mouse buttons.
#include "window/sdl_input.h"

#include <string_view>

#include "platform/pc_key.h"
#include "platform/platform.h"
#include "window/sdl_video.h"

namespace zen {

namespace {

// The keys that mean the same on every layout, by their SDL keycode.
struct Named {
  SDL_Keycode sym;
  PcKey key;
};
constexpr Named kNamed[] = {
    {SDLK_RETURN, PcKey::Enter},
    {SDLK_KP_ENTER, PcKey::KeypadEnter},
    {SDLK_ESCAPE, PcKey::Escape},
    {SDLK_BACKSPACE, PcKey::Backspace},
    {SDLK_TAB, PcKey::Tab},
    {SDLK_F1, PcKey::F1},
    {SDLK_F2, PcKey::F2},
    {SDLK_F3, PcKey::F3},
    {SDLK_F4, PcKey::F4},
    {SDLK_F5, PcKey::F5},
    {SDLK_F6, PcKey::F6},
    {SDLK_F7, PcKey::F7},
    {SDLK_F8, PcKey::F8},
    {SDLK_F9, PcKey::F9},
    {SDLK_F10, PcKey::F10},
    {SDLK_F11, PcKey::F11},
    {SDLK_F12, PcKey::F12},
    {SDLK_HOME, PcKey::Home},
    {SDLK_UP, PcKey::Up},
    {SDLK_PAGEUP, PcKey::PageUp},
    {SDLK_LEFT, PcKey::Left},
    {SDLK_RIGHT, PcKey::Right},
    {SDLK_END, PcKey::End},
    {SDLK_DOWN, PcKey::Down},
    {SDLK_PAGEDOWN, PcKey::PageDown},
    {SDLK_INSERT, PcKey::Insert},
    {SDLK_DELETE, PcKey::Delete},
};

// The keypad and the typing keys, by their place (SDL scancode): the keypad's keycodes follow
// Num Lock, and Alt+key goes by where the key is, whatever the layout calls it.
struct Placed {
  SDL_Scancode scancode;
  PcKey key;
};
constexpr Placed kPlaced[] = {
    {SDL_SCANCODE_KP_7, PcKey::Keypad7},
    {SDL_SCANCODE_KP_8, PcKey::Keypad8},
    {SDL_SCANCODE_KP_9, PcKey::Keypad9},
    {SDL_SCANCODE_KP_4, PcKey::Keypad4},
    {SDL_SCANCODE_KP_5, PcKey::Keypad5},
    {SDL_SCANCODE_KP_6, PcKey::Keypad6},
    {SDL_SCANCODE_KP_1, PcKey::Keypad1},
    {SDL_SCANCODE_KP_2, PcKey::Keypad2},
    {SDL_SCANCODE_KP_3, PcKey::Keypad3},
    {SDL_SCANCODE_KP_0, PcKey::Keypad0},
    {SDL_SCANCODE_KP_PERIOD, PcKey::KeypadDecimal},
    {SDL_SCANCODE_Q, PcKey::Q},
    {SDL_SCANCODE_W, PcKey::W},
    {SDL_SCANCODE_E, PcKey::E},
    {SDL_SCANCODE_R, PcKey::R},
    {SDL_SCANCODE_T, PcKey::T},
    {SDL_SCANCODE_Y, PcKey::Y},
    {SDL_SCANCODE_U, PcKey::U},
    {SDL_SCANCODE_I, PcKey::I},
    {SDL_SCANCODE_O, PcKey::O},
    {SDL_SCANCODE_P, PcKey::P},
    {SDL_SCANCODE_LEFTBRACKET, PcKey::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, PcKey::RightBracket},
    {SDL_SCANCODE_A, PcKey::A},
    {SDL_SCANCODE_S, PcKey::S},
    {SDL_SCANCODE_D, PcKey::D},
    {SDL_SCANCODE_F, PcKey::F},
    {SDL_SCANCODE_G, PcKey::G},
    {SDL_SCANCODE_H, PcKey::H},
    {SDL_SCANCODE_J, PcKey::J},
    {SDL_SCANCODE_K, PcKey::K},
    {SDL_SCANCODE_L, PcKey::L},
    {SDL_SCANCODE_SEMICOLON, PcKey::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, PcKey::Quote},
    {SDL_SCANCODE_GRAVE, PcKey::Backquote},
    {SDL_SCANCODE_BACKSLASH, PcKey::Backslash},
    {SDL_SCANCODE_Z, PcKey::Z},
    {SDL_SCANCODE_X, PcKey::X},
    {SDL_SCANCODE_C, PcKey::C},
    {SDL_SCANCODE_V, PcKey::V},
    {SDL_SCANCODE_B, PcKey::B},
    {SDL_SCANCODE_N, PcKey::N},
    {SDL_SCANCODE_M, PcKey::M},
    {SDL_SCANCODE_COMMA, PcKey::Comma},
    {SDL_SCANCODE_PERIOD, PcKey::Period},
    {SDL_SCANCODE_SLASH, PcKey::Slash},
};

std::optional<PcKey> KeyOf(const SDL_Keysym& keysym) {
  std::optional<PcKey> placed;
  for (const Placed& p : kPlaced)
    if (p.scancode == keysym.scancode) placed = p.key;
  if (placed && Info(*placed).kind == PcKeyKind::Keypad) return placed;
  for (const Named& n : kNamed)
    if (n.sym == keysym.sym) return n.key;
  return placed;
}

// The letter key under Ctrl, by layout when the layout has Latin letters, else by position.
std::optional<int> ControlLetter(const SDL_Keysym& keysym) {
  if (keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) return 1 + static_cast<int>(keysym.sym - SDLK_a);
  if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
    return 1 + static_cast<int>(keysym.scancode - SDL_SCANCODE_A);
  }
  return std::nullopt;
}

}  // namespace

KeyPress TranslateKeyDown(const SDL_Keysym& keysym) {
  const Uint16 mod = keysym.mod;
  // AltGr types characters on many layouts; only a plain Alt makes Alt keys.
  const bool alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_MODE) == 0;
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool shift = (mod & KMOD_SHIFT) != 0;

  const std::optional<PcKey> key = KeyOf(keysym);
  if (key && IsFullScreenSwitch(*key, alt)) return {std::nullopt, true};
  if (key) {
    if (auto buffered = BufferKey(*key, alt, shift, (mod & KMOD_NUM) != 0)) return {std::move(buffered)};
  }
  if (alt) return {};
  if (ctrl) {
    if (const auto letter = ControlLetter(keysym)) return {std::string(1, static_cast<char>(*letter))};
  }
  return {};
}

bool SdlInput::HandleEvent(const SDL_Event& event, const SDL_Rect& picture, PlayerInput& input, MousePointer& pointer) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      const KeyPress press = TranslateKeyDown(event.key.keysym);
      // Any text this press types belongs to a key already taken, or to an Alt or Ctrl
      // combination that the PC would not type either.
      const Uint16 mod = event.key.keysym.mod;
      dropText_ = press.key.has_value() || press.toggleFullscreen ||
                  ((mod & (KMOD_ALT | KMOD_CTRL)) != 0 && (mod & KMOD_MODE) == 0);
      if (press.key) input.Type(*press.key);
      input.Wake();
      return press.toggleFullscreen;
    }
    case SDL_TEXTINPUT: {
      if (dropText_) {
        dropText_ = false;
        return false;
      }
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
      hostPosition_ = p;
      pointer.SetPosition(p.x, p.y);
      return false;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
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
      const SDL_Point p = WindowToScreen({event.button.x, event.button.y}, picture);
      hostPosition_ = p;
      pointer.SetPosition(p.x, p.y);
      return false;
    }
    case SDL_WINDOWEVENT:
      // A release outside a window that lost the focus never arrives.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAllButtons();
      return false;
    default: return false;
  }
}

}  // namespace zen
