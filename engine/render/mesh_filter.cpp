#include "engine/render/mesh_filter.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths_json.hpp"

namespace engine::render {
namespace {

sys::Mesh& MeshOf(MeshFilter& filter) {
    if (!filter.sharedMesh()) filter.SetSharedMesh(std::make_shared<sys::Mesh>("Mesh"));
    return *filter.sharedMesh();
}

}  // namespace

void MeshFilter::Describe(sys::TypeBuilder<MeshFilter>& t) {
    t.Named("Engine.MeshFilter", "engine_render");
    t.Property(
        "vertices", [](const MeshFilter& f) { return f.mesh_ ? f.mesh_->Vertices() : std::vector<sys::Vector3>{}; },
        [](MeshFilter& f, std::vector<sys::Vector3> v) { MeshOf(f).SetVertices(std::move(v)); });
    t.Property(
        "triangles", [](const MeshFilter& f) { return f.mesh_ ? f.mesh_->Triangles() : std::vector<int>{}; },
        [](MeshFilter& f, std::vector<int> v) { MeshOf(f).SetTriangles(std::move(v)); });
}

ENGINE_REGISTER_COMPONENT(MeshFilter)

}  // namespace engine::render
