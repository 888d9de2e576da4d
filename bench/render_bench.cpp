// Frames of the renderer against bare OpenGL loops that draw the same thing with the same state
// changes, in one hidden window under Xvfb (started here when there is no display):
// - N boxes (one mesh, a material colour each): the renderer's walk of the scene, its transforms
//   and materials against a loop over model matrices worked out beforehand that sets the same
//   uniforms and issues the same draw per box;
// - 100 text labels on a canvas: the renderer's layout of every label through the text generator
//   and the glyph atlas against submitting the same glyph quads, built once, in one upload and draw.
// Every frame ends with glFinish, so the GPU's share (Mesa's software rasteriser) is counted.
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/desktop/desktop_driver.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/glyph_atlas.hpp"
#include "engine/core/scene/mesh_filter.hpp"
#include "engine/render/shaders.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"
#include "tests/support/unit_cube.hpp"
#include "tests/support/xvfb_display.hpp"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

// The window, the viewports, the projections and the size passed to Draw all take these values.
// The label grid in BuildLabels is spaced by hand for 640 by 480, so a change here needs new
// spacing there.
constexpr int kWidth = 640, kHeight = 480;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

Camera* BuildBoxes(int count);

// One window for the whole run; null when no GL context can be made (the cases then skip). The
// software rasteriser's threads and shader caches are warmed up first, so the case that happens to
// run first is not the one that pays for it.
desktop::DesktopDriver* Driver() {
    // The display is declared before the driver because statics are destroyed in reverse order: at
    // exit the driver goes first, while the display it draws on still exists.
    static std::unique_ptr<test_support::XvfbDisplay> display;
    static std::unique_ptr<desktop::DesktopDriver> driver;
    // Records the attempt, not its success, so after a failure later cases get null at once
    // instead of trying to open a window again.
    static bool tried = false;
    if (!tried) {
        tried = true;
        display = std::make_unique<test_support::XvfbDisplay>();
        desktop::DesktopOptions options;
        options.window = {kWidth, kHeight, false, false, "bench"};
        options.sound = false;
        options.fixedFrameSeconds = 1.0 / 60.0;
        std::string error;
        if (display->ok()) driver = desktop::DesktopDriver::Create(options, error);
        Settings::Current().Set("screen.width", std::to_string(kWidth));
        Settings::Current().Set("screen.height", std::to_string(kHeight));
        if (driver) {
            // These frames warm up the mesh path only; the label cases rely on their own three
            // untimed frames. The reset afterwards drops the warm-up scene before a case builds
            // its own.
            BuildBoxes(1000);
            for (int i = 0; i < 60; ++i) {
                driver->renderer().Draw(kWidth, kHeight);
                glFinish();
            }
            Runtime::Reset();
        }
    }
    return driver.get();
}

// N small boxes in a grid filling the view of a camera 60 m back; returns the camera.
Camera* BuildBoxes(int count) {
    // Each build starts from a reset, so objects and pointers from an earlier build must not be
    // used after this call.
    Runtime::Reset();
    SceneObject* cameraObject = SceneObject::Create("Camera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -60.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    auto mesh = test_support::UnitCube();
    // The smallest square grid that holds the count: 1000 gives 32 (1024 places, the last row
    // holding 8 boxes) and 10000 gives exactly 100.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        SceneObject* o = SceneObject::Create("Box");
        // The column is i % side and the row is the integer quotient i / side; only then does the
        // division turn to float. With side 32, box 33 is column 1, row 1, at x = (1/32 - 0.5) *
        // 80 = -37.5 and y = (1/32 - 0.5) * 60 = -28.125.
        o->transform().SetPosition({(static_cast<float>(i % side) / side - 0.5f) * 80.0f,
                                    (static_cast<float>(i / side) / side - 0.5f) * 60.0f, 0.0f});
        // At 10000 boxes the grid step is 0.8 by 0.6, so cubes scaled to 0.3 still stand apart.
        o->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        // The remainder by 7 yields just seven different colours, yet every box owns a separate
        // material, which is the counterpart of the colour uniform the bare loop sets for every
        // draw.
        auto material = std::make_shared<ui::Material>("Box");
        material->SetColor("_Color", sys::Color(static_cast<float>(i % 7) / 7.0f, 0.5f, 0.5f, 1.0f));
        o->AddComponent<ui::MeshRenderer>()->SetSharedMaterial(material);
    }
    return camera;
}

void BM_Render_Boxes_Renderer(benchmark::State& state) {
    desktop::DesktopDriver* driver = Driver();
    // The benchmark library may not run the timed loop normally after SkipWithError, so the case
    // returns before it touches the null driver.
    if (!driver) return state.SkipWithError("no OpenGL 3.3 window");
    // The library may call this function several times while it settles on an iteration count, so
    // the scene is built anew on each call, outside the timed loop.
    BuildBoxes(static_cast<int>(state.range(0)));
    for (int i = 0; i < 3; ++i) driver->renderer().Draw(kWidth, kHeight);  // uploads, shader compiles
    // Waits for the untimed frames to complete; otherwise their queued work could be charged to
    // the first timed one.
    glFinish();
    for (auto _ : state) {
        driver->renderer().Draw(kWidth, kHeight);
        glFinish();
    }
    state.counters["meshes"] = driver->renderer().lastFrame().meshes;
    // An item is one box, so the rate reads as boxes per second: 50 iterations over 1000 boxes
    // count as 50000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Runtime::Reset();
}
BENCHMARK(BM_Render_Boxes_Renderer)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Render_Boxes_BareGl(benchmark::State& state) {
    desktop::DesktopDriver* driver = Driver();
    if (!driver) return state.SkipWithError("no OpenGL 3.3 window");
    const int count = static_cast<int>(state.range(0));
    // The same scene as the renderer's case, used only as a source of the camera view, matrices
    // and colours; the timed frames below never walk it.
    Camera* camera = BuildBoxes(count);
    const CameraView view = camera->View();
    // Read from right to left: world to camera, then camera to clip space. The camera does not
    // move, so one product serves all frames.
    const sys::Matrix4x4 vp =
        sys::Matrix4x4::Perspective(view.fieldOfView, view.aspect(), view.nearClipPlane, view.farClipPlane) *
        sys::Matrix4x4::WorldToCamera(view.position, view.rotation);
    std::vector<sys::Matrix4x4> models;
    std::vector<sys::Color> colors;
    // BuildBoxes gives its objects no parent, so the roots are all there is to visit. The camera
    // is a root too and drops out for want of a MeshRenderer. Both vectors grow together, so index
    // i means the same box in each.
    for (SceneObject* root : Scenes::GetActiveScene().GetRootObjects())
        if (auto* r = root->GetComponent<ui::MeshRenderer>()) {
            models.push_back(root->transform().localToWorldMatrix());
            colors.push_back(r->sharedMaterial()->GetColor("_Color"));
        }
    render::GlProgram program;
    std::string error;
    // Built before the vertex array and buffers are generated, so an early return has none of
    // those to delete.
    if (!program.Build("bench", render::shaders::kMeshVertex, render::shaders::kMeshFragment, error))
        return state.SkipWithError(error.c_str());
    auto cube = test_support::UnitCube();
    GLuint vao = 0, vbo = 0, ibo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube->Vertices().size() * sizeof(sys::Vector3)),
                 cube->Vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(sys::Vector3), nullptr);
    // Copied into GLuint so that the element size agrees with the GL_UNSIGNED_INT given to
    // glDrawElements.
    std::vector<GLuint> indices(cube->Triangles().begin(), cube->Triangles().end());
    // The element buffer binding is stored in the vertex array, so this must happen while vao is
    // bound; the frame then needs to bind only vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                 GL_STATIC_DRAW);
    const GLint mvpAt = program.Uniform("uMvp"), modelAt = program.Uniform("uModel"),
                colorAt = program.Uniform("uColor"), lightAt = program.Uniform("uLight");
    const sys::Vector3 light = render::shaders::LightDirection();
    auto frame = [&] {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.19f, 0.30f, 0.47f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program.id());
        glUniform3f(lightAt, light.x, light.y, light.z);
        glBindVertexArray(vao);
        for (std::size_t i = 0; i < models.size(); ++i) {
            // This product is left inside the timed frame, once per box; only the model matrices
            // themselves are prepared in advance.
            const sys::Matrix4x4 mvp = vp * models[i];
            glUniformMatrix4fv(mvpAt, 1, GL_FALSE, mvp.m);
            glUniformMatrix4fv(modelAt, 1, GL_FALSE, models[i].m);
            glUniform4f(colorAt, colors[i].r, colors[i].g, colors[i].b, colors[i].a);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        glFinish();
    };
    for (int i = 0; i < 3; ++i) frame();
    for (auto _ : state) frame();
    // The GL context outlives the case and the function may be called again, so objects not
    // deleted here would pile up from call to call.
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    state.SetItemsProcessed(state.iterations() * count);
    Runtime::Reset();
}
BENCHMARK(BM_Render_Boxes_BareGl)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 100 labels of two words each, ten rows of ten, on an overlay canvas.
std::vector<ui::Text*> BuildLabels(const std::shared_ptr<ui::Font>& font) {
    // The returned pointers refer to components of the scene built here, so they are good only
    // until the next reset.
    Runtime::Reset();
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<ui::RectTransform>();
    root->AddComponent<ui::Canvas>();
    std::vector<ui::Text*> labels;
    for (int i = 0; i < 100; ++i) {
        SceneObject* o = SceneObject::Create("Label");
        o->transform().SetParent(&root->transform(), false);
        auto* rect = o->AddComponent<ui::RectTransform>();
        rect->SetSizeDelta({60.0f, 40.0f});
        // Columns run from -288 to 288 in steps of 64 and rows from -207 to 207 in steps of 46,
        // which leaves gaps of 4 and 6 between the 60 by 40 boxes. Label 37 is column 7, row 3, at
        // (160, -69).
        rect->SetAnchoredPosition(
            {static_cast<float>(i % 10) * 64.0f - 288.0f, static_cast<float>(i / 10) * 46.0f - 207.0f});
        auto* text = o->AddComponent<ui::Text>();
        text->SetFont(font);
        text->SetFontSize(14);
        text->SetColor(sys::Color::black);
        text->SetText("Lane " + std::to_string(i));
        labels.push_back(text);
    }
    return labels;
}

void BM_Render_Labels_Renderer(benchmark::State& state) {
    desktop::DesktopDriver* driver = Driver();
    if (!driver) return state.SkipWithError("no OpenGL 3.3 window");
    BuildLabels(ui::Font::Load(kFont, 14));
    for (int i = 0; i < 3; ++i) driver->renderer().Draw(kWidth, kHeight);  // the atlas, shader compiles
    glFinish();
    for (auto _ : state) {
        driver->renderer().Draw(kWidth, kHeight);
        glFinish();
    }
    // To be compared with the counter of the same name in the direct case: the two timings
    // describe equal work only when the quad counts agree.
    state.counters["quads"] = driver->renderer().lastFrame().quads;
    Runtime::Reset();
}
BENCHMARK(BM_Render_Labels_Renderer)->Unit(benchmark::kMicrosecond);

void BM_Render_Labels_DirectQuads(benchmark::State& state) {
    desktop::DesktopDriver* driver = Driver();
    if (!driver) return state.SkipWithError("no OpenGL 3.3 window");
    auto font = ui::Font::Load(kFont, 14);
    std::vector<ui::Text*> labels = BuildLabels(font);
    // The same quads the renderer makes, laid out once, in screen pixels.
    render::GlyphAtlas atlas;
    render::TextLayout layout;
    std::vector<float> vertices;
    for (ui::Text* text : labels) {
        auto* rect = text->sceneObject().GetComponent<ui::RectTransform>();
        // No frame has been drawn since the labels were built, so the rectangles are brought up to
        // date here, before the matrix and the box are read from them.
        rect->SyncChain();
        const sys::Matrix4x4 model = text->transform().localToWorldMatrix();
        std::vector<render::GlyphQuad> quads;
        const sys::Rect box = rect->rect();
        // One call does two things: it appends this label's quads and puts the glyphs they refer
        // to into the atlas, whose pixels are uploaded further down.
        layout.Append(text->text(), text->GetGenerationSettings({box.width, box.height}), text->alignment(), box, 1.0f,
                      atlas, quads);
        for (const auto& q : quads) {
            // Corners go round from lower left through upper left and upper right to lower right.
            // They are transformed now, so the vertices need only the projection when drawn.
            const sys::Vector3 p[4] = {model.MultiplyPoint3x4({q.rect.xMin(), q.rect.yMin(), 0.0f}),
                                       model.MultiplyPoint3x4({q.rect.xMin(), q.rect.yMax(), 0.0f}),
                                       model.MultiplyPoint3x4({q.rect.xMax(), q.rect.yMax(), 0.0f}),
                                       model.MultiplyPoint3x4({q.rect.xMax(), q.rect.yMin(), 0.0f})};
            const float u[4] = {q.uv.xMin(), q.uv.xMin(), q.uv.xMax(), q.uv.xMax()};
            // The v coordinates run against y: the lower corners take yMax and the upper ones
            // yMin. Swapping them would turn each glyph upside down.
            const float v[4] = {q.uv.yMax(), q.uv.yMin(), q.uv.yMin(), q.uv.yMax()};
            // Two triangles, 0-1-2 and 2-3-0, share the diagonal. Each vertex is nine floats
            // (position, opaque black as on the labels, texture coordinates), so a quad takes 6 *
            // 9 = 54 floats.
            for (int i : {0, 1, 2, 2, 3, 0})
                vertices.insert(vertices.end(), {p[i].x, p[i].y, p[i].z, 0.0f, 0.0f, 0.0f, 1.0f, u[i], v[i]});
        }
    }
    render::GlProgram program;
    std::string error;
    if (!program.Build("bench UI", render::shaders::kUiVertex, render::shaders::kUiFragment, error))
        return state.SkipWithError(error.c_str());
    GLuint vao = 0, vbo = 0, texture = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // With four-byte floats the stride is 36 bytes: position at 0, colour at 12, texture
    // coordinates at 28. It must follow the order in which the loop above fills vertices.
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of one-byte texels are packed without padding; the default alignment of 4 would misread
    // them at widths that are not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Must come after the last Append, since glyphs added to the atlas later would be missing from
    // this texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, render::GlyphAtlas::kSize, render::GlyphAtlas::kSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, atlas.pixels().data());
    // Only level 0 is uploaded and the default minifying filter expects mipmaps, so without this
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const sys::Matrix4x4 projection =
        sys::Matrix4x4::Ortho(0.0f, static_cast<float>(kWidth), 0.0f, static_cast<float>(kHeight), -1e6f, 1e6f);
    const GLint mvpAt = program.Uniform("uMvp"), atlasAt = program.Uniform("uAtlas");
    auto frame = [&] {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.19f, 0.30f, 0.47f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Set explicitly because the context is shared with the box cases, which turn the depth
        // test on.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program.id());
        glUniformMatrix4fv(mvpAt, 1, GL_FALSE, projection.m);
        glUniform1i(atlasAt, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBindVertexArray(vao);
        // Unlike the element buffer, the array buffer binding is not part of the vertex array, so
        // glBufferData needs it bound here.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The upload is repeated in every frame so that its cost is measured along with the draw;
        // only the layout is left out of the timing.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / 9));
        glBindVertexArray(0);
        glFinish();
    };
    for (int i = 0; i < 3; ++i) frame();
    for (auto _ : state) frame();
    state.counters["quads"] = static_cast<double>(vertices.size() / 54);
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteTextures(1, &texture);
    Runtime::Reset();
}
BENCHMARK(BM_Render_Labels_DirectQuads)->Unit(benchmark::kMicrosecond);

}  // namespace
