// The picture file read whole, and the image store from its numbers.
#include "formats/picture_file.h"

#include <utility>

#include "fileio/files.h"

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

ReadResult<ImageStore> ReadPictureFile(const std::filesystem::path& path) {
  FileRead file = ReadWholeFile(path, kPictureFileLimit, Links::Follow);
  if (!file.ok()) return {{}, {FileFailure::Unreadable, file.error}};
  NumberReader reader(std::move(file.bytes));
  const auto images = ReadPictureNumbers(reader);
  if (!images) return {{}, {FileFailure::Refused, 0}};
  return {*images, {}};
}

}  // namespace zen
