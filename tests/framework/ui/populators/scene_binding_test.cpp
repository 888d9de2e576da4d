// Populators authored in a panel scene file: their nodes named by identifier and bound in the
// start step from the panel's storages, their widget components by reference.
#include <gtest/gtest.h>

#include <memory>

#include "framework/ui/populators/UiTextPopulators.hpp"
#include "framework/ui/populators/UiValuePopulators.hpp"
#include "tests/framework/ui/populators/scene_fixture.hpp"

using namespace Quorvale::Ui;

namespace {

// Ids and node names are separate things here: "$ref" values such as "#title" point at an object's
// "id" in this same text, while "textData" and "imageData" name nodes of the storages. Lost names
// a node that the test expects not to exist, and it has no "image" reference either. Shared
// carries no components; its name equals the "path" of the secondary storage entry.
const char* const kBindingScene = R"({
  "format": 1,
  "objects": [ { "name": "Panel",
    "components": [
      { "type": "Engine.UI.RectTransform" },
      { "type": "Engine.UI.Canvas" },
      { "type": "Quorvale.Ui.UiPanel", "values": {
          "dataStorage": { "path": "", "asset": "populated" },
          "secondaryDataStorageList": [ { "path": "Shared", "asset": "populated_shared" } ] } } ],
    "children": [
      { "name": "Title", "id": "title", "components": [
          { "type": "Engine.UI.RectTransform" },
          { "type": "Engine.UI.Text", "values": { "text": "loc_title" } },
          { "type": "Quorvale.Ui.UiTextPopulator", "values": { "textData": "title", "text": { "$ref": "#title" },
                                                               "mode": "UpperCase" } } ] },
      { "name": "Badge", "id": "badge", "components": [
          { "type": "Engine.UI.RectTransform" },
          { "type": "Engine.UI.Image", "values": { "sprite": "star" } },
          { "type": "Quorvale.Ui.UiImagePopulator", "values": { "imageData": "badge", "image": { "$ref": "#badge" } } } ] },
      { "name": "Wallet", "id": "wallet", "components": [
          { "type": "Engine.UI.Text" },
          { "type": "Quorvale.Ui.UiRawTextPopulator", "values": { "textData": "wallet", "text": { "$ref": "#wallet" } } } ] },
      { "name": "Lost", "components": [
          { "type": "Engine.UI.Image" },
          { "type": "Quorvale.Ui.UiImagePopulator", "values": { "imageData": "nothing" } } ] },
      { "name": "Shared" } ] } ] })";

class UiPopulatorScene : public populator_test::ScenePanelTest {
protected:
    // This version without arguments hides the base's BuildPanel(const std::string&), because name
    // lookup stops at the derived class. A test that brings its own scene has to write
    // ScenePanelTest::BuildPanel, as the canvas group test below does.
    UiPanel* BuildPanel() { return ScenePanelTest::BuildPanel(kBindingScene); }
};

TEST_F(UiPopulatorScene, AuthoredPopulatorsBindTheirNodesByIdentifierAndClass) {
    UiPanel* panel = BuildPanel();
    // BuildPanel initialises the storages last, so the widgets are read only after one more frame
    // has let the populators work on initialised nodes.
    Step();
    // The brackets come from the fixture's converter and the capitals from the "UpperCase" mode in
    // the scene, so this one value covers both the conversion and the reading of the mode by its
    // name.
    EXPECT_EQ(Child(panel, "Title")->GetComponent<engine::ui::Text>()->text(), "[LOC_TITLE]");
    // "badge" names a raw text and an image: the image populator takes the image.
    auto* badge = Child(panel, "Badge")->GetComponent<UiImagePopulator>();
    ASSERT_TRUE(badge->WasSetup());
    EXPECT_EQ(badge->Node()->identifier, "badge");
    EXPECT_NE(dynamic_cast<UiDataStorageNodeImage*>(badge->Node()), nullptr);
    // A node of a secondary storage.
    EXPECT_EQ(Child(panel, "Wallet")->GetComponent<engine::ui::Text>()->text(), "12 coins");
    // No such node: inert.
    auto* lost = Child(panel, "Lost")->GetComponent<UiImagePopulator>();
    EXPECT_FALSE(lost->WasSetup());
    // A populator that found no node also switches itself off, and the empty report list at the
    // end of the test shows that it does so without an exception.
    EXPECT_FALSE(lost->enabled());

    // The node is fetched from the panel's own asset, the one the populator bound to. Changing its
    // sprite after the binding must reach the widget within one frame; "star" from the scene would
    // remain if the widget were written only at set-up.
    auto image = panel->PrimaryDataStorage()->UiAsset()->FindDataStorageNode<UiDataStorageNodeImage>("badge");
    image->sprite.SetValue(std::make_shared<Sprite>("moon"));
    Step();
    EXPECT_EQ(Child(panel, "Badge")->GetComponent<engine::ui::Image>()->sprite(), "moon");
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiPopulatorScene, ACopyOfAnAuthoredPopulatorKeepsItsNodeName) {
    UiPanel* panel = BuildPanel();
    // The copy is made from a live object, not from the scene text, so the identifier has to be
    // carried over by the copying itself. The checks read the copy's populator and text, not those
    // of the original.
    auto* copy = engine::Instantiate(Child(panel, "Title"), &panel->sceneObject(), false);
    Step();
    EXPECT_TRUE(copy->GetComponent<UiTextPopulator>()->WasSetup());
    EXPECT_EQ(copy->GetComponent<engine::ui::Text>()->text(), "[LOC_TITLE]");
}

TEST_F(UiPopulatorScene, ACombinedCanvasGroupNamesItsGroupsAsAReferenceList) {
    // Each "$ref" names an object, yet the list holds canvas groups: the reader has to pick the
    // component of the list's type on Left and Right. Order counts too, as entry 0 is compared
    // with Left and entry 1 with Right.
    UiPanel* panel = ScenePanelTest::BuildPanel(populator_test::PanelScene("populated", R"(
      { "name": "Left", "id": "left", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.CanvasGroup" } ] },
      { "name": "Right", "id": "right", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.CanvasGroup" } ] },
      { "name": "Both", "components": [
          { "type": "Quorvale.Ui.UiCanvasGroupCombinedPopulator", "values": { "canvasGroupCombinedData": "both",
              "combinedCanvasGroup": [ { "$ref": "#left" }, { "$ref": "#right" } ] } } ] })"));
    ASSERT_NE(panel, nullptr);
    Step();
    auto* both = Child(panel, "Both")->GetComponent<UiCanvasGroupCombinedPopulator>();
    ASSERT_TRUE(both->WasSetup());
    // This has to be an ASSERT, since the next lines index entries 0 and 1 and would read past the
    // end of a shorter list.
    ASSERT_EQ(both->combinedCanvasGroup.size(), 2u);
    EXPECT_EQ(both->combinedCanvasGroup[0].get(), Child(panel, "Left")->GetComponent<engine::ui::CanvasGroup>());
    EXPECT_EQ(both->combinedCanvasGroup[1].get(), Child(panel, "Right")->GetComponent<engine::ui::CanvasGroup>());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
