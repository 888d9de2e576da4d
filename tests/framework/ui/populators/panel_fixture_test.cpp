// The shop panel of the UI manager's tests, opened through the real manager, gains a widget of each
// populator family, bound to the panel's own nodes: a list of 100 rows in a scroll view that glides
// to the rows by their ids, a best-fit title with a real font, a badge that a curve scales, a crest
// whose image a selector restyles, and a button that is held. Frames are stepped and what each widget shows is checked after each change
// of the nodes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation/animation_curve.hpp"
#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/widgets.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "framework/ui/populators/ScrollRect.hpp"
#include "framework/ui/populators/ScrollViewSelector.hpp"
#include "framework/ui/populators/UiAnimatePopulators.hpp"
#include "framework/ui/populators/UiButtonPopulator.hpp"
#include "framework/ui/populators/UiCellPopulator.hpp"
#include "framework/ui/populators/UiListPopulator.hpp"
#include "framework/ui/populators/UiSelectorPopulators.hpp"
#include "framework/ui/populators/UiTextPopulators.hpp"
#include "framework/ui/text/FontGroup.hpp"
#include "framework/ui/text/TextElement.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/framework/ui/ui_manager_fixture.hpp"

namespace Quorvale::Ui {
namespace {

using engine::ui::test::UiTest;
using Panel = UiManager::Panel;
using Strings = std::vector<std::string>;

constexpr const char* kFixtureFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kRows = 100;
constexpr sys::Color kWhite{1, 1, 1, 1}, kGold{1, 0.8f, 0, 1}, kSilver{0.75f, 0.75f, 0.75f, 1};
// Rows of 80 with 10 between them: 100 rows take 8990, of which the 300-high view shows 300.
constexpr float kContentHeight = kRows * 80 + (kRows - 1) * 10;

class PanelFixtureTest : public panel_test::UiManagerTest {
protected:
    void SetUp() override {
        UiManagerTest::SetUp();
        Open("uiscene_shop");
        StepUntilOpened(1);
        Step();  // the load's blocker goes
        shop = opened[0];
        root = shop->Scene->RootGameObjectList().at(0);
        canvas = root->GetComponent<engine::ui::Canvas>();
        MakeList();
        MakeTitle();
        MakeBadge();
        MakeCrest();
        MakeHoldButton();
        Step();  // every populator starts
        Take();
    }

    // ---- the widgets ----

    // A 600 x 300 scroll view at the panel's top over the rows' content, pinned at its top; the
    // inactive template row carries a cell populator over a raw-text populator for "name".
    void MakeList() {
        auto* view = UiTest::MakeRect("Scroll", canvas, {600, 300}, {0, 300});
        view->sceneObject().AddComponent<engine::ui::Image>();
        scroll = view->sceneObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        content = UiTest::MakeRect("Content", scroll, {0, kContentHeight}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll->SetContent(content);
        auto* layout = content->sceneObject().AddComponent<engine::ui::VerticalLayoutGroup>();
        layout->spacing = 10;
        layout->childControlHeight = false;
        layout->childForceExpandHeight = false;

        auto* row = UiTest::MakeRect("Template", content, {600, 80});
        cellTemplate = row->sceneObject().AddComponent<UiCellPopulator>();
        cellTemplate->cellData = Node<UiDataStorageNodeCell>("row");
        auto* label = UiTest::MakeWidget<engine::ui::Text>("Name", row, {600, 80});
        auto* name = label->sceneObject().AddComponent<UiRawTextPopulator>();
        name->text = engine::Ref<engine::ui::Text>(label);
        name->textData = Node<UiDataStorageNodeRawText>("name");
        cellTemplate->cellElementList.emplace_back(name);

        rows = Node<UiDataStorageNodeList>("rows");
        list = content->sceneObject().AddComponent<UiListPopulator>();
        list->listData = rows;
        list->element = engine::Ref<UiPopulator>(cellTemplate);

        // Its fields are set before its creation step, as a scene would author them.
        engine::SceneObject* object = engine::SceneObject::Create("Selector");
        object->SetActive(false);
        selector = object->AddComponent<ScrollViewSelector>();
        selector->scrollRect = engine::Ref<ScrollRect>(scroll);
        selector->content = engine::Ref<engine::ui::RectTransform>(content);
        selector->locatorContainerList.emplace_back(list);
        object->SetActive(true);
    }

    // A 200 x 100 best-fit title (sizes 10 to 120, authored with the font of size 40 at 30) over a
    // group of one DejaVu Sans file at the sizes 20, 40 and 80.
    void MakeTitle() {
        fonts = KilnScriptableObject::CreateInstance<FontGroup>();
        for (int size : {20, 40, 80})
            fonts->fontsBySize.push_back(engine::ui::Font::Load(kFixtureFont, size, "dejavu" + std::to_string(size)));
        engine::SceneObject* object = engine::SceneObject::Create("Title");
        object->SetActive(false);
        object->transform().SetParent(&canvas->transform(), false);
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta({200, 100});
        rect->SetAnchoredPosition({0, 700});
        title = object->AddComponent<TextElement>();
        title->SetFont(fonts->fontsBySize[1]);
        title->SetFontSize(30);
        title->SetResizeTextMinSize(10);
        title->SetResizeTextMaxSize(120);
        title->SetBestFitFontGroup(fonts);
        auto* populator = object->AddComponent<UiRawTextPopulator>();
        populator->text = engine::Ref<engine::ui::Text>(title);
        populator->textData = Node<UiDataStorageNodeRawText>("title");
        object->SetActive(true);
    }

    // A badge that grows from nothing to its size over the one second of the "pulse" node.
    void MakeBadge() {
        auto* image = UiTest::MakeWidget<engine::ui::Image>("Badge", canvas, {100, 100}, {300, -250});
        // Scaled to nothing it would be hit far outside its square; it takes no touches anyway.
        image->SetRaycastTarget(false);
        auto* populator = image->sceneObject().AddComponent<UiAnimatePopulatorScale>();
        populator->curve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1));
        populator->Register(Node<UiDataStorageNodeAnimate>("pulse"));
        badge = &image->transform();
    }

    // An image coloured by the image node of the "rank" selector's state: "gold" or "silver".
    void MakeCrest() {
        crest = UiTest::MakeWidget<engine::ui::Image>("Crest", canvas, {100, 100}, {-300, -250});
        crest->SetColor(kWhite);
        auto* populator = crest->sceneObject().AddComponent<UiSelectorPopulatorImage>();
        populator->image = engine::Ref<engine::ui::Image>(crest);
        for (const char* state : {"gold", "silver"}) {
            UiSelectorPopulatorImage::State record;
            record.state = state;
            record.imageData = Node<UiDataStorageNodeImage>(state);
            populator->stateList.push_back(record);
        }
        populator->Register(Node<UiDataStorageNodeSelector>("rank"));
    }

    // The scene's button "Hold" (x 440..640, y 660..760), whose populator the scene binds to the
    // node "hold" (hold time 0.5 s).
    void MakeHoldButton() {
        for (const auto& child : root->children())
            if (child->name() == "Hold") holdButton = child->GetComponent<engine::ui::Button>();
        ASSERT_NE(holdButton, nullptr);
        auto node = Node<UiDataStorageNodeButton>("hold");
        node->pressedDownAction.Subscribe([this] { buttonEvents.push_back("down"); });
        node->pressedUpAction.Subscribe([this] { buttonEvents.push_back("up"); });
        node->pressedAction.Subscribe([this] { buttonEvents.push_back("click"); });
        node->heldAction.Subscribe([this] { buttonEvents.push_back("held"); });
    }

    // ---- reading them ----

    template <class T>
    std::shared_ptr<T> Node(const std::string& identifier) {
        auto node = shop->FindDataStorageNode<T>(identifier);
        EXPECT_NE(node, nullptr) << identifier;
        return node;
    }
    std::shared_ptr<UiDataStorageNodeCell> AddRow(const std::string& id, const std::string& name) {
        auto cell = ui->CloneListElement<UiDataStorageNodeCell>(*shop, *rows, id, false);
        NameOf(*cell)->text.SetValue(name);
        return cell;
    }
    static std::shared_ptr<UiDataStorageNodeRawText> NameOf(const UiDataStorageNodeCell& cell) {
        return std::dynamic_pointer_cast<UiDataStorageNodeRawText>(std::shared_ptr<UiDataStorageNode>(cell.components[0]));
    }
    // The texts of the content's active rows, in order.
    Strings Shown() const {
        Strings shown;
        for (const auto& child : content->sceneObject().children()) {
            if (child.get() == &cellTemplate->sceneObject() || !child->activeSelf()) continue;
            shown.push_back(child->transform().GetChild(0)->GetComponent<engine::ui::Text>()->text());
        }
        return shown;
    }
    float ScrollY() const { return scroll->normalizedPosition().y; }
    void Press(const engine::InputScript& script, int frames) {
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(script));
        Step(frames);
    }

    std::shared_ptr<Panel> shop;
    engine::SceneObject* root = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;
    UiCellPopulator* cellTemplate = nullptr;
    UiListPopulator* list = nullptr;
    std::shared_ptr<UiDataStorageNodeList> rows;
    ScrollViewSelector* selector = nullptr;
    std::shared_ptr<FontGroup> fonts;
    TextElement* title = nullptr;
    engine::Transform* badge = nullptr;
    engine::ui::Image* crest = nullptr;
    engine::ui::Button* holdButton = nullptr;
    Strings buttonEvents;
};

TEST_F(PanelFixtureTest, AHundredRowsFollowTheirListAndTheScrollViewGlidesToOne) {
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(cellTemplate->sceneObject().activeSelf());
    std::vector<std::shared_ptr<UiDataStorageNodeCell>> cells;
    for (int i = 0; i < kRows; ++i) cells.push_back(AddRow("r" + std::to_string(i), "row " + std::to_string(i)));
    Step(2);  // the rows are made, then their populators start
    Strings shown = Shown();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(shown.front(), "row 0");
    EXPECT_EQ(shown[42], "row 42");
    EXPECT_EQ(shown.back(), "row 99");

    NameOf(*cells[42])->text.SetValue("changed");
    Step();
    EXPECT_EQ(Shown()[42], "changed");

    // Row 80's centre lies 80 x 90 + 40 below the content's top; 8690 of the content scroll.
    EXPECT_FLOAT_EQ(ScrollY(), 1.0f);
    ASSERT_TRUE(selector->Select("r80"));
    for (int i = 0; i < 600 && !selector->Finished() && !selector->Cancelled(); ++i) Step();
    EXPECT_TRUE(selector->Finished());
    EXPECT_NEAR(ScrollY(), (kContentHeight - 300 - (80 * 90 + 40)) / (kContentHeight - 300), 0.01f);

    // A disabled row is switched off, a removed one goes; the rest keep their order.
    rows->DisableNode(cells[3]);
    ui->RemoveListElement(*shop, *rows, cells[7]);
    Step();
    shown = Shown();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kRows - 2));
    EXPECT_EQ(shown[2], "row 2");
    EXPECT_EQ(shown[3], "row 4");
    EXPECT_EQ(shown[5], "row 6");
    EXPECT_EQ(shown[6], "row 8");
    rows->EnableNode(cells[3]);
    Step();
    EXPECT_EQ(Shown()[3], "row 3");
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(PanelFixtureTest, TheTitleTakesTheLargestSizeAtWhichItsTextFits) {
    auto text = Node<UiDataStorageNodeRawText>("title");
    text->text.SetValue("OK");
    Step();
    EXPECT_EQ(title->text(), "OK");
    EXPECT_EQ(title->font(), "dejavu80");
    EXPECT_EQ(title->fontSize(), 85);  // one line fits 100 high up to 85
    text->text.SetValue("Hello world");
    Step();
    EXPECT_EQ(title->text(), "Hello world");
    EXPECT_EQ(title->fontSize(), 42);  // on two lines, 97.8 high at 42
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(PanelFixtureTest, TheBadgeScalesWithItsAnimateNode) {
    auto pulse = Node<UiDataStorageNodeAnimate>("pulse");
    EXPECT_EQ(badge->localScale(), sys::Vector3(0, 0, 0));  // resting at the start: nothing
    int ends = 0;
    pulse->reachedEndOfPlaybackEvent.Subscribe([&] { ++ends; });
    pulse->SetAnimateState(UiDataStorageNodeAnimate::State::Forward);
    Step(25);  // half of its second
    EXPECT_NEAR(badge->localScale().x, 0.5f, 0.05f);
    Step(30);
    EXPECT_EQ(pulse->AnimateState(), UiDataStorageNodeAnimate::State::End);
    EXPECT_EQ(badge->localScale(), sys::Vector3(1, 1, 1));
    EXPECT_EQ(ends, 1);
    pulse->SetAnimateState(UiDataStorageNodeAnimate::State::Start);
    Step();
    EXPECT_EQ(badge->localScale(), sys::Vector3(0, 0, 0));
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(PanelFixtureTest, TheCrestShowsTheImageOfTheSelectorsState) {
    auto rank = Node<UiDataStorageNodeSelector>("rank");
    EXPECT_EQ(crest->color(), kWhite);  // no state yet: the image's own colour
    rank->SetCurrentStateString("gold");
    Step();
    EXPECT_EQ(crest->color(), kGold);
    rank->SetCurrentStateString("silver");
    Step();
    EXPECT_EQ(crest->color(), kSilver);
    // The state's image node changes: the crest follows.
    Node<UiDataStorageNodeImage>("silver")->colour.SetValue(kGold);
    Step();
    EXPECT_EQ(crest->color(), kGold);
    rank->SetCurrentStateString("bronze");  // no record: the image's own again
    Step();
    EXPECT_EQ(crest->color(), kWhite);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(PanelFixtureTest, TheHeldButtonReportsOneHoldAndNoClick) {
    auto hold = Node<UiDataStorageNodeButton>("hold");
    auto* populator = holdButton->GetComponent<UiButtonPopulator>();
    ASSERT_NE(populator, nullptr);
    EXPECT_TRUE(populator->WasSetup());
    EXPECT_EQ(populator->Node(), hold.get());
    // Frames of 0.02 s: held from 25 frames after the press.
    Press(engine::InputScript().TouchDown(0, 540, 710), 20);
    EXPECT_EQ(buttonEvents, (Strings{"down"}));
    Step(10);
    EXPECT_EQ(buttonEvents, (Strings{"down", "held"}));
    Press(engine::InputScript().TouchUp(0, 540, 710), 2);
    EXPECT_EQ(buttonEvents, (Strings{"down", "held", "up"}));

    buttonEvents.clear();
    Tap(540, 710);
    EXPECT_EQ(buttonEvents, (Strings{"down", "up", "click"}));

    buttonEvents.clear();
    hold->pressEnabled.SetValue(false);
    Step();
    EXPECT_FALSE(holdButton->interactable());
    Tap(540, 710);
    EXPECT_TRUE(buttonEvents.empty());
    EXPECT_TRUE(reports.empty()) << reports.front();
}

}  // namespace
}  // namespace Quorvale::Ui
