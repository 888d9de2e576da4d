#pragma once
// An SDL2 window with an OpenGL 3.3 core context, or a hidden one for screenshots (under Xvfb or
// SDL's offscreen driver). Everything here runs on the main thread.
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::desktop {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool visible = true;  // false: never shown (screenshots, tests)
    bool vsync = true;    // frames at the display's rate
    std::string title = "Fennmoor";
};

class Window {
public:
    // Opens the window and makes its context current; null with a one-line `error` naming what is
    // missing (no display, no OpenGL 3.3 core context).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable size in pixels (0 x 0 while minimised).
    int drawableWidth() const;
    int drawableHeight() const;
    // The window's size in SDL's window coordinates (those of its mouse events).
    int windowWidth() const;
    int windowHeight() const;
    void SwapBuffers();
    SDL_Window* handle() const noexcept { return window_; }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine::desktop
