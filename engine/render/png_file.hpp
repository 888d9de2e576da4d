#pragma once
// PNG files of RGBA pixels, through libpng: what a screenshot writes and a test reads back.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine::render {

struct RgbaImage {
    int width = 0;
    int height = 0;
    // Rows from the top, four bytes a pixel.
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* At(int x, int y) const {
        return pixels.data() +
               (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
};

// Writes the image; an IOException naming the file when it cannot be written.
void WritePng(const std::filesystem::path& path, const RgbaImage& image);
// Reads an 8-bit RGB or RGBA file as RGBA; an IOException naming the file when it cannot be read.
RgbaImage ReadPng(const std::filesystem::path& path);

}  // namespace engine::render
