// Fuzzes the picture file reader. Its promise: the text is refused, or it yields the whole
// image store, which the same numbers in the file's own comma layout give again, which text
// after a line end does not change, and which every image slot draws from without leaving
// the store or the screen.
#include <span>
#include <string>

#include "formats/picture_file.h"
#include "fuzz_check.h"
#include "screen/screen.h"

namespace {

std::optional<zen::ImageStore> Read(std::string text) {
  zen::NumberReader reader(std::move(text));
  return zen::ReadPictureNumbers(reader);
}

}  // namespace

bool zen::fuzz::CheckInput(const std::string& text) {
  const auto images = Read(text);
  if (!images) return false;

  FUZZ_CHECK(Read(PictureFileText(*images)) == images);
  FUZZ_CHECK(Read(text + "\r\nnot a number") == images);

  // The slots as the board, the next tile and the title draw them, and at the screen's edges.
  static zen::Screen screen;
  screen.SetGraphicsMode();
  const std::span<const zen::Word> store(*images);
  const int places[][2] = {{0, 0}, {535, 118}, {-20, -20}, {630, 470}};
  for (int slot = 0; slot * zen::kImageSlotWords < zen::kImageWords; ++slot) {
    for (const auto& at : places) {
      for (zen::PutMode mode : {zen::PutMode::Copy, zen::PutMode::And, zen::PutMode::Xor}) {
        screen.PutBlock(at[0], at[1], store.subspan(slot * zen::kImageSlotWords), mode);
      }
    }
  }
  return true;
}
