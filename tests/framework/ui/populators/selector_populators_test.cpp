// Selector populators: each shows what was authored for the selector's current state string.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/ui/graphic.hpp"
#include "framework/ui/populators/UiAnimatePopulators.hpp"
#include "framework/ui/populators/UiSelectorPopulators.hpp"
#include "framework/ui/populators/ScrollRect.hpp"
#include "framework/ui/populators/ScrollViewSelector.hpp"
#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/framework/ui/populators/populator_fixture.hpp"
#include "tests/support/error_capture.hpp"

using namespace Quorvale::Ui;
using engine::SceneObject;

namespace {

// A free-string selector that records what its populators report.
class RecordingSelector final : public UiDataStorageNodeSelectorGeneric {
public:
    // Start and completion reports share one list, so a test can check their order against each
    // other and not just their number.
    std::vector<std::string> events;
    void OnStateStarted(const std::string& state) override { events.push_back("started " + state); }
    void OnStateComplete(const std::string& state) override { events.push_back("complete " + state); }
};

// The gaps matter as much as the values: "silver" has no colour, which makes the image test fall
// back to the widget's own. "count" has a prefix and a suffix, which a copy of the node made in a
// test lacks.
const char* const kSelectorPanel = R"json({"mapEntryList":[
    {"key":"Quorvale.Ui.UiDataStorageNodeAnimate","value":[{"identifier":"slide"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeImage","value":[
        {"identifier":"gold","sprite":{"constantValue":{"name":"coin_gold"},"constantValueSet":true},
         "colour":{"constantValue":{"r":1,"g":0.8,"b":0,"a":1},"constantValueSet":true}},
        {"identifier":"silver","sprite":{"constantValue":{"name":"coin_silver"},"constantValueSet":true}}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeText","value":[
        {"identifier":"locked","text":{"constantValue":"loc_locked","constantValueSet":true},
         "colour":{"constantValue":{"r":1,"g":0,"b":0,"a":1},"constantValueSet":true}}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[
        {"identifier":"count","text":{"constantValue":"3 left","constantValueSet":true},
         "prefix":{"constantValue":"(","constantValueSet":true},"suffix":{"constantValue":")","constantValueSet":true}}]}]})json";

class UiSelectorPopulators : public populator_test::PopulatorTest {
protected:
    void SetUp() override {
        PopulatorTest::SetUp();
        host.converter = &brackets;
        Load(kSelectorPanel);
        // The selector is made in code and not read from the panel, because the tests need the
        // recording subclass. It is shared by all populators of a test, so its state carries over
        // from one Make to the next.
        selector = std::make_shared<RecordingSelector>();
    }
    // A populator on a new object, its fields set by `configure` before it starts.
    template <class TPopulator, class F>
    TPopulator* Make(const std::string& name, F&& configure) {
        // The object is active from the start, so the component is created before `configure`
        // runs; what may still be set is whatever the populator reads in its start step, which
        // comes with the Step below. Register has to come before that Step as well. If the
        // selector already has a state, the populator may have shown it by the time Make returns.
        SceneObject* object = SceneObject::Create(name);
        auto* populator = object->AddComponent<TPopulator>();
        configure(*populator);
        populator->Register(selector);
        Step();
        return populator;
    }
    void Show(const std::string& state) {
        selector->SetCurrentStateString(state);
        Step();
    }

    ui_test::BracketConverter brackets;
    std::shared_ptr<RecordingSelector> selector;
};

// One digit per object in the order given, "1" for active, so "011" means that the first is off
// and the other two are on. It reads the object's own switch and not that of its parents.
std::string Active(const std::vector<SceneObject*>& objects) {
    std::string out;
    for (SceneObject* o : objects) out += o->activeSelf() ? "1" : "0";
    return out;
}

TEST_F(UiSelectorPopulators, EnableShowsTheObjectsOfEveryNamedStateAndHidesTheRest) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* c = SceneObject::Create("C");
    using R = engine::Ref<SceneObject>;
    auto* populator = Make<UiSelectorPopulatorEnable>("Switch", [&](UiSelectorPopulatorEnable& p) {
        // "blue" appears twice on purpose, with B in one record and C in the other, to tell a
        // populator that joins all matching records from one that stops at the first.
        p.stateList = {{"red", {R(a)}}, {"blue", {R(b)}}, {"both", {R(a), R(b)}}, {"blue", {R(c)}}};
    });
    EXPECT_EQ(Active({a, b, c}), "111") << "no string yet: nothing changes";

    // From here to the end of the test this struct hides the fixture's Step(), so frames are run
    // through Show.
    struct Step {
        const char* state;
        const char* active;
    };
    // The rows build on each other, each starting from what the row before left. "red|blue" is
    // split at the bar and joins A with B and C to give "111", while "both|red" names A twice and
    // B once and gives "110".
    const Step steps[] = {
        {"red", "100"},
        {"blue", "011"},  // every record of the string counts
        {"red|blue", "111"},
        {"nothing", "000"},
        {"both|red", "110"},
        {"Red", "000"},  // case-sensitive
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        Show(s.state);
        EXPECT_EQ(Active({a, b, c}), s.active);
    }
    // A is switched on by hand behind the populator's back. Evaluating "Red" again would hide it
    // and give "000", so "100" proves that an unchanged string is skipped.
    a->SetActive(true);
    Show("Red");  // the same string: the objects keep what they have
    EXPECT_EQ(Active({a, b, c}), "100");
    EXPECT_EQ(populator->previousState, std::optional<std::string>("Red"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiSelectorPopulators, EnableForgetsDereferencedObjectsAndSwapsReplacedOnes) {
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    SceneObject* c = SceneObject::Create("C");
    SceneObject* d = SceneObject::Create("D");
    using R = engine::Ref<SceneObject>;
    UiSelectorPopulatorEnable populator;
    // Dereferencing B and D turns {A, B, A} into {A}, losing the repeated A along with B. {C}
    // stays as it is and {C, D} becomes {C}.
    populator.stateList = {{"one", {R(a), R(b), R(a)}}, {"two", {R(c)}}, {"three", {R(c), R(d)}}};
    populator.Dereference(UiSelectorPopulator::ObjectSet{b, d}, UiSelectorPopulator::ComponentSet{});
    auto targets = [](const UiSelectorPopulatorEnable::State& s) {
        std::vector<SceneObject*> out;
        for (const auto& r : s.enableList) out.push_back(r.get());
        return out;
    };
    EXPECT_EQ(targets(populator.stateList[0]), (std::vector<SceneObject*>{a})) << "rebuilt as a set";
    EXPECT_EQ(targets(populator.stateList[1]), (std::vector<SceneObject*>{c}));
    EXPECT_EQ(targets(populator.stateList[2]), (std::vector<SceneObject*>{c}));

    // The replacement runs over every record, so both lists that still held C now hold D,
    // including the one D was just removed from.
    populator.ReplaceAllInstancesOfObjectWith(c, d);
    EXPECT_EQ(targets(populator.stateList[1]), (std::vector<SceneObject*>{d}));
    EXPECT_EQ(targets(populator.stateList[2]), (std::vector<SceneObject*>{d}));
}

TEST_F(UiSelectorPopulators, OnlyTheEnablePopulatorDereferences) {
    // Each call passes two empty sets, so the exception can't depend on what is listed: these
    // classes refuse even when there is nothing to let go of.
    const std::vector<std::function<void()>> others = {
        [] { UiParticleSelectorActivatePopulator().Dereference({}, {}); },
        [] { UiSelectorPopulatorAnimation().Dereference({}, {}); },
        [] { UiSelectorPopulatorImage().Dereference({}, {}); },
        [] { UiSelectorPopulatorText().Dereference({}, {}); },
        [] { UiSelectorPopulatorRawText().Dereference({}, {}); },
        [] { UiSelectorPopulatorScrollView().Dereference({}, {}); },
    };
    for (const auto& call : others)
        EXPECT_EQ(test_support::ErrorTextOf<sys::NotImplementedException>(call), "The method or operation is not implemented.");
}

TEST_F(UiSelectorPopulators, ParticlesOfTheWholeStringPlayAndEveryOtherListedSystemStops) {
    std::vector<engine::ParticleSystem*> systems;
    for (const char* name : {"Idle", "Spark", "Smoke"}) {
        auto* p = SceneObject::Create(name)->AddComponent<engine::ParticleSystem>();
        // Stopped first so that a system found playing later was started by the populator or by
        // the test itself.
        p->Stop();
        systems.push_back(p);
    }
    auto playing = [&] {
        std::string out;
        for (auto* p : systems) out += p->isPlaying() ? "1" : "0";
        return out;
    };
    using R = engine::Ref<engine::ParticleSystem>;
    Make<UiParticleSelectorActivatePopulator>("Fx", [&](UiParticleSelectorActivatePopulator& p) {
        // The second "burst" record lists Idle. If all matching records counted, as they do for
        // the enable populator, "burst" would give "111" instead of "011".
        p.stateList = {{"idle", {R(systems[0])}}, {"burst", {R(systems[1]), R(systems[2])}}, {"burst", {R(systems[0])}}};
    });
    Show("idle");
    EXPECT_EQ(playing(), "100");
    Show("burst");
    EXPECT_EQ(playing(), "011") << "the first record of the string only";
    Show("idle|burst");
    EXPECT_EQ(playing(), "000") << "the string is not split";
    // Idle is started by hand while the string stays "idle|burst". Acting again would stop it and
    // give "000".
    systems[0]->Play();
    Show("idle|burst");
    EXPECT_EQ(playing(), "100") << "the same string acts on nothing";
}

std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float seconds) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    // A straight line from 0 to 1 over `seconds` along the object's own x position. The tests use
    // it for its length and never check the movement.
    clip->SetCurve("", engine::AnimationClip::TransformType, "localPosition.x",
                   engine::AnimationCurve::Linear(0.0f, 0.0f, seconds, 1.0f));
    return clip;
}

TEST_F(UiSelectorPopulators, AnimationPlaysTheClipOfEachStateAndReportsItsStartAndEnd) {
    SceneObject* object = SceneObject::Create("Chest");
    auto* animation = object->AddComponent<engine::Animation>();
    // The two lengths are chosen against the 0.02 s frame: 0.1 s is over within the six frames
    // stepped below, while 1 s is still running when the test switches away from it.
    auto open = Clip("chest_open", 0.1f);
    auto shake = Clip("chest_shake", 1.0f);
    auto* populator = Make<UiSelectorPopulatorAnimation>("Chest", [&](UiSelectorPopulatorAnimation& p) {
        p.animationObject = engine::Ref<engine::Animation>(animation);
        p.stateList = {{"open", open}, {"shake", shake}};
    });
    ASSERT_TRUE(populator->WasSetup());
    EXPECT_EQ(animation->GetClip("chest_open"), open) << "clips are added under their own names";

    Show("open");
    EXPECT_EQ(selector->events, (std::vector<std::string>{"started open"}));
    EXPECT_TRUE(animation->IsPlaying("chest_open"));
    Step(6);  // 0.12 s: the clip has ended
    EXPECT_EQ(selector->events, (std::vector<std::string>{"started open", "complete open"}));
    EXPECT_FALSE(populator->playing);

    Show("wobble");  // no record: nothing starts, looked up again every frame
    Step(2);
    EXPECT_EQ(selector->events.size(), 2u);
    // An unknown state leaves no current record, and neither a start nor an end is reported for
    // it, so the count above is still 2.
    EXPECT_EQ(populator->currentState, nullptr);
    Show("shake");
    EXPECT_TRUE(animation->IsPlaying("chest_shake"));
    EXPECT_FALSE(animation->IsPlaying("chest_open"));
    // The 1 s clip is cut off after a single frame. No "complete shake" may appear, so a listener
    // can't take each start to be followed by its completion.
    Show("open");  // switching before the end reports the start of the new state only
    EXPECT_EQ(selector->events, (std::vector<std::string>{"started open", "complete open", "started shake", "started open"}));
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiSelectorPopulators, AnimationThroughASingleClipPopulatorEndsAtTheAnimateNodesNextChange) {
    auto slide = Find<UiDataStorageNodeAnimate>("slide");
    SceneObject* object = SceneObject::Create("Panel");
    auto* animation = object->AddComponent<engine::Animation>();
    // A 1 s clip is in place before the single-clip populator starts, so the later change of the
    // playback speed can be put down to the selector's clip.
    animation->SetClip(Clip("idle", 1.0f));
    auto* single = object->AddComponent<UiAnimatePopulatorSingleClip>();
    single->cachedAnimation = engine::Ref<engine::Animation>(animation);
    single->Register(slide);
    Step();
    ASSERT_TRUE(single->WasSetup());

    auto in = Clip("panel_in", 0.5f);
    auto out = Clip("panel_out", 0.25f);
    auto* populator = Make<UiSelectorPopulatorAnimation>("Panel", [&](UiSelectorPopulatorAnimation& p) {
        p.animateSingleClip = engine::Ref<UiAnimatePopulatorSingleClip>(single);
        p.stateList = {{"in", in}, {"out", out}};
    });
    ASSERT_TRUE(populator->WasSetup());
    EXPECT_EQ(animation->GetClip("panel_out"), out);

    Show("in");
    EXPECT_EQ(animation->clip(), in);
    // A clip of 0.5 s gives 1 / 0.5 = 2.
    EXPECT_FLOAT_EQ(slide->playbackSpeed, 2.0f) << "the new clip's length reaches the node at once";
    Show("out");  // set before the node changed: still one report to come, for the record shown then
    // Counted after both Shows. The check below expects exactly one listener fewer, so the second
    // Show must not have added a listener that outlives the report.
    const std::size_t listeners = slide->stateHasChangedEvent.Count();
    // Two changes of the node yield one "complete out". The report is used up once given, and
    // "in", which was replaced before any change, gets no completion at all.
    slide->SetAnimateState(UiDataStorageNodeAnimate::State::Forward);
    slide->SetAnimateState(UiDataStorageNodeAnimate::State::End);
    EXPECT_EQ(selector->events, (std::vector<std::string>{"started in", "started out", "complete out"}));
    EXPECT_EQ(slide->stateHasChangedEvent.Count(), listeners - 1);

    Show("in");
    // Destroying the populator while a report is pending has to remove its listener from the node,
    // which lives on. Otherwise the next change would add "complete in" or reach a destroyed
    // component.
    engine::DestroyImmediate(&populator->sceneObject());
    slide->SetAnimateState(UiDataStorageNodeAnimate::State::Start);  // the pending report went with it
    EXPECT_EQ(selector->events.back(), "started in");
    // Nothing may be reported up to here, because the count of 1 further down is meant for the
    // record without a clip. The bare populator therefore fails its set-up silently, whereas the
    // missing clip raises an exception.
    ASSERT_TRUE(reports.empty());

    // Neither a component nor a single-clip populator, or a record without its clip: not set up.
    auto* bare = Make<UiSelectorPopulatorAnimation>("Bare", [&](UiSelectorPopulatorAnimation& p) { p.stateList = {{"in", in}}; });
    EXPECT_FALSE(bare->WasSetup());
    auto* clipless = Make<UiSelectorPopulatorAnimation>("Clipless", [&](UiSelectorPopulatorAnimation& p) {
        p.animationObject = engine::Ref<engine::Animation>(animation);
        p.stateList = {{"in", in}, {"out", nullptr}};
    });
    EXPECT_FALSE(clipless->WasSetup());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Object reference not set"), std::string::npos) << reports[0];
}

TEST_F(UiSelectorPopulators, ImageShowsTheStatesNodeOrItsOwnSpriteAndColour) {
    auto* image = SceneObject::Create("Coin")->AddComponent<engine::ui::Image>();
    // The widget's look is set before the populator starts, since this is what it must return to
    // for states that give no sprite or colour.
    image->SetSprite("coin");
    image->SetColor({0.5f, 0.5f, 0.5f, 1.0f});
    Make<UiSelectorPopulatorImage>("Coin", [&](UiSelectorPopulatorImage& p) {
        p.image = engine::Ref<engine::ui::Image>(image);
        p.stateList.push_back({"gold", Find<UiDataStorageNodeImage>("gold"), nullptr, nullptr});
        p.stateList.push_back({"silver", Find<UiDataStorageNodeImage>("silver"), nullptr, nullptr});
        p.stateList.push_back({"plain", nullptr, nullptr, nullptr});
    });
    struct Case {
        const char* state;
        const char* sprite;
        sys::Color colour;
    };
    // "silver" follows "gold" so that a colour left over from the previous state would show: the
    // expected grey is the widget's own and not gold's. "bronze" has no record at all and is
    // treated like "plain", whose record has no node.
    const Case cases[] = {
        {"gold", "coin_gold", {1.0f, 0.8f, 0.0f, 1.0f}},
        {"silver", "coin_silver", {0.5f, 0.5f, 0.5f, 1.0f}},  // the colour slot is unassigned
        {"plain", "coin", {0.5f, 0.5f, 0.5f, 1.0f}},          // a record without a node
        {"bronze", "coin", {0.5f, 0.5f, 0.5f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Show(c.state);
        EXPECT_EQ(image->sprite(), c.sprite);
        EXPECT_EQ(image->color(), c.colour);
    }
    Show("gold");
    image->SetSprite("stray");
    Step();
    EXPECT_EQ(image->sprite(), "coin_gold") << "rewritten every frame";
}

TEST_F(UiSelectorPopulators, TextsShowTheStatesNodeFormattedOrTheWidgetsOwnText) {
    auto* label = SceneObject::Create("Label")->AddComponent<engine::ui::Text>();
    label->SetText("loc_default");
    label->SetColor(sys::Color::white);
    Make<UiSelectorPopulatorText>("Label", [&](UiSelectorPopulatorText& p) {
        p.text = engine::Ref<engine::ui::Text>(label);
        UiSelectorPopulatorText::ConcreteState locked;
        locked.state = "locked";
        locked.textData = Find<UiDataStorageNodeText>("locked");
        p.stateList.push_back(locked);
    });
    Show("locked");
    // The node's text passes through the converter and gains brackets. The widget's own text
    // further down comes back without them, so the fallback is not converted.
    EXPECT_EQ(label->text(), "[loc_locked]");
    EXPECT_EQ(label->color(), sys::Color::red);
    Show("open");
    EXPECT_EQ(label->text(), "loc_default") << "the widget's own text, as authored";
    EXPECT_EQ(label->color(), sys::Color::white);

    // A raw text selector whose references hold a copy of its record's node drives the copy.
    auto copy = std::make_shared<UiDataStorageNodeRawText>();
    // The copy shares only the identifier with the panel's node. It has neither prefix nor suffix,
    // so "copied" can be told from the "(3 left)" that the original's values would give.
    copy->identifier = "count";
    copy->text.SetValue("copied");
    // The copy must be in the list before Make, because the record's node is exchanged for it
    // during set-up.
    selector->referenceList.push_back(copy);
    auto* counter = SceneObject::Create("Counter")->AddComponent<engine::ui::Text>();
    auto* raw = Make<UiSelectorPopulatorRawText>("Counter", [&](UiSelectorPopulatorRawText& p) {
        p.text = engine::Ref<engine::ui::Text>(counter);
        UiSelectorPopulatorRawText::ConcreteState state;
        state.state = "open";
        state.textData = Find<UiDataStorageNodeRawText>("count");
        p.stateList.push_back(state);
    });
    EXPECT_EQ(raw->stateList[0].textData, copy);
    // No Show is needed: the selector is still at "open" from the label's part of the test, and
    // the frame inside Make already writes the text.
    EXPECT_EQ(counter->text(), "copied");
    EXPECT_TRUE(reports.empty());

    // A record without its text node fails the set-up.
    auto* broken = Make<UiSelectorPopulatorRawText>("Broken", [&](UiSelectorPopulatorRawText& p) {
        p.text = engine::Ref<engine::ui::Text>(counter);
        // The record gets a state but no node, which leaves its text node null.
        p.stateList.emplace_back().state = "open";
    });
    EXPECT_FALSE(broken->WasSetup());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Object reference not set"), std::string::npos) << reports[0];
}

TEST_F(UiSelectorPopulators, ScrollViewGlidesToTheStatesLocatorOncePerStateSet) {
    // 1000 units of content in a 400-unit view with a locator half way down.
    using engine::ui::test::UiTest;
    auto* canvas = UiTest::MakeCanvas("Canvas");
    auto* view = UiTest::MakeRect("Scroll", canvas, {400, 400});
    auto* scroll = view->sceneObject().AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    auto* content = UiTest::MakeRect("Content", scroll, {0, 1000}, {0, 0}, {0, 1}, {1, 1}, {0.5f, 1});
    scroll->SetContent(content);
    auto* mark = UiTest::MakeRect("mid", content, {10, 10}, {0, -500}, {0.5f, 1}, {0.5f, 1});
    auto* locator = mark->sceneObject().AddComponent<ScrollViewLocator>();
    locator->locatorId = "mid";
    SceneObject* holder = SceneObject::Create("Selector");
    // The holder stays inactive while its fields are set, and it is left so past the populator's
    // set-up to give a time in which the scroll view selector can't take a request.
    holder->SetActive(false);
    auto* glide = holder->AddComponent<ScrollViewSelector>();
    glide->scrollRect = engine::Ref<ScrollRect>(scroll);
    glide->content = engine::Ref<engine::ui::RectTransform>(content);
    glide->locatorList.emplace_back(locator);

    selector->SetCurrentStateString("mid");  // asked before the scroll view selector is ready
    auto* populator = Make<UiSelectorPopulatorScrollView>("Jump", [&](UiSelectorPopulatorScrollView& p) {
        p.scrollViewSelector = engine::Ref<ScrollViewSelector>(glide);
    });
    ASSERT_TRUE(populator->WasSetup());
    holder->SetActive(true);
    Step();
    // The holder has been active for just one frame. The populator must not note the string as
    // handled when Select refuses it, or the glide would never be asked for again.
    EXPECT_FALSE(populator->previousState.has_value()) << "refused while not ready";
    // 200 frames of 0.02 s are 4 s, enough for the request to be repeated and the glide to finish.
    Step(200);
    EXPECT_EQ(populator->previousState, std::optional<std::string>("mid"));
    EXPECT_TRUE(glide->Finished());
    const float arrived = scroll->normalizedPosition().y;
    // 1000 - 400 leaves 600 units to scroll, so a locator at -500 is reached at (600 - 500) / 600,
    // about 0.17. The glide starts at 1, and below 0.5 it has clearly moved towards its goal.
    EXPECT_LT(arrived, 0.5f);

    glide->SetNormalizedPosition({0, 1});
    Step(5);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.0f) << "the same string does not scroll again";
    selector->StateSet();  // a new set of the same state does
    Step(200);
    // Both glides run from the top with equal frames, so they stop at the same value and can be
    // compared directly.
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, arrived);
    EXPECT_TRUE(reports.empty());

    const std::size_t listeners = selector->stateSetAction.Count();
    // The selector outlives the populator, so the populator has to take its listener off the
    // selector's action when it is destroyed.
    engine::DestroyImmediate(&populator->sceneObject());
    EXPECT_EQ(selector->stateSetAction.Count(), listeners - 1);
}

}  // namespace
