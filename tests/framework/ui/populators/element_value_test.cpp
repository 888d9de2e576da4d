// Element values: a node slot read with the widget's own value as fallback.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>

#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "framework/ui/populators/UiPopulator.hpp"
#include "tests/framework/ui/populators/populator_fixture.hpp"

using namespace Quorvale::Ui;
using Quorvale::Localisation::LocalisationString;

namespace {

// Gives each way a slot can be filled: "plain" and "title" have nothing assigned, "constant" and
// "greeting" carry an authored constant, and "referenced" points through "#on" to the boolean
// node, whose value is true.
const char* const kElementAsset = R"({"mapEntryList":[
    {"key":"Quorvale.Ui.UiDataStorageNodeBooleanValue","value":[{"$id":"on","identifier":"on","value":true}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeImage","value":[
        {"identifier":"plain"},
        {"identifier":"constant","disabled":{"constantValue":true,"constantValueSet":true}},
        {"identifier":"referenced","disabled":{"referenceValue":{"$ref":"#on"}}}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeText","value":[
        {"identifier":"title"},
        {"identifier":"greeting","text":{"constantValue":"loc_hello","constantValueSet":true}}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeTransform","value":[{"identifier":"marker"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodeSlider","value":[{"identifier":"volume"}]},
    {"key":"Quorvale.Ui.UiDataStorageNodePrefab","value":[{"identifier":"holder"}]}]})";

class UiElementValue : public populator_test::PopulatorTest {
protected:
    // The converter is set before the asset is loaded, since tests expect bracketed text from
    // slots they never initialise themselves.
    void SetUp() override {
        PopulatorTest::SetUp();
        host.converter = &brackets;
        Load(kElementAsset);
    }
    // Returns the slot itself and not a copy of its value, so a write through the result is seen
    // by every element made over the same slot.
    std::shared_ptr<UiDataStorageNode::BooleanValue> Disabled(const std::string& image) {
        return UiPopulator::SlotOf(Find<UiDataStorageNodeImage>(image), &UiDataStorageNodeImage::disabled);
    }
    // The host is given just its address, so it has to live as long as the fixture.
    ui_test::BracketConverter brackets;
};

// How an authored boolean slot reads, with the widget's default false.
struct SlotCase {
    const char* name;
    const char* image;  // "" for no slot at all
    // Tells an unassigned slot apart from one that holds false; the value alone could not, because
    // the default is false as well.
    bool assigned;
    bool value;
};

TEST_F(UiElementValue, ReadsTheSlotWhenAssignedElseTheDefault) {
    const SlotCase cases[] = {
        {"no slot", "", false, false},
        {"unassigned slot", "plain", false, false},
        {"authored constant", "constant", true, true},
        {"referenced value node", "referenced", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null slot is allowed: the element then has nothing but its default to read.
        UiPopulator::BooleanValue element(*c.image ? Disabled(c.image) : nullptr, false);
        EXPECT_EQ(element.DataAssigned(), c.assigned);
        EXPECT_EQ(element.Value(), c.value);
        // An assigned slot hides the default but does not overwrite it.
        EXPECT_EQ(element.Default(), false);
    }
}

TEST_F(UiElementValue, FollowsWritesAndUnsetOfTheSlotWithoutBeingMadeAgain) {
    auto slot = Disabled("plain");
    // The default is true so that the false written next can only come from the slot.
    UiPopulator::BooleanValue element(slot, true);
    EXPECT_TRUE(element.Value());
    slot->SetValue(false);
    EXPECT_TRUE(element.DataAssigned());
    EXPECT_FALSE(element.Value());
    slot->Unset();
    EXPECT_FALSE(element.DataAssigned());
    EXPECT_TRUE(element.Value());

    // Unset leaves an authored constant in place.
    auto constant = Disabled("constant");
    UiPopulator::BooleanValue authored(constant, false);
    // The written value lies over the authored true. Unset takes away just that layer, so the
    // element reads true again, and its default of false stays unused.
    constant->SetValue(false);
    EXPECT_FALSE(authored.Value());
    constant->Unset();
    EXPECT_TRUE(authored.Value());
}

TEST_F(UiElementValue, ChangedFlagOfTheDefaultWhileUnassignedAndOfTheSlotOnceAssigned) {
    auto slot = Disabled("plain");
    UiPopulator::BooleanValue element(slot, false);
    // A new element counts as changed once, which makes its first reader apply the value. Reading
    // the flag also clears it, so the second call gives false.
    EXPECT_TRUE(element.AcquireDataChanged());
    EXPECT_FALSE(element.AcquireDataChanged());
    // UpdateDefault raises the flag, unlike SetDefault further down; which one is called decides
    // whether the reader applies the new default.
    element.UpdateDefault(true);
    EXPECT_TRUE(element.Value());
    EXPECT_TRUE(element.AcquireDataChanged());
    EXPECT_FALSE(element.AcquireDataChanged());
    // Setting the default is no change.
    element.SetDefault(false);
    EXPECT_FALSE(element.AcquireDataChanged());
    EXPECT_FALSE(element.Value());

    // Assigned: the slot's own flag is consumed, the default stays.
    slot->SetValue(true);
    EXPECT_TRUE(element.AcquireDataChanged());
    // Element and slot share one flag while the slot is assigned: asking the element has used it
    // up, so another reader of the same slot would find no change.
    EXPECT_FALSE(slot->AcquireChanged());
    EXPECT_FALSE(element.AcquireDataChanged());
    // Ignored while the slot is assigned: the default remains false and no change is flagged.
    element.UpdateDefault(true);
    EXPECT_FALSE(element.Default());
    EXPECT_FALSE(element.AcquireDataChanged());
    slot->Unset();
    EXPECT_FALSE(element.AcquireDataChanged());  // the default did not change
}

TEST_F(UiElementValue, TheSlotKeepsItsNodeAlive) {
    auto slot = Disabled("plain");
    // A weak pointer, so the test itself does not keep the node alive; after the asset is gone,
    // only the slot can.
    std::weak_ptr<UiDataStorageNode> node = Find<UiDataStorageNodeImage>("plain");
    asset->Shutdown();
    asset.reset();
    ASSERT_FALSE(node.expired());
    UiPopulator::BooleanValue element(slot, true);
    // Writing and reading still work without the asset, so an element may outlive the asset its
    // slot came from.
    slot->SetValue(false);
    EXPECT_FALSE(element.Value());
}

// A localised text reads the slot's text when assigned, else the widget's text as a key.
struct LocalisedCase {
    const char* name;
    const char* text;  // "" for no slot
    // Matters only for rows with a slot, because the converter belongs to the slot. The "no slot"
    // row has true here and still shows unconverted text.
    bool converter;
    // Brackets mark a key that went through the fixture's converter; a leading asterisk marks one
    // shown without any converter.
    const char* shown;
};

TEST_F(UiElementValue, LocalisedTextUsesTheWidgetsTextAsAKey) {
    const LocalisedCase cases[] = {
        {"unassigned slot", "title", true, "[loc_widget]"},
        {"assigned slot", "greeting", true, "[loc_hello]"},
        {"no slot", "", true, "*loc_widget"},
        {"slot without converter", "title", false, "*loc_widget"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<UiDataStorageNode::LocalisationValue> slot;
        if (*c.text) {
            slot = UiPopulator::SlotOf(Find<UiDataStorageNodeText>(c.text), &UiDataStorageNodeText::text);
            // Takes the converter away from this slot alone and leaves the host's in place.
            if (!c.converter) slot->Initialise(nullptr);
        }
        UiPopulator::LocalisationValue element(slot, "loc_widget");
        // The default stays the plain key, whatever text is shown for it.
        EXPECT_EQ(element.Default().Key(), "loc_widget");
        EXPECT_EQ(element.Text(), c.shown);
    }
}

class ElementValueBraceConverter : public Quorvale::Localisation::ILocalisationConverter {
public:
    std::string LanguageCode() override { return "en-US"; }
    // A second converter whose output can't be mistaken for the bracket one, so a test can see
    // which of the two was used. An absent key gives no text instead of empty braces.
    std::optional<std::string> ConvertLocalisationText(const std::optional<std::string>& key) override {
        return key ? "{" + *key + "}" : std::optional<std::string>();
    }
};

// A panel's populators are set up before the UI manager initialises the panel's storage, which
// gives the slots their converter: the default is translated by the converter there is when shown.
TEST_F(UiElementValue, TheDefaultTextUsesTheConverterInForceWhenShown) {
    auto slot = UiPopulator::SlotOf(Find<UiDataStorageNodeText>("title"), &UiDataStorageNodeText::text);
    // Puts the slot in the state it has before the panel's storage is initialised.
    slot->Initialise(nullptr);
    UiPopulator::LocalisationValue element(slot, "loc_widget");
    EXPECT_EQ(element.Text(), "*loc_widget");
    // The element is not made again. Its text changes because the default is converted each time
    // it is asked for, with the converter the slot has at that moment.
    slot->Initialise(&brackets);
    EXPECT_EQ(element.Text(), "[loc_widget]");
    ElementValueBraceConverter braces;
    slot->Initialise(&braces);
    EXPECT_EQ(element.Text(), "{loc_widget}");
}

TEST_F(UiElementValue, ALocalisedTextFollowsTheSlotAndANewDefaultKeepsTheConverter) {
    auto slot = UiPopulator::SlotOf(Find<UiDataStorageNodeText>("title"), &UiDataStorageNodeText::text);
    UiPopulator::LocalisationValue element(slot, "loc_widget");
    // A written value is a key too and goes through the converter just as the default does.
    slot->SetValue(LocalisationString("loc_written"));
    EXPECT_EQ(element.Text(), "[loc_written]");
    slot->Unset();
    // After Unset the default is shown again. Both ways of replacing it keep the conversion, as it
    // comes from the slot and not from the old default.
    element.UpdateDefault(LocalisationString("loc_moved"));
    EXPECT_EQ(element.Text(), "[loc_moved]");
    element.SetDefault(LocalisationString("loc_set"));
    EXPECT_EQ(element.Text(), "[loc_set]");
}

// Every kind over its own slot class: the default while unassigned, the written value after.
template <class TElement, class TNode, class TOwner, class TSlot, class TValue>
void CheckKind(const std::shared_ptr<TNode>& node, TSlot TOwner::*member, TValue fallback, TValue written) {
    // Adds the element type to a failure, since all kinds run through these same lines.
    SCOPED_TRACE(typeid(TElement).name());
    // The member's owner is a template parameter of its own because the slot may be declared in a
    // base of the node's class, as prefix is.
    auto slot = UiPopulator::SlotOf(node, member);
    TElement element(slot, fallback);
    EXPECT_FALSE(element.DataAssigned());
    EXPECT_TRUE(element.Value() == fallback);
    // The written value must differ from the fallback, or the check after it would pass without
    // the slot being read.
    slot->SetValue(written);
    EXPECT_TRUE(element.Value() == written);
}

TEST_F(UiElementValue, EveryKindReadsItsOwnSlotClass) {
    // One image node serves several kinds. Each uses a different slot, so a write by one kind
    // leaves the next one's slot unassigned.
    auto image = Find<UiDataStorageNodeImage>("plain");
    auto marker = Find<UiDataStorageNodeTransform>("marker");
    auto volume = Find<UiDataStorageNodeSlider>("volume");
    auto holder = Find<UiDataStorageNodePrefab>("holder");
    auto title = Find<UiDataStorageNodeText>("title");
    // Made directly, because the asset above has no canvas node.
    auto canvas = std::make_shared<UiDataStorageNodeCanvas>();
    // Stands as the written prefab at the end, against an empty reference as the fallback.
    engine::Ref<engine::SceneObject> widget(engine::SceneObject::Create("Template"));

    CheckKind<UiPopulator::BooleanValue>(image, &UiDataStorageNodeImage::disabled, false, true);
    CheckKind<UiPopulator::IntegerValue>(canvas, &UiDataStorageNodeCanvas::sortOrder, 3, 7);
    CheckKind<UiPopulator::FloatValue>(volume, &UiDataStorageNodeSlider::value, 0.5f, 0.25f);
    // Strings are built explicitly: the value type is deduced from the arguments, and plain
    // literals would be compared and stored as pointers.
    CheckKind<UiPopulator::StringValue>(title, &UiDataStorageNodeTextCommon::prefix, std::string("a"),
                                        std::string("b"));
    CheckKind<UiPopulator::ColourValue>(image, &UiDataStorageNodeImage::colour, sys::Color{1, 1, 1, 1},
                                        sys::Color{1, 0, 0, 0.5f});
    CheckKind<UiPopulator::RectangleValue>(marker, &UiDataStorageNodeTransform::screenRectangle,
                                           sys::Rect{0, 0, 1, 1}, sys::Rect{10, 20, 30, 40});
    CheckKind<UiPopulator::Vector3Value>(marker, &UiDataStorageNodeTransform::screenPosition,
                                         sys::Vector3{1, 2, 3}, sys::Vector3{4, 5, 6});
    // Null is a valid default here. Shared pointers compare by identity, so the element must
    // return the very sprite that was written.
    CheckKind<UiPopulator::SpriteValue>(image, &UiDataStorageNodeImage::sprite, std::shared_ptr<Sprite>(),
                                        std::make_shared<Sprite>());
    CheckKind<UiPopulator::MaterialValue>(image, &UiDataStorageNodeImage::material, std::shared_ptr<Material>(),
                                          std::make_shared<Material>());
    CheckKind<UiPopulator::PrefabValue>(holder, &UiDataStorageNodePrefab::prefab, engine::Ref<engine::SceneObject>(),
                                        widget);
}

}  // namespace
