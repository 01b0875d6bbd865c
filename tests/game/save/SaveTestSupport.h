/*
 * Builds the path of the save file, or of a neighbour with a suffix added to its name, and reads
 * or replaces whole files as raw bytes.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Platform.h"
#include "game/data/LoadSaveService.h"

namespace nk::test {

inline std::filesystem::path SavePath(const char* suffix = "") {
    return Platform::DataDir() / (std::string(LoadSaveService::NameFile) + suffix);
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Truncating drops the old content, so no tail of a longer file remains.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace nk::test
