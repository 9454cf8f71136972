// What the asset builders share: their command line, and replacing the output file whole.
#pragma once

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zen::tools {

// Writes the bytes under a temporary name and renames that over `out`, so that a failed run
// never leaves a partial file behind. Throws std::runtime_error naming the file.
inline void ReplaceFile(const std::filesystem::path& out, std::string_view bytes) {
    std::filesystem::path temp = out;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) throw std::runtime_error(temp.string() + ": cannot create");
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file) throw std::runtime_error(temp.string() + ": write failed");
    }
    std::error_code error;
    std::filesystem::rename(temp, out, error);
    if (error) {
        std::filesystem::remove(temp, error);
        throw std::runtime_error(out.string() + ": cannot replace");
    }
}

// `name SOURCEDIR OUTFILE`: runs build(SOURCEDIR, OUTFILE). Exit status 2 for a wrong
// command line, 1 (with the reason on stderr) when the build throws, else 0.
template <typename Build>
int RunBuilder(int argc, char** argv, const char* name, const char* outName, Build build) {
    if (argc != 3) {
        std::cerr << "usage: " << name << " SOURCEDIR " << outName << "\n";
        return 2;
    }
    try {
        build(std::filesystem::path(argv[1]), std::filesystem::path(argv[2]));
    } catch (const std::exception& error) {
        std::cerr << name << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace zen::tools
