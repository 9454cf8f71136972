// The browser's side of the web backend as plain calls: the page's input queue, the one
// asynchronous wait, the canvas, the pointer's look, WebAudio and the lasting storage.
// Only the web backend calls these; their JavaScript lives in browser.cpp and web_backend.js.
#pragma once

#include <cstdint>
#include <string>

namespace zen::browser {

enum class EventType { None = 0, KeyDown = 1, PointerMove = 2, ButtonDown = 3, ButtonUp = 4, FocusLost = 5 };

// One input event as the page queued it.
struct Event {
  EventType type = EventType::None;
  // The pointer in CSS pixels from the canvas's top-left corner, and the canvas's size
  // as the page shows it.
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  int button = 0;  // 0 left, 1 middle, 2 right (the DOM's numbering)
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool altGraph = false;
  bool numLock = false;
  std::string code;
  std::string key;
};

// Takes the oldest queued event; type None when there is none. Never waits.
Event NextEvent();
// Hands control to the browser until `ms` milliseconds have passed or, with endOnInput,
// until the next input event comes, whichever is first (an event already queued ends it
// at once). The game is suspended meanwhile; the page keeps running.
void Wait(double ms, bool endOnInput);
// Milliseconds on the page's monotonic clock.
double NowMs();

// Copies the rectangle (corners inclusive) of the 640x480 RGBA picture to the canvas.
void Paint(const std::uint8_t* rgba, int left, int top, int right, int bottom);
// The page's icon from w x h RGBA pixels.
void SetIcon(const std::uint8_t* rgba, int width, int height);
// The host pointer over the canvas: shown or hidden.
void ShowPointer(bool shown);
// Whether the browser asks before the page is left (closed, reloaded or navigated away).
void WarnBeforeLeaving(bool warn);
// While the game reads text, the keys go to an editable element beside the canvas, so
// that a phone shows its keyboard; its characters come as key events.
void TakeTyping(bool typing);

// Queues a square wave (0 Hz: a pause) after what is queued; silent until the page has
// had its first key or click, as browsers allow sound only from then on.
void Tone(double hertz, double seconds);
// Milliseconds until everything queued has been played.
double SoundLeftMs();

// Sends the data directory to IndexedDB; returns at once, the page finishes it.
void SaveDataDirectory();
// The game has ended: the page says so.
void GameEnded();

}  // namespace zen::browser
