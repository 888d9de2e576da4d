#pragma once
// The desktop frame loop: the window's events become input, the engine runs a frame, the renderer
// draws it and the sound device is fed. The simulation keeps its fixed step (Time's); frames come at
// the display's rate, or advance the engine clock by a fixed time each (screenshots, tests).
#include "engine/desktop/audio_device.hpp"
#include "engine/desktop/sdl_input.hpp"
#include "engine/desktop/window.hpp"
#include "engine/render/png_file.hpp"
#include "engine/render/scene_renderer.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace engine::desktop {

struct DesktopOptions {
    WindowOptions window;
    // Open the sound device (a program without one goes on without sound).
    bool sound = true;
    // > 0: each frame advances the engine clock by this many seconds instead of the real time.
    double fixedFrameSeconds = 0.0;
};

class DesktopDriver {
public:
    // Opens the window, its renderer and (when asked) the sound device; null with a one-line
    // `error` when there is no display, no OpenGL 3.3 context or a shader does not compile. A
    // missing sound device is not an error: `soundError()` says why there is no sound.
    static std::unique_ptr<DesktopDriver> Create(const DesktopOptions& options, std::string& error);
    ~DesktopDriver();
    DesktopDriver(const DesktopDriver&) = delete;
    DesktopDriver& operator=(const DesktopDriver&) = delete;

    // One frame; false once the window was closed or the runtime quit (no frame then).
    bool Step();
    // Frames until the window closes or the runtime quits, or `frames` of them when above 0;
    // returns the frames run.
    int Run(int frames = 0);
    // The last frame drawn (after Step), rows from the top; empty while the window is 0 x 0.
    render::RgbaImage Capture() const;

    Window& window() noexcept { return *window_; }
    render::SceneRenderer& renderer() noexcept { return *renderer_; }
    // Null without a sound device.
    AudioDevice* audio() noexcept { return audio_.get(); }
    const std::string& soundError() const noexcept { return soundError_; }
    // The input source the window feeds (tests push SDL events through SDL's queue instead).
    SdlInput& input() noexcept { return *input_; }
    // Frames that drew nothing because the window had no area.
    int pausedFrames() const noexcept { return pausedFrames_; }

private:
    DesktopDriver() = default;
    void PumpEvents();
    void PublishScreenSize(int width, int height);

    DesktopOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<render::SceneRenderer> renderer_;
    std::unique_ptr<AudioDevice> audio_;
    std::shared_ptr<SdlInput> input_;
    std::string soundError_;
    bool closed_ = false;
    bool drewLast_ = false;
    int lastWidth_ = 0, lastHeight_ = 0;
    int pausedFrames_ = 0;
    double now_ = 0.0;
    std::chrono::steady_clock::time_point start_, last_;
    double frameLength_ = 0.0;
};

}  // namespace engine::desktop
