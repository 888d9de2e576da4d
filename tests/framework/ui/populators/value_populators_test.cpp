// Value populators: each writes its widget from its node every frame, with the widget's own
// values as defaults while the node's slots are unassigned.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ui/populators/UiTextPopulators.hpp"
#include "framework/ui/populators/UiValuePopulators.hpp"
#include "tests/framework/ui/populators/populator_fixture.hpp"

using namespace Quorvale::Ui;
using Quorvale::Localisation::LocalisationString;

namespace {

// Node set for the whole file. Most nodes have no constants, so their populators fall back to the
// widget. The exceptions drive particular tests: "name" pulls in the text of "count" through its
// substitution list, "volume" has a range of 10 to 20, and "model" gives _Color a constant red but
// leaves _Rim without a value.
const char* const kValuePanel = R"({"mapEntryList":[
    {"key":"Quorvale.Ui.UiDataStorageNodeText","value":[
        {"identifier":"title","prefix":{"constantValue":"<","constantValueSet":true},
         "suffix":{"constantValue":">","constantValueSet":true}}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[
        {"identifier":"name","text":{"constantValue":"Ada {count}","constantValueSet":true},
         "substitutionTextList":[{"$ref":"count"}]},
        {"identifier":"count","text":{"constantValue":"3","constantValueSet":true}}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeImage","value":[{"identifier":"badge"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeRawImage","value":[{"identifier":"photo"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeMaterial","value":[{"identifier":"glow"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeCanvas","value":[{"identifier":"layer"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeCanvasGroup","value":[{"identifier":"popup"},{"identifier":"inner"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeCombinedCanvasGroup","value":[{"identifier":"both"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeToggle","value":[{"identifier":"music"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeSlider","value":[{"identifier":"volume",
        "minimumValue":{"constantValue":10,"constantValueSet":true},
        "maximumValue":{"constantValue":20,"constantValueSet":true}}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeProgress","value":[{"identifier":"loading"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodePrefab","value":[{"identifier":"holder"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeMesh","value":[{"identifier":"model","shaderColourList":[
        {"id":"_Color","colour":{"constantValue":{"r":1,"g":0,"b":0,"a":1},"constantValueSet":true}},
        {"id":"_Rim","colour":{}}]}]}]})";

// Colours are compared as text, which keeps failure messages readable. Default stream formatting
// prints whole numbers without decimals, so opaque red is "1,0,0,1".
std::string Colour(const sys::Color& c) {
    std::ostringstream out;
    out << c.r << "," << c.g << "," << c.b << "," << c.a;
    return out.str();
}

// Fixture for tests that need no input or canvas layout. A test creates an object, binds a
// populator to a node of kValuePanel, assigns the widget, and then runs Step for set-up and
// refresh. Problems met while running are collected in reports, which most tests expect to stay
// empty.
class UiValuePopulators : public populator_test::PopulatorTest {
protected:
    void SetUp() override {
        PopulatorTest::SetUp();
        host.converter = &brackets;
        Load(kValuePanel);
    }
    // A widget object with the given components and a populator bound to the node.
    template <class TPopulator>
    TPopulator* Bind(engine::SceneObject* object, const std::string& node) {
        // The widget is not assigned here. The caller must do so before the next Step, when the
        // populator is set up or switches itself off.
        auto* populator = object->AddComponent<TPopulator>();
        populator->Register(Find<UiDataStorageNode>(node));
        return populator;
    }
    ui_test::BracketConverter brackets;

public:
    // For the table's functions.
    template <class T>
    std::shared_ptr<T> Node(const std::string& id) {
        // A TEST_F body belongs to a class derived from this one, and C++ lets it reach protected
        // members only through its own type. The table's lambdas take a UiValuePopulators&, so
        // they need these public forwarders.
        return Find<T>(id);
    }
    template <class TPopulator>
    TPopulator* BindOn(engine::SceneObject& object, const std::string& node) {
        return Bind<TPopulator>(&object, node);
    }
};

// ---- texts ----

TEST_F(UiValuePopulators, ALocalisedTextShowsTheWidgetsTextAsAKeyUntilTheNodeIsWritten) {
    auto* object = engine::SceneObject::Create("Title");
    auto* text = object->AddComponent<engine::ui::Text>();
    // Read once at set-up and used as the key while the node's text is unassigned.
    text->SetText("loc_title");
    text->SetColor({1, 1, 1, 1});
    auto* populator = Bind<UiTextPopulator>(object, "title");
    populator->text = engine::Ref<engine::ui::Text>(text);
    Step();
    // One Step already contains two refreshes, one at the start and one in the update. Had the
    // second taken the widget's current text as the key, the result would be nested:
    // "<[<[loc_title]>]>".
    EXPECT_EQ(text->text(), "<[loc_title]>");

    auto title = Find<UiDataStorageNodeText>("title");
    // An assigned slot replaces the widget's default from the next refresh on; text and colour are
    // separate slots of the same node.
    title->text.SetValue(LocalisationString("loc_other"));
    title->colour.SetValue({1, 0, 0, 1});
    Step();
    EXPECT_EQ(text->text(), "<[loc_other]>");
    EXPECT_EQ(Colour(text->color()), "1,0,0,1");

    // Text written by other code is put back at the next refresh.
    text->SetText("stray");
    Step();
    // The node was not written again, so this shows that the refresh does not depend on a change
    // in the node.
    EXPECT_EQ(text->text(), "<[loc_other]>");
    EXPECT_TRUE(reports.empty());
}

// One row per display mode. The key is used as the widget's own text and passes through the
// converter, so the expected string includes the brackets as well as the node's prefix and suffix.
struct ModeCase {
    const char* name;
    UiTextPopulator::DisplayMode mode;
    const char* key;
    const char* shown;
};

TEST_F(UiValuePopulators, DisplayModesChangeTheLetterCase) {
    // The rows go beyond ASCII to Latin, Greek and Cyrillic letters. Upper case leaves ß as it is
    // and does not expand it to SS, so "Straße" becomes "STRAßE".
    const ModeCase cases[] = {
        {"as is", UiTextPopulator::DisplayMode::AsIs, "Straße é", "<[Straße é]>"},
        {"upper case", UiTextPopulator::DisplayMode::UpperCase, "Straße é ж", "<[STRAßE É Ж]>"},
        {"lower case", UiTextPopulator::DisplayMode::LowerCase, "ÉCOLE Ω", "<[école ω]>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = engine::SceneObject::Create("Title");
        auto* text = object->AddComponent<engine::ui::Text>();
        text->SetText(c.key);
        auto* populator = Bind<UiTextPopulator>(object, "title");
        populator->text = engine::Ref<engine::ui::Text>(text);
        // Chosen before the first Step so that the very first refresh uses it.
        populator->mode = c.mode;
        Step();
        EXPECT_EQ(text->text(), c.shown);
        // Every row binds to the same "title" node, so the old populator is removed before the
        // next is created.
        engine::DestroyImmediate(object);
    }
}

TEST_F(UiValuePopulators, AnUnknownDisplayModeFailsEveryRefresh) {
    auto* object = engine::SceneObject::Create("Title");
    auto* text = object->AddComponent<engine::ui::Text>();
    auto* populator = Bind<UiTextPopulator>(object, "title");
    populator->text = engine::Ref<engine::ui::Text>(text);
    // A value that matches none of the three named modes, as bad authored data could contain.
    populator->mode = static_cast<UiTextPopulator::DisplayMode>(7);
    Step(2);
    // The start step's refresh and one per update.
    ASSERT_EQ(reports.size(), 3u);
    for (const auto& report : reports) EXPECT_THAT(report, ::testing::HasSubstr("Unsupported display mode: 7"));
}

TEST_F(UiValuePopulators, ARawTextShowsItsFormattedSlotAndFallsBackToTheWidgetsText) {
    auto* object = engine::SceneObject::Create("Name");
    auto* text = object->AddComponent<engine::ui::Text>();
    text->SetText("unused");
    auto* populator = Bind<UiRawTextPopulator>(object, "name");
    populator->text = engine::Ref<engine::ui::Text>(text);
    Step();
    // "{count}" in the constant text is replaced by the text of the referenced "count" node, "3".
    // Raw text is not localised, so no square brackets appear.
    EXPECT_EQ(text->text(), "Ada 3");

    auto name = Find<UiDataStorageNodeRawText>("name");
    // Clearing the flag makes the slot unassigned again. The widget shows "Ada 3" at this point,
    // yet the fallback is "unused", the text it had at set-up.
    name->text.constantValueSet = false;
    Step();
    EXPECT_EQ(text->text(), "unused");
}

// ---- one widget per populator: what it shows after the node is written ----

struct WidgetCase {
    // One row describes a whole round: build, one Step, compare with before, write, one Step,
    // compare with after. The functions receive the fixture and the object, so a row keeps no
    // state of its own.
    const char* name;
    // Builds the widget and its populator on the object, bound to the fixture's nodes.
    std::function<void(UiValuePopulators&, engine::SceneObject&)> build;
    // Writes the node (may be empty).
    std::function<void(UiValuePopulators&)> write;
    // What the widget shows.
    std::function<std::string(engine::SceneObject&)> shown;
    const char* before;
    const char* after;
};

using UiValuePopulatorTable = UiValuePopulators;

// Puts everything the image populator writes into one string, so a row can check all of it in a
// single comparison. An image without a material reads as "none".
std::string ImageState(engine::SceneObject& o) {
    auto* image = o.GetComponent<engine::ui::Image>();
    return "sprite=" + image->sprite() + " colour=" + Colour(image->color()) + " enabled=" +
           (image->enabled() ? "yes" : "no") + " material=" + (image->material() ? image->material()->name() : "none");
}

// Runs every row through the same two comparisons. The first shows what the widget displays while
// the node is untouched, the second what it displays once the node has been written.
TEST_F(UiValuePopulatorTable, EachPopulatorWritesItsWidgetFromItsNode) {
    using F = UiValuePopulators;
    // The objects of earlier rows are not destroyed and their populators keep refreshing. This
    // works because each row uses a different node; a new row needs a node of its own too.
    const WidgetCase cases[] = {
        {"image hidden by its node keeps being written",
         [](F& f, engine::SceneObject& o) {
             auto* image = o.AddComponent<engine::ui::Image>();
             image->SetSprite("star");
             image->SetMaterial(std::make_shared<engine::ui::Material>("plain"));
             f.BindOn<UiImagePopulator>(o, "badge")->image = engine::Ref<engine::ui::Image>(image);
         },
         [](F& f) {
             auto badge = f.Node<UiDataStorageNodeImage>("badge");
             // Disabling hides the image but must not stop the refresh, so the sprite, colour and
             // material written along with it are expected to arrive as well.
             badge->disabled.SetValue(true);
             badge->sprite.SetValue(std::make_shared<Sprite>("moon"));
             badge->colour.SetValue({0, 1, 0, 1});
             badge->material.SetValue(std::make_shared<Material>("glossy"));
         },
         ImageState, "sprite=star colour=1,1,1,1 enabled=yes material=plain",
         "sprite=moon colour=0,1,0,1 enabled=no material=glossy"},
        {"raw image shows the node's texture",
         [](F& f, engine::SceneObject& o) {
             auto* raw = o.AddComponent<engine::ui::RawImage>();
             // The expected text before the write is empty: for a raw image, an unassigned node
             // clears the authored texture and does not take it as a default, unlike the sprite in
             // the row above.
             raw->SetTexture("authored");
             f.BindOn<UiRawImagePopulator>(o, "photo")->rawImage = engine::Ref<engine::ui::RawImage>(raw);
         },
         [](F& f) { f.Node<UiDataStorageNodeRawImage>("photo")->SetTexture(std::make_shared<Texture>("avatar")); },
         [](engine::SceneObject& o) { return o.GetComponent<engine::ui::RawImage>()->texture(); }, "", "avatar"},
        {"canvas switched off and sorted by its node",
         [](F& f, engine::SceneObject& o) {
             auto* canvas = o.AddComponent<engine::ui::Canvas>();
             // The order 2 becomes the default and is shown until the node supplies 9.
             canvas->SetSortingOrder(2);
             f.BindOn<UiCanvasPopulator>(o, "layer")->canvas = engine::Ref<engine::ui::Canvas>(canvas);
         },
         [](F& f) {
             auto layer = f.Node<UiDataStorageNodeCanvas>("layer");
             layer->disabled.SetValue(true);
             layer->sortOrder.SetValue(9);
         },
         [](engine::SceneObject& o) {
             auto* canvas = o.GetComponent<engine::ui::Canvas>();
             return std::string(canvas->enabled() ? "on" : "off") + " " + std::to_string(canvas->sortingOrder());
         },
         "on 2", "off 9"},
        {"canvas group switches",
         [](F& f, engine::SceneObject& o) {
             auto* group = o.AddComponent<engine::ui::CanvasGroup>();
             // Set explicitly so that the first comparison shows the group's own value being kept
             // as the default.
             group->SetIgnoreParentGroups(true);
             f.BindOn<UiCanvasGroupPopulator>(o, "popup")->canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
         },
         [](F& f) {
             auto popup = f.Node<UiDataStorageNodeCanvasGroup>("popup");
             // Two of the three switches are written. Raycast blocking stays unassigned and must
             // remain at 1, which shows that each slot falls back separately.
             popup->interactable.SetValue(false);
             popup->ignoreParentGroups.SetValue(false);
         },
         [](engine::SceneObject& o) {
             auto* g = o.GetComponent<engine::ui::CanvasGroup>();
             return std::string("interactable=") + (g->interactable() ? "1" : "0") + " blocks=" +
                    (g->blocksRaycasts() ? "1" : "0") + " ignore=" + (g->ignoreParentGroups() ? "1" : "0");
         },
         "interactable=1 blocks=1 ignore=1", "interactable=0 blocks=1 ignore=0"},
        {"toggle ticked by its node",
         [](F& f, engine::SceneObject& o) {
             // The toggle starts off and the node is unassigned, so off is also the default the
             // first refresh writes.
             auto* toggle = o.AddComponent<engine::ui::Toggle>();
             f.BindOn<UiTogglePopulator>(o, "music")->toggle = engine::Ref<engine::ui::Toggle>(toggle);
         },
         [](F& f) { f.Node<UiDataStorageNodeToggle>("music")->ticked.SetValue(true); },
         [](engine::SceneObject& o) { return std::string(o.GetComponent<engine::ui::Toggle>()->isOn() ? "on" : "off"); },
         "off", "on"},
        {"slider ranged once at set-up, valued every frame",
         [](F& f, engine::SceneObject& o) {
             auto* slider = o.AddComponent<engine::ui::Slider>();
             f.BindOn<UiSliderPopulator>(o, "volume")->slider = engine::Ref<engine::ui::Slider>(slider);
         },
         [](F& f) {
             auto volume = f.Node<UiDataStorageNodeSlider>("volume");
             // 15 lies inside the range of 10 to 20 and is shown as it is. The new maximum of 100
             // comes too late: the range is read at set-up, so it stays 10..20.
             volume->value.SetValue(15);
             volume->maximumValue.SetValue(100);  // not applied after set-up
         },
         [](engine::SceneObject& o) {
             auto* s = o.GetComponent<engine::ui::Slider>();
             std::ostringstream out;
             out << s->minValue() << ".." << s->maxValue() << " at " << s->value();
             return out.str();
         },
         // The slider's own value 0, clamped into the node's range.
         "10..20 at 10", "10..20 at 15"},
        {"inverted progress on the fill",
         [](F& f, engine::SceneObject& o) {
             auto* image = o.AddComponent<engine::ui::Image>();
             image->SetType(engine::ui::ImageType::Filled);
             auto* progress = f.BindOn<UiProgressPopulator>(o, "loading");
             progress->filledImage = engine::Ref<engine::ui::Image>(image);
             // With no progress written the node counts as 0, and the inverted fill is 1 - 0 = 1.
             // After 0.25 it is 0.75.
             progress->inverted = true;
         },
         [](F& f) { f.Node<UiDataStorageNodeProgress>("loading")->SetProgress(0.25f); },
         [](engine::SceneObject& o) {
             std::ostringstream out;
             out << o.GetComponent<engine::ui::Image>()->fillAmount();
             return out.str();
         },
         "1", "0.75"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* object = engine::SceneObject::Create(c.name);
        c.build(*this, *object);
        Step();
        // Also confirms that build left a working populator before the node is touched.
        EXPECT_EQ(c.shown(*object), c.before);
        c.write(*this);
        Step();
        EXPECT_EQ(c.shown(*object), c.after);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(UiValuePopulators, WithoutTheirWidgetPopulatorsStayInert) {
    // All populators sit on one object without widgets. Each has a node, so the missing widget is
    // the reason it stays off.
    auto* object = engine::SceneObject::Create("Bare");
    std::vector<UiPopulator*> populators = {
        Bind<UiTextPopulator>(object, "title"),         Bind<UiRawTextPopulator>(object, "name"),
        Bind<UiImagePopulator>(object, "badge"),        Bind<UiRawImagePopulator>(object, "photo"),
        Bind<UIMaterialPopulator>(object, "glow"),      Bind<UiCanvasPopulator>(object, "layer"),
        Bind<UiCanvasGroupPopulator>(object, "popup"),  Bind<UiCanvasGroupCombinedPopulator>(object, "both"),
        Bind<UiTogglePopulator>(object, "music"),       Bind<UiSliderPopulator>(object, "volume"),
        Bind<UiProgressPopulator>(object, "loading"),   Bind<Ui3dMeshPopulator>(object, "model"),
    };
    // Added without Register, the reverse of the others: this populator can do without a widget
    // but not without its node.
    populators.push_back(object->AddComponent<UiPrefabPopulator>());  // its node is all it needs
    Step();
    for (auto* populator : populators) {
        EXPECT_FALSE(populator->WasSetup()) << typeid(*populator).name();
        EXPECT_FALSE(populator->enabled());
    }
    // Staying inert is not treated as an error, so nothing may be reported.
    EXPECT_TRUE(reports.empty());
}

// Data flows both ways here. A change made on the widget is written to the node, and the next
// refresh reads the same value back. Without the first half the refresh would put the widget back
// to its default and undo the user's choice.
TEST_F(UiValuePopulators, TheUsersChangeOfAToggleOrSliderGoesToTheNodeAndSurvivesTheRefresh) {
    auto* object = engine::SceneObject::Create("Settings");
    auto* toggle = object->AddComponent<engine::ui::Toggle>();
    auto* slider = object->AddComponent<engine::ui::Slider>();
    Bind<UiTogglePopulator>(object, "music")->toggle = engine::Ref<engine::ui::Toggle>(toggle);
    Bind<UiSliderPopulator>(object, "volume")->slider = engine::Ref<engine::ui::Slider>(slider);
    // Set-up connects the widgets' change events, so it has to be finished before the values are
    // changed.
    Step();
    toggle->SetIsOn(true);
    // 12 is within the node's range of 10 to 20, so clamping leaves it unchanged.
    slider->SetValue(12);
    // Two further frames of refreshes that could each overwrite the user's values.
    Step(2);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(slider->value(), 12);
    EXPECT_TRUE(Find<UiDataStorageNodeToggle>("music")->ticked.Value());
    EXPECT_FLOAT_EQ(Find<UiDataStorageNodeSlider>("volume")->value.Value(), 12);
    // The change of the toggle is passed on to the host as well as to the node.
    EXPECT_THAT(host.messages, ::testing::Contains("toggle music on"));
}

// A material can be shared by several graphics, so the populator gives its own graphic a copy and
// writes the property there. The test keeps the shared material at hand to show that it is not
// touched.
TEST_F(UiValuePopulators, AMaterialPropertyIsWrittenOnTheWidgetsOwnCopy) {
    auto shared = std::make_shared<engine::ui::Material>("ui_glow");
    shared->SetFloat("_Glow", 0.1f);
    auto* object = engine::SceneObject::Create("Glowing");
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetMaterial(shared);
    auto* populator = Bind<UIMaterialPopulator>(object, "glow");
    populator->graphics = engine::Ref<engine::ui::Graphic>(image);
    // Name and value on the populator are the defaults; the node's shaderName and shaderValue take
    // over once they are assigned.
    populator->propertyName = "_Glow";
    populator->propertyValue = 0.4f;
    Step();
    // The pointers must differ while the name stays the same: the widget has a copy of this
    // material, not a different one.
    ASSERT_NE(image->material(), shared);
    EXPECT_EQ(image->material()->name(), "ui_glow");
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_Glow"), 0.4f);

    auto glow = Find<UiDataStorageNodeMaterial>("glow");
    glow->shaderName.SetValue("_Fade");
    glow->shaderValue.SetValue(0.9f);
    Step();
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_Fade"), 0.9f);
    // Still the 0.1 set at the start, although 0.4 and later _Fade were written on the copy.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 0.1f);
    EXPECT_FALSE(shared->HasProperty("_Fade"));

    // Destroys the component alone; the image lives on. At shutdown the populator takes its copy
    // away, and the image is left with no material, not with the shared one.
    engine::DestroyImmediate(populator);
    EXPECT_EQ(image->material(), nullptr);
}

// Follows the holder through four states of its slot: unassigned, a template, the same template
// again, and an assigned but empty reference. The instance is rebuilt only when the template
// differs, so state inside a running instance survives a repeated write.
TEST_F(UiValuePopulators, ATemplateHolderReplacesItsInstanceOnlyWhenTheTemplateChanges) {
    auto* holderObject = engine::SceneObject::Create("Holder");
    auto* authored = engine::SceneObject::Create("Authored");
    authored->transform().SetParent(&holderObject->transform(), false);
    // A position other than the origin, so that the copy can be seen to take over the place of the
    // authored instance.
    authored->transform().SetLocalPosition({1, 2, 0});
    auto* populator = Bind<UiPrefabPopulator>(holderObject, "holder");
    populator->prefabInstance = engine::Ref<engine::SceneObject>(authored);
    // Lists the holder's children by name in order, separated by spaces, so a leftover or doubled
    // instance shows up in the string.
    auto children = [&] {
        std::string names;
        auto& t = holderObject->transform();
        for (int i = 0; i < t.childCount(); ++i) names += (names.empty() ? "" : " ") + t.GetChild(i)->sceneObject().name();
        return names;
    };
    Step(2);
    // No slot value: the authored instance gives way to a copy of itself, at its local place.
    EXPECT_EQ(children(), "Authored");
    ASSERT_TRUE(populator->prefabInstance);
    // The copy has the same name as the original, so only the address tells them apart. The old
    // pointer is compared here and not dereferenced, as its object has been replaced.
    EXPECT_NE(populator->prefabInstance.get(), authored);
    EXPECT_EQ(populator->prefabInstance->transform().localPosition().x, 1.0f);

    auto* star = engine::SceneObject::CreateTemplate("Star");
    auto holder = Find<UiDataStorageNodePrefab>("holder");
    holder->prefab.SetValue(engine::Ref<engine::SceneObject>(star));
    Step(2);
    EXPECT_EQ(children(), "Star");
    // Remembered to prove identity: a rebuilt instance would again be called "Star" and pass a
    // check by name.
    engine::SceneObject* first = populator->prefabInstance.get();
    holder->prefab.SetValue(engine::Ref<engine::SceneObject>(star));
    Step(2);
    EXPECT_EQ(populator->prefabInstance.get(), first);

    // An assigned empty reference is not the same as an unassigned slot. The unassigned slot fell
    // back to the authored instance; this one removes the instance and puts nothing in its place.
    holder->prefab.SetValue(engine::Ref<engine::SceneObject>());
    Step(2);
    EXPECT_EQ(children(), "");
    EXPECT_FALSE(populator->prefabInstance);
    EXPECT_TRUE(reports.empty());
}

// As with the UI material, colours go to a material owned by the renderer, so other users of the
// shared one keep their look.
TEST_F(UiValuePopulators, MeshColoursAreWrittenOnTheRenderersOwnMaterial) {
    auto shared = std::make_shared<engine::ui::Material>("hull");
    // The shared material knows _Rim but not _Color, which lets the end of the test detect a write
    // in either way: a changed value or a new property.
    shared->SetColor("_Rim", {0, 0, 1, 1});
    auto* object = engine::SceneObject::Create("Model");
    auto* renderer = object->AddComponent<engine::ui::MeshRenderer>();
    renderer->SetSharedMaterial(shared);
    Bind<Ui3dMeshPopulator>(object, "model")->meshRenderer = engine::Ref<engine::ui::MeshRenderer>(renderer);
    Step();
    ASSERT_TRUE(renderer->hasOwnMaterial());
    // _Color comes from the node's constant red. _Rim has no value on the node, so the blue found
    // on the material is kept as its default.
    EXPECT_EQ(Colour(renderer->material()->GetColor("_Color")), "1,0,0,1");
    EXPECT_EQ(Colour(renderer->material()->GetColor("_Rim")), "0,0,1,1");

    auto model = Find<UiDataStorageNodeMesh>("model");
    // The map is keyed by the id from the panel, which is also the name of the shader property.
    model->ShaderColourMap().Item("_Rim")->SetValue({0, 1, 0, 1});
    Step();
    EXPECT_EQ(Colour(renderer->material()->GetColor("_Rim")), "0,1,0,1");
    // _Color was written on the renderer's own material and must not have been added to the shared
    // one.
    EXPECT_FALSE(shared->HasColor("_Color"));
    EXPECT_EQ(Colour(shared->GetColor("_Rim")), "0,0,1,1");
    EXPECT_TRUE(reports.empty());
}

// ---- taps inside canvas groups ----

class UiCanvasGroupTaps : public UiValuePopulators {
protected:
    // Popup (group "popup") > Inner (group "inner", traversable or not) > Button; Popup > Label;
    // Other stands apart.
    void Build(bool innerTraversable) {
        // Builds the tree shared by the tap tests. The outer group is traversable in both
        // variants; the parameter changes the inner group alone, so a difference in the answers
        // comes from that flag.
        popup = engine::SceneObject::Create("Popup");
        inner = Child(popup, "Inner");
        button = Child(inner, "Button");
        label = Child(popup, "Label");
        other = engine::SceneObject::Create("Other");
        Group(popup, "popup", true);
        Group(inner, "inner", innerTraversable);
        // The groups begin to answer their nodes' tap action at set-up; before this frame a
        // question would get no answer.
        Step();
    }
    engine::SceneObject* Child(engine::SceneObject* parent, const char* name) {
        auto* child = engine::SceneObject::Create(name);
        child->transform().SetParent(&parent->transform(), false);
        return child;
    }
    void Group(engine::SceneObject* object, const std::string& node, bool traversable) {
        auto* populator = Bind<UiCanvasGroupPopulator>(object, node);
        populator->canvasGroup = engine::Ref<engine::ui::CanvasGroup>(object->AddComponent<engine::ui::CanvasGroup>());
        // With the flag off, a group counts a tap on itself but none on the objects below it.
        populator->allowTouchTraverse = traversable;
    }
    // The answers the group's node collects for a tap on the object.
    std::string Ask(const std::string& node, engine::SceneObject* touched, engine::SceneObject* pressable = nullptr) {
        // Touched and pressable are separate: when a pressable object is given, the answer goes by
        // it. Touching Other with Label as pressable counts as inside "popup", though Other alone
        // is outside.
        TouchedObjectInfo tap{engine::Ref<engine::SceneObject>(touched), engine::Ref<engine::SceneObject>(pressable)};
        std::string answers;
        // The answers are gathered during Raise and returned right after it, so subscribers must
        // reply synchronously. They are joined without a separator: no reply gives an empty string
        // and two replies give "insideinside", and both fail the comparison.
        Find<UiDataStorageNodeCanvasGroup>(node)->processValidUiTapAction.Raise(
            tap, [&](bool inside) { answers += inside ? "inside" : "outside"; });
        return answers;
    }
    // Filled by Build, null until then; every test calls it first.
    engine::SceneObject *popup = nullptr, *inner = nullptr, *button = nullptr, *label = nullptr, *other = nullptr;
};

TEST_F(UiCanvasGroupTaps, ATapCountsBelowTheGroupUnlessANonTraversableGroupIsOnTheWay) {
    // Button lies below Inner, which does not let taps through, so for "popup" it is outside.
    // Label hangs directly under Popup and is inside.
    Build(false);
    EXPECT_EQ(Ask("popup", popup), "inside");
    EXPECT_EQ(Ask("popup", label), "inside");
    EXPECT_EQ(Ask("popup", button), "outside");
    EXPECT_EQ(Ask("popup", other), "outside");
    // The inner group answers for itself and, with its own flag off, for nothing below it.
    EXPECT_EQ(Ask("inner", inner), "inside");
    EXPECT_EQ(Ask("inner", button), "outside");
    // A press counts for its pressable object.
    EXPECT_EQ(Ask("popup", other, label), "inside");
}

TEST_F(UiCanvasGroupTaps, ATraversableInnerGroupLetsTheTapThrough) {
    // The counterpart of the test before: with the flag on, the same tap on Button counts for both
    // the inner and the outer group.
    Build(true);
    EXPECT_EQ(Ask("popup", button), "inside");
    EXPECT_EQ(Ask("inner", button), "inside");
}

TEST_F(UiCanvasGroupTaps, ACombinedGroupReportsInsideForEitherPanelAndOutsideForTheRest) {
    Build(true);
    // Placed on Other, which belongs to neither panel, so the result depends on the listed groups
    // and not on where the populator sits.
    auto* combined = Bind<UiCanvasGroupCombinedPopulator>(other, "both");
    // The two panels are in different branches: Inner with Button below it, and Label with a new
    // group of its own.
    combined->combinedCanvasGroup = {engine::Ref<engine::ui::CanvasGroup>(inner->GetComponent<engine::ui::CanvasGroup>()),
                                     engine::Ref<engine::ui::CanvasGroup>(label->AddComponent<engine::ui::CanvasGroup>())};
    auto* stray = engine::SceneObject::Create("Stray");
    // Build has already run its frame, so the combined populator needs another to be set up and
    // connected to its node.
    Step();
    auto both = Find<UiDataStorageNodeCombinedCanvasGroup>("both");
    std::string events;
    both->onCanvasGroupCombinedClicked.Subscribe([&] { events += "in "; });
    both->onOutsideCanvasGroupClicked.Subscribe([&] { events += "out "; });
    // Inner and Label are the panels and Button lies below Inner, which gives three times "in".
    // Popup contains both panels but is not inside either, and Stray is unrelated, so both give
    // "out".
    for (auto* touched : {inner, button, label, popup, stray}) {
        both->OnValidTap(TouchedObjectInfo{engine::Ref<engine::SceneObject>(touched), {}});
    }
    EXPECT_EQ(events, "in in in out out ");

    // Shut down: no longer asked.
    engine::DestroyImmediate(combined);
    events.clear();
    // After shutdown neither event may fire. An "out" would be wrong too, since nobody is left to
    // judge the tap.
    both->OnValidTap(TouchedObjectInfo{engine::Ref<engine::SceneObject>(inner), {}});
    EXPECT_EQ(events, "");
}

}  // namespace
