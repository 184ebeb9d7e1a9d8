// A picture: RGBA8 pixels kept on the CPU. The renderer uploads it to a
// texture on first use and again whenever `version` changes. Pictures are
// shared (std::shared_ptr) between widgets, materials and the loader.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tt {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, top row first
    std::uint32_t version = 1;       // bump after changing pixels
    std::uint32_t gpuId = 0;         // the renderer's texture, 0 until uploaded

    // Loads PNG/JPEG/BMP/TGA; null (and a message in `error`) when it cannot.
    static std::shared_ptr<Picture> Load(const std::filesystem::path& file, std::string* error = nullptr);
    // Every picture of a folder, sorted by file name.
    static std::vector<std::shared_ptr<Picture>> LoadFolder(const std::filesystem::path& dir);
    static std::shared_ptr<Picture> Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                          std::uint8_t a = 255);
    bool SavePng(const std::filesystem::path& file) const;
};
using PictureRef = std::shared_ptr<Picture>;

}  // namespace tt
