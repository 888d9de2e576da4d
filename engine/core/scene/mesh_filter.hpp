#pragma once
// The mesh a MeshRenderer on the same object draws: set by code (the mesh generators) or authored in
// a scene file as its vertices and triangles.
#include "engine/core/scene/component.hpp"
#include "engine/lang/mesh.hpp"
#include "engine/lang/types.hpp"

#include <memory>
#include <vector>

namespace engine {

class MeshFilter final : public ComponentT<MeshFilter, Component> {
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter&) = default;

    // Null for none; a copy of the object shares the mesh.
    const std::shared_ptr<sys::Mesh>& sharedMesh() const noexcept { return mesh_; }
    void SetSharedMesh(std::shared_ptr<sys::Mesh> mesh) { mesh_ = std::move(mesh); }

    // A mesh as scene files write it: {"vertices": [{"x", "y", "z"}, ...], "triangles": [indices,
    // three a triangle]}, read as one value so the triangles always meet their vertices.
    struct MeshData {
        std::vector<sys::Vector3> vertices;
        std::vector<int> triangles;
        friend bool operator==(const MeshData&, const MeshData&) = default;
        static void Describe(sys::TypeBuilder<MeshData>& t);
    };

    // For scene files ("Engine.MeshFilter"): "mesh" as MeshData; lists that do not make a mesh
    // are refused as the mesh refuses them.
    static void Describe(sys::TypeBuilder<MeshFilter>& t);

private:
    std::shared_ptr<sys::Mesh> mesh_;
};

}  // namespace engine
