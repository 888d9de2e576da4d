#pragma once
// Tells the UI manager which screen area a panel covers: its image's screen rectangle, while the
// image shows fully (every canvas group above it at alpha 1, the shader's alpha property, when
// named, at 1).
#include "engine/core/scene/component.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

#include <string>
#include <vector>

namespace Quorvale::Ui {

class Occluder final : public engine::ComponentT<Occluder>, public engine::ui::ICanvasGroupChangedHandler {
public:
    Occluder() = default;
    Occluder(const Occluder&) = default;

    engine::ui::Image* image() const { return image_.get(); }
    void SetImage(engine::ui::Image* image) { image_ = engine::Ref<engine::ui::Image>(image); }
    const std::string& imageAlphaShaderProperty() const noexcept { return imageAlphaShaderProperty_; }
    void SetImageAlphaShaderProperty(std::string property) { imageAlphaShaderProperty_ = std::move(property); }

    // The canvas groups of the object and its ancestors, upwards, as of the last change report.
    const std::vector<engine::Ref<engine::ui::CanvasGroup>>& canvasGroupList() const noexcept { return canvasGroupList_; }
    // The product of the groups' alphas (1 for none).
    float Alpha() const;

    // False, with an empty rectangle, unless the image fully shows on a canvas.
    bool GetOccludedArea(sys::Rect& area) const;

    void OnCanvasGroupChanged() override;

    static void Describe(sys::TypeBuilder<Occluder>& t);

private:
    engine::Ref<engine::ui::Image> image_;
    std::string imageAlphaShaderProperty_;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> canvasGroupList_;
};

}  // namespace Quorvale::Ui
