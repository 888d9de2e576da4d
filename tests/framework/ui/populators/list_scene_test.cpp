// Lists, cells, the template trimmer, scroll views and their selector populator authored in a panel
// scene file: the list's template and the cell's parts, the objects to trim, and the scroll view's
// rect, content and locators all come from the file.
#include <gtest/gtest.h>

#include <string>

#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/populators/PrefabTrimmer.hpp"
#include "framework/ui/populators/ScrollRect.hpp"
#include "framework/ui/populators/ScrollViewSelector.hpp"
#include "framework/ui/populators/UiCellPopulator.hpp"
#include "framework/ui/populators/UiListPopulator.hpp"
#include "framework/ui/populators/UiSelectorPopulators.hpp"
#include "framework/ui/populators/UiValuePopulators.hpp"
#include "tests/framework/ui/populators/scene_fixture.hpp"

using namespace Quorvale::Ui;

namespace {

// A 400 x 400 scroll view over 1000 units of content pinned at the top (600 to scroll); the
// locator 300 below the content's top is reached at normalised 0.5.
const std::string kListScene = populator_test::PanelScene("listed", R"(
      { "name": "Rows", "components": [
          { "type": "Engine.UI.RectTransform" },
          { "type": "Quorvale.Ui.UiListPopulator", "values": { "listData": "rows", "element": { "$ref": "#template" } } } ],
        "children": [
          { "name": "Template", "id": "template", "components": [
              { "type": "Engine.UI.RectTransform" },
              { "type": "Quorvale.Ui.UiCellPopulator", "values": { "cellData": "row",
                  "cellElementList": [ { "$ref": "#name" } ] } },
              { "type": "Quorvale.Ui.PrefabTrimmer", "values": { "destroyObjectList": [ { "$ref": "#scrap" } ] } } ],
            "children": [
              { "name": "Name", "id": "name", "components": [
                  { "type": "Engine.UI.RectTransform" },
                  { "type": "Engine.UI.Text", "values": { "text": "authored" } },
                  { "type": "Quorvale.Ui.UiRawTextPopulator", "values": { "textData": "name", "text": { "$ref": "#name" } } } ] },
              { "name": "Scrap", "id": "scrap" } ] } ] },
      { "name": "Scroll", "id": "scroll", "components": [
          { "type": "Engine.UI.RectTransform", "values": { "sizeDelta": { "x": 400, "y": 400 } } },
          { "type": "Engine.UI.Image" },
          { "type": "Quorvale.Ui.ScrollRect", "values": { "content": { "$ref": "#content" }, "horizontal": false,
              "interactionDisabled": true } },
          { "type": "Quorvale.Ui.ScrollViewSelector", "values": { "scrollRect": { "$ref": "#scroll" },
              "content": { "$ref": "#content" }, "locatorList": [ { "$ref": "#far" } ], "smoothing": 0.001 } },
          { "type": "Quorvale.Ui.UiSelectorPopulatorScrollView", "values": { "selectorData": "place",
              "scrollViewSelector": { "$ref": "#scroll" } } } ],
        "children": [
          { "name": "Content", "id": "content", "components": [
              { "type": "Engine.UI.RectTransform", "values": { "anchorMin": { "x": 0, "y": 1 }, "anchorMax": { "x": 1, "y": 1 }, "pivot": { "x": 0.5, "y": 1 },
                  "sizeDelta": { "x": 0, "y": 1000 } } } ],
            "children": [
              { "name": "Far", "id": "far", "components": [
                  { "type": "Engine.UI.RectTransform", "values": { "anchorMin": { "x": 0.5, "y": 1 }, "anchorMax": { "x": 0.5, "y": 1 },
                      "anchoredPosition": { "x": 0, "y": -300 }, "sizeDelta": { "x": 10, "y": 10 } } },
                  { "type": "Quorvale.Ui.ScrollViewLocator", "values": { "locatorId": "far" } } ] } ] } ] } )");

class UiListScene : public populator_test::ScenePanelTest {};

TEST_F(UiListScene, AuthoredListsCellsTrimmerAndScrollViewWork) {
    UiPanel* panel = BuildPanel(kListScene);
    ASSERT_NE(panel, nullptr);
    Step();
    engine::SceneObject* rows = Child(panel, "Rows");
    engine::SceneObject* scrollObject = Child(panel, "Scroll");

    // The trimmer destroyed the authored object at its creation.
    auto* trimmer = rows->transform().GetChild(0)->sceneObject().GetComponent<PrefabTrimmer>();
    ASSERT_NE(trimmer, nullptr);
    ASSERT_EQ(trimmer->destroyObjectList.size(), 1u);
    EXPECT_TRUE(trimmer->destroyObjectList[0].IsDestroyed());

    // The list copies the authored template for an element; the copy's authored part shows it.
    auto* list = rows->GetComponent<UiListPopulator>();
    ASSERT_TRUE(list->WasSetup());
    auto listNode = PanelNode<UiDataStorageNodeList>(panel, "rows");
    auto cell = panel->PrimaryDataStorage()->UiAsset()->CloneListElement<UiDataStorageNodeCell>(*listNode, "ann", false);
    std::dynamic_pointer_cast<UiDataStorageNodeRawText>(std::shared_ptr<UiDataStorageNode>(cell->components[0]))
        ->text.SetValue("Ann");
    Step(2);
    engine::Ref<UiPopulator> row;
    ASSERT_TRUE(list->elementMap.TryGetValue(cell, row));
    auto* rowCell = dynamic_cast<UiCellPopulator*>(row.get());
    ASSERT_NE(rowCell, nullptr);
    ASSERT_EQ(rowCell->cellElementList.size(), 1u);
    EXPECT_EQ(rowCell->cellElementList[0]->sceneObject().GetComponent<engine::ui::Text>()->text(), "Ann");

    // The scroll view glides to the authored locator the selector's state names.
    auto* scroll = scrollObject->GetComponent<ScrollRect>();
    EXPECT_FALSE(scroll->Interactable());
    auto* selector = scrollObject->GetComponent<ScrollViewSelector>();
    PanelNode<UiDataStorageNodeSelectorGeneric>(panel, "place")->SetCurrentStateString("far");
    Step();
    for (int i = 0; i < 300 && !selector->Finished() && !selector->Cancelled(); ++i) Step();
    EXPECT_TRUE(selector->Finished());
    // The locator is reached by its centre, 5 below its top.
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 0.01f);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
