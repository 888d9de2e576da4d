/*
 * Holds a model's material, measures its mesh, and registers the properties of that renderer and
 * of a text mesh. The material accessors work on one pointer, shared_, and ownsMaterial_ tells
 * whether it is already a private copy. Bounds are worked out afresh on each call from the
 * object's mesh filter and transform.
 */
#include "engine/ui/renderer.hpp"

#include "engine/core/scene/mesh_filter.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/mesh.hpp"
#include "engine/lang/json.hpp"

namespace engine::ui {

MeshRenderer::MeshRenderer(const MeshRenderer& other) : ComponentT<MeshRenderer>(other), shared_(other.shared_) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    // Without the reset, material() would take the new shared material for a private copy and hand
    // it out for editing.
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (!ownsMaterial_) {
        shared_ = shared_ ? shared_->Instantiate() : std::make_shared<Material>(std::string("Default-Material (Instance)"));
        ownsMaterial_ = true;
    }
    return shared_;
}

sys::Bounds MeshRenderer::bounds() const {
    const sys::Matrix4x4 toWorld = transform().localToWorldMatrix();
    const MeshFilter* filter = sceneObject().GetComponent<MeshFilter>();
    const auto& mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh || mesh->VertexCount() == 0) return sys::Bounds(transform().position(), sys::Vector3::zero);
    // Every vertex in world space, so a rotated or scaled model measures as it stands.
    const auto& vertices = mesh->Vertices();
    // Starting from a vertex matters: a box begun at the origin would always contain the origin
    // too.
    const sys::Vector3 first = toWorld.MultiplyPoint3x4(vertices.front());
    sys::Bounds box(first, sys::Vector3::zero);
    for (const sys::Vector3& vertex : vertices) box.Encapsulate(toWorld.MultiplyPoint3x4(vertex));
    return box;
}

void MeshRenderer::Describe(sys::TypeBuilder<MeshRenderer>& t) {
    t.Named("Engine.UI.MeshRenderer", "engine_ui");
    // Reads through sharedMaterial(), since reading through material() would make a copy.
    t.Property("sharedMaterial", &MeshRenderer::sharedMaterial, &MeshRenderer::SetSharedMaterial);
}

void TextMesh::Describe(sys::TypeBuilder<TextMesh>& t) {
    t.Named("Engine.UI.TextMesh", "engine_ui");
    t.Property("text", [](const TextMesh& x) { return x.text(); }, [](TextMesh& x, std::string v) { x.SetText(std::move(v)); });
    t.Property("color", &TextMesh::color, &TextMesh::SetColor);
    t.Property("fontSize", &TextMesh::fontSize, &TextMesh::SetFontSize);
}

}  // namespace engine::ui
