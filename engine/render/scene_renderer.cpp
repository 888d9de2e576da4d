/*
 * Draws a frame with OpenGL: each active camera's meshes first, then the UI canvases over them.
 * Initialise must succeed before Draw does anything; it builds the two shader programs and the
 * shared GL objects. Meshes are drawn straight from cached GPU buffers, while UI triangles gather
 * in one batch that is sent when the clip changes or the canvas ends. Text and plain graphics
 * sample the same atlas texture, which lets them share a batch. Creation, drawing and destruction
 * after Initialise need the same GL context to be current.
 */
#include "engine/render/scene_renderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/core/animation/particles.hpp"
#include "engine/core/camera/camera.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/services/exception_report.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/glyph_atlas.hpp"
#include "engine/core/scene/mesh_filter.hpp"
#include "engine/render/shaders.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/widgets.hpp"

namespace engine::render {
namespace {

// One corner of a UI triangle: world position, colour, atlas coordinate. Initialise describes this
// layout to GL by byte offset, so a change of order or type here must be made there too.
struct UiVertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

// GPU copy of one mesh. The weak pointer lets the mesh die while it is cached, and a vertexCount
// of -1 matches no real mesh, so a new entry is always uploaded.
struct GpuMesh {
    std::weak_ptr<sys::Mesh> mesh;
    GLuint vao = 0, vbo = 0, ibo = 0;
    int vertexCount = -1;
    int indexCount = 0;
};

// Pixel edges measured from the bottom left, as glScissor takes them. Intersecting two boxes that
// do not meet leaves x1 below x0 or y1 below y0, which Flush turns into an empty scissor.
struct ClipRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const ClipRect&) const = default;
};

sys::Matrix4x4 Projection(const CameraView& view) {
    if (view.orthographic) {
        // orthographicSize is half the height of the view: size 5 with aspect 2 spans -10 to 10
        // across and -5 to 5 up.
        const float h = view.orthographicSize, w = h * view.aspect();
        return sys::Matrix4x4::Ortho(-w, w, -h, h, view.nearClipPlane, view.farClipPlane);
    }
    return sys::Matrix4x4::Perspective(view.fieldOfView, view.aspect(), view.nearClipPlane, view.farClipPlane);
}

sys::Matrix4x4 ViewProjection(const CameraView& view) {
    return Projection(view) * sys::Matrix4x4::WorldToCamera(view.position, view.rotation);
}

// The material's main colour: "_Color", else "_Tint", else its first colour; white without one.
sys::Color MaterialColor(const ui::Material* material) {
    if (!material) return sys::Color::white;
    for (const char* name : {"_Color", "_Tint"})
        if (material->HasColor(name)) return material->GetColor(name);
    if (!material->colors().empty()) return material->colors().begin()->second;
    return sys::Color::white;
}

// Raw pointers gathered afresh for each frame; the scenes come in their order and the persistent
// objects last, which also sets the order of canvases with equal sorting order.
std::vector<SceneObject*> AllRoots() {
    std::vector<SceneObject*> roots;
    for (int i = 0; i < Scenes::sceneCount(); ++i) {
        auto scene = Scenes::GetSceneAt(i).GetRootObjects();
        roots.insert(roots.end(), scene.begin(), scene.end());
    }
    auto persistent = Scenes::PersistentArea().GetRootObjects();
    roots.insert(roots.end(), persistent.begin(), persistent.end());
    return roots;
}

}  // namespace

// All GL state and per-frame scratch of the renderer. The batch, its clip and the frame size are
// shared by the canvas methods, so DrawCanvas must set up the state before DrawUiObject fills the
// batch.
struct SceneRenderer::Impl {
    GlProgram meshProgram, uiProgram;
    // Held as strings so that SetMeshShaderSourcesForTest can replace them before Initialise
    // compiles them.
    std::string meshVertex = shaders::kMeshVertex, meshFragment = shaders::kMeshFragment;
    // -1 is GL's answer for a uniform the program does not have, and setting location -1 is
    // silently ignored.
    GLint meshMvp = -1, meshModel = -1, meshColor = -1, meshLight = -1, uiMvp = -1, uiAtlasUniform = -1;
    GLuint uiVao = 0, uiVbo = 0, atlasTexture = 0;
    bool ready = false;
    std::unordered_map<const sys::Mesh*, GpuMesh> meshes;
    std::shared_ptr<sys::Mesh> billboard;
    GlyphAtlas atlas;
    TextLayout textLayout;
    std::vector<GlyphQuad> glyphs;
    std::vector<UiVertex> batch;
    // The clip under which the waiting vertices were gathered. It holds for the whole batch, so it
    // may change only after a Flush.
    ClipRect batchClip;
    bool batchClipped = false;
    int width = 0, height = 0;
    Stats stats;

    ~Impl() {
        // Runs before the programs are destroyed as members; both steps delete GL names and need
        // the context.
        for (auto& [key, m] : meshes) Release(m);
        if (uiVao) glDeleteVertexArrays(1, &uiVao);
        if (uiVbo) glDeleteBuffers(1, &uiVbo);
        if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    }

    static void Release(GpuMesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
        // Zeroed names make a second Release do nothing.
        m.vao = m.vbo = m.ibo = 0;
    }

    bool Initialise(std::string& error) {
        const int version = CurrentGlVersion();
        // Versions are major * 10 + minor, so 21 is reported as 2.1 and refused.
        if (version < 33) {
            error = "OpenGL 3.3 is needed, the context gives " + std::to_string(version / 10) + "." +
                    std::to_string(version % 10);
            return false;
        }
        if (!meshProgram.Build("mesh", meshVertex.c_str(), meshFragment.c_str(), error) ||
            !uiProgram.Build("UI", shaders::kUiVertex, shaders::kUiFragment, error))
            return false;
        // Locations belong to a linked program, so they are asked for after Build and would have
        // to be asked for again after another one.
        meshMvp = meshProgram.Uniform("uMvp");
        meshModel = meshProgram.Uniform("uModel");
        meshColor = meshProgram.Uniform("uColor");
        meshLight = meshProgram.Uniform("uLight");
        uiMvp = uiProgram.Uniform("uMvp");
        uiAtlasUniform = uiProgram.Uniform("uAtlas");

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        // glVertexAttribPointer records the buffer bound at the time of the call, so the buffer is
        // bound first. Flush can then refill it without describing the layout again.
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        // Nine floats make a stride of 36 bytes: position at 0, colour at 12 (3 * 4), atlas
        // coordinate at 28 (7 * 4).
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(7 * sizeof(float)));
        glBindVertexArray(0);

        glGenTextures(1, &atlasTexture);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels().data());
        // The default minifying filter expects mipmaps, and without them the texture would count
        // as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The full image, solid block included, has just been sent, so Flush starts with nothing
        // to upload.
        atlas.MarkUploaded();

        billboard = std::make_shared<sys::Mesh>("Billboard");
        // A unit square around the origin in the xy plane; DrawObjects turns it with the camera's
        // rotation and sizes it with the object's scale.
        billboard->SetVertices({{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}});
        billboard->SetTriangles({0, 1, 2, 2, 3, 0});
        // Set last, so a failed Initialise leaves SceneRenderer::Draw doing nothing.
        ready = true;
        return true;
    }

    // ---- meshes -------------------------------------------------------------------------------

    GpuMesh* Upload(const std::shared_ptr<sys::Mesh>& mesh) {
        // Keyed by address. References into an unordered_map survive rehashing, so the returned
        // pointer holds until Draw erases the entry at the end of a frame.
        GpuMesh& m = meshes[mesh.get()];
        // A new mesh can be allocated at the address of a dead one. The weak pointer then no
        // longer locks to the same mesh, and the old buffers are dropped instead of being drawn
        // for the wrong mesh.
        if (m.mesh.lock() != mesh) {
            Release(m);
            m = GpuMesh{};
            m.mesh = mesh;
        }
        const int indexCount = static_cast<int>(mesh->Triangles().size());
        if (m.vao != 0 && m.vertexCount == mesh->VertexCount() && m.indexCount == indexCount) return &m;
        if (m.vao == 0) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
        }
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->Vertices().size() * sizeof(sys::Vector3)),
                     mesh->Vertices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(sys::Vector3), reinterpret_cast<void*>(0));
        // Copied into GLuint because DrawMesh draws with GL_UNSIGNED_INT indices.
        std::vector<GLuint> indices(mesh->Triangles().begin(), mesh->Triangles().end());
        // The index buffer binding is stored in the vertex array, so this must happen while m.vao
        // is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        m.vertexCount = mesh->VertexCount();
        m.indexCount = indexCount;
        return &m;
    }

    void DrawMesh(const std::shared_ptr<sys::Mesh>& mesh, const sys::Matrix4x4& model, const sys::Matrix4x4& vp,
                  const sys::Color& color, GLuint& boundVao) {
        GpuMesh* m = Upload(mesh);
        // A mesh without triangles costs no draw call and is not counted in the stats.
        if (m->indexCount == 0) return;
        // Neighbouring objects that share a mesh skip the rebinding.
        if (boundVao != m->vao) {
            glBindVertexArray(m->vao);
            boundVao = m->vao;
        }
        // Applied right to left: model to world, then world to clip space. GL_FALSE below means
        // the matrices already lie in column order.
        const sys::Matrix4x4 mvp = vp * model;
        glUniformMatrix4fv(meshMvp, 1, GL_FALSE, mvp.m);
        glUniformMatrix4fv(meshModel, 1, GL_FALSE, model.m);
        glUniform4f(meshColor, color.r, color.g, color.b, color.a);
        glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.meshes;
        ++stats.drawCalls;
    }

    void DrawObjects(SceneObject& object, const CameraView& view, const sys::Matrix4x4& vp, GLuint& boundVao) {
        // An inactive object hides its whole subtree, whereas a disabled renderer hides only its
        // own mesh and the walk goes on to the children.
        if (!object.activeSelf()) return;
        auto* renderer = object.GetComponent<ui::MeshRenderer>();
        if (renderer && renderer->enabled()) {
            auto* filter = object.GetComponent<MeshFilter>();
            if (filter && filter->sharedMesh())
                DrawMesh(filter->sharedMesh(), object.transform().localToWorldMatrix(), vp,
                         MaterialColor(renderer->sharedMaterial().get()), boundVao);
        }
        if (auto* particles = object.GetComponent<ParticleSystem>(); particles && particles->isEmitting()) {
            // Particles are not simulated: the system shows as one quad facing the camera.
            const sys::Matrix4x4 model =
                sys::Matrix4x4::TRS(object.transform().position(), view.rotation, object.transform().lossyScale());
            // The colour comes from the mesh renderer's material even if that renderer is
            // disabled; without a renderer the quad is white.
            DrawMesh(billboard, model, vp, MaterialColor(renderer ? renderer->sharedMaterial().get() : nullptr),
                     boundVao);
        }
        Transform& t = object.transform();
        // No matrix is handed down, since each object supplies its own full local-to-world matrix.
        for (int i = 0; i < t.childCount(); ++i) DrawObjects(t.GetChild(i)->sceneObject(), view, vp, boundVao);
    }

    void DrawCamera(Camera& camera, const std::vector<SceneObject*>& roots, bool clearDepth) {
        const sys::Rect r = camera.pixelRect();
        const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
        const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
        // A rectangle that rounds to no pixels skips the camera altogether.
        if (w <= 0 || h <= 0) return;
        glViewport(x, y, w, h);
        if (clearDepth) {
            // What an earlier camera drew stays; only its depth is forgotten, inside this viewport.
            glEnable(GL_SCISSOR_TEST);
            // glClear ignores the viewport but obeys the scissor box, so without it the depth of
            // the whole window would go.
            glScissor(x, y, w, h);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        // Both sides of a triangle are drawn, so winding does not decide what is visible.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(meshProgram.id());
        const sys::Vector3 light = shaders::LightDirection();
        // glUniform writes to the program in use, so this has to follow glUseProgram.
        glUniform3f(meshLight, light.x, light.y, light.z);
        const CameraView view = camera.View();
        const sys::Matrix4x4 vp = ViewProjection(view);
        GLuint boundVao = 0;
        for (SceneObject* root : roots) DrawObjects(*root, view, vp, boundVao);
        glBindVertexArray(0);
    }

    // ---- canvases -----------------------------------------------------------------------------

    void Flush(const sys::Matrix4x4& vp) {
        // Sends the waiting UI triangles in a single draw call under the current batch clip, then
        // empties the batch. Nothing waiting means no state change and no count.
        if (batch.empty()) return;
        // Glyphs rasterised while the batch was gathered must reach the texture before it is
        // drawn. Only the changed rows go: rows 13 to 25 send 12 rows starting at byte 13 * 1024 =
        // 13312.
        if (atlas.dirtyTop() < atlas.dirtyBottom()) {
            glBindTexture(GL_TEXTURE_2D, atlasTexture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const int top = atlas.dirtyTop();
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, GlyphAtlas::kSize, atlas.dirtyBottom() - top, GL_RED,
                            GL_UNSIGNED_BYTE,
                            atlas.pixels().data() + static_cast<std::size_t>(top) * GlyphAtlas::kSize);
            atlas.MarkUploaded();
        }
        glUseProgram(uiProgram.id());
        glUniformMatrix4fv(uiMvp, 1, GL_FALSE, vp.m);
        glUniform1i(uiAtlasUniform, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        if (batchClipped) {
            glEnable(GL_SCISSOR_TEST);
            // GL rejects a negative width or height, so boxes that do not overlap become size 0,
            // which draws nothing.
            glScissor(batchClip.x0, batchClip.y0, std::max(0, batchClip.x1 - batchClip.x0),
                      std::max(0, batchClip.y1 - batchClip.y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(UiVertex)), batch.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.size()));
        glBindVertexArray(0);
        // A quad is two triangles, so 18 vertices count as 3 quads; other shapes are counted by
        // the same division.
        stats.quads += static_cast<int>(batch.size() / 6);
        ++stats.drawCalls;
        batch.clear();
    }

    void SetClip(bool clipped, const ClipRect& clip, const sys::Matrix4x4& vp) {
        // Two unclipped states are equal whatever their rectangles hold. Avoiding a needless
        // change keeps neighbouring graphics in one draw call.
        if (clipped == batchClipped && (!clipped || clip == batchClip)) return;
        // The waiting vertices belong to the old clip, so they are drawn before it is replaced.
        Flush(vp);
        batchClipped = clipped;
        batchClip = clip;
    }

    // The screen box, in framebuffer pixels, of a rectangle's world corners under the canvas's
    // projection and viewport.
    ClipRect ScreenBox(const ui::RectTransform& rect, const sys::Matrix4x4& vp, const sys::Rect& viewport) const {
        // Starts inside out so that the first corner sets all four edges. A rotated rectangle
        // gives the upright box around it.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const sys::Vector3& corner : rect.GetWorldCorners()) {
            const sys::Vector4 clip = vp * sys::Vector4(corner.x, corner.y, corner.z, 1.0f);
            const float w = clip.w != 0.0f ? clip.w : 1.0f;
            // Dividing by w gives -1 to 1, which is mapped to 0 to 1 and then onto the viewport:
            // 0.5 in a viewport at 100 that is 800 wide gives 100 + 0.75 * 800 = 700.
            const float px = viewport.x + (clip.x / w * 0.5f + 0.5f) * viewport.width;
            const float py = viewport.y + (clip.y / w * 0.5f + 0.5f) * viewport.height;
            x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
        }
        return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
                static_cast<int>(std::lround(y1))};
    }

    void AddQuad(const sys::Matrix4x4& model, const sys::Rect& r, const sys::Rect& uv, const sys::Color& c) {
        // Corners run from the lower left to the upper left, upper right and lower right; the
        // index list below depends on this order to split the quad along one diagonal.
        const sys::Vector3 p[4] = {
            model.MultiplyPoint3x4({r.xMin(), r.yMin(), 0.0f}), model.MultiplyPoint3x4({r.xMin(), r.yMax(), 0.0f}),
            model.MultiplyPoint3x4({r.xMax(), r.yMax(), 0.0f}), model.MultiplyPoint3x4({r.xMax(), r.yMin(), 0.0f})};
        const float u[4] = {uv.xMin(), uv.xMin(), uv.xMax(), uv.xMax()};
        // Atlas rows count from the top while UI y points up, so the lower corners take the larger
        // v.
        const float v[4] = {uv.yMax(), uv.yMin(), uv.yMin(), uv.yMax()};
        for (int i : {0, 1, 2, 2, 3, 0}) batch.push_back({p[i].x, p[i].y, p[i].z, c.r, c.g, c.b, c.a, u[i], v[i]});
    }

    void DrawGraphic(ui::Graphic& graphic, ui::RectTransform& rect, float alpha, float pixelScale) {
        // Vertices are moved to world space on the CPU, so graphics with different transforms can
        // share one batch and one matrix.
        const sys::Matrix4x4 model = rect.transform().localToWorldMatrix();
        if (auto* text = dynamic_cast<ui::Text*>(&graphic)) {
            const sys::Rect box = rect.rect();
            auto settings = text->GetGenerationSettings({box.width, box.height});
            if (!settings.font) return;
            // The vector is reused between texts to keep its memory, so it must be emptied before
            // each layout.
            glyphs.clear();
            if (!textLayout.Append(text->text(), settings, text->alignment(), box, pixelScale, atlas, glyphs)) return;
            sys::Color c = text->color();
            c.a *= alpha;
            for (const GlyphQuad& g : glyphs) AddQuad(model, g.rect, g.uv, c);
            return;
        }
        graphic.RebuildMesh();
        const auto& vertices = graphic.mesh().vertices();
        // One pixel in from the atlas corner, 1 / 1024, lies between texels 0 and 1. Linear
        // filtering blends those two, and both are inside the solid block, so coverage is full and
        // the vertex colour shows unchanged.
        const float solid = GlyphAtlas::kSolidTexel / static_cast<float>(GlyphAtlas::kSize);
        for (int index : graphic.mesh().indices()) {
            if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) continue;
            const ui::UIVertex& vertex = vertices[static_cast<std::size_t>(index)];
            const sys::Vector3 p = model.MultiplyPoint3x4(vertex.position);
            batch.push_back(
                {p.x, p.y, p.z, vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a * alpha, solid, solid});
        }
    }

    void DrawUiObject(SceneObject& object, const sys::Matrix4x4& vp, const sys::Rect& viewport, float pixelScale,
                      bool clipped, ClipRect clip, std::unordered_map<const Transform*, ClipRect>& viewports) {
        // Draws an object before its children, so children lie on top. The clip is passed by value
        // and ends with the subtree; the viewport map is shared, because a scroll rect registers a
        // viewport that the walk may reach only further down.
        if (!object.activeSelf()) return;
        auto* rect = object.GetComponent<ui::RectTransform>();
        // Brings the rectangle up to date with its parent, which the walk has already handled,
        // before its corners or children are used.
        if (rect) rect->SyncFromParent();
        // A scroll rect clips what lies in its viewport (itself unless set), the viewport's own graphic too.
        if (auto* scroll = object.GetComponent<ui::ScrollRect>(); scroll && scroll->isActiveAndEnabled()) {
            if (ui::RectTransform* port = scroll->viewport()) {
                // The viewport may lie below this object and not be visited yet, so its chain is
                // synced here before its corners are measured.
                port->SyncChain();
                viewports[&port->transform()] = ScreenBox(*port, vp, viewport);
            }
        }
        // Looked up after the registration above, so a scroll rect that is its own viewport is
        // clipped at once.
        if (auto it = viewports.find(&object.transform()); it != viewports.end()) {
            const ClipRect box = it->second;
            // Nested viewports intersect: 0 to 100 with 60 to 180 leaves 60 to 100.
            clip = clipped ? ClipRect{std::max(clip.x0, box.x0), std::max(clip.y0, box.y0), std::min(clip.x1, box.x1),
                                      std::min(clip.y1, box.y1)}
                           : box;
            clipped = true;
        }
        auto* graphic = object.GetComponent<ui::Graphic>();
        if (graphic && rect && graphic->isActiveAndEnabled()) {
            const float alpha = ui::CanvasGroup::EffectiveAlpha(object) * graphic->canvasRendererAlpha();
            // A fully transparent graphic is skipped before it can split the batch; its children
            // are still visited.
            if (alpha > 0.0f) {
                SetClip(clipped, clip, vp);
                DrawGraphic(*graphic, *rect, alpha, pixelScale);
            }
        }
        Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i)
            DrawUiObject(t.GetChild(i)->sceneObject(), vp, viewport, pixelScale, clipped, clip, viewports);
    }

    void DrawCanvas(ui::Canvas& canvas) {
        // Placement comes first, because the rectangles synced below and the matrices of all
        // children build on it.
        canvas.UpdateRootPlacement();
        auto* rootRect = canvas.sceneObject().GetComponent<ui::RectTransform>();
        if (!rootRect) return;
        rootRect->SyncChain();
        // An overlay ignores any camera set on it. A world canvas without one uses the main
        // camera, and any canvas still left without a camera is drawn in window pixels.
        Camera* camera = canvas.renderMode() == ui::RenderMode::ScreenSpaceOverlay ? nullptr : canvas.worldCamera();
        if (!camera && canvas.renderMode() == ui::RenderMode::WorldSpace) camera = Camera::main();
        sys::Matrix4x4 vp;
        sys::Rect viewport(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
        if (camera) {
            vp = ViewProjection(camera->View());
            viewport = camera->pixelRect();
        } else {
            // One unit is one pixel with the origin at the lower left; the wide depth range keeps
            // elements with a z offset from being cut away.
            vp = sys::Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1e6f, 1e6f);
        }
        glViewport(static_cast<int>(std::lround(viewport.x)), static_cast<int>(std::lround(viewport.y)),
                   static_cast<int>(std::lround(viewport.width)), static_cast<int>(std::lround(viewport.height)));
        // UI order comes from the hierarchy, not from depth, so later graphics cover earlier ones
        // and the meshes.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        batchClipped = false;
        std::unordered_map<const Transform*, ClipRect> viewports;
        const float pixelScale = camera ? 1.0f : canvas.scaleFactor();
        DrawUiObject(canvas.sceneObject(), vp, viewport, pixelScale, false, ClipRect{}, viewports);
        // The last batch must go out here, since the next canvas brings its own matrix and
        // viewport.
        Flush(vp);
        // The last batch may have left the scissor on, which would limit later clears and draws.
        glDisable(GL_SCISSOR_TEST);
    }

    static void CollectCanvases(SceneObject& object, std::vector<ui::Canvas*>& out) {
        if (!object.activeSelf()) return;
        // The search looks past a disabled canvas, so an enabled one below it is still found and
        // drawn as a root.
        if (auto* canvas = object.GetComponent<ui::Canvas>(); canvas && canvas->enabled()) {
            out.push_back(canvas);
            return;  // nested canvases draw with their root, in hierarchy order
        }
        Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) CollectCanvases(t.GetChild(i)->sceneObject(), out);
    }

    void Draw(int w, int h) {
        stats = Stats{};
        width = w;
        height = h;
        glViewport(0, 0, w, h);
        // A scissor box left on would limit the clear to part of the window.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, kClearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const std::vector<SceneObject*> roots = AllRoots();
        bool first = true;
        for (Camera* camera : Camera::allCameras()) {
            if (!camera->isActiveAndEnabled()) continue;
            // The first active camera relies on the clear above; later ones clear depth within
            // their own viewport, so they draw over what is there.
            DrawCamera(*camera, roots, !first);
            first = false;
        }
        std::vector<ui::Canvas*> canvases;
        for (SceneObject* root : roots) CollectCanvases(*root, canvases);
        // Camera and world canvases first, overlays on top; each by its sorting order.
        std::stable_sort(canvases.begin(), canvases.end(), [](const ui::Canvas* a, const ui::Canvas* b) {
            const bool oa = a->renderMode() == ui::RenderMode::ScreenSpaceOverlay || !a->worldCamera();
            const bool ob = b->renderMode() == ui::RenderMode::ScreenSpaceOverlay || !b->worldCamera();
            // True only when b is the overlay, which puts a first.
            if (oa != ob) return ob;
            // The sort is stable, so equal orders keep the order in which CollectCanvases met
            // them.
            return a->sortingOrder() < b->sortingOrder();
        });
        for (ui::Canvas* canvas : canvases) DrawCanvas(*canvas);
        // Meshes whose owners are gone give their buffers back.
        for (auto it = meshes.begin(); it != meshes.end();) {
            // Done after drawing, when no GpuMesh pointer is in use any more. erase returns the
            // next entry, so the iterator advances only in the other branch.
            if (it->second.mesh.expired()) {
                Release(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }
};

SceneRenderer::SceneRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs in order to delete it.
SceneRenderer::~SceneRenderer() = default;

bool SceneRenderer::Initialise(std::string& error) { return impl_->Initialise(error); }
bool SceneRenderer::initialised() const noexcept { return impl_->ready; }

void SceneRenderer::Draw(int width, int height) {
    if (!impl_->ready || width <= 0 || height <= 0) return;
    try {
        impl_->Draw(width, height);
    } catch (...) {
        // Vertices left by a broken frame would otherwise be drawn with the next frame's first
        // canvas, under the wrong matrix.
        impl_->batch.clear();
        ReportException("SceneRenderer.Draw", std::current_exception());
    }
}

// Copies the lower left width x height pixels of the framebuffer bound for reading. A size of zero
// or less gives an empty image and makes no GL call.
RgbaImage SceneRenderer::ReadPixels(int width, int height) const {
    RgbaImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // GL returns the bottom row first while RgbaImage starts at the top, so rows are swapped: with
    // height 3, row 0 is taken from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    image.pixels.data() + static_cast<std::size_t>(y) * row);
    return image;
}

const SceneRenderer::Stats& SceneRenderer::lastFrame() const noexcept { return impl_->stats; }

void SceneRenderer::SetMeshShaderSourcesForTest(std::string vertex, std::string fragment) {
    // Only Initialise reads these sources, so they must be set before it; a program already built
    // stays as it is.
    impl_->meshVertex = std::move(vertex);
    impl_->meshFragment = std::move(fragment);
}

}  // namespace engine::render
