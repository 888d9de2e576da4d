// The text mesh of a 3D scene: authored in scene files and kept by copies.
#include "engine/ui/renderer.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

using TextMeshTest = test::UiTest;

// The values go through the parser and the template builder, then through a copy, so a field that
// either path drops shows up here.
TEST_F(TextMeshTest, ScenesAuthorTheTextColourAndSizeAndCopiesKeepThem) {
    const char* text = R"({"format": 1, "objects": [
      {"name": "Sign", "components": [
        {"type": "Engine.UI.TextMesh", "values": {
           "text": "loc_sign", "color": {"r": 1, "g": 0, "b": 0, "a": 0.5}, "fontSize": 24}}]},
      {"name": "Plain", "components": [{"type": "Engine.UI.TextMesh", "values": {}}]}]})";
    auto roots = SceneFormat::BuildTemplates(SceneFormat::Parse(text, "signs"));
    const auto* sign = roots[0]->GetComponent<TextMesh>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->text(), "loc_sign");
    EXPECT_EQ(sign->color(), sys::Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(sign->fontSize(), 24);
    // An empty values block leaves the component's defaults in place: no text, white, and a font
    // size of 0.
    const auto* plain = roots[1]->GetComponent<TextMesh>();
    EXPECT_EQ(plain->text(), "");
    EXPECT_EQ(plain->color(), sys::Color::white);
    EXPECT_EQ(plain->fontSize(), 0);

    // The copy is made from the template, whose text and size differ from those defaults; a copy
    // that lost them would read as an empty string and 0.
    auto* copy = Instantiate(roots[0]);
    const auto* copied = copy->GetComponent<TextMesh>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "loc_sign");
    EXPECT_EQ(copied->fontSize(), 24);
}

}  // namespace
}  // namespace engine::ui
