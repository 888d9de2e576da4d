// The framework's scroll rect (a switch for drags, the start-of-scrolling event, the primary
// pointer's drag) and the scroll view selector that glides a scroll view to a locator.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input_module.hpp"
#include "framework/ui/populators/ScrollRect.hpp"
#include "framework/ui/populators/ScrollViewSelector.hpp"
#include "tests/framework/ui/populators/list_fixture.hpp"

using namespace Quorvale::Ui;
using engine::ui::test::UiTest;

namespace populator_test {
namespace {

// A 400 x 400 scroll view in the middle of the 1080 x 1920 screen over 1000 units of content
// pinned at the top (so 600 to scroll: normalised 1 at the top, 0 at the bottom), with locators
// in the content. A locator y units below the content's top is reached at (y + 600) / 600.
class ScrollViewTest : public PopulatorTest {
protected:
    void SetUp() override {
        engine::Input::Reset();
        PopulatorTest::SetUp();
        auto* events = engine::SceneObject::Create("EventSystem");
        events->AddComponent<engine::ui::EventSystem>();
        events->AddComponent<engine::ui::StandaloneInputModule>();
        canvas = UiTest::MakeCanvas("Canvas");
        auto* view = UiTest::MakeRect("Scroll", canvas, {400, 400});
        view->sceneObject().AddComponent<engine::ui::Image>();
        scroll = view->sceneObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        content = UiTest::MakeRect("Content", scroll, {0, 1000}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
        scroll->SetContent(content);
    }
    void TearDown() override {
        PopulatorTest::TearDown();
        engine::Input::Reset();
    }

    ScrollViewLocator* AddLocator(const std::string& id, float y) {
        auto* rect = UiTest::MakeRect(id, content, {10, 10}, {0, y}, {0.5f, 1}, {0.5f, 1});
        auto* locator = rect->sceneObject().AddComponent<ScrollViewLocator>();
        locator->locatorId = id;
        return locator;
    }
    // Its fields are set before its creation step, as a scene would author them.
    ScrollViewSelector* MakeSelector(float smoothing = 0.01f) {
        auto* object = engine::SceneObject::Create("Selector");
        object->SetActive(false);
        auto* selector = object->AddComponent<ScrollViewSelector>();
        selector->scrollRect = engine::Ref<ScrollRect>(scroll);
        selector->content = engine::Ref<engine::ui::RectTransform>(content);
        for (auto* locator : locators) selector->locatorList.emplace_back(locator);
        selector->smoothing = smoothing;
        object->SetActive(true);
        return selector;
    }
    float Y() const { return scroll->normalizedPosition().y; }
    // Steps frames until the glide has arrived or been given up; false when it runs on.
    bool StepUntilDone(ScrollViewSelector& selector, int frames = 300) {
        for (int i = 0; i < frames && !selector.Finished() && !selector.Cancelled(); ++i) Step();
        return selector.Finished() || selector.Cancelled();
    }
    void Play(engine::InputScript script) {
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(std::move(script)));
    }
    static engine::InputScript Drag(float fromY, float toY) {
        return engine::InputScript().TouchDown(0, 540, fromY).Frame().TouchMove(0, 540, (fromY + toY) / 2).Frame()
            .TouchMove(0, 540, toY).Frame().TouchUp(0, 540, toY);
    }

    engine::ui::Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;
    std::vector<ScrollViewLocator*> locators;
};

TEST_F(ScrollViewTest, SelectIsRefusedUntilTheSelectorsFirstFrame) {
    locators = {AddLocator("mid", -500)};
    auto* selector = MakeSelector();
    EXPECT_FALSE(selector->Select("mid"));
    Step();
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    EXPECT_TRUE(selector->Select("mid"));
    Step();
    EXPECT_LT(Y(), 1.0f);
}

// After t seconds the remaining distance is the start's times smoothing to the power of t,
// whatever the frame length; the glide then arrives and stays.
TEST_F(ScrollViewTest, AGlideTakesTheSameTimeAtAnyFrameRateAndStopsAtItsLocator) {
    locators = {AddLocator("mid", -500)};
    auto* selector = MakeSelector(0.01f);
    Step();
    const float goal = 1.0f / 6.0f;
    for (double frame : {0.01, 0.02, 0.05}) {
        selector->SetNormalizedPosition({0, 1});
        ASSERT_TRUE(selector->Select("mid"));
        const int frames = static_cast<int>(std::lround(0.5 / frame));
        for (int i = 0; i < frames; ++i) driver.Step(frame);
        EXPECT_NEAR(Y() - goal, (1.0f - goal) * std::pow(0.01f, 0.5f), 1e-4f) << frame << " s frames";
        EXPECT_FALSE(selector->Finished());
        ASSERT_TRUE(StepUntilDone(*selector));
        EXPECT_TRUE(selector->Finished());
        EXPECT_FALSE(selector->Cancelled());
        // Within the end tolerance: a squared distance of at most 0.00005.
        EXPECT_NEAR(Y(), goal, 0.0071f);
        const float arrived = Y();
        Step(5);
        EXPECT_EQ(Y(), arrived);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(ScrollViewTest, SelectingAnotherLocatorTurnsAGlideUnderWay) {
    locators = {AddLocator("mid", -500), AddLocator("near", -100)};
    auto* selector = MakeSelector(0.01f);
    Step();
    selector->SetNormalizedPosition({0, 0});
    ASSERT_TRUE(selector->Select("mid"));
    Step(5);
    ASSERT_TRUE(selector->Select("near"));
    ASSERT_TRUE(StepUntilDone(*selector));
    EXPECT_TRUE(selector->Finished());
    EXPECT_NEAR(Y(), 5.0f / 6.0f, 0.0071f);
}

TEST_F(ScrollViewTest, AnInactiveTargetIsWaitedForWithoutMovingTheContent) {
    locators = {AddLocator("mid", -500)};
    auto* selector = MakeSelector();
    Step();
    locators[0]->sceneObject().SetActive(false);
    ASSERT_TRUE(selector->Select("mid"));
    Step(20);
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    EXPECT_FALSE(selector->Finished());
    locators[0]->sceneObject().SetActive(true);
    ASSERT_TRUE(StepUntilDone(*selector));
    EXPECT_TRUE(selector->Finished());
}

// An id no locator has scrolls nothing; during a glide it ends the glide as cancelled where the
// content stands, instead of chasing a lost target.
TEST_F(ScrollViewTest, AnUnknownIdScrollsNothingAndEndsAGlideUnderWay) {
    locators = {AddLocator("mid", -500)};
    auto* selector = MakeSelector();
    Step();
    EXPECT_TRUE(selector->Select("nowhere"));
    Step(5);
    EXPECT_FLOAT_EQ(Y(), 1.0f);
    EXPECT_FALSE(selector->Cancelled());

    ASSERT_TRUE(selector->Select("mid"));
    Step(3);
    const float stopped = Y();
    ASSERT_LT(stopped, 1.0f);
    EXPECT_TRUE(selector->Select("nowhere"));
    EXPECT_TRUE(selector->Cancelled());
    EXPECT_FALSE(selector->Finished());
    Step(5);
    EXPECT_EQ(Y(), stopped);
    EXPECT_TRUE(reports.empty());
    // The selector is not left stuck: the next glide runs.
    ASSERT_TRUE(selector->Select("mid"));
    ASSERT_TRUE(StepUntilDone(*selector));
    EXPECT_TRUE(selector->Finished());
}

TEST_F(ScrollViewTest, ADragDuringAGlideCancelsItAndTheNextSelectGlidesAgain) {
    locators = {AddLocator("mid", -500)};
    auto* selector = MakeSelector(0.5f);
    Step();
    ASSERT_TRUE(selector->Select("mid"));
    Step(2);
    Play(Drag(960, 1010));
    Step(5);
    EXPECT_TRUE(selector->Cancelled());
    EXPECT_FALSE(selector->Finished());
    EXPECT_FALSE(scroll->Dragging());

    ASSERT_TRUE(selector->Select("mid"));
    EXPECT_FALSE(selector->Cancelled());
    Step();
    EXPECT_FALSE(selector->Cancelled());
}

TEST_F(ScrollViewTest, WithInteractionOffADragNeitherMovesNorAnnouncesAnything) {
    int started = 0;
    scroll->startedScrolling().Subscribe([&] { ++started; });
    bool draggingSeen = false;
    struct Case {
        bool interactable;
        int started;
        bool moved;
    };
    for (const Case& c : {Case{false, 0, false}, Case{true, 1, true}}) {
        scroll->SetInteractable(c.interactable);
        started = 0;
        draggingSeen = false;
        const sys::Vector2 before = content->anchoredPosition();
        Play(Drag(960, 1060));
        for (int i = 0; i < 5; ++i) {
            Step();
            draggingSeen = draggingSeen || scroll->Dragging();
        }
        EXPECT_EQ(started, c.started) << c.interactable;
        EXPECT_EQ(content->anchoredPosition() != before, c.moved) << c.interactable;
        EXPECT_EQ(draggingSeen, c.interactable);
        EXPECT_FALSE(scroll->Dragging());
    }
}

TEST_F(ScrollViewTest, SwitchingInteractionOffEndsADrag) {
    Play(engine::InputScript().TouchDown(0, 540, 960).Frame().TouchMove(0, 540, 1000).Frame().TouchMove(0, 540, 1020));
    Step(3);
    ASSERT_TRUE(scroll->Dragging());
    scroll->SetInteractable(false);
    EXPECT_FALSE(scroll->Dragging());
    EXPECT_FALSE(scroll->Interactable());
}

TEST_F(ScrollViewTest, ARepeatedLocatorIdFailsTheSelectorsCreation) {
    locators = {AddLocator("top", 0), AddLocator("top", -300)};
    MakeSelector();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("An element with the same key already exists in the dictionary. Key name: 'top'"),
              std::string::npos)
        << reports[0];
}

// The rows of a list are locators too, named by their cells' custom ids; a row removed during
// the glide ends it as cancelled.
class ListScrollTest : public ListTest {};

TEST_F(ListScrollTest, AGlideFindsAListRowAndStopsWhenTheRowGoes) {
    auto* view = UiTest::MakeRect("Scroll", canvas, {400, 400});
    auto* scroll = view->sceneObject().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    auto* object = engine::SceneObject::Create("Selector");
    object->SetActive(false);
    auto* selector = object->AddComponent<ScrollViewSelector>();
    selector->scrollRect = engine::Ref<ScrollRect>(scroll);
    selector->content = engine::Ref<engine::ui::RectTransform>(content);
    selector->locatorContainerList.emplace_back(listPopulator);
    selector->smoothing = 0.5f;
    object->SetActive(true);
    Add("a", "Ann");
    auto b = Add("b", "Bob");
    Step(2);

    ASSERT_TRUE(selector->Select("b"));
    const float start = scroll->normalizedPosition().y;
    Step(3);
    const float moving = scroll->normalizedPosition().y;
    EXPECT_NE(moving, start);
    EXPECT_FALSE(selector->Cancelled());
    asset->RemoveListElement(*list, b);
    Step(3);
    EXPECT_TRUE(selector->Cancelled());
    const float stopped = scroll->normalizedPosition().y;
    Step(3);
    EXPECT_EQ(scroll->normalizedPosition().y, stopped);
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace populator_test
