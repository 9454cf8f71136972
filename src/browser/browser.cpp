// The JavaScript of the browser calls, each a thin step into the page's `zenWeb` object
// (web_backend.js), which holds all of the backend's state on that side.
#include "browser/browser.h"

#include <emscripten.h>

#include <array>
#include <cerrno>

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

// The calling C++ code stays suspended until the promise settles, which gives the page the chance
// to queue new events meanwhile.
EM_ASYNC_JS(void, zen_wait, (double ms, int endOnInput), {
  await zenWeb.wait(ms, endOnInput !== 0);
});

EM_JS(double, zen_now_ms, (), { return performance.now(); });

EM_JS(void, zen_paint, (const void* rgba, int left, int top, int right, int bottom), {
  zenWeb.paint(rgba, left, top, right, bottom);
});

EM_JS(void, zen_set_icon, (const void* rgba, int width, int height), { zenWeb.setIcon(rgba, width, height); });

EM_JS(void, zen_show_pointer, (int shown), { zenWeb.showPointer(shown !== 0); });

EM_JS(void, zen_show_pad_pointer, (int x, int y), { zenWeb.showPadPointer(x, y); });

EM_JS(void, zen_warn_before_leaving, (int warn), { zenWeb.unsaved = warn !== 0; });

EM_JS(void, zen_take_typing, (int typing), { zenWeb.takeTyping(typing !== 0); });

EM_JS(void, zen_offer_menus, (const char* json), { zenWeb.offerMenus(UTF8ToString(json)); });

EM_JS(void, zen_tone, (double hertz, double seconds), { zenWeb.tone(hertz, seconds); });

EM_JS(double, zen_sound_left_ms, (), { return zenWeb.soundLeftMs(); });

EM_ASYNC_JS(int, zen_store_file, (const char* path, int onlyWhenMissing), {
  return await zenSaves.store(UTF8ToString(path), onlyWhenMissing !== 0);
});

EM_ASYNC_JS(void, zen_refresh_files, (), { await zenSaves.refresh(); });

EM_ASYNC_JS(void, zen_take_lock, (const char* name), { await zenSaves.hold(UTF8ToString(name)); });

EM_JS(void, zen_let_go_of_lock, (const char* name), { zenSaves.letGo(UTF8ToString(name)); });

// Looks at the oldest request without removing it. A request that carries no bytes gives 0, so -1
// is kept for an empty queue.
EM_JS(int, zen_files_request_size, (), {
  const r = zenSaves.requests[0];
  return r ? (r.bytes ? r.bytes.length : 0) : -1;
});

// Needs a queued request and a buffer of at least the size zen_files_request_size has just
// reported, because the copy itself has no limit.
EM_JS(int, zen_take_files_request, (char* bytes), {
  const r = zenSaves.requests.shift();
  if (r.bytes) HEAPU8.set(r.bytes, bytes);
  return r.type;
});

// slice makes a copy, so the page's bytes do not depend on the C++ string after the call returns.
EM_JS(void, zen_offer_download, (const char* bytes, int size), {
  zenSaves.offer(HEAPU8.slice(bytes, bytes + size));
});

EM_JS(void, zen_show_files_message, (const char* text), { zenSaves.say(UTF8ToString(text)); });

EM_JS(void, zen_game_ended, (), { zenWeb.gameEnded(); });
// clang-format on

namespace zen::browser {

namespace {
// Bits of the event's flags number, which the page packs and NextEvent unpacks; both sides must
// agree on them.
enum Flag { kAlt = 1, kCtrl = 2, kShift = 4, kAltGraph = 8, kNumLock = 16 };
}

Event NextEvent() {
  // The slots must keep the order in which zen_next_event writes them: x, y, width, height,
  // button, flags. Its index, numbers >> 3, counts in whole 8-byte doubles.
  std::array<double, 6> numbers{};
  // stringToUTF8 writes no more than the size it is given, terminator included, so a code or key
  // name is cut to at most 31 bytes.
  std::array<char, 32> code{};
  std::array<char, 32> key{};
  Event e;
  e.type = static_cast<EventType>(zen_next_event(numbers.data(), code.data(), static_cast<int>(code.size()), key.data(),
                                                 static_cast<int>(key.size())));
  // With an empty queue the JavaScript returns before it writes anything, so the event goes back
  // with its defaults.
  if (e.type == EventType::None) return e;
  e.x = numbers[0];
  e.y = numbers[1];
  e.width = numbers[2];
  e.height = numbers[3];
  e.button = static_cast<int>(numbers[4]);
  const int flags = static_cast<int>(numbers[5]);
  e.alt = (flags & kAlt) != 0;
  e.ctrl = (flags & kCtrl) != 0;
  e.shift = (flags & kShift) != 0;
  e.altGraph = (flags & kAltGraph) != 0;
  e.numLock = (flags & kNumLock) != 0;
  e.code = code.data();
  e.key = key.data();
  return e;
}

void Wait(double ms, bool endOnInput) { zen_wait(ms, endOnInput ? 1 : 0); }
double NowMs() { return zen_now_ms(); }
// Only the address crosses over, as a number; the pixels stay in the program's memory for the page
// to read there.
void Paint(const std::uint8_t* rgba, int left, int top, int right, int bottom) {
  zen_paint(rgba, left, top, right, bottom);
}
void SetIcon(const std::uint8_t* rgba, int width, int height) { zen_set_icon(rgba, width, height); }
void ShowPointer(bool shown) { zen_show_pointer(shown ? 1 : 0); }
void ShowPadPointer(int x, int y) { zen_show_pad_pointer(x, y); }
void WarnBeforeLeaving(bool warn) { zen_warn_before_leaving(warn ? 1 : 0); }
void TakeTyping(bool typing) { zen_take_typing(typing ? 1 : 0); }
void OfferMenus(const std::string& json) { zen_offer_menus(json.c_str()); }
void Tone(double hertz, double seconds) { zen_tone(hertz, seconds); }
double SoundLeftMs() { return zen_sound_left_ms(); }
// Suspends the caller until the page's store has settled, then turns its result into an errno
// value. Any result other than 0 or 2 counts as EIO, so an unknown code is reported as a failure.
int StoreFile(const std::string& path, bool onlyWhenMissing) {
  switch (zen_store_file(path.c_str(), onlyWhenMissing ? 1 : 0)) {
    case 0: return 0;
    case 2: return ENOSPC;
    default: return EIO;
  }
}

void RefreshFiles() { zen_refresh_files(); }

// Taking the lock suspends the caller until the page grants it; letting go is a plain call that
// does not wait.
void HoldLock(const std::string& name, bool hold) {
  if (hold)
    zen_take_lock(name.c_str());
  else
    zen_let_go_of_lock(name.c_str());
}

// Asks for the size first so that the string can be made large enough before the bytes are copied
// in. Neither call suspends, so the page can't change the queue between them. With no request
// waiting, `bytes` keeps its old content.
FilesRequest NextFilesRequest(std::string& bytes) {
  const int size = zen_files_request_size();
  if (size < 0) return FilesRequest::None;
  bytes.assign(static_cast<std::size_t>(size), '\0');
  // The page's type number is cast as it is, so its values must match FilesRequest: 1 for a
  // download, 2 for a load.
  return static_cast<FilesRequest>(zen_take_files_request(bytes.data()));
}

// Passes the length along with the address, so zero bytes inside the data survive; the calls that
// pass c_str() end at the first one.
void OfferDownload(const std::string& bytes) { zen_offer_download(bytes.data(), static_cast<int>(bytes.size())); }
void ShowFilesMessage(const std::string& text) { zen_show_files_message(text.c_str()); }
void GameEnded() { zen_game_ended(); }

}  // namespace zen::browser
