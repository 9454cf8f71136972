// Reading the image store from the picture file's numbers.
#include "formats/picture_file.h"

namespace zen {

std::optional<ImageStore> ReadPictureNumbers(NumberReader& reader) {
  ImageStore images{};
  for (Word& w : images) {
    const auto v = reader.NextInt16();
    if (!v) return std::nullopt;
    w = *v;
  }
  return images;
}

}  // namespace zen
