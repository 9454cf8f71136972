// The JavaScript of the browser calls, each a thin step into the page's `zenWeb` object
// (web_backend.js), which holds all of the backend's state on that side.
#include "platform/web/browser.h"

#include <emscripten.h>

#include <array>

// clang-format off
EM_JS(int, zen_next_event, (double* numbers, char* code, int codeSize, char* key, int keySize), {
  const e = zenWeb.events.shift();
  if (!e) return 0;
  const at = numbers >> 3;
  HEAPF64[at] = e.x || 0;
  HEAPF64[at + 1] = e.y || 0;
  HEAPF64[at + 2] = e.width || 0;
  HEAPF64[at + 3] = e.height || 0;
  HEAPF64[at + 4] = e.button || 0;
  HEAPF64[at + 5] = e.flags || 0;
  stringToUTF8(e.code || "", code, codeSize);
  stringToUTF8(e.key || "", key, keySize);
  return e.type;
});

// The one call here that suspends its caller: the C++ side resumes only when the page's promise
// settles, while the other calls return directly. Page code runs in between, so events may be
// queued by the time it returns.
EM_ASYNC_JS(void, zen_wait, (double ms, int endOnInput), {
  await zenWeb.wait(ms, endOnInput !== 0);
});

EM_JS(double, zen_now_ms, (), { return performance.now(); });

// The pixel pointer reaches JavaScript as a byte offset into the module's memory, not as an array.
EM_JS(void, zen_paint, (const void* rgba, int left, int top, int right, int bottom), {
  zenWeb.paint(rgba, left, top, right, bottom);
});

EM_JS(void, zen_set_icon, (const void* rgba, int width, int height), { zenWeb.setIcon(rgba, width, height); });

EM_JS(void, zen_show_pointer, (int shown), { zenWeb.showPointer(shown !== 0); });

EM_JS(void, zen_warn_before_leaving, (int warn), { zenWeb.unsaved = warn !== 0; });

EM_JS(void, zen_take_typing, (int typing), { zenWeb.takeTyping(typing !== 0); });

EM_JS(void, zen_tone, (double hertz, double seconds), { zenWeb.tone(hertz, seconds); });

EM_JS(double, zen_sound_left_ms, (), { return zenWeb.soundLeftMs(); });

EM_JS(void, zen_save_data_directory, (), { zenWeb.saveDataDirectory(); });

EM_JS(void, zen_game_ended, (), { zenWeb.gameEnded(); });
// clang-format on

namespace zen::browser {

namespace {
// The bits of the number in the sixth slot: 5, for example, is Alt with Shift.
enum Flag { kAlt = 1, kCtrl = 2, kShift = 4, kAltGraph = 8, kNumLock = 16 };
}

Event NextEvent() {
  // Filled through HEAPF64, whose index is the byte address divided by 8, so the storage must be
  // aligned as doubles are.
  std::array<double, 6> numbers{};
  // The given size includes the closing zero, so a name longer than 31 bytes is cut short.
  std::array<char, 32> code{};
  std::array<char, 32> key{};
  Event e;
  // The page's type numbers are cast as they come and so must match EventType. An empty queue
  // gives 0 before anything is written to the buffers.
  e.type = static_cast<EventType>(
      zen_next_event(numbers.data(), code.data(), static_cast<int>(code.size()), key.data(), static_cast<int>(key.size())));
  if (e.type == EventType::None) return e;
  e.x = numbers[0];
  e.y = numbers[1];
  e.width = numbers[2];
  e.height = numbers[3];
  // The button and flags travel as doubles like the coordinates; such small whole numbers survive
  // the trip exactly.
  e.button = static_cast<int>(numbers[4]);
  const int flags = static_cast<int>(numbers[5]);
  e.alt = (flags & kAlt) != 0;
  e.ctrl = (flags & kCtrl) != 0;
  e.shift = (flags & kShift) != 0;
  e.altGraph = (flags & kAltGraph) != 0;
  e.numLock = (flags & kNumLock) != 0;
  // The strings copy the text up to its closing zero, so the event outlives these local buffers.
  e.code = code.data();
  e.key = key.data();
  return e;
}

// Booleans cross as 0 or 1, and the JavaScript turns them back with a comparison.
void Wait(double ms, bool endOnInput) { zen_wait(ms, endOnInput ? 1 : 0); }
double NowMs() { return zen_now_ms(); }
void Paint(const std::uint8_t* rgba, int left, int top, int right, int bottom) {
  zen_paint(rgba, left, top, right, bottom);
}
void SetIcon(const std::uint8_t* rgba, int width, int height) { zen_set_icon(rgba, width, height); }
void ShowPointer(bool shown) { zen_show_pointer(shown ? 1 : 0); }
void WarnBeforeLeaving(bool warn) { zen_warn_before_leaving(warn ? 1 : 0); }
void TakeTyping(bool typing) { zen_take_typing(typing ? 1 : 0); }
void Tone(double hertz, double seconds) { zen_tone(hertz, seconds); }
double SoundLeftMs() { return zen_sound_left_ms(); }
void SaveDataDirectory() { zen_save_data_directory(); }
void GameEnded() { zen_game_ended(); }

}  // namespace zen::browser
