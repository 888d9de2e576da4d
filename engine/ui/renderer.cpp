#include "engine/ui/renderer.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"

namespace engine::ui {

MeshRenderer::MeshRenderer(const MeshRenderer& other) : ComponentT<MeshRenderer>(other), shared_(other.shared_) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (!ownsMaterial_) {
        shared_ = shared_ ? shared_->Instantiate() : std::make_shared<Material>(std::string("Default-Material (Instance)"));
        ownsMaterial_ = true;
    }
    return shared_;
}

void MeshRenderer::Describe(sys::TypeBuilder<MeshRenderer>& t) {
    t.Named("Engine.UI.MeshRenderer", "engine_ui");
    t.Property("sharedMaterial", &MeshRenderer::sharedMaterial, &MeshRenderer::SetSharedMaterial);
}

void TextMesh::Describe(sys::TypeBuilder<TextMesh>& t) {
    t.Named("Engine.UI.TextMesh", "engine_ui");
    t.Property("text", [](const TextMesh& x) { return x.text(); }, [](TextMesh& x, std::string v) { x.SetText(std::move(v)); });
    t.Property("color", &TextMesh::color, &TextMesh::SetColor);
    t.Property("fontSize", &TextMesh::fontSize, &TextMesh::SetFontSize);
}

}  // namespace engine::ui
