/*
 * Works out which screen rectangle an image hides completely. OnCanvasGroupChanged gathers the
 * canvas groups, Alpha multiplies their current values, and GetOccludedArea measures the rectangle
 * only after its visibility conditions hold.
 */
#include "framework/ui/Occluder.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/json.hpp"
#include "framework/ui/RectTransformExtensions.hpp"

namespace Quorvale::Ui {

float Occluder::Alpha() const {
    float alpha = 1.0f;
    // An empty reference is skipped and so counts as 1; two groups at 0.5 give 0.25.
    for (const auto& group : canvasGroupList_)
        if (group) alpha *= group->alpha();
    return alpha;
}

bool Occluder::GetOccludedArea(sys::Rect& area) const {
    // Cleared first, so that every early return leaves the zero rectangle.
    area = sys::Rect::zero;
    if (Alpha() != 1.0f) return false;
    engine::ui::Image* shown = image_.get();
    if (!shown) return false;
    engine::ui::Canvas* canvas = shown->canvas();
    if (!canvas || !shown->isActiveAndEnabled()) return false;
    if (!imageAlphaShaderProperty_.empty()) {
        // Once a property is named, a missing material counts as not covering.
        const auto& material = shown->material();
        if (!material || material->GetFloat(imageAlphaShaderProperty_) != 1.0f) return false;
    }
    engine::ui::RectTransform* rect = shown->rectTransform();
    if (!rect) return false;
    area = RectTransformExtensions::GetScreenRectangle(*rect, canvas);
    return true;
}

void Occluder::OnCanvasGroupChanged() {
    // Rebuilt from nothing, so groups of a former parent drop out.
    canvasGroupList_.clear();
    for (engine::Transform* at = &transform(); at; at = at->parent())
        for (engine::ui::CanvasGroup* group : at->GetComponents<engine::ui::CanvasGroup>())
            canvasGroupList_.emplace_back(group);
}

void Occluder::Describe(sys::TypeBuilder<Occluder>& t) {
    t.Named("Quorvale.Ui.Occluder", "fw_ui");
    t.Property("image", [](const Occluder& o) { return o.image_; },
               [](Occluder& o, engine::Ref<engine::ui::Image> image) { o.image_ = std::move(image); });
    t.Property("imageAlphaShaderProperty", &Occluder::imageAlphaShaderProperty, &Occluder::SetImageAlphaShaderProperty);
}

}  // namespace Quorvale::Ui
