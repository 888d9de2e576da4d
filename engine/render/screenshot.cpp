/*
 * Resamples the held frame to the device's screen size times a factor and hands the result to the
 * PNG writer; nothing is drawn here.
 */
#include "engine/render/screenshot.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/services/application.hpp"
#include "engine/core/services/screen_capture.hpp"

namespace engine::render {

RgbaImage ScreenshotImage(int superSize) {
    const int factor = std::max(1, superSize);
    RgbaImage image;
    image.width = std::max(0, Device::ScreenWidth()) * factor;
    image.height = std::max(0, Device::ScreenHeight()) * factor;
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4, 0);
    const HeldFrame& frame = ScreenCapture::Frame();
    // Alpha is made opaque before the empty-frame return, so that image is solid black and not
    // transparent. The copy below overwrites all four bytes, the frame's alpha included.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    if (frame.empty()) return image;
    for (int y = 0; y < image.height; ++y) {
        // The product is widened so it cannot overflow an int, and rounding down keeps sy below
        // frame.height. A 2-row frame stretched to 4 rows reads rows 0, 0, 1, 1.
        const int sy = static_cast<int>(static_cast<long long>(y) * frame.height / image.height);
        for (int x = 0; x < image.width; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * frame.width / image.width);
            const std::uint8_t* from =
                frame.pixels.data() + (static_cast<std::size_t>(sy) * static_cast<std::size_t>(frame.width) + sx) * 4;
            std::memcpy(image.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4,
                        from, 4);
        }
    }
    return image;
}

void CaptureScreenshot(const std::filesystem::path& file, int superSize) { WritePng(file, ScreenshotImage(superSize)); }

}  // namespace engine::render
