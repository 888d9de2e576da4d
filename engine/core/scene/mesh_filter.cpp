/*
 * Tells scene files how a mesh holder and its two lists are read and written.
 */
#include "engine/core/scene/mesh_filter.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths_json.hpp"

namespace engine {

void MeshFilter::MeshData::Describe(sys::TypeBuilder<MeshData>& t) {
    t.Named("Engine.MeshFilter+MeshData", "engine_core");
    t.Field("vertices", &MeshData::vertices);
    t.Field("triangles", &MeshData::triangles);
}

void MeshFilter::Describe(sys::TypeBuilder<MeshFilter>& t) {
    t.Named("Engine.MeshFilter", "engine_core");
    t.Property(
        "mesh",
        [](const MeshFilter& f) {
            return f.mesh_ ? MeshData{f.mesh_->Vertices(), f.mesh_->Triangles()} : MeshData{};
        },
        [](MeshFilter& f, MeshData data) {
            // A write builds a new mesh, so other objects sharing the old one keep it. Vertices go
            // in before the triangles that index them, and mesh_ changes last: a throw leaves it
            // as it was.
            auto mesh = std::make_shared<sys::Mesh>(f.name());
            mesh->SetVertices(std::move(data.vertices));
            mesh->SetTriangles(std::move(data.triangles));
            mesh->RecalculateBounds();
            f.mesh_ = std::move(mesh);
        });
}


}  // namespace engine
