#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "render/Frontend.h"

namespace nk {

// A headless picture of the engine's screen, 540 x 960, in the run's data folder, or in
// $NK_KEEP_SHOTS to keep it for a look. A failed render fails the test; returns the file.
inline std::filesystem::path KeepShot(Engine& engine, const std::filesystem::path& dataDir, const std::string& name) {
    const char* keep = std::getenv("NK_KEEP_SHOTS");
    auto file = (keep ? std::filesystem::path(keep) : dataDir) / name;
    std::string error;
    EXPECT_TRUE(Frontend::RenderPng(engine, file.string(), 540, 960, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    return file;
}

}  // namespace nk
