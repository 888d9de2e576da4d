#pragma once
// Draws the engine's state through OpenGL 3.3 core: every enabled camera's view (mesh renderers in
// their material's colour with flat shading under one directional light, playing particle systems
// as camera-facing quads), then every root canvas in sort order (graphics from their own UI
// vertices, text as glyph quads, scroll-rect clipping, canvas-group alpha). It reads the scene and
// UI state and writes nothing back but the graphics' vertex lists, which the engine rebuilds for
// any reader. Needs a current OpenGL 3.3 context; knows nothing of windows.
#include "engine/lang/maths.hpp"
#include "engine/render/png_file.hpp"

#include <memory>
#include <string>

namespace engine::render {

class SceneRenderer {
public:
    // The colour the screen is cleared to before the first camera draws.
    static constexpr sys::Color kClearColor{0.19f, 0.30f, 0.47f, 1.0f};

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and makes the buffers in the current context; false with a one-line
    // `error` when the context is older than 3.3 or a shader does not compile.
    bool Initialise(std::string& error);
    bool initialised() const noexcept;

    // Draws one frame into the current framebuffer of the given size in pixels (the screen size the
    // cameras and canvases are laid out for). A zero size draws nothing. What throws is reported.
    void Draw(int width, int height);

    // The current framebuffer's pixels, rows from the top.
    RgbaImage ReadPixels(int width, int height) const;

    struct Stats {
        int meshes = 0;
        int quads = 0;
        int drawCalls = 0;
    };
    const Stats& lastFrame() const noexcept;

    // For tests: the program sources the mesh shader is built from, replaced before Initialise.
    void SetMeshShaderSourcesForTest(std::string vertex, std::string fragment);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
