// The picture file ZENDRILO.PIC: the 4000 words of the image store as decimal numbers.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/file_outcome.h"
#include "formats/number_reader.h"
#include "state/interface_state.h"

namespace zen {

using ImageStore = std::array<Word, kImageWords>;

// The largest picture file read.
inline constexpr std::size_t kPictureFileLimit = 1024 * 1024;

// The next 4000 numbers, word 0 first; nothing when there are fewer, or one of them is
// not a whole number within 16 bits.
std::optional<ImageStore> ReadPictureNumbers(NumberReader& reader);

// The file's text as the picture builder writes it: the words in decimal, ten to a line
// separated by commas, each line ended by CR LF.
std::string PictureFileText(const ImageStore& images);

// The picture file at `path` (which may be a link): Unreadable when it can't be read whole,
// Refused when its numbers are not the image store's.
ReadResult<ImageStore> ReadPictureFile(const std::filesystem::path& path);

}  // namespace zen
