// The browser backend: ties the page's input, the canvas, the clock and WebAudio to the
// game's services. Every wait is one suspension of the game (ASYNCIFY) until the next
// clock tick, the next display frame or the next input event, so nothing spins.
#include "browser/web_platform.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "browser/browser.h"
#include "browser/dom_input.h"
#include "browser/menu_sheet_json.h"

namespace zen {

namespace {
constexpr double kFrameMs = 1000.0 / 60.0;
// Work that has not waited for this long lets the page run once.
constexpr double kLongestStretchMs = 3 * kFrameMs;

int ButtonBit(int domButton) {
  switch (domButton) {
    case 0: return kLeftButton;
    case 2: return kRightButton;
    case 1: return kMiddleButton;
    default: return 0;
  }
}
bool SheetHolds(const MenuSheet& sheet, int menu, int item) {
  for (const MenuSheetMenu& m : sheet) {
    if (m.menu != menu) continue;
    for (const MenuSheetItem& i : m.items)
      if (i.item == item && i.text != "-") return true;
  }
  return false;
}
}  // namespace

WebPlatform::WebPlatform(const WebOptions& options) : noMouse_(options.noMouse), fileActions_(options.fileActions) {
  // The browser's file system starts with a mask that takes every permission from the
  // files the game makes, so that it could not read them back: the usual one instead.
  ::umask(022);
  lastWaitMs_ = browser::NowMs();
  SyncHostPointer();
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
        if (const auto k = TranslateDomKey(key)) input_.Type(*k);
        input_.Wake();
        break;
      }
      case browser::EventType::PointerMove: MovePointer(e); break;
      case browser::EventType::ButtonDown:
        input_.PressButton(ButtonBit(e.button));
        MovePointer(e);
        break;
      case browser::EventType::ButtonUp:
        input_.ReleaseButton(ButtonBit(e.button));
        MovePointer(e);
        break;
      // A release outside a page that lost the focus never arrives.
      case browser::EventType::FocusLost: input_.ReleaseAllButtons(); break;
      case browser::EventType::Colours:
        if (const auto set = ColourSetNamed(e.key)) screen_.SetColourSet(*set);
        break;
      case browser::EventType::PadButton: padButtons_.Set(static_cast<PadButton>(e.button), e.x, input_); break;
      case browser::EventType::PadStick: stick_.Aim(e.x, e.y, NowMs()); break;
      // Taken only while the sheet could choose (the menus are the board's), and only an
      // item it showed.
      case browser::EventType::MenuChoice:
        if (menusOpen_ && SheetHolds(offeredSheet_, e.button, static_cast<int>(e.x)))
          menuChoice_ = MenuSheetChoice{e.button, static_cast<int>(e.x)};
        input_.Wake();
        break;
      case browser::EventType::None: break;
    }
  }
  const PointerShift shift = stick_.Take(NowMs());
  if (shift != PointerShift{}) {
    pointer_.SetPosition(pointer_.x() + shift.dx, pointer_.y() + shift.dy);
    browser::ShowPadPointer(pointer_.x(), pointer_.y());
  }
}

void WebPlatform::MovePointer(const browser::Event& e) {
  const ScreenPoint p = CanvasToScreen(e.x, e.y, e.width, e.height);
  pointer_.SetPosition(p.x, p.y);
}

MouseResetResult WebPlatform::MouseDriverReset() {
  if (noMouse_) return {0, 0};
  PumpEvents();
  const int x = pointer_.x();
  const int y = pointer_.y();
  pointer_.Reset();
  pointer_.SetPosition(x, y);
  SyncHostPointer();
  return {-1, kMouseButtons};
}

bool WebPlatform::SendPicture() {
  const ScreenArea changed = canvas_.Update(screen_);
  shownVersion_ = screen_.Version();
  if (changed.Empty()) return false;
  browser::Paint(canvas_.Bytes(), changed.left, changed.top, changed.right, changed.bottom);
  return true;
}

void WebPlatform::Present() {
  LivePlatform::Present();
  YieldWhenOverdue();
}

void WebPlatform::OfferMenuSheet(const MenuSheet& sheet) {
  std::string json = MenuSheetJson(sheet);
  if (!menusOpen_ || json != offeredMenus_) browser::OfferMenus(json);
  offeredMenus_ = std::move(json);
  offeredSheet_ = sheet;
  menusOpen_ = true;
  menusOfferedForIdle_ = true;
}

double WebPlatform::Idle(double nextChange) {
  holdingMenus_ = std::exchange(menusOfferedForIdle_, false);
  const double woke = LivePlatform::Idle(nextChange);
  holdingMenus_ = false;
  return woke;
}

std::optional<MenuSheetChoice> WebPlatform::TakeMenuSheetChoice() {
  PumpEvents();
  std::optional<MenuSheetChoice> choice;
  choice.swap(menuChoice_);
  if (choice) WithdrawMenus();
  return choice;
}

void WebPlatform::WithdrawMenus() {
  if (menusOpen_) browser::OfferMenus("");
  menusOpen_ = false;
  menuChoice_.reset();
}

void WebPlatform::WaitForEvent(double ms) {
  // The sheet chooses only while the game waits on its board: every other wait withdraws it.
  if (!holdingMenus_) WithdrawMenus();
  browser::Wait(std::max(ms, 0.0), true);
  ServeFilesRequests();
  lastWaitMs_ = browser::NowMs();
}

void WebPlatform::YieldWhenOverdue() {
  if (browser::NowMs() - lastWaitMs_ < kLongestStretchMs) return;
  WithdrawMenus();
  // A timer of its own even with input queued, so the page draws and takes events.
  browser::Wait(0.0, false);
  ServeFilesRequests();
  lastWaitMs_ = browser::NowMs();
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

std::unique_ptr<Platform> MakeWebPlatform(const WebOptions& options) { return std::make_unique<WebPlatform>(options); }

// At a wait the game is between its own steps, never inside a file operation.
void WebPlatform::ServeFilesRequests() {
  std::string bytes;
  for (auto request = browser::NextFilesRequest(bytes); request != browser::FilesRequest::None;
       request = browser::NextFilesRequest(bytes)) {
    if (!fileActions_ || !fileActions_->bundle || !fileActions_->load) continue;
    if (request == browser::FilesRequest::Download)
      browser::OfferDownload(fileActions_->bundle());
    else
      browser::ShowFilesMessage(fileActions_->load(bytes));
  }
}

void KeepFilesInBrowser(FileSystem& files) {
  files.SetChangeHook([](const std::filesystem::path& path, FileSystem::Change change) {
    return browser::StoreFile(path.string(), change == FileSystem::Change::Created);
  });
  files.SetRefreshHook(browser::RefreshFiles);
  files.SetLockHook(
      [](const std::filesystem::path& path, bool hold) { browser::HoldLock(path.filename().string(), hold); });
}

}  // namespace zen
