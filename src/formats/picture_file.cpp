// The picture file written from the image store, and read whole back into it.
#include "formats/picture_file.h"

#include <utility>

#include "fileio/files.h"

namespace zen {

// Turns the image store into decimal text and back. Reading fills the words in index order from
// one NumberReader, and the first number that is missing or unfit drops the whole store, so a
// half-filled picture is never returned.
std::optional<ImageStore> ReadPictureNumbers(NumberReader& reader) {
  ImageStore images{};
  for (Word& w : images) {
    const auto v = reader.NextInt16();
    if (!v) return std::nullopt;
    w = *v;
  }
  return images;
}

std::string PictureFileText(const ImageStore& images) {
  std::string text;
  for (std::size_t i = 0; i < images.size(); ++i) {
    text += std::to_string(images[i]);
    // With 4000 words both tests meet at index 3999, which gives one CR LF there.
    text += (i % 10 == 9 || i + 1 == images.size()) ? "\r\n" : ",";
  }
  return text;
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
