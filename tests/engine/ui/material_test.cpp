/*
 * Pins down how UI materials behave as named sets of floats, colours and textures, and how mesh
 * renderers share or split them. A renderer starts out pointing at a shared material; asking it
 * for its own material swaps in a private copy, and later edits go to that copy. The scene text
 * test follows the same data from JSON through parsed templates to component getters. The last
 * test covers the cube primitive, whose renderer and box collider sit on one object and follow its
 * transform.
 */
#include "engine/ui/graphic.hpp"
#include "engine/ui/renderer.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/components.hpp"
#include "engine/ui/primitives.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace engine::ui {
namespace {

using MaterialTest = test::UiTest;

// Lookups by kind are strict: a float name is not a colour, and a texture name is not a float,
// while HasProperty accepts a name of either of the kinds tried here. Reading an absent name
// raises nothing and yields zero, transparent black or an empty string.
TEST_F(MaterialTest, PropertiesAndCopiesAreIndependent) {
    Material shared("Glow");
    shared.SetFloat("_Intensity", 0.5f);
    shared.SetColor("_Tint", sys::Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_TRUE(shared.HasProperty("_Tint"));
    EXPECT_TRUE(shared.HasFloat("_Intensity"));
    EXPECT_FALSE(shared.HasColor("_Intensity"));
    EXPECT_EQ(shared.GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(shared.GetColor("_Missing"), sys::Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(shared.mainTexture(), "");
    shared.SetMainTexture("tex_spring_banner");
    EXPECT_TRUE(shared.HasTexture("_MainTex"));
    EXPECT_TRUE(shared.HasProperty("_MainTex"));
    EXPECT_FALSE(shared.HasFloat("_MainTex"));

    // The copy starts with the same values and a changed name, then each kind of property is
    // overwritten on it. The shared material must still read 0.5, the orange tint and the spring
    // banner, which fails if the two hold common storage.
    auto copy = shared.Instantiate();
    EXPECT_EQ(copy->name(), "Glow (Instance)");
    EXPECT_EQ(copy->GetColor("_Tint"), shared.GetColor("_Tint"));
    copy->SetFloat("_Intensity", 1.0f);
    copy->SetColor("_Tint", sys::Color::white);
    EXPECT_EQ(copy->mainTexture(), "tex_spring_banner");
    copy->SetMainTexture("tex_autumn_banner");
    EXPECT_EQ(shared.mainTexture(), "tex_spring_banner");
    EXPECT_EQ(shared.GetFloat("_Intensity"), 0.5f);
    EXPECT_EQ(shared.GetColor("_Tint"), sys::Color(1.0f, 0.5f, 0.0f, 1.0f));
}

TEST_F(MaterialTest, ARendererAnimatesItsOwnCopyAndLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<Material>("Stone");
    shared->SetFloat("_Dissolve", 0.0f);
    SceneObject* a = SceneObject::Create("A");
    auto* first = a->AddComponent<MeshRenderer>();
    first->SetSharedMaterial(shared);
    // Copying the object copies the renderer but not the material: both renderers hold the same
    // pointer, so an edit to the shared material would show on both.
    SceneObject* b = Instantiate(a);
    auto* second = b->GetComponent<MeshRenderer>();
    EXPECT_EQ(second->sharedMaterial(), shared);

    // The first call to material() makes the private copy and also puts it in the sharedMaterial()
    // slot of this renderer. Later calls must return that same pointer, or values animated earlier
    // would be lost.
    const auto& own = first->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(first->material(), own) << "one copy, made once";
    EXPECT_EQ(first->sharedMaterial(), own);
    own->SetFloat("_Dissolve", 0.75f);
    EXPECT_EQ(shared->GetFloat("_Dissolve"), 0.0f);
    EXPECT_EQ(second->sharedMaterial()->GetFloat("_Dissolve"), 0.0f);
    // Reading sharedMaterial() makes no copy, so the second renderer still has none of its own.
    EXPECT_FALSE(second->hasOwnMaterial());

    SceneObject* c = SceneObject::Create("C");
    auto* bare = c->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->sharedMaterial(), nullptr);
    EXPECT_NE(bare->material(), nullptr) << "a renderer without a material gets an empty one";
}

TEST_F(MaterialTest, ScenesAndTemplatesAuthorFloatAndColourProperties) {
    const char* text = R"({"format": 1, "objects": [
      {"name": "material_glow", "components": [
        {"type": "Engine.UI.MaterialAsset", "values": {
           "floats": [{"name": "_Intensity", "value": 0.25}],
           "colors": [{"name": "_Tint", "value": {"r": 1, "g": 0, "b": 0, "a": 0.5}}],
           "textures": [{"name": "_MainTex", "value": "tex_glow"}]}}]},
      {"name": "Statue", "components": [
        {"type": "Engine.UI.MeshRenderer", "values": {"sharedMaterial": {
           "name": "Marble", "floats": [{"name": "_Dissolve", "value": 0.5}],
           "colors": [{"name": "_Tint", "value": {"r": 0, "g": 1, "b": 0, "a": 1}}],
           "textures": [{"name": "_DetailTex", "value": "tex_veins"}]}}}]}]})";
    auto roots = SceneFormat::BuildTemplates(SceneFormat::Parse(text, "materials"));
    const auto& glow = roots[0]->GetComponent<MaterialAsset>()->material();
    // The asset's values give no name, so the material takes the name of its scene object. Marble
    // below names itself inside the sharedMaterial block instead.
    EXPECT_EQ(glow->name(), "material_glow");
    EXPECT_EQ(glow->GetFloat("_Intensity"), 0.25f);
    EXPECT_EQ(glow->GetColor("_Tint"), sys::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(glow->mainTexture(), "tex_glow");
    const auto& marble = roots[1]->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_NE(marble, nullptr);
    EXPECT_EQ(marble->name(), "Marble");
    EXPECT_EQ(marble->GetFloat("_Dissolve"), 0.5f);
    EXPECT_EQ(marble->GetColor("_Tint"), sys::Color::green);
    EXPECT_EQ(marble->GetTexture("_DetailTex"), "tex_veins");
    // The main texture is the one stored under _MainTex; another texture, such as _DetailTex, does
    // not stand in for it.
    EXPECT_EQ(marble->mainTexture(), "");
}

TEST_F(MaterialTest, ACubePrimitiveIsAUnitBoxThatRendersAndCollides) {
    SceneObject* cube = CreatePrimitive(PrimitiveType::Cube);
    EXPECT_EQ(cube->name(), "Cube");
    ASSERT_NE(cube->GetComponent<MeshRenderer>(), nullptr);
    auto* box = cube->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // With a box of side 1, the world size equals the scale: 1 x 7, 1 x 1.1, 1 x 7. The bounds are
    // read with no frame stepped in between, so they must follow the transform at once.
    cube->transform().SetLocalScale({7.0f, 1.1f, 7.0f});
    cube->transform().SetPosition({7.0f, 0.0f, 0.0f});
    const sys::Bounds bounds = box->bounds();
    EXPECT_EQ(bounds.center, (sys::Vector3{7.0f, 0.0f, 0.0f}));
    EXPECT_EQ(bounds.size(), (sys::Vector3{7.0f, 1.1f, 7.0f}));
}

}  // namespace
}  // namespace engine::ui
