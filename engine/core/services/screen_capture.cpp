/*
 * Keeps one process-wide frame and a count of those asking for captures; a frame handed over stays
 * readable until another replaces it or it is cleared.
 */
#include "engine/core/services/screen_capture.hpp"

#include <atomic>

#include "engine/lang/errors.hpp"

namespace engine {

namespace {
HeldFrame& Held() {
    static HeldFrame frame;
    return frame;
}
std::atomic<int>& Requests() {
    static std::atomic<int> requests{0};
    return requests;
}
}  // namespace

void ScreenCapture::AddRequest() { ++Requests(); }

void ScreenCapture::RemoveRequest() {
    if (Requests() > 0) --Requests();
}

bool ScreenCapture::Requested() { return Requests() > 0; }

void ScreenCapture::Hold(HeldFrame frame) {
    // Signs are tested before the casts, as a negative int would become a huge size. A 2 x 3 frame
    // needs 24 bytes; 0 x 0 with none passes.
    if (frame.width < 0 || frame.height < 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4)
        throw sys::ArgumentException("A held frame needs width x height x 4 bytes.", "frame");
    Held() = std::move(frame);
}

const HeldFrame& ScreenCapture::Frame() { return Held(); }

void ScreenCapture::Clear() { Held() = HeldFrame{}; }

}  // namespace engine
