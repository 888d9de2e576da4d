#pragma once
// The mesh a MeshRenderer on the same object draws: set by code (the mesh generators) or authored in
// a scene file as its vertices and triangles.
#include "engine/core/scene/component.hpp"
#include "engine/lang/mesh.hpp"
#include "engine/lang/types.hpp"

#include <memory>
#include <vector>

namespace engine::render {

class MeshFilter final : public ComponentT<MeshFilter, Component> {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;

    // Null for none; a copy of the object shares the mesh.
    const std::shared_ptr<sys::Mesh>& sharedMesh() const noexcept { return mesh_; }
    void SetSharedMesh(std::shared_ptr<sys::Mesh> mesh) { mesh_ = std::move(mesh); }

    // For scene files ("Engine.MeshFilter"): "vertices" [{"x", "y", "z"}, ...] and "triangles"
    // [indices, three a triangle]; a list that does not make a mesh is refused as the mesh refuses it.
    static void Describe(sys::TypeBuilder<MeshFilter>& t);

private:
    std::shared_ptr<sys::Mesh> mesh_;
};

}  // namespace engine::render
