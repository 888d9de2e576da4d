#pragma once
// A list of rows on a canvas: a header, the inactive template row, a footer (a cell populator over two text
// parts, "Name" and "Score") and the rows the list populator makes from it, bound to the list
// node "rows" of a small UI asset.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/ui/graphic.hpp"
#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/populators/UiCellPopulator.hpp"
#include "framework/ui/populators/UiListPopulator.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/framework/ui/populators/populator_fixture.hpp"
#include "tests/framework/ui/populators/text_part.hpp"

namespace populator_test {

inline constexpr const char* kListAsset = R"({"mapEntryList":[
    {"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[
        {"$id":"name","identifier":"name","text":{"constantValue":"template name","constantValueSet":true}},
        {"$id":"score","identifier":"score"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeCell","value":[
        {"$id":"row","identifier":"row","components":[{"$ref":"#name"},{"$ref":"#score"}]}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeList","value":[{"identifier":"rows","element":{"$ref":"#row"}}]}]})";

class ListTest : public PopulatorTest {
protected:
    using Cell = Quorvale::Ui::UiDataStorageNodeCell;
    using RawText = Quorvale::Ui::UiDataStorageNodeRawText;

    void SetUp() override {
        PopulatorTest::SetUp();
        Load(kListAsset);
        list = Find<Quorvale::Ui::UiDataStorageNodeList>("rows");
        canvas = engine::ui::test::UiTest::MakeCanvas("Canvas");
        content = engine::ui::test::UiTest::MakeRect("Content", canvas, {400, 1000});
        engine::ui::test::UiTest::MakeRect("Header", content, {400, 50});
        auto* row = engine::ui::test::UiTest::MakeRect("Template", content, {400, 50});
        cellTemplate = row->sceneObject().AddComponent<Quorvale::Ui::UiCellPopulator>();
        cellTemplate->cellData = Find<Cell>("row");
        for (const char* part : {"Name", "Score"}) {
            auto* text = engine::ui::test::UiTest::MakeWidget<engine::ui::Text>(part, row, {200, 50});
            text->SetText(std::string("authored ") + part);
            auto* populator = text->sceneObject().AddComponent<TextPart>();
            populator->text = engine::Ref<engine::ui::Text>(text);
            populator->textData = Find<RawText>(part == std::string("Name") ? "name" : "score");
            cellTemplate->cellElementList.emplace_back(populator);
        }
        engine::ui::test::UiTest::MakeRect("Footer", content, {400, 50});
        // The list populator starts (and switches the template off) in the next frame.
        listPopulator = content->sceneObject().AddComponent<Quorvale::Ui::UiListPopulator>();
        listPopulator->listData = list;
        listPopulator->element = engine::Ref<Quorvale::Ui::UiPopulator>(cellTemplate);
        Step();
    }

    // A new element "<id>" with the given name text, appended to the list.
    std::shared_ptr<Cell> Add(const std::string& id, const std::string& name, bool disabled = false) {
        auto cell = asset->CloneListElement<Cell>(*list, id, disabled);
        NameOf(*cell)->text.SetValue(name);
        return cell;
    }
    static std::shared_ptr<RawText> NameOf(const Cell& cell) {
        return std::dynamic_pointer_cast<RawText>(std::shared_ptr<Quorvale::Ui::UiDataStorageNode>(cell.components[0]));
    }

    // The content's children in order: "[template]" for the template, else the name and score
    // texts a row shows ("-" for an inactive row).
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& child : content->sceneObject().children()) {
            if (child.get() == &cellTemplate->sceneObject()) {
                rows.push_back(child->activeSelf() ? "[template on]" : "[template]");
            } else if (child->GetComponent<Quorvale::Ui::UiCellPopulator>()) {
                if (!child->activeSelf()) {
                    rows.push_back("-");
                    continue;
                }
                std::string shown;
                for (const auto& part : child->children()) {
                    if (auto* text = part->GetComponent<engine::ui::Text>()) shown += (shown.empty() ? "" : "/") + text->text();
                }
                rows.push_back(shown);
            } else {
                rows.push_back(child->name());
            }
        }
        return rows;
    }
    // The row widget of an element node (null when it has none).
    Quorvale::Ui::UiPopulator* WidgetOf(const std::shared_ptr<Cell>& cell) const {
        engine::Ref<Quorvale::Ui::UiPopulator> widget;
        listPopulator->elementMap.TryGetValue(cell, widget);
        return widget.get();
    }

    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList> list;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::RectTransform* content = nullptr;
    Quorvale::Ui::UiCellPopulator* cellTemplate = nullptr;
    Quorvale::Ui::UiListPopulator* listPopulator = nullptr;
};

}  // namespace populator_test
