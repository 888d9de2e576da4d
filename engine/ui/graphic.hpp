#pragma once
// Graphics: the visible parts of the UI (colour, material, what they show). Nothing is drawn
// here; graphics carry the state a renderer would use and are what ray casts hit.
#include "engine/core/scene/component.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/mesh.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text_generator.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class Font;

// A material: a name and named float, colour and texture properties (a texture is the name of its
// asset, as a raw image names its own). Copies are independent: a widget or
// renderer that animates a property works on its own copy (Instantiate) so the shared material and
// its other users keep their values.
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& name() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool HasProperty(const std::string& property) const {
        return floats_.count(property) != 0 || colors_.count(property) != 0 || textures_.count(property) != 0;
    }
    bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
    bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
    // 0 for a property the material does not have.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // Clear (0, 0, 0, 0) for a property the material does not have.
    sys::Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, const sys::Color& value) { colors_[property] = value; }
    bool HasTexture(const std::string& property) const { return textures_.count(property) != 0; }
    // Empty for a property the material does not have.
    const std::string& GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, std::string texture) { textures_[property] = std::move(texture); }
    static constexpr const char* MainTextureProperty = "_MainTex";
    const std::string& mainTexture() const { return GetTexture(MainTextureProperty); }
    void SetMainTexture(std::string texture) { SetTexture(MainTextureProperty, std::move(texture)); }
    const std::map<std::string, float>& floats() const noexcept { return floats_; }
    const std::map<std::string, sys::Color>& colors() const noexcept { return colors_; }
    const std::map<std::string, std::string>& textures() const noexcept { return textures_; }

    // A copy of this material's values named "<name> (Instance)".
    std::shared_ptr<Material> Instantiate() const;

    friend bool operator==(const Material&, const Material&) = default;
    // As a value in scene files: {"name", "floats": [{"name", "value"}], "colors": [...], "textures": [...]}.
    static void Describe(sys::TypeBuilder<Material>& t);

private:
    std::string name_;
    std::map<std::string, float> floats_;
    std::map<std::string, sys::Color> colors_;
    std::map<std::string, std::string> textures_;
};

// A material as a content asset: the template of an object carrying this component
// (templates/<name>.template.json), its values given as lists of {"name": ..., "value": ...}.
class MaterialAsset final : public ComponentT<MaterialAsset, Component> {
public:
    struct FloatProperty {
        std::string name;
        float value = 0.0f;
        friend bool operator==(const FloatProperty&, const FloatProperty&) = default;
        static void Describe(sys::TypeBuilder<FloatProperty>& t);
    };
    struct ColorProperty {
        std::string name;
        sys::Color value{0.0f, 0.0f, 0.0f, 0.0f};
        friend bool operator==(const ColorProperty&, const ColorProperty&) = default;
        static void Describe(sys::TypeBuilder<ColorProperty>& t);
    };
    struct TextureProperty {
        std::string name;
        std::string value;
        friend bool operator==(const TextureProperty&, const TextureProperty&) = default;
        static void Describe(sys::TypeBuilder<TextureProperty>& t);
    };

    MaterialAsset() = default;
    MaterialAsset(const MaterialAsset&) = default;

    // The material, named after the object; shared by every user of the asset.
    const std::shared_ptr<Material>& material() const;

    static void Describe(sys::TypeBuilder<MaterialAsset>& t);

private:
    std::vector<FloatProperty> floats_;
    std::vector<ColorProperty> colors_;
    std::vector<TextureProperty> textures_;
    mutable std::shared_ptr<Material> material_;
};

class Graphic : public Behaviour {
public:
    const sys::Color& color() const noexcept { return color_; }
    void SetColor(const sys::Color& color) { color_ = color; }
    // The material set on the graphic, or null for the default one.
    const std::shared_ptr<Material>& material() const noexcept { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    bool raycastTarget() const noexcept { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // The alpha a cross fade leaves (toggles show and hide their check mark with it).
    float canvasRendererAlpha() const noexcept { return rendererAlpha_; }
    void SetCanvasRendererAlpha(float alpha) { rendererAlpha_ = alpha; }

    // The nearest canvas at or above the object, or null.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    // Whether a ray cast at the screen point stops on this graphic, given it is under the point and
    // the canvas groups above it let ray casts through (the raycaster checks both); true here.
    virtual bool Raycast(const sys::Vector2& screenPoint, const Camera* eventCamera) const;

    // The rectangle the graphic fills (its rect transform's, empty without one).
    sys::Rect GetPixelAdjustedRect() const;
    // Rebuilds the vertices through OnPopulateMesh and keeps them.
    void RebuildMesh();
    const VertexHelper& mesh() const noexcept { return mesh_; }

protected:
    // A quad over the rectangle in the graphic's colour: vertices bottom left, top left, top right,
    // bottom right. Subclasses reshape it after calling this.
    virtual void OnPopulateMesh(VertexHelper& vh);

    Graphic() = default;
    Graphic(const Graphic&) = default;

    template <class T>
    static void DescribeGraphic(sys::TypeBuilder<T>& t) {
        t.Property("color", [](const T& g) { return g.color_; }, [](T& g, sys::Color c) { g.color_ = c; });
        t.Property("raycastTarget", [](const T& g) { return g.raycastTarget_; },
                   [](T& g, bool on) { g.raycastTarget_ = on; });
    }

private:
    sys::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Material> material_;
    bool raycastTarget_ = true;
    float rendererAlpha_ = 1.0f;
    VertexHelper mesh_;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public ComponentT<Image, Graphic> {
public:
    Image() = default;
    Image(const Image&) = default;

    // The sprite's asset name; empty for none.
    const std::string& sprite() const noexcept { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    ImageType type() const noexcept { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const noexcept { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Clamped to 0..1.
    float fillAmount() const noexcept { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = sys::Mathf::Clamp01(amount); }
    int fillOrigin() const noexcept { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool preserveAspect() const noexcept { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    static void Describe(sys::TypeBuilder<Image>& t);

protected:
    template <class T>
    static void DescribeImage(sys::TypeBuilder<T>& t) {
        DescribeGraphic(t);
        t.Property("sprite", &T::sprite, &T::SetSprite);
        t.Property("type", &T::type, &T::SetType);
        t.Property("fillMethod", &T::fillMethod, &T::SetFillMethod);
        t.Property("fillAmount", &T::fillAmount, &T::SetFillAmount);
        t.Property("fillOrigin", &T::fillOrigin, &T::SetFillOrigin);
        t.Property("preserveAspect", &T::preserveAspect, &T::SetPreserveAspect);
    }

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool preserveAspect_ = false;
};

class RawImage final : public ComponentT<RawImage, Graphic> {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    // The texture's asset name; empty for none.
    const std::string& texture() const noexcept { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }
    const sys::Rect& uvRect() const noexcept { return uvRect_; }
    void SetUvRect(const sys::Rect& rect) { uvRect_ = rect; }

    static void Describe(sys::TypeBuilder<RawImage>& t);

private:
    std::string texture_;
    sys::Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

// A text laid out with a real font (see font.hpp): the font is the one set, else the registered
// font of the authored name. Its preferred layout size is the text's size with that font.
class Text : public ComponentT<Text, Graphic>, public ILayoutElement, public IRectTransformDimensionsChangeHandler {
public:
    Text() = default;
    Text(const Text&) = default;

    const std::string& text() const noexcept { return text_; }
    // Virtual so that widgets which refit on a new text see every writer.
    virtual void SetText(std::string text) { text_ = std::move(text); }
    // The font's name.
    const std::string& font() const noexcept { return font_; }
    void SetFont(std::string font);
    // The font object: the one set, else the registered font of the name (null when neither).
    std::shared_ptr<Font> fontAsset() const;
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const noexcept { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const noexcept { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    float lineSpacing() const noexcept { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    HorizontalWrapMode horizontalOverflow() const noexcept { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    VerticalWrapMode verticalOverflow() const noexcept { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }
    // The size range a best fit chooses from.
    bool resizeTextForBestFit() const noexcept { return resizeTextForBestFit_; }
    void SetResizeTextForBestFit(bool on) { resizeTextForBestFit_ = on; }
    int resizeTextMinSize() const noexcept { return resizeTextMinSize_; }
    void SetResizeTextMinSize(int size) { resizeTextMinSize_ = size; }
    int resizeTextMaxSize() const noexcept { return resizeTextMaxSize_; }
    void SetResizeTextMaxSize(int size) { resizeTextMaxSize_ = size; }

    // The settings that lay the text out in a box of the given size with the current font and size.
    TextGenerationSettings GetGenerationSettings(const sys::Vector2& extents) const;
    // The generator the widget lays itself out with.
    TextGenerator& cachedTextGenerator() const noexcept { return generator_; }

    // Layout: the text's unwrapped width, and its height wrapped at the rectangle's width.
    virtual float preferredWidth() const;
    virtual float preferredHeight() const;
    float LayoutMinSize(int /*axis*/) const override { return 0.0f; }
    float LayoutPreferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }
    float LayoutFlexibleSize(int /*axis*/) const override { return -1.0f; }
    int layoutPriority() const override { return 0; }

    void OnRectTransformDimensionsChange() override {}

    static void Describe(sys::TypeBuilder<Text>& t);

protected:
    template <class T>
    static void DescribeText(sys::TypeBuilder<T>& t) {
        DescribeGraphic(t);
        t.Property("text", [](const T& x) { return x.text(); }, [](T& x, std::string v) { x.SetText(std::move(v)); });
        t.Property("font", [](const T& x) { return x.font(); }, [](T& x, std::string v) { x.SetFont(std::move(v)); });
        t.Property("fontSize", &T::fontSize, &T::SetFontSize);
        t.Property("alignment", &T::alignment, &T::SetAlignment);
        t.Property("lineSpacing", &T::lineSpacing, &T::SetLineSpacing);
        t.Property("horizontalOverflow", &T::horizontalOverflow, &T::SetHorizontalOverflow);
        t.Property("verticalOverflow", &T::verticalOverflow, &T::SetVerticalOverflow);
        t.Property("resizeTextForBestFit", &T::resizeTextForBestFit, &T::SetResizeTextForBestFit);
        t.Property("resizeTextMinSize", &T::resizeTextMinSize, &T::SetResizeTextMinSize);
        t.Property("resizeTextMaxSize", &T::resizeTextMaxSize, &T::SetResizeTextMaxSize);
    }

private:
    std::string text_;
    std::string font_;
    std::shared_ptr<Font> fontAsset_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit_ = false;
    int resizeTextMinSize_ = 10;
    int resizeTextMaxSize_ = 40;
    mutable TextGenerator generator_;
    // The last layout size asked for and what it was measured from: layout groups ask every frame.
    struct PreferredCache {
        std::string text;
        std::shared_ptr<Font> font;
        int fontSize = 0;
        float lineSpacing = 0.0f;
        HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
        float width = 0.0f;
        float value = 0.0f;
        bool valid = false;
    };
    float CachedPreferred(PreferredCache& cache, float width, bool height) const;
    mutable PreferredCache preferredWidth_, preferredHeight_;
};

}  // namespace engine::ui

SYS_ENUM(engine::ui::ImageType, "Engine.UI.Image+Type", Simple, Sliced, Tiled, Filled)
SYS_ENUM(engine::ui::FillMethod, "Engine.UI.Image+FillMethod", Horizontal, Vertical, Radial90, Radial180, Radial360)
SYS_ENUM(engine::ui::TextAnchor, "Engine.UI.TextAnchor", UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
         MiddleRight, LowerLeft, LowerCenter, LowerRight)
