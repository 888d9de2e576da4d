#pragma once
// The renderer of a 3D mesh (a model shown in a panel), headless: the material it would draw with.
#include "engine/core/component.hpp"
#include "engine/lang/types.hpp"
#include "engine/ui/graphic.hpp"

#include <memory>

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

    static void Describe(sys::TypeBuilder<MeshRenderer>& t);

private:
    std::shared_ptr<Material> shared_;
    bool ownsMaterial_ = false;
};

}  // namespace engine::ui
