// Reading a window's pixels back into a hash, with X errors of the reading caught.
#include "tools/xsession/window_picture.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>
#include <utility>

#include "tools/xsession/x_error_trap.h"

namespace zen::xsession {

namespace {

WindowPicture::Look LookOf(const XImage& image) {
  // FNV-1a over 64-bit words, seeded with the size: cheap, and a change of any pixel changes it.
  constexpr std::uint64_t kPrime = 0x100000001b3ull;
  std::uint64_t hash = 0xcbf29ce484222325ull ^ (static_cast<std::uint64_t>(image.width) << 32 | image.height);
  std::uint64_t lit = 0;
  const std::size_t row = static_cast<std::size_t>(image.width) * image.bits_per_pixel / 8;
  for (int y = 0; y < image.height; ++y) {
    const char* line = image.data + static_cast<std::size_t>(y) * image.bytes_per_line;
    std::size_t x = 0;
    for (; x + 8 <= row; x += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, line + x, 8);
      lit |= word;
      hash = (hash ^ word) * kPrime;
    }
    for (; x < row; ++x) {
      const auto byte = static_cast<unsigned char>(line[x]);
      lit |= byte;
      hash = (hash ^ byte) * kPrime;
    }
  }
  return {hash, lit == 0};
}

}  // namespace

WindowPicture::~WindowPicture() { Release(nullptr); }

void WindowPicture::Release(Display* display) {
  if (image_ == nullptr) return;
  if (display != nullptr) {
    XShmDetach(display, &segment_);
    XSync(display, False);
  }
  shmdt(segment_.shmaddr);
  segment_ = {};
  DropImage();
}

void WindowPicture::DropImage() {
  image_->data = nullptr;  // the shared memory is not Xlib's to free
  XImage* image = std::exchange(image_, nullptr);
  XDestroyImage(image);  // a macro that names its argument twice
}

// A window that cannot be read (off the screen, or gone) must only say so: its errors are trapped.
bool WindowPicture::Fit(Display* display, const XWindowAttributes& window) {
  if (image_ != nullptr && image_->width == window.width && image_->height == window.height &&
      image_->depth == window.depth) {
    return true;
  }
  Release(display);
  image_ = XShmCreateImage(display, window.visual, static_cast<unsigned>(window.depth), ZPixmap, nullptr, &segment_,
                           static_cast<unsigned>(window.width), static_cast<unsigned>(window.height));
  if (image_ == nullptr) return false;
  segment_.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height, IPC_CREAT | 0600);
  if (segment_.shmid < 0) {
    DropImage();
    return false;
  }
  segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
  segment_.readOnly = False;
  bool attached = false;
  if (segment_.shmaddr != reinterpret_cast<char*>(-1)) {
    ErrorTrap trap(display);
    attached = XShmAttach(display, &segment_) && trap.ok();
  }
  // Marked for removal now, so that it goes with the last of us and the server to let go.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
    segment_ = {};
    DropImage();
    return false;
  }
  return true;
}

std::optional<WindowPicture::Look> WindowPicture::Read(Display* display, Window window) {
  XWindowAttributes a{};
  {
    ErrorTrap trap(display);  // the window may be gone with its game
    if (!XGetWindowAttributes(display, window, &a) || !trap.ok() || a.map_state != IsViewable) return std::nullopt;
  }
  if (shared_ && XShmQueryExtension(display)) {
    if (Fit(display, a)) {
      ErrorTrap trap(display);
      if (XShmGetImage(display, window, image_, 0, 0, AllPlanes) && trap.ok()) return LookOf(*image_);
      return std::nullopt;  // the window as it is cannot be read; a plain request would fail alike
    }
    shared_ = false;
  }
  ErrorTrap trap(display);
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
  if (image == nullptr || !trap.ok()) {
    if (image != nullptr) XDestroyImage(image);
    return std::nullopt;
  }
  const Look look = LookOf(*image);
  XDestroyImage(image);
  return look;
}

}  // namespace zen::xsession
