#pragma once
// The asset values UI slots carry: sprites, materials and textures are named assets here, which
// the widget bindings turn into what they draw; a template object is an engine template.
#include <memory>
#include <string>

#include "engine/core/scene/component.hpp"
#include "engine/lang/json.hpp"

namespace Quorvale::Ui {

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string assetName) : name(std::move(assetName)) {}
    std::string name;
    friend bool operator==(const Sprite&, const Sprite&) = default;
    static void Describe(sys::TypeBuilder<Sprite>& t) {
        t.Named("Quorvale.Ui.Sprite", "Quorvale");
        t.Field("name", &Sprite::name);
    }
};

class Material {
public:
    Material() = default;
    explicit Material(std::string assetName) : name(std::move(assetName)) {}
    std::string name;
    friend bool operator==(const Material&, const Material&) = default;
    static void Describe(sys::TypeBuilder<Material>& t) {
        t.Named("Quorvale.Ui.Material", "Quorvale");
        t.Field("name", &Material::name);
    }
};

class Texture {
public:
    Texture() = default;
    explicit Texture(std::string assetName) : name(std::move(assetName)) {}
    std::string name;
    friend bool operator==(const Texture&, const Texture&) = default;
    static void Describe(sys::TypeBuilder<Texture>& t) {
        t.Named("Quorvale.Ui.Texture", "Quorvale");
        t.Field("name", &Texture::name);
    }
};

// A sprite as an asset: the component of the template the asset manager loads by name.
class SpriteReference : public engine::ComponentT<SpriteReference, engine::Component> {
public:
    std::shared_ptr<Sprite> sprite;
    static void Describe(sys::TypeBuilder<SpriteReference>& t) {
        t.Named("Quorvale.Ui.SpriteReference", "Quorvale");
        t.Field("sprite", &SpriteReference::sprite);
    }
};

}  // namespace Quorvale::Ui
