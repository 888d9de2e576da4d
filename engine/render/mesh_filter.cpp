/*
 * Describes the mesh filter to the type system so that its mesh can be read and written as plain
 * vertex and triangle lists.
 */
#include "engine/render/mesh_filter.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths_json.hpp"

namespace engine::render {

void MeshFilter::MeshData::Describe(sys::TypeBuilder<MeshData>& t) {
    t.Named("Engine.MeshFilter+MeshData", "engine_render");
    t.Field("vertices", &MeshData::vertices);
    t.Field("triangles", &MeshData::triangles);
}

void MeshFilter::Describe(sys::TypeBuilder<MeshFilter>& t) {
    t.Named("Engine.MeshFilter", "engine_render");
    t.Property(
        "mesh",
        [](const MeshFilter& f) {
            return f.mesh_ ? MeshData{f.mesh_->Vertices(), f.mesh_->Triangles()} : MeshData{};
        },
        [](MeshFilter& f, MeshData data) {
            // A new mesh is filled first and assigned last, so an exception on the way keeps the
            // old mesh, and other objects sharing that one see no change.
            auto mesh = std::make_shared<sys::Mesh>(f.name());
            mesh->SetVertices(std::move(data.vertices));
            mesh->SetTriangles(std::move(data.triangles));
            mesh->RecalculateBounds();
            f.mesh_ = std::move(mesh);
        });
}

ENGINE_REGISTER_COMPONENT(MeshFilter)

}  // namespace engine::render
