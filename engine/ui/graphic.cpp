#include "engine/ui/graphic.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene_format.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::Raycast(const sys::Vector2& /*screenPoint*/, const Camera* /*eventCamera*/) const {
    return CanvasGroup::AllowsRaycasts(sceneObject());
}

void Image::Describe(sys::TypeBuilder<Image>& t) {
    t.Named("Engine.UI.Image", "engine_ui");
    DescribeGraphic(t);
    t.Property("sprite", &Image::sprite, &Image::SetSprite);
    t.Property("type", &Image::type, &Image::SetType);
    t.Property("fillMethod", &Image::fillMethod, &Image::SetFillMethod);
    t.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    t.Property("fillOrigin", &Image::fillOrigin, &Image::SetFillOrigin);
    t.Property("preserveAspect", &Image::preserveAspect, &Image::SetPreserveAspect);
}

void RawImage::Describe(sys::TypeBuilder<RawImage>& t) {
    t.Named("Engine.UI.RawImage", "engine_ui");
    DescribeGraphic(t);
    t.Property("texture", &RawImage::texture, &RawImage::SetTexture);
    t.Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
}

void Text::Describe(sys::TypeBuilder<Text>& t) {
    t.Named("Engine.UI.Text", "engine_ui");
    DescribeGraphic(t);
    t.Property("text", &Text::text, &Text::SetText);
    t.Property("font", &Text::font, &Text::SetFont);
    t.Property("fontSize", &Text::fontSize, &Text::SetFontSize);
    t.Property("alignment", &Text::alignment, &Text::SetAlignment);
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::Image)
ENGINE_REGISTER_COMPONENT(engine::ui::RawImage)
ENGINE_REGISTER_COMPONENT(engine::ui::Text)
