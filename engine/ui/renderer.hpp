#pragma once
// The renderer of a 3D mesh (a model shown in a panel), headless: the material it would draw with;
// and a text shown as a mesh in a 3D scene: what it would draw.
#include "engine/core/scene/component.hpp"
#include "engine/lang/types.hpp"
#include "engine/ui/graphic.hpp"

#include <memory>
#include <string>

namespace engine::ui {

class MeshRenderer final : public ComponentT<MeshRenderer> {
public:
    MeshRenderer() = default;
    // A copy shares the original's material and makes its own copy when it first needs one.
    MeshRenderer(const MeshRenderer& other);

    // The material as set, shared with its other users; null for none.
    const std::shared_ptr<Material>& sharedMaterial() const noexcept { return shared_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first use a copy of the shared one (a new empty material
    // when there is none), which then becomes the renderer's shared material too.
    const std::shared_ptr<Material>& material();
    // Whether material() has made the renderer's own copy.
    bool hasOwnMaterial() const noexcept { return ownsMaterial_; }
    // A switched-off renderer draws nothing.
    bool enabled() const noexcept { return enabled_; }
    void SetEnabled(bool on) noexcept { enabled_ = on; }
    // The world-space box around the mesh of the object's mesh filter; an empty box at the
    // object's position when it has no mesh.
    sys::Bounds bounds() const;

    static void Describe(sys::TypeBuilder<MeshRenderer>& t);

private:
    std::shared_ptr<Material> shared_;
    bool ownsMaterial_ = false;
    bool enabled_ = true;
};

// A text drawn as a mesh among the objects of a 3D scene rather than on a canvas: the text, its
// colour and its size in points.
class TextMesh final : public ComponentT<TextMesh> {
public:
    TextMesh() = default;
    TextMesh(const TextMesh&) = default;

    const std::string& text() const noexcept { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const sys::Color& color() const noexcept { return color_; }
    void SetColor(const sys::Color& color) { color_ = color; }
    int fontSize() const noexcept { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }

    static void Describe(sys::TypeBuilder<TextMesh>& t);

private:
    std::string text_;
    sys::Color color_ = sys::Color::white;
    int fontSize_ = 0;  // 0: the font's own size
};

}  // namespace engine::ui
