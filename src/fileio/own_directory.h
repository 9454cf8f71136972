// Whether a directory is the player's own and holds nothing but the player's own plain files.
#pragma once

#include <filesystem>

namespace zen {

// 0 when `dir` is a directory (not a link to one) that the effective user owns, that nobody
// else may write in, and whose every entry is a regular file (no link, FIFO, socket, device
// or directory) of that user; else the reason as the host's error number (ENOTDIR for anything
// but a directory, a link to one too; EPERM for another owner or others' right to write;
// EINVAL for an entry of another kind or owner). Nothing is opened but the directory, which is never waited on. Never
// throws.
int OwnDirectoryOfOwnFiles(const std::filesystem::path& dir) noexcept;

}  // namespace zen
