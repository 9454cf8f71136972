// The browser's side of the web backend as plain calls: the page's input queue, the one
// asynchronous wait, the canvas, the pointer's look, WebAudio and the lasting storage.
// Only the web backend calls these; their JavaScript lives in browser.cpp and web_backend.js.
#pragma once

#include <cstdint>
#include <string>

namespace zen::browser {

// Colours: the page chose the set of colours named by `key`. PadButton: a gamepad button
// (`button`, numbered as PadButton) took the value `x`, 0..1. PadStick: the left stick is at
// `x`, `y`, each -1..1. MenuChoice: the player chose item `x` of menu `button` on the menu
// sheet.
enum class EventType {
  None = 0,
  KeyDown = 1,
  PointerMove = 2,
  ButtonDown = 3,
  ButtonUp = 4,
  FocusLost = 5,
  Colours = 6,
  PadButton = 7,
  PadStick = 8,
  MenuChoice = 9,
};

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
// The pointer the gamepad's stick moved, at a screen pixel: the page draws it there while the
// host pointer is shown, until the mouse moves.
void ShowPadPointer(int x, int y);
// Whether the browser asks before the page is left (closed, reloaded or navigated away).
void WarnBeforeLeaving(bool warn);
// While the game reads text, the keys go to an editable element beside the canvas, so
// that a phone shows its keyboard; its characters come as key events.
void TakeTyping(bool typing);

// The menu sheet's menus (JSON, as MenuSheetJson writes them), which the sheet can choose
// from while the game waits on its board; "" when it can't: it then shows them greyed.
void OfferMenus(const std::string& json);

// Queues a square wave (0 Hz: a pause) after what is queued; silent until the page has
// had its first key or click, as browsers allow sound only from then on.
void Tone(double hertz, double seconds);
// Milliseconds until everything queued has been played.
double SoundLeftMs();

// Stores one file of the page's memory in IndexedDB as it is now, or only makes it there when
// `onlyWhenMissing` and there is none; returns once it is kept: 0, or EIO or ENOSPC. While
// IndexedDB can't be used the files stay in memory and this does nothing.
int StoreFile(const std::string& path, bool onlyWhenMissing);
// Brings the files other tabs have stored since this page last looked into its memory.
void RefreshFiles();
// Takes the lock of that name shared by the page's tabs, waiting while another holds it, or
// lets go of it.
void HoldLock(const std::string& name, bool hold);

enum class FilesRequest { None = 0, Download = 1, Load = 2 };
// The oldest request of the page's buttons for the player's files, with a loaded file's bytes.
FilesRequest NextFilesRequest(std::string& bytes);
// Hands the bytes to the player as the downloaded file.
void OfferDownload(const std::string& bytes);
// What the page says about the player's files.
void ShowFilesMessage(const std::string& text);
// The game has ended: the page says so.
void GameEnded();

}  // namespace zen::browser
