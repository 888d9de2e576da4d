#pragma once
// A screenshot of the frame the engine holds, written as a PNG file of the screen size times a
// whole factor.
#include <filesystem>

#include "engine/render/png_file.hpp"

namespace engine::render {

// The held frame scaled (nearest pixel) to Device::ScreenWidth() x ScreenHeight() times
// superSize; black while no frame is held. A factor below 1 counts as 1.
RgbaImage ScreenshotImage(int superSize);
// Writes ScreenshotImage to the file (replacing it); an IOException naming the file on failure.
void CaptureScreenshot(const std::filesystem::path& file, int superSize = 1);

}  // namespace engine::render
