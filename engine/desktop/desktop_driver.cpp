/*
 * Builds the window, renderer, optional sound device and input source, then drives them a frame at
 * a time. Step drains SDL's queue into the input source, publishes the drawable size, runs the
 * engine's frame, draws, feeds the sound and swaps. The renderer needs the window's context, so
 * the window is created before it and destroyed after it.
 */
#include "engine/desktop/desktop_driver.hpp"

#include "engine/core/services/screen_capture.hpp"

#include <SDL.h>

#include <string>
#include <thread>

#include "engine/core/input/input.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/services/screen_capture.hpp"
#include "engine/core/time/runtime.hpp"

namespace engine::desktop {

std::unique_ptr<DesktopDriver> DesktopDriver::Create(const DesktopOptions& options, std::string& error) {
    // SDL must not turn the mouse into a finger as well: the input state does that below, and one
    // click would arrive as two touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::unique_ptr<DesktopDriver> driver(new DesktopDriver());
    driver->options_ = options;
    driver->window_ = Window::Open(options.window, error);
    if (!driver->window_) return nullptr;
    driver->renderer_ = std::make_unique<render::SceneRenderer>();
    // On an early return input_ is still null, so the destructor leaves the global input source
    // alone.
    if (!driver->renderer_->Initialise(error)) return nullptr;
    if (options.sound) driver->audio_ = AudioDevice::Open(driver->soundError_);
    driver->input_ = std::make_shared<SdlInput>();
    Input::SetSource(driver->input_);
    Input::State().SetSimulateTouchesWithMouse(true);
    if (options.fixedFrameSeconds <= 0.0 && SDL_GL_GetSwapInterval() == 0) {
        // No vertical sync: pace frames at the display's refresh rate ourselves.
        SDL_DisplayMode mode{};
        // An unknown rate counts as 60 Hz, a frame length of about 16.7 ms. In the other cases
        // frameLength_ stays 0, which turns the sleep in Step off.
        const int rate = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        driver->frameLength_ = 1.0 / rate;
    }
    driver->start_ = driver->last_ = std::chrono::steady_clock::now();
    return driver;
}

DesktopDriver::~DesktopDriver() {
    // Withdraws the source only while it is still this driver's; another may have been set since.
    if (input_ && Input::State().Source() == input_) Input::SetSource(nullptr);
    audio_.reset();
    renderer_.reset();  // its buffers belong to the window's context
    window_.reset();
}

void DesktopDriver::PublishScreenSize(int width, int height) {
    if (width == lastWidth_ && height == lastHeight_) return;
    // Recorded before the area test, so going from 1280 x 720 to 0 x 0 and back publishes the size
    // again.
    lastWidth_ = width;
    lastHeight_ = height;
    if (width <= 0 || height <= 0) return;  // minimised: the layout keeps the last real size
    Settings::Current().Set("screen.width", std::to_string(width));
    Settings::Current().Set("screen.height", std::to_string(height));
}

void DesktopDriver::PumpEvents() {
    PixelMapping mapping{window_->windowWidth(), window_->windowHeight(), window_->drawableWidth(),
                         window_->drawableHeight()};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            // The loop goes on to empty the queue; Step tests the flag again after pumping and
            // skips the frame.
            closed_ = true;
            continue;
        }
        input_->Handle(event, mapping);
    }
}

bool DesktopDriver::Step() {
    if (closed_ || Runtime::Current().hasQuit()) return false;
    PumpEvents();
    if (closed_) return false;
    const int width = window_->drawableWidth(), height = window_->drawableHeight();
    PublishScreenSize(width, height);

    double delta = options_.fixedFrameSeconds;
    const auto frameStart = std::chrono::steady_clock::now();
    if (delta > 0.0) {
        now_ += delta;
    } else {
        delta = std::chrono::duration<double>(frameStart - last_).count();
        // Measured from start_ rather than summed, so rounding does not build up over a long run.
        now_ = std::chrono::duration<double>(frameStart - start_).count();
    }
    last_ = frameStart;
    Runtime::Current().Frame(delta, now_);  // which begins the frame's input first

    drewLast_ = width > 0 && height > 0;
    if (drewLast_) {
        renderer_->Draw(width, height);
        // Read before the swap, while the back buffer still holds this frame.
        if (ScreenCapture::Requested()) {
            render::RgbaImage frame = renderer_->ReadPixels(width, height);
            ScreenCapture::Hold({frame.width, frame.height, std::move(frame.pixels)});
        }
    } else {
        ++pausedFrames_;
    }
    if (audio_) audio_->Pump(Time::time());
    if (drewLast_) window_->SwapBuffers();
    if (!drewLast_ && options_.fixedFrameSeconds <= 0.0) {
        SDL_Delay(50);  // minimised: nothing to show, so wait for events rather than spin
    } else if (frameLength_ > 0.0) {
        // The time spent covers the engine, drawing and the swap: 10 ms of a 16.7 ms frame leaves
        // about 6.7 ms to sleep, and a longer frame none.
        const auto spent = std::chrono::steady_clock::now() - frameStart;
        const auto target = std::chrono::duration<double>(frameLength_);
        if (spent < target) std::this_thread::sleep_for(target - spent);
    }
    return true;
}

int DesktopDriver::Run(int frames) {
    Application::SetPlaying(true);
    // Counts completed frames; the Step that returns false is not one of them.
    int run = 0;
    while ((frames <= 0 || run < frames) && Step()) ++run;
    Application::SetPlaying(false);
    return run;
}

render::RgbaImage DesktopDriver::Capture() const {
    if (!drewLast_) return {};
    // The back buffer still holds the frame: swapping leaves its contents undefined, so draw again.
    renderer_->Draw(lastWidth_, lastHeight_);
    return renderer_->ReadPixels(lastWidth_, lastHeight_);
}

}  // namespace engine::desktop
