// The list populator keeps one row widget per element node of its list, copied from the template;
// the cell populator binds each copy's parts to the cloned components of its cell.
#include <gtest/gtest.h>

#include "tests/framework/ui/populators/list_fixture.hpp"
#include "tests/support/error_capture.hpp"

using namespace Quorvale::Ui;

namespace populator_test {
namespace {

using Shown = std::vector<std::string>;

// Rows appear in the frame after their nodes are added, between the template and the footer; their parts start and show the cloned
// nodes' values one frame later.
TEST_F(ListTest, AddedNodesGetActiveRowsBehindTheTemplateInTheOrderOfAddition) {
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Footer"}));
    Add("a", "Ann");
    Add("b", "Bob");
    auto c = Add("c", "Cy");
    std::dynamic_pointer_cast<RawText>(std::shared_ptr<UiDataStorageNode>(c->components[1]))->text.SetValue("9");
    Step(2);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Ann/authored Score", "Bob/authored Score", "Cy/9", "Footer"}));

    // Every frame copies the values afresh; the template's own node never shows.
    NameOf(*c)->text.SetValue("Cyd");
    Step();
    EXPECT_EQ(Rows()[4], "Cyd/9");
    EXPECT_TRUE(reports.empty());
}

TEST_F(ListTest, RemovedRowsGoAndTheOthersKeepTheirPlaces) {
    auto a = Add("a", "Ann");
    auto b = Add("b", "Bob");
    auto c = Add("c", "Cy");
    Step(2);
    engine::Ref<UiPopulator> middle(WidgetOf(b));
    asset->RemoveListElement(*list, b);
    Step(2);
    EXPECT_TRUE(middle.IsDestroyed());
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Ann/authored Score", "Cy/authored Score", "Footer"}));
    Add("d", "Di");
    Step(2);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Ann/authored Score", "Cy/authored Score", "Di/authored Score", "Footer"}));
}

// Existing rows keep their places when the list's order changes: only new rows are placed, so a
// node moves to the end once it has left the list for a frame and come back.
TEST_F(ListTest, ReorderingMovesANodeOnlyWhenItsRowWasMadeAfresh) {
    auto a = Add("a", "Ann");
    auto b = Add("b", "Bob");
    Step(2);
    UiPopulator* first = WidgetOf(a);
    list->RemoveNode(a);
    list->AddNode(a, false);
    Step(2);
    EXPECT_EQ(WidgetOf(a), first);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Ann/authored Score", "Bob/authored Score", "Footer"}));

    list->RemoveNode(a);
    Step();
    list->AddNode(a, false);
    Step(2);
    EXPECT_NE(WidgetOf(a), first);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Bob/authored Score", "Ann/authored Score", "Footer"}));
}

// Rows added while the last row is the content's last child go straight behind it; once another
// child comes last or the last row moves or goes, the new rows are placed as by a pass over them all.
TEST_F(ListTest, RowsAddedFrameByFrameGoBehindTheHighestRowWhateverCameLast) {
    engine::Destroy(content->sceneObject().children().back().get());  // the footer
    Step();
    auto a = Add("a", "Ann");
    Add("b", "Bob");
    Step(2);
    Add("c", "Cy");
    Step(2);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Ann/authored Score", "Bob/authored Score", "Cy/authored Score"}));

    // The first row moved to the end: the next row goes behind it.
    WidgetOf(a)->transform().SetAsLastSibling();
    Add("d", "Di");
    Step(2);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Bob/authored Score", "Cy/authored Score", "Ann/authored Score", "Di/authored Score"}));

    // Another child last: new rows stay before it, behind the highest row.
    engine::ui::test::UiTest::MakeRect("Footer", content, {400, 50});
    Add("e", "Ed");
    Step(2);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Bob/authored Score", "Cy/authored Score", "Ann/authored Score", "Di/authored Score",
                             "Ed/authored Score", "Footer"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(ListTest, RemoveAllDestroysEveryRowAndKeepsTheTemplate) {
    Add("a", "Ann");
    Add("b", "Bob", true);
    Step(2);
    list->RemoveAll();
    Step(2);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Footer"}));
    EXPECT_EQ(listPopulator->elementMap.Count(), 0);
    EXPECT_EQ(listPopulator->disabledElementMap.Count(), 0);
}

TEST_F(ListTest, TheDisabledSetSwitchesRowsOffAndOn) {
    Add("a", "Ann");
    auto b = Add("b", "Bob", true);
    Step(2);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Ann/authored Score", "-", "Footer"}));
    list->EnableNode(b);
    Step(2);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Ann/authored Score", "Bob/authored Score", "Footer"}));
    list->DisableNode(b);
    Step();
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Ann/authored Score", "-", "Footer"}));
}

// Disabling a node the list does not hold fails the next update of the disabled set with the
// dictionary's error, once, and switches no row.
TEST_F(ListTest, DisablingANodeOutsideTheListFailsOnceAndChangesNoRow) {
    auto a = Add("a", "Ann");
    auto b = Add("b", "Bob");
    Step(2);
    auto stray = Add("stray", "Stray");
    list->RemoveNode(stray);
    Step(2);
    list->DisableNode(a);
    list->DisableNode(stray);
    Step(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("The given key was not present in the dictionary."), std::string::npos) << reports[0];
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Ann/authored Score", "Bob/authored Score", "Footer"}));
}

TEST_F(ListTest, APartWhoseNodeMatchesNoComponentKeepsTheTemplatesNode) {
    auto cell = Add("a", "Ann");
    cell->components[1]->identifier = "other";
    Step(2);
    auto* row = WidgetOf(cell);
    ASSERT_NE(row, nullptr);
    auto* cellPopulator = dynamic_cast<UiCellPopulator*>(row);
    ASSERT_NE(cellPopulator, nullptr);
    EXPECT_EQ(cellPopulator->cellElementList[1]->Node(), Find<RawText>("score").get());
    EXPECT_EQ(cellPopulator->cellElementList[0]->Node(), NameOf(*cell).get());
}

// A part authored in a scene file names its node by identifier and binds it only in its start
// step; the rows made before that still get their own cell's component.
TEST_F(ListTest, APartNamedOnlyByItsAuthoredIdentifierTakesItsCellsComponent) {
    auto* scorePart = dynamic_cast<TextPart*>(cellTemplate->cellElementList[1].get());
    scorePart->textData = nullptr;
    scorePart->SetAuthoredNode("score");
    auto cell = Add("a", "Ann");
    std::dynamic_pointer_cast<RawText>(std::shared_ptr<UiDataStorageNode>(cell->components[1]))->text.SetValue("12");
    Step(2);
    EXPECT_EQ(Rows(), (Shown{"Header", "[template]", "Ann/12", "Footer"}));
}

TEST_F(ListTest, LocatorsAreTheRowsWithAnIdTheLaterOfTwoWinning) {
    Add("a", "first a");
    Add("", "nameless");
    auto second = Add("a", "second a");
    Add("b", "Bob");
    Step(2);
    auto locators = listPopulator->GetLocators();
    EXPECT_EQ(locators.Count(), 2);
    IUiLocator* a = nullptr;
    ASSERT_TRUE(locators.TryGetValue("a", a));
    EXPECT_EQ(a, dynamic_cast<IUiLocator*>(WidgetOf(second)));
    EXPECT_TRUE(a->Active());
    EXPECT_TRUE(locators.ContainsKey("b"));
}

TEST_F(ListTest, AListWithoutItsTemplateSwitchesItselfOff) {
    auto* other = content->sceneObject().AddComponent<UiListPopulator>();
    other->listData = list;
    Step();
    EXPECT_FALSE(other->enabled());
    EXPECT_FALSE(other->WasSetup());
}

// A hundred rows follow a run of additions, removals, re-additions and switches of the list.
TEST_F(ListTest, AHundredRowsFollowTheirNodes) {
    std::vector<std::shared_ptr<Cell>> cells;
    for (int i = 0; i < 100; ++i) cells.push_back(Add("c" + std::to_string(i), "n" + std::to_string(i)));
    Step(2);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 103u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(rows[i + 2], "n" + std::to_string(i) + "/authored Score");

    // Every tenth goes, the first comes back at the end, the second is switched off, all renamed.
    for (int i = 0; i < 100; i += 10) asset->RemoveListElement(*list, cells[i]);
    Step();
    list->AddNode(cells[0], false);
    list->DisableNode(cells[1]);
    for (int i = 0; i < 100; ++i) NameOf(*cells[i])->text.SetValue("m" + std::to_string(i));
    Step(2);
    Shown want{"Header", "[template]"};
    for (int i = 1; i < 100; ++i) {
        if (i % 10 == 0) continue;
        want.push_back(i == 1 ? "-" : "m" + std::to_string(i) + "/authored Score");
    }
    want.push_back("m0/authored Score");
    want.push_back("Footer");
    EXPECT_EQ(Rows(), want);
    EXPECT_EQ(listPopulator->elementMap.Count(), 91);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ListTest, DereferencingDropsTheCutPartsOfACell) {
    auto* name = cellTemplate->cellElementList[0].get();
    auto* score = cellTemplate->cellElementList[1].get();
    struct Case {
        const char* what;
        std::vector<UiPopulator*> before;
        std::vector<UiPopulator*> cut;
        std::vector<UiPopulator*> after;
    };
    const Case cases[] = {
        {"a part in the set goes; repeats of the rest fold", {name, score, name}, {score}, {name}},
        {"nothing in the set: the list stays, repeats too", {name, score, name}, {}, {name, score, name}},
        {"every part cut", {name, score}, {score, name}, {}},
    };
    for (const auto& c : cases) {
        cellTemplate->cellElementList.clear();
        for (auto* part : c.before) cellTemplate->cellElementList.emplace_back(part);
        Quorvale::Collections::Generic::HashSet<UiPopulator*> cut;
        for (auto* part : c.cut) cut.Add(part);
        cellTemplate->Dereference(cut);
        std::vector<UiPopulator*> after;
        for (const auto& part : cellTemplate->cellElementList) after.push_back(part.get());
        EXPECT_EQ(after, c.after) << c.what;
    }
}

}  // namespace
}  // namespace populator_test
