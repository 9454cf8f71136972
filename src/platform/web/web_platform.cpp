// The browser backend: ties the page's input, the canvas, the clock and WebAudio to the
// game's services. Every wait is one suspension of the game (ASYNCIFY) until the next
// clock tick, the next display frame or the next input event, so nothing spins.
#include "platform/web/web_platform.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/time_of_day.h"
#include "platform/web/browser.h"
#include "platform/web/dom_input.h"

namespace zen {

namespace {
constexpr double kBellHertz = 800.0;
constexpr double kBellSeconds = 0.1;
constexpr int kMouseButtons = 3;
constexpr double kFrameMs = 1000.0 / 60.0;
// Work that has not waited for this long lets the page run once.
constexpr double kLongestStretchMs = 3 * kFrameMs;
// The longest single wait while music plays, so its end is seen within a frame or so.
constexpr double kMusicSliceMs = 20.0;

int ButtonBit(int domButton) {
  switch (domButton) {
    case 0: return 1;
    case 2: return 2;
    case 1: return 4;
    default: return 0;
  }
}
}  // namespace

WebPlatform::WebPlatform(const WebOptions& options) : noMouse_(options.noMouse), fileActions_(options.fileActions) {
  // The browser's file system starts with a mask that takes every permission from the
  // files the game makes, so that it could not read them back: the usual one instead.
  ::umask(022);
  lastWaitMs_ = browser::NowMs();
  SyncPointer();
}

WebPlatform::~WebPlatform() {
  ShowNow();
  browser::GameEnded();
}

void WebPlatform::PumpEvents() {
  for (browser::Event e = browser::NextEvent(); e.type != browser::EventType::None; e = browser::NextEvent()) {
    switch (e.type) {
      case browser::EventType::KeyDown: {
        const DomKey key{e.code, e.key, e.alt, e.ctrl, e.shift, e.altGraph, e.numLock};
        if (const auto k = TranslateDomKey(key)) keys_.Push(*k);
        ++presses_;
        break;
      }
      case browser::EventType::PointerMove: MovePointer(e); break;
      case browser::EventType::ButtonDown:
        buttons_ |= ButtonBit(e.button);
        pressed_ |= ButtonBit(e.button);
        MovePointer(e);
        ++presses_;
        break;
      case browser::EventType::ButtonUp:
        buttons_ &= ~ButtonBit(e.button);
        MovePointer(e);
        break;
      // A release outside a page that lost the focus never arrives.
      case browser::EventType::FocusLost: buttons_ = 0; break;
      case browser::EventType::None: break;
    }
  }
}

void WebPlatform::MovePointer(const browser::Event& e) {
  const ScreenPoint p = CanvasToScreen(e.x, e.y, e.width, e.height);
  pointer_.SetPosition(p.x, p.y);
}

std::string WebPlatform::PollKey() {
  PumpEvents();
  Present();
  looked_ = presses_;
  return keys_.Pop();
}

MouseResetResult WebPlatform::MouseDriverReset() {
  if (noMouse_) return {0, 0};
  PumpEvents();
  const int x = pointer_.x();
  const int y = pointer_.y();
  pointer_.Reset();
  pointer_.SetPosition(x, y);
  SyncPointer();
  return {-1, kMouseButtons};
}

void WebPlatform::MouseDriverShow() {
  pointer_.Show();
  SyncPointer();
}

void WebPlatform::MouseDriverHide() {
  pointer_.Hide();
  SyncPointer();
}

MouseReading WebPlatform::MouseDriverStatus() {
  PumpEvents();
  Present();
  looked_ = presses_;
  const int mask = buttons_ | pressed_;
  pressed_ = 0;
  return {mask, pointer_.x(), pointer_.y()};
}

double WebPlatform::Clock() {
  Present();
  return QuantiseToTick(SecondsSinceMidnight());
}

void WebPlatform::Tone(double hertz, double seconds) { browser::Tone(hertz, seconds); }

void WebPlatform::PlayMusic(std::string_view music) {
  for (const MusicNote& note : music_.Parse(music)) {
    browser::Tone(note.hertz, note.sounding);
    browser::Tone(0.0, note.silence);
  }
  // Wait for the end; input stays queued for later.
  for (double left = browser::SoundLeftMs(); left > 0.0; left = browser::SoundLeftMs()) {
    PumpEvents();
    ShowPending();
    Wait(std::clamp(left, 1.0, kMusicSliceMs), false);
  }
}

void WebPlatform::Bell() { Tone(kBellHertz, kBellSeconds); }

void WebPlatform::ShowNow() {
  const ScreenArea changed = canvas_.Update(screen_);
  shownVersion_ = screen_.Version();
  if (changed.Empty()) return;
  browser::Paint(canvas_.Bytes(), changed.left, changed.top, changed.right, changed.bottom);
  lastShownMs_ = browser::NowMs();
}

void WebPlatform::Present() {
  if (Pending() && browser::NowMs() - lastShownMs_ >= kFrameMs) ShowNow();
  YieldWhenOverdue();
}

void WebPlatform::ShowPending() {
  if (!Pending()) return;
  const double due = lastShownMs_ + kFrameMs;
  for (double now = browser::NowMs(); now < due; now = browser::NowMs()) Wait(due - now, false);
  ShowNow();
}

void WebPlatform::Wait(double ms, bool endOnInput) {
  browser::Wait(std::max(ms, 0.0), endOnInput);
  ServeFilesRequests();
  lastWaitMs_ = browser::NowMs();
}

// At a wait the game is between its own steps, never inside a file operation.
void WebPlatform::ServeFilesRequests() {
  std::string bytes;
  for (auto request = browser::NextFilesRequest(bytes); request != browser::FilesRequest::None;
       request = browser::NextFilesRequest(bytes)) {
    if (!fileActions_ || !fileActions_->bundle || !fileActions_->load) continue;
    if (request == browser::FilesRequest::Download) browser::OfferDownload(fileActions_->bundle());
    else browser::ShowFilesMessage(fileActions_->load(bytes));
  }
}

void WebPlatform::YieldWhenOverdue() {
  if (browser::NowMs() - lastWaitMs_ >= kLongestStretchMs) Wait(0.0, false);
}

double WebPlatform::MsToNextTick() { return SecondsToNextTick(SecondsSinceMidnight()) * 1000.0 + 1.0; }

void WebPlatform::Idle() {
  PumpEvents();
  ShowPending();
  // Input that came since the program last looked ends the wait at once; input it has
  // seen and left waiting (a key while it waits for a button) does not, or it would spin.
  if (presses_ != looked_) {
    looked_ = presses_;
    return;
  }
  Wait(MsToNextTick(), true);
  PumpEvents();
}

void WebPlatform::IdleUntilTick() {
  PumpEvents();
  ShowPending();
  const unsigned long seen = presses_;
  const double deadline = browser::NowMs() + MsToNextTick();
  for (double now = browser::NowMs(); now < deadline; now = browser::NowMs()) {
    Wait(deadline - now, true);
    PumpEvents();
    if (presses_ != seen) return;
  }
}

void WebPlatform::AwaitFrame() {
  PumpEvents();
  ShowPending();
}

void WebPlatform::SetIcon(const ScreenArea& area) {
  const std::vector<std::uint8_t> rgba = IconPixels(screen_, area);
  if (!rgba.empty()) browser::SetIcon(rgba.data(), area.right - area.left + 1, area.bottom - area.top + 1);
}

void WebPlatform::NoteUnsavedGame(bool unsaved) {
  if (unsaved == unsaved_) return;
  browser::WarnBeforeLeaving(unsaved);
  unsaved_ = unsaved;
}

void WebPlatform::SyncPointer() {
  const bool shown = pointer_.Visible();
  if (pointerShown_ == shown) return;
  browser::ShowPointer(shown);
  pointerShown_ = shown;
}

std::unique_ptr<Platform> MakeWebPlatform(const WebOptions& options) { return std::make_unique<WebPlatform>(options); }

void KeepFilesInBrowser(FileSystem& files) {
  files.SetChangeHook([](const std::filesystem::path& path, FileSystem::Change change) {
    return browser::StoreFile(path.string(), change == FileSystem::Change::Created);
  });
  files.SetRefreshHook(browser::RefreshFiles);
  files.SetLockHook([](const std::filesystem::path& path, bool hold) { browser::HoldLock(path.filename().string(), hold); });
}

}  // namespace zen
