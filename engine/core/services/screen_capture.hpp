#pragma once
// The frame the engine holds: the last picture a renderer handed over, rows from the top, four
// bytes (RGBA) a pixel. Empty until a renderer draws, so a headless capture is blank.
#include <cstdint>
#include <vector>

namespace engine {

struct HeldFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool empty() const { return width <= 0 || height <= 0; }
};

class ScreenCapture {
public:
    // Whether someone may capture: a front end hands over each frame it draws only while asked
    // (reading the pixels back costs a frame's worth of bandwidth). Counted, one per asker.
    static void AddRequest();
    static void RemoveRequest();
    static bool Requested();
    // A frame whose pixel count does not match its size is refused (argument error).
    static void Hold(HeldFrame frame);
    static const HeldFrame& Frame();
    static void Clear();
};

}  // namespace engine
