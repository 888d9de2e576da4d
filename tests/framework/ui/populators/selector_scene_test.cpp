// Selector populators authored in a panel scene file: their records (with lists of references,
// clips and nodes named by identifier) come from the file, and each shows its current record.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/lang/json.hpp"
#include "engine/ui/graphic.hpp"
#include "framework/ui/populators/UiSelectorPopulators.hpp"
#include "tests/framework/ui/populators/scene_fixture.hpp"

using namespace Quorvale::Ui;

namespace {

// The scene both panel tests build. Records name other objects in two ways, by path ("Panel/A")
// and by id ("#b"), and an id may point to an object written further down, as "#b" does from
// Shown. Clips has playAutomatically off, so a playing "open" clip can only be the selector's
// doing. Badge, Greeting and RawGreeting start with plain values of their own, which the state
// checks tell apart from the records' values.
const std::string kSelectorScene = populator_test::PanelScene("selected", R"(
      { "name": "Shown", "components": [
          { "type": "Quorvale.Ui.UiSelectorPopulatorEnable", "values": { "selectorData": "shown", "stateList": [
              { "state": "a", "enableList": [ { "$ref": "Panel/A" } ] },
              { "state": "b", "enableList": [ { "$ref": "#b" }, { "$ref": "Panel/A" } ] } ] } } ] },
      { "name": "A" },
      { "name": "B", "id": "b" },
      { "name": "Sparks", "components": [
          { "type": "Quorvale.Ui.UiParticleSelectorActivatePopulator", "values": { "selectorData": "sparks", "stateList": [
              { "state": "on", "activateParticleSystemList": [ { "$ref": "#burst" } ] } ] } } ] },
      { "name": "Burst", "id": "burst", "components": [ { "type": "Engine.ParticleSystem" } ] },
      { "name": "Clips", "id": "clips", "components": [
          { "type": "Engine.Animation", "values": { "playAutomatically": false } },
          { "type": "Quorvale.Ui.UiSelectorPopulatorAnimation", "values": { "selectorData": "clips",
              "animationObject": { "$ref": "#clips" }, "stateList": [
              { "state": "open", "animation": { "name": "open", "curves": [
                  { "path": "", "type": "Engine.Transform", "propertyName": "localPosition.y",
                    "curve": { "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 4 } ] } } ] } } ] } } ] },
      { "name": "Badge", "id": "badge", "components": [
          { "type": "Engine.UI.Image", "values": { "sprite": "plain" } },
          { "type": "Quorvale.Ui.UiSelectorPopulatorImage", "values": { "selectorData": "badge", "image": { "$ref": "#badge" },
              "stateList": [ { "state": "gold", "imageData": { "identifier": "badge_gold" } } ] } } ] },
      { "name": "Greeting", "id": "greeting", "components": [
          { "type": "Engine.UI.Text", "values": { "text": "loc_plain" } },
          { "type": "Quorvale.Ui.UiSelectorPopulatorText", "values": { "selectorData": "greeting", "text": { "$ref": "#greeting" },
              "stateList": [ { "state": "warm", "textData": { "identifier": "hello" } } ] } } ] },
      { "name": "RawGreeting", "id": "rawgreeting", "components": [
          { "type": "Engine.UI.Text", "values": { "text": "plain" } },
          { "type": "Quorvale.Ui.UiSelectorPopulatorRawText", "values": { "selectorData": "rawgreeting",
              "text": { "$ref": "#rawgreeting" },
              "stateList": [ { "state": "warm", "textData": { "identifier": "rawhello" } } ] } } ] } )");

class UiSelectorScene : public populator_test::ScenePanelTest {
public:
    // Public because the case lambdas reach it through a UiSelectorScene reference, which a
    // derived test class may not do for a protected member. The child is dereferenced at once, so
    // panel must be built and the name must exist in the scene.
    engine::SceneObject& Object(const char* name) { return *Child(panel, name); }

protected:
    // Null until a test assigns the built panel; Object searches under it.
    UiPanel* panel = nullptr;
};

TEST_F(UiSelectorScene, AuthoredRecordsShowTheSelectorsState) {
    panel = BuildPanel(kSelectorScene);
    ASSERT_NE(panel, nullptr);
    const sys::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // The records hold only identifiers; what they show is stored in the panel's nodes, so the
    // nodes are filled here before a state selects them.
    PanelNode<UiDataStorageNodeImage>(panel, "badge_gold")->sprite.SetValue(std::make_shared<Sprite>("gold"));
    PanelNode<UiDataStorageNodeText>(panel, "hello")->colour.SetValue(red);
    PanelNode<UiDataStorageNodeRawText>(panel, "rawhello")->colour.SetValue(red);
    // One frame passes before this test chooses a state, so the cases start from a panel that is
    // already running.
    Step();

    // One step of the run: the state is written to the selector's node, a frame passes, then check
    // looks at the widgets. The fixture is handed in as an argument, so most lambdas need no
    // capture.
    struct Case {
        const char* selector;
        const char* state;
        std::function<void(UiSelectorScene&)> check;
    };
    // The cases share one panel and run in order, each starting from what the one before left.
    // "off" must stop the particles that "on" started, and "none" must bring back "plain" after
    // "gold". Put first, those two could pass without the populator doing anything.
    const Case cases[] = {
        {"shown", "a", [](UiSelectorScene& s) {
             EXPECT_TRUE(s.Object("A").activeSelf());
             // B is listed only in state "b", so a state must also switch off the objects that
             // other records list.
             EXPECT_FALSE(s.Object("B").activeSelf());
         }},
        {"shown", "b", [](UiSelectorScene& s) {
             // A is listed in both records and must stay active when the state moves from "a" to
             // "b".
             EXPECT_TRUE(s.Object("A").activeSelf());
             EXPECT_TRUE(s.Object("B").activeSelf());
         }},
        {"sparks", "on", [](UiSelectorScene& s) { EXPECT_TRUE(s.Object("Burst").GetComponent<engine::ParticleSystem>()->isPlaying()); }},
        {"sparks", "off", [](UiSelectorScene& s) { EXPECT_FALSE(s.Object("Burst").GetComponent<engine::ParticleSystem>()->isPlaying()); }},
        {"clips", "open", [](UiSelectorScene& s) { EXPECT_TRUE(s.Object("Clips").GetComponent<engine::Animation>()->IsPlaying("open")); }},
        {"badge", "gold", [](UiSelectorScene& s) { EXPECT_EQ(s.Object("Badge").GetComponent<engine::ui::Image>()->sprite(), "gold"); }},
        {"badge", "none", [](UiSelectorScene& s) { EXPECT_EQ(s.Object("Badge").GetComponent<engine::ui::Image>()->sprite(), "plain"); }},
        {"greeting", "warm", [red](UiSelectorScene& s) {
             EXPECT_EQ(s.Object("Greeting").GetComponent<engine::ui::Text>()->color(), red);
         }},
        {"rawgreeting", "warm", [red](UiSelectorScene& s) {
             auto* text = s.Object("RawGreeting").GetComponent<engine::ui::Text>();
             // The widget was authored with "plain", so this shows that the record's node supplies
             // the text as well as the colour.
             EXPECT_EQ(text->text(), "hi there");
             EXPECT_EQ(text->color(), red);
         }},
        {"rawgreeting", "cold", [](UiSelectorScene& s) {
             // No record is called "cold", so the widget must drop the "hi there" of the case
             // before and show its authored text again.
             EXPECT_EQ(s.Object("RawGreeting").GetComponent<engine::ui::Text>()->text(), "plain");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.selector) + " " + c.state);
        auto selector = PanelNode<UiDataStorageNodeSelectorGeneric>(panel, c.selector);
        selector->SetCurrentStateString(c.state);
        // The check comes a frame after the state is set, when the populators have had an update
        // to show it.
        Step();
        c.check(*this);
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// The records write back as they were authored: references as paths from the root.
TEST_F(UiSelectorScene, AuthoredRecordsRoundTrip) {
    // No frame is stepped in this test: the records are written out just as the build left them.
    panel = BuildPanel(kSelectorScene);
    ASSERT_NE(panel, nullptr);
    const sys::json::Options options{};
    // The type describes the concrete populator, while the component is held by its base pointer.
    // A null json picks the check by single fields instead of a comparison of the whole list.
    struct Case {
        const char* object;
        const sys::Type* type;
        const engine::Component* component;
        const char* json;
    };
    // References authored by id come back as paths, "#b" as "Panel/B" and "#burst" as
    // "Panel/Burst", while the list order stays as authored: B before A in state "b".
    const Case cases[] = {
        {"Shown", &sys::TypeOf<UiSelectorPopulatorEnable>(), Object("Shown").GetComponent<UiSelectorPopulatorEnable>(),
         R"([{"state":"a","enableList":[{"$ref":"Panel/A"}]},{"state":"b","enableList":[{"$ref":"Panel/B"},{"$ref":"Panel/A"}]}])"},
        {"Sparks", &sys::TypeOf<UiParticleSelectorActivatePopulator>(),
         Object("Sparks").GetComponent<UiParticleSelectorActivatePopulator>(),
         R"([{"state":"on","activateParticleSystemList":[{"$ref":"Panel/Burst"}]}])"},
        {"Badge", &sys::TypeOf<UiSelectorPopulatorImage>(), Object("Badge").GetComponent<UiSelectorPopulatorImage>(),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        nlohmann::ordered_json written;
        // WriteJson takes an untyped address, so the cast to void yields the start of the most
        // derived object, which need not be the address of its Component base. The member found
        // must belong to that same concrete type.
        c.type->FindMember("stateList")->WriteJson(dynamic_cast<const void*>(c.component), written,
                                                   sys::json::Context{options, false});
        if (c.json) {
            // An ordered_json compares its keys in order too, so "state" must be written before
            // "enableList".
            EXPECT_EQ(written, nlohmann::ordered_json::parse(c.json));
        } else {
            // A record's node writes its identifier.
            ASSERT_EQ(written.size(), 1u);
            // The size assertion above ends the test on an empty list, which keeps this index
            // valid.
            EXPECT_EQ(written[0]["state"], "gold");
            EXPECT_EQ(written[0]["imageData"]["identifier"], "badge_gold");
        }
    }
}

TEST_F(UiSelectorScene, AReferenceInARecordThatNamesNothingFailsTheBuild) {
    const std::string bad = R"({ "format": 1, "objects": [ { "name": "Shown", "components": [
        { "type": "Quorvale.Ui.UiSelectorPopulatorEnable", "values": { "stateList": [
            { "state": "a", "enableList": [ { "$ref": "#missing" } ] } ] } } ] } ] })";
    // Parsing stays outside the try block: the text is well formed, and the unknown id must be
    // noticed only when the templates are built. The name given here opens the expected message.
    engine::SceneFile file = engine::SceneFormat::Parse(bad, "bad.scene.json");
    try {
        engine::SceneFormat::BuildTemplates(file);
        // Reached only when the build accepts the reference, which is the failure this test looks
        // for.
        FAIL() << "built";
    } catch (const sys::FormatException& e) {
        // The whole message is compared, so its path to the mistake is fixed: file, object name,
        // component index and type, member, then the id without its "#".
        EXPECT_EQ(std::string(e.what()),
                  "bad.scene.json: 'Shown' components[0] (Quorvale.Ui.UiSelectorPopulatorEnable) member 'stateList': "
                  "no object in this file has the id \"missing\"");
    }
}

}  // namespace
