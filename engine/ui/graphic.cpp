/*
 * Holds the out-of-line parts of materials and of the graphics that use them. Material stores
 * values by property name, and MaterialAsset turns its authored lists into one Material on first
 * use and drops it when a list is written through its description. Graphic builds its mesh from
 * its rect transform and colour when RebuildMesh is called. Text resolves its font, passes its
 * settings to a text generator and caches the sizes that layout asks for. The Describe functions
 * bind names to getters and setters, so values written that way pass through the setters given
 * there.
 */
#include "engine/ui/graphic.hpp"

#include "engine/lang/json.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/maths_json.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

float Material::GetFloat(const std::string& property) const {
    // Uses find because operator[] would insert the missing property and then HasFloat would
    // report it.
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

sys::Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? sys::Color(0.0f, 0.0f, 0.0f, 0.0f) : it->second;
}

std::shared_ptr<Material> Material::Instantiate() const {
    // The copy constructor duplicates all three maps, so later writes to the copy leave this
    // material alone. The suffix is added each time: instantiating "Wood (Instance)" gives "Wood
    // (Instance) (Instance)".
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = name_ + " (Instance)";
    return copy;
}

void Material::Describe(sys::TypeBuilder<Material>& t) {
    using FloatProperty = MaterialAsset::FloatProperty;
    using ColorProperty = MaterialAsset::ColorProperty;
    t.Named("Engine.UI.Material", "engine_ui");
    t.Property("name", &Material::name, &Material::SetName);
    // The maps are exposed as lists of name and value, in name order because std::map is sorted.
    // Writing a list replaces the whole map. With a duplicate name the later entry wins: a=1
    // followed by a=2 leaves a at 2.
    t.Property(
        "floats",
        [](const Material& m) {
            std::vector<FloatProperty> out;
            for (const auto& [name, value] : m.floats_) out.push_back({name, value});
            return out;
        },
        [](Material& m, std::vector<FloatProperty> in) {
            m.floats_.clear();
            for (const auto& p : in) m.floats_[p.name] = p.value;
        });
    t.Property(
        "colors",
        [](const Material& m) {
            std::vector<ColorProperty> out;
            for (const auto& [name, value] : m.colors_) out.push_back({name, value});
            return out;
        },
        [](Material& m, std::vector<ColorProperty> in) {
            m.colors_.clear();
            for (const auto& p : in) m.colors_[p.name] = p.value;
        });
    t.Property(
        "textures",
        [](const Material& m) {
            std::vector<MaterialAsset::TextureProperty> out;
            for (const auto& [name, value] : m.textures_) out.push_back({name, value});
            return out;
        },
        [](Material& m, std::vector<MaterialAsset::TextureProperty> in) {
            m.textures_.clear();
            for (const auto& p : in) m.textures_[p.name] = p.value;
        });
}

const std::string& Material::GetTexture(const std::string& property) const {
    // The function returns a reference, so the fallback must outlive the call; a local string
    // would dangle.
    static const std::string none;
    auto it = textures_.find(property);
    return it == textures_.end() ? none : it->second;
}

const std::shared_ptr<Material>& MaterialAsset::material() const {
    // Built on the first call and kept, so later callers share one object. Without an owner there
    // is no object to take a name from and the name stays empty. As in Material, the last of
    // several entries with one name wins.
    if (!material_) {
        material_ = std::make_shared<Material>(hasOwner() ? sceneObject().name() : std::string());
        for (const auto& property : floats_) material_->SetFloat(property.name, property.value);
        for (const auto& property : colors_) material_->SetColor(property.name, property.value);
        for (const auto& property : textures_) material_->SetTexture(property.name, property.value);
    }
    return material_;
}

void MaterialAsset::ColorProperty::Describe(sys::TypeBuilder<ColorProperty>& t) {
    t.Named("Engine.UI.MaterialAsset+ColorProperty", "engine_ui");
    t.Field("name", &ColorProperty::name);
    t.Field("value", &ColorProperty::value);
}

void MaterialAsset::TextureProperty::Describe(sys::TypeBuilder<TextureProperty>& t) {
    t.Named("Engine.UI.MaterialAsset+TextureProperty", "engine_ui");
    t.Field("name", &TextureProperty::name);
    t.Field("value", &TextureProperty::value);
}

void MaterialAsset::FloatProperty::Describe(sys::TypeBuilder<FloatProperty>& t) {
    t.Named("Engine.UI.MaterialAsset+FloatProperty", "engine_ui");
    t.Field("name", &FloatProperty::name);
    t.Field("value", &FloatProperty::value);
}

void MaterialAsset::Describe(sys::TypeBuilder<MaterialAsset>& t) {
    t.Named("Engine.UI.MaterialAsset", "engine_ui");
    t.Property("floats", [](const MaterialAsset& m) { return m.floats_; },
               [](MaterialAsset& m, std::vector<FloatProperty> floats) {
                   m.floats_ = std::move(floats);
                   // Dropping the built material makes the next material() call use the new list.
                   // Whoever holds the previous pointer keeps the old material with its old
                   // values.
                   m.material_.reset();
               });
    t.Property("colors", [](const MaterialAsset& m) { return m.colors_; },
               [](MaterialAsset& m, std::vector<ColorProperty> colors) {
                   m.colors_ = std::move(colors);
                   m.material_.reset();
               });
    t.Property("textures", [](const MaterialAsset& m) { return m.textures_; },
               [](MaterialAsset& m, std::vector<TextureProperty> textures) {
                   m.textures_ = std::move(textures);
                   m.material_.reset();
               });
}

// Looked up on each call and not stored, so nothing here has to be refreshed when the object moves
// to another parent.
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::Raycast(const sys::Vector2& /*screenPoint*/, const Camera* /*eventCamera*/) const {
    return true;
}

sys::Rect Graphic::GetPixelAdjustedRect() const {
    // A graphic that is not attached to an object skips the component lookup and gets the same
    // zero rectangle as one without a rect transform.
    const RectTransform* rect = hasOwner() ? rectTransform() : nullptr;
    return rect ? rect->rect() : sys::Rect{};
}

void Graphic::RebuildMesh() {
    // OnPopulateMesh appends, so without the clear a second rebuild would leave eight vertices
    // instead of four. Setters such as SetColor do not rebuild, so the mesh shows a change only
    // after the next call.
    mesh_.Clear();
    OnPopulateMesh(mesh_);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    sys::Rect r = GetPixelAdjustedRect();
    // Corners and uvs run in the same order and are paired by index. A rectangle with x 0..100 and
    // y 0..50 gives (0,0), (0,50), (100,50), (100,0).
    const sys::Vector3 corners[4] = {{r.xMin(), r.yMin(), 0.0f}, {r.xMin(), r.yMax(), 0.0f},
                                     {r.xMax(), r.yMax(), 0.0f}, {r.xMax(), r.yMin(), 0.0f}};
    const sys::Vector2 uvs[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) vh.AddVert(UIVertex{corners[i], color_, uvs[i]});
    // The two triangles share the diagonal from vertex 0 to vertex 2. The indices are absolute, so
    // the helper must be empty when this function starts adding.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Image::Describe(sys::TypeBuilder<Image>& t) {
    t.Named("Engine.UI.Image", "engine_ui");
    DescribeImage(t);
}

void RawImage::Describe(sys::TypeBuilder<RawImage>& t) {
    t.Named("Engine.UI.RawImage", "engine_ui");
    DescribeGraphic(t);
    t.Property("texture", &RawImage::texture, &RawImage::SetTexture);
    t.Property("uvRect", &RawImage::uvRect, &RawImage::SetUvRect);
}

void Text::SetFont(std::string font) {
    // A font object stays only while its name matches. With "Title" set, asking for "Title" keeps
    // the object, while "Body" drops it so that fontAsset() looks the new name up.
    if (fontAsset_ && fontAsset_->name() != font) fontAsset_.reset();
    font_ = std::move(font);
}

void Text::SetFont(std::shared_ptr<Font> font) {
    // The name is read before the pointer is moved away. A null font clears both the name and the
    // object.
    font_ = font ? font->name() : std::string();
    fontAsset_ = std::move(font);
}

std::shared_ptr<Font> Text::fontAsset() const { return fontAsset_ ? fontAsset_ : Font::Find(font_); }

TextGenerationSettings Text::GetGenerationSettings(const sys::Vector2& extents) const {
    TextGenerationSettings settings;
    settings.font = fontAsset();
    settings.fontSize = fontSize_;
    settings.lineSpacing = lineSpacing_;
    settings.generationExtents = extents;
    settings.horizontalOverflow = horizontalOverflow_;
    settings.verticalOverflow = verticalOverflow_;
    return settings;
}

float Text::CachedPreferred(PreferredCache& cache, float width, bool height) const {
    std::shared_ptr<Font> font = fontAsset();
    // Every input compared here must match for the stored value to be reused; fonts are compared
    // by object, not by name. A new setting that changes the measured size has to join both this
    // test and PreferredCache.
    if (cache.valid && cache.text == text_ && cache.font == font && cache.fontSize == fontSize_ &&
        cache.lineSpacing == lineSpacing_ && cache.wrap == horizontalOverflow_ && cache.width == width)
        return cache.value;
    TextGenerationSettings settings = GetGenerationSettings({width, 0.0f});
    float value = height ? generator_.GetPreferredHeight(text_, settings) : generator_.GetPreferredWidth(text_, settings);
    // The values are positional and must follow the order of the fields in PreferredCache.
    cache = PreferredCache{text_, std::move(font), fontSize_, lineSpacing_, horizontalOverflow_, width, value, true};
    return value;
}

// Width and height keep separate caches because they are measured at different widths. For a
// rectangle 100 wide the keys are 0 and 100, and a single shared cache would be overwritten
// whenever layout asked for both axes in turn.
float Text::preferredWidth() const { return CachedPreferred(preferredWidth_, 0.0f, false); }

float Text::preferredHeight() const { return CachedPreferred(preferredHeight_, GetPixelAdjustedRect().width, true); }

void Text::Describe(sys::TypeBuilder<Text>& t) {
    // DescribeText writes the text through the virtual SetText, so a loaded value also reaches a
    // subclass's override.
    t.Named("Engine.UI.Text", "engine_ui");
    DescribeText(t);
}

}  // namespace engine::ui
