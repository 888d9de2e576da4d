/*
 * Owns SDL's video subsystem use, a window and its OpenGL context, from Open to the destructor.
 * Open acquires them in that order and returns null with an error text at the first failure; the
 * destructor then releases whatever a partly built Window holds. The size getters ask SDL on each
 * call, so a resize needs no bookkeeping here.
 */
#include "engine/desktop/window.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_DESKTOP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature, tested in a nested #if because a compiler
// without it could not parse the call.
#define ENGINE_DESKTOP_ASAN 1
#endif
#endif

#if defined(ENGINE_DESKTOP_ASAN)
// Sanitizer builds (tests run the program too): the X, D-Bus and Mesa libraries keep allocations
// until the process ends, which LeakSanitizer is told to leave out. The libraries the GL driver
// opens at run time are kept loaded (KeepLibrariesLoaded), so those frames still name a library.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb\nleak:libGLX\nleak:libGL.so\nleak:_dri.so\n"
           "leak:libLLVM\nleak:libSDL2\nleak:libglapi\nleak:libgallium\n";
}
#endif

namespace engine::desktop {
namespace {

void KeepLibrariesLoaded() {
#if defined(ENGINE_DESKTOP_ASAN)
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        // A mapping's path starts at its first slash; entries without one, such as the heap and
        // stack, are skipped.
        const auto slash = line.find('/');
        if (slash == std::string::npos || line.find(".so", slash) == std::string::npos) continue;
        // RTLD_NOLOAD finds only libraries already loaded, and RTLD_NODELETE keeps them mapped
        // even after dlclose gives back the reference taken here.
        if (void* handle = dlopen(line.c_str() + slash, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
    }
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Set before the window is created, because SDL picks the pixel format from these attributes
    // then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Created only once the subsystem is up, so each later return also quits it through the
    // destructor.
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!window->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // The interval applies to the current context, hence after SDL_GL_MakeCurrent.
    // DesktopDriver::Create reads it back to decide whether to pace frames itself.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return window;
}

// Libraries are pinned first, before the teardown can unload them; the context goes before its
// window and the subsystem last.
Window::~Window() {
    KeepLibrariesLoaded();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Zero here makes DesktopDriver::Step skip drawing, whatever size SDL still reports.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) ? 0 : w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) ? 0 : h;
}

// May differ from the drawable width on a high-DPI display; PixelMapping uses the ratio.
int Window::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

// With a swap interval of 1 this can wait for vertical sync, which then paces the frame loop.
void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace engine::desktop
