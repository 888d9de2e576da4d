// The node tree of a panel read from its asset file, driven by hand: slots, lists, cells and
// the cloning of list elements with their references.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "tests/framework/ui/nodes/ui_host.hpp"
#include "tests/support/error_capture.hpp"

using namespace Quorvale::Ui;

namespace {

// Reads a panel from a fixture file and initialises it against a test host, so each test starts
// with a fresh tree. The asset files nodes by type and identifier; the "rows" list holds a
// template cell in element, and cloning that cell gives the list its elements. Tests play the
// parts of game code, widgets and bindings by calling the nodes directly.
class UiPanelTree : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        asset = ui_test::ReadFixture("panel_nodes.json");
        asset->Initialise(nullptr, &host);
        list = asset->FindDataStorageNode<UiDataStorageNodeList>("rows");
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        // A test may already have shut the asset down, which leaves the host null; a second
        // Shutdown is then skipped.
        if (asset->Host()) asset->Shutdown();
        engine::Runtime::Reset();
    }

    ui_test::TestHost host;
    std::shared_ptr<UiDataStorageAsset> asset;
    std::shared_ptr<UiDataStorageNodeList> list;
};

TEST_F(UiPanelTree, ReadsNodesAndTheirReferencesFromTheFile) {
    auto headline = asset->FindDataStorageNode<UiDataStorageNodeText>("headline");
    auto cell = asset->FindDataStorageNode<UiDataStorageNodeCell>("row");
    ASSERT_NE(headline, nullptr);
    ASSERT_NE(cell, nullptr);
    // References in the file resolve to the filed nodes themselves, not to copies, so comparing
    // pointers is enough here and for the components.
    EXPECT_EQ(list->element, cell);
    ASSERT_EQ(cell->components.size(), 3u);
    EXPECT_EQ(cell->components[1], asset->FindDataStorageNode<UiDataStorageNodeRawText>("name"));
    // A substitution by identifier, and a slot that shares a value node.
    EXPECT_EQ(headline->FormatText("{count} left"), "x7 left!");
    auto button = asset->FindDataStorageNode<UiDataStorageNodeButton>("close");
    EXPECT_EQ(button->backButtonMode, UiDataStorageNodeButton::BackButtonMode::Back);
    EXPECT_TRUE(button->singleTouch);
}

TEST_F(UiPanelTree, AFrameDrivenByHandReachesTheBindingsAndGameCodeInOrder) {
    auto headline = asset->FindDataStorageNode<UiDataStorageNodeText>("headline");
    auto count = asset->FindDataStorageNode<UiDataStorageNodeRawText>("count");
    auto close = asset->FindDataStorageNode<UiDataStorageNodeButton>("close");
    auto sound = asset->FindDataStorageNode<UiDataStorageNodeToggle>("sound");
    auto anchor = asset->FindDataStorageNode<UiDataStorageNodeTransform>("anchor");
    auto follower = asset->FindDataStorageNode<UiDataStorageNodeTransform>("follower");
    // Follower is told to take its rectangle from anchor before anchor has any instance; the
    // rectangle arrives later, through RegisterInstance.
    follower->FollowOtherElement(anchor, UiDataStorageNodeTransform::FollowMode::Rectangle, "");
    // The bindings' first frame applies every slot's initial state once.
    EXPECT_TRUE(sound->ticked.AcquireChanged());
    EXPECT_TRUE(sound->ticked.Value());

    // Game code writes, the widgets report input, the bindings read.
    count->text.SetValue("3");
    asset->CloneListElement(*list, "first", false);
    close->OnPressed();
    // Widget input writes the slot, which raises the changed flag again after the first read above
    // had cleared it.
    sound->OnTickedChanged(false);
    anchor->RegisterInstance("button", true, {10, 20, 0}, {5, 15, 10, 10});
    // Moves the host to a new frame, so the second press does not share a frame with the first.
    ++host.frame;
    close->OnPressed();

    EXPECT_EQ(headline->FormatText("{count} left"), "x3 left!");
    EXPECT_TRUE(sound->ticked.AcquireChanged());
    EXPECT_FALSE(sound->ticked.Value());
    // The rectangle given to anchor's instance has reached the follower without a call on the
    // follower itself.
    EXPECT_EQ(follower->screenRectangle.Value(), sys::Rect(5, 15, 10, 10));
    // Messages appear in the order the input came in, with the toggle between the two presses.
    // Writing text and cloning an element send none.
    EXPECT_EQ(host.messages, (std::vector<std::string>{"button close", "toggle sound off", "button close"}));
    const Quorvale::Collections::Generic::LinkedList<std::shared_ptr<UiDataStorageNode>>* nodes = nullptr;
    EXPECT_TRUE(list->AcquireModifiedList(nodes));
    // The count is 1 because the template cell is not an element of its own list.
    EXPECT_EQ(nodes->Count(), 1);
}

TEST_F(UiPanelTree, AnAnimateNodeFiledAfterItsNodesKeepsTheirRegistrations) {
    auto pulse = asset->FindDataStorageNode<UiDataStorageNodeAnimate>("pulse");
    auto name = asset->FindDataStorageNode<UiDataStorageNodeRawText>("name");
    ASSERT_EQ(pulse->affectedNodeList.size(), 1u);
    // The animate node holds its nodes weakly, so lock() is needed to compare. The nodes hold
    // their animators strongly, and strong links both ways would keep the pair alive.
    EXPECT_EQ(pulse->affectedNodeList[0].lock(), name);
    pulse->SetAnimationTimeValues(1.0f);
    pulse->SetAnimateState(UiDataStorageNodeAnimate::State::Forward);
    pulse->OnUpdate();
    // One playing animate node counts as one reference on the text it affects.
    EXPECT_EQ(name->AnimatorReferenceCount, 1);
}

// Clones the template twice and checks that links inside each copy lead to nodes of that same
// copy. A link left pointing at the template would make all rows change together.
TEST_F(UiPanelTree, ClonedCellsReferenceTheirOwnComponentsOnly) {
    auto first = asset->CloneListElement<UiDataStorageNodeCell>(*list, "a", false);
    // The last argument files the new element as disabled, which the disable map confirms further
    // down.
    auto second = asset->CloneListElement<UiDataStorageNodeCell>(*list, "b", true);
    for (const auto& [cell, id] : {std::pair{first, "a"}, std::pair{second, "b"}}) {
        auto pulse = std::dynamic_pointer_cast<UiDataStorageNodeAnimate>(cell->components[0]);
        auto name = std::dynamic_pointer_cast<UiDataStorageNodeRawText>(cell->components[1]);
        auto title = cell->FirstText();
        ASSERT_TRUE(pulse && name && title);
        // The id given to the clone is passed on to its components, so nodes that share an
        // identifier can still be told apart.
        EXPECT_EQ(name->customIdentifier, id);
        EXPECT_EQ(title->GetDisplayName(0, {}), std::string("title[") + id + "]");
        ASSERT_EQ(title->substitutionTextList.size(), 1u);
        // The template's title refers to the template's name node; in the clone that reference has
        // been moved to the cloned name node.
        EXPECT_EQ(title->substitutionTextList[0], name);
        ASSERT_EQ(name->animatorList.size(), 1u);
        EXPECT_EQ(name->animatorList[0], pulse);
        // The clone's text is driven by the clone's animate node.
        ASSERT_EQ(pulse->affectedNodeList.size(), 1u);
        EXPECT_EQ(pulse->affectedNodeList[0].lock(), name);
        name->text.SetValue(std::string("cell ") + id);
        EXPECT_EQ(title->FormatText("Row: {name}"), std::string("Row: cell ") + id);
    }
    // An empty custom identifier selects the template's own node. Its list still has one entry, so
    // neither clone registered with it.
    auto templatePulse = asset->FindDataStorageNode<UiDataStorageNodeAnimate>("pulse", "");
    EXPECT_EQ(templatePulse->affectedNodeList.size(), 1u);

    const Quorvale::Collections::Generic::LinkedList<std::shared_ptr<UiDataStorageNode>>* nodes = nullptr;
    const Quorvale::Collections::Generic::HashSet<std::shared_ptr<UiDataStorageNode>>* disabled = nullptr;
    EXPECT_TRUE(list->AcquireModifiedList(nodes));
    EXPECT_EQ(nodes->Count(), 2);
    // Acquiring clears the modified state, so a second call without a change returns false.
    EXPECT_FALSE(list->AcquireModifiedList(nodes));
    // The disable map has a modified state of its own, which the two list reads above did not
    // clear.
    EXPECT_TRUE(list->AcquireModifiedDisableMap(disabled));
    EXPECT_TRUE(disabled->Contains(second));
    // The components of a clone are filed in the asset too, so they can be found by identifier and
    // custom identifier.
    EXPECT_EQ(asset->FindDataStorageNode<UiDataStorageNodeRawText>("name", "b"),
              std::dynamic_pointer_cast<UiDataStorageNodeRawText>(second->components[1]));
}

// A reader that kept up is told which nodes came at the end, and only while nothing else changed.
TEST_F(UiPanelTree, TheListNamesWhatWasAppendedSinceItWasLastAcquired) {
    using Nodes = std::vector<std::shared_ptr<UiDataStorageNode>>;
    const Quorvale::Collections::Generic::LinkedList<std::shared_ptr<UiDataStorageNode>>* nodes = nullptr;
    const Nodes* appended = nullptr;
    auto a = asset->CloneListElement(*list, "a", false);
    // Never acquired before: nothing to build on.
    EXPECT_TRUE(list->AcquireModifiedList(nodes, appended));
    // A null pointer tells the reader to rebuild from the whole list.
    EXPECT_EQ(appended, nullptr);

    auto b = asset->CloneListElement(*list, "b", false);
    auto c = asset->CloneListElement(*list, "c", true);
    EXPECT_TRUE(list->AcquireModifiedList(nodes, appended));
    ASSERT_NE(appended, nullptr);
    // Both additions since the last read are reported together, in the order they were added.
    EXPECT_EQ(*appended, (Nodes{b, c}));
    EXPECT_FALSE(list->AcquireModifiedList(nodes, appended));
    ASSERT_NE(appended, nullptr);
    // Empty is not the same as null here: the reader is up to date and has nothing to add, so no
    // rebuild is needed.
    EXPECT_TRUE(appended->empty());

    // Each change makes an append-only update wrong, since the reader's earlier nodes no longer
    // match the start of the list.
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a removal", [&] { list->RemoveNode(a); }},
        {"an emptied list", [&] { list->RemoveAll(); }},
        {"a node put in around the methods", [&] { list->nodeList.AddFirst(a); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with a plain append, so the list has something to report that the
        // following change must invalidate.
        auto d = asset->CloneListElement(*list, "d", false);
        c.change();
        // The third case edits nodeList directly and bypasses the list's methods, so the modified
        // state is raised by hand.
        list->dirty = true;
        EXPECT_TRUE(list->AcquireModifiedList(nodes, appended));
        EXPECT_EQ(appended, nullptr);
        // Takes the extra element out again; the read after it brings the reader level, so the
        // next case starts from a known state.
        asset->RemoveListElement(*list, d);
        (void)list->AcquireModifiedList(nodes, appended);
    }
}

TEST_F(UiPanelTree, RemovingElementsUnfilesThemAndTheirComponents) {
    auto cell = asset->CloneListElement(*list, "a", false);
    // One from the template and one from the clone.
    EXPECT_EQ(asset->FindDataStorageNodeList<UiDataStorageNodeRawText>("name").Count(), 2);
    bool shutDown = false;
    // Listens on a component and not on the cell, to show that removal reaches the nodes inside
    // it.
    std::dynamic_pointer_cast<UiDataStorageNodeCell>(cell)->components[1]->shutdownEvent.Subscribe([&] { shutDown = true; });
    asset->RemoveListElement(*list, cell);
    EXPECT_TRUE(shutDown);
    EXPECT_EQ(asset->FindDataStorageNodeList<UiDataStorageNodeRawText>("name").Count(), 1);
    // The remaining cell is the template, which removal of a clone must leave in place.
    EXPECT_EQ(asset->FindDataStorageNodeList<UiDataStorageNodeCell>("row").Count(), 1);
    // The template's animate node no longer counts the removed clone.
    EXPECT_EQ(asset->FindDataStorageNode<UiDataStorageNodeAnimate>("pulse")->affectedNodeList.size(), 1u);

    // RemoveAll keeps the elements in the asset.
    asset->CloneListElement(*list, "b", false);
    list->RemoveAll();
    EXPECT_EQ(list->nodeList.Count(), 0);
    // The template and "b": the list is empty, but "b" is still filed in the asset.
    // RemoveListElement is the call that takes an element out of both.
    EXPECT_EQ(asset->FindDataStorageNodeList<UiDataStorageNodeCell>("row").Count(), 2);
}

TEST_F(UiPanelTree, TheLastNodeOfANameTakesTheNameWithIt) {
    auto follower = asset->FindDataStorageNode<UiDataStorageNodeTransform>("follower");
    auto anchor = asset->FindDataStorageNode<UiDataStorageNodeTransform>("anchor");
    // The fixture has two transform nodes. Removing the first leaves the type's entry in the map
    // because anchor still uses it.
    asset->RemoveNode(sys::TypeOf<UiDataStorageNodeTransform>(), follower);
    EXPECT_TRUE(asset->nodeMap.ContainsKey("UiDataStorageNodeTransform"));
    asset->RemoveNode(sys::TypeOf<UiDataStorageNodeTransform>(), anchor);
    // The entry goes with its last node, so no empty list stays under the type name.
    EXPECT_FALSE(asset->nodeMap.ContainsKey("UiDataStorageNodeTransform"));
    // Removing the same node again fails on the missing type entry; it is not silently ignored.
    EXPECT_EQ(test_support::ErrorKindAndText([&] { asset->RemoveNode(sys::TypeOf<UiDataStorageNodeTransform>(), anchor); }),
              "System.Collections.Generic.KeyNotFoundException: The given key was not present in the dictionary. Key name: "
              "'UiDataStorageNodeTransform'");
}

TEST_F(UiPanelTree, ShutdownHandlersRunOnceAtTheFirstShutdown) {
    auto toggle = asset->FindDataStorageNode<UiDataStorageNodeToggle>("sound");
    int calls = 0;
    toggle->shutdownEvent.Subscribe([&] { ++calls; });
    asset->Shutdown();
    asset->Initialise(nullptr, &host);
    // The asset can be initialised again after a shutdown, but the handler subscribed before the
    // first one is gone, so the count stays at 1.
    asset->Shutdown();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(asset->Host(), nullptr);
}

// The cell lists itself as a component, so copying its components would never end. Cloning counts
// the depth and throws past 32 levels instead of exhausting the stack.
TEST(UiCells, ACellThatContainsItselfIsRefusedNotClonedForEver) {
    engine::Runtime::Reset();
    ui_test::TestHost host;
    auto asset = ui_test::ReadAsset(nlohmann::ordered_json::parse(R"({"mapEntryList":[
        {"key":"Quorvale.Ui.UiDataStorageNodeCell","value":[{"$id":"c","components":[{"$ref":"#c"}]}]},
        {"key":"Quorvale.Ui.UiDataStorageNodeList","value":[{"identifier":"rows","element":{"$ref":"#c"}}]}]})"));
    asset->Initialise(nullptr, &host);
    auto list = asset->FindDataStorageNode<UiDataStorageNodeList>("rows");
    EXPECT_EQ(test_support::ErrorText([&] { asset->CloneListElement(*list, "a", false); }),
              "Cells are nested deeper than 32 levels: a cell may not contain itself");
    asset->Shutdown();
    // The cell owns a reference to itself, so letting go of the asset would not free it. Unload
    // breaks such links.
    asset->Unload();
    engine::Runtime::Reset();
}

TEST(UiAssetUnload, NodesThatNameEachOtherAreFreed) {
    engine::Runtime::Reset();
    auto asset = ui_test::ReadAsset(nlohmann::ordered_json::parse(R"({"mapEntryList":[
        {"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[{"$id":"a","substitutionTextList":[{"$ref":"#b"}]},
                                                              {"$id":"b","substitutionTextList":[{"$ref":"#a"}]}]}]})"));
    // A weak pointer watches the node without owning it. A shared one would keep it alive and
    // defeat the check.
    std::weak_ptr<UiDataStorageNodeRawText> a = asset->GetSpecificDataStorage<UiDataStorageNodeRawText>()[0];
    // The two texts own each other through their substitution lists. Unload has to cut those links
    // before the asset is released, or neither count would reach zero.
    asset->Unload();
    asset.reset();
    EXPECT_TRUE(a.expired());
    engine::Runtime::Reset();
}

// ---- slots ----

TEST(UiSlots, TheChangedFlagReportsEveryWriteOnce) {
    UiDataStorageNode::IntegerValue slot;
    slot.constantValue = 4;
    // The constant counts only when this flag is set; a value alone would leave the slot
    // unassigned.
    slot.constantValueSet = true;
    // A new slot reports a change on its first read, so a binding applies the initial value
    // without a special case.
    EXPECT_TRUE(slot.AcquireChanged());
    EXPECT_EQ(slot.Value(), 4);
    EXPECT_FALSE(slot.AcquireChanged());
    // Writing the value it already has still counts as a change: the flag follows writes and does
    // not compare values.
    slot.SetValue(4);
    EXPECT_TRUE(slot.AcquireChanged());
    EXPECT_EQ(slot.Value(), 4);
    slot.Unset();
    EXPECT_TRUE(slot.AcquireChanged());
    // Unset removes the written value and raises the flag, but the slot stays assigned because the
    // constant is still there.
    EXPECT_TRUE(slot.Assigned());
}

TEST(UiSlots, ValueComesFromRunTimeThenReferenceThenConstant) {
    auto shared = Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageNodeStringValue>();
    shared->value = "shared";
    UiDataStorageNode::StringValue slot;
    EXPECT_FALSE(slot.Assigned());
    // With no source at all, reading throws, so callers check Assigned first.
    EXPECT_EQ(test_support::ErrorKindAndText([&] { (void)slot.Value(); }),
              "System.InvalidOperationException: Value has not been set. Either use the element's default value or check the "
              "value of 'Assigned' to see is a value is set");
    slot.constantValue = "constant";
    slot.constantValueSet = true;
    EXPECT_EQ(slot.Value(), "constant");
    slot.referenceValue = shared;
    // The reference wins although the constant is still set.
    EXPECT_EQ(slot.Value(), "shared");
    slot.SetValue("written");
    EXPECT_EQ(slot.Value(), "written");
    // Drops only the run-time value, so the next source in line, the shared node, shows again.
    slot.Unset();
    EXPECT_EQ(slot.Value(), "shared");
    // An empty string written this way counts as a value and hides the reference, where Unset
    // would reveal it.
    slot.SetEmpty();
    EXPECT_EQ(slot.Value(), "");
}

TEST(UiSlots, ALocalisedSlotKeepsItsOwnStringAndConverter) {
    ui_test::BracketConverter converter;
    UiDataStorageNode::LocalisationValue slot;
    slot.Initialise(&converter);
    Quorvale::Localisation::LocalisationString given("loc_title");
    slot.SetValue(given);
    // The slot stores its own copy, so the converter it attaches does not reach the caller's
    // string, whose converter stays null below.
    EXPECT_NE(&slot.Value(), &given);
    EXPECT_EQ(slot.Value().Key(), "loc_title");
    EXPECT_EQ(slot.Value().Converter(), &converter);
    EXPECT_EQ(slot.Text(), "[loc_title]");
    EXPECT_EQ(given.Converter(), nullptr);
    EXPECT_EQ(test_support::ErrorKindAndText([&] {
                  // The cast selects the overload that takes a pointer; a null pointer throws and
                  // does not clear the slot.
                  slot.SetValue(static_cast<const Quorvale::Localisation::LocalisationString*>(nullptr));
              }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

TEST(UiSlots, ReferenceMapRemapsMappedNodesOnly) {
    auto original = Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageNodeStringValue>();
    auto clone = Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageNodeStringValue>();
    auto other = Quorvale::KilnScriptableObject::CreateInstance<UiDataStorageNodeStringValue>();
    UiDataStorageNode::ReferenceMap map;
    map.AddMapping(original, clone);
    EXPECT_EQ(map.Remap(std::shared_ptr<UiDataStorageNodeStringValue>(original)), clone);
    // A node outside the map comes back unchanged, so references to nodes that were not cloned
    // stay shared.
    EXPECT_EQ(map.Remap(std::shared_ptr<UiDataStorageNodeStringValue>(other)), other);
    std::shared_ptr<UiDataStorageNodeStringValue> none;
    // A null reference is reported as not remapped and is no error, so optional links can be
    // passed in unchecked.
    EXPECT_FALSE(map.TryRemap(none));
    // An original may have one clone per map; a second mapping is refused instead of replacing the
    // first.
    EXPECT_THROW(map.AddMapping(original, other), sys::ArgumentException);
}

// ---- asset files ----

struct BadAssetCase {
    // Used as the readable part of the test's name, so it follows the same naming rules as an
    // identifier.
    const char* name;
    const char* document;
    const char* error;
};

class BadAssets : public ::testing::TestWithParam<BadAssetCase> {};

// Compares the whole message, so the file name, entry index, type and value index are all part of
// what is checked.
TEST_P(BadAssets, AreRefusedWithThePlace) {
    const auto& c = GetParam();
    EXPECT_EQ(test_support::ErrorText([&] { ui_test::ReadAsset(nlohmann::ordered_json::parse(c.document)); }), c.error);
}

// A "$ref" that starts with "#" looks for a "$id", and one without it looks for an identifier. An
// identifier must then match a single node, which is why the second row is refused although both
// targets exist. In the third row the target is found but has the wrong class for the slot.
// Indexes count from 0, so the repeated id is reported at value[1], its second use. An unknown
// type name fails for the entry as a whole, so that message has no value index.
INSTANTIATE_TEST_SUITE_P(
    UiAssetFiles, BadAssets,
    ::testing::Values(
        BadAssetCase{"UnknownRef",
                     R"({"mapEntryList":[{"key":"Quorvale.Ui.UiDataStorageNodeList","value":[{"element":{"$ref":"#nope"}}]}]})",
                     "panel.json: mapEntryList[0] 'Quorvale.Ui.UiDataStorageNodeList' value[0]: no node in this asset has "
                     "the '$id' \"nope\""},
        BadAssetCase{"AmbiguousIdentifier",
                     R"({"mapEntryList":[{"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[{"identifier":"t"},{"identifier":"t"}]},
                        {"key":"Quorvale.Ui.UiDataStorageNodeList","value":[{"element":{"$ref":"t"}}]}]})",
                     "panel.json: mapEntryList[1] 'Quorvale.Ui.UiDataStorageNodeList' value[0]: the identifier \"t\" names "
                     "more than one node; give the target an '$id'"},
        BadAssetCase{"WrongNodeClass",
                     R"({"mapEntryList":[{"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[{"$id":"t","suffix":{"referenceValue":{"$ref":"#t"}}}]}]})",
                     "panel.json: mapEntryList[0] 'Quorvale.Ui.UiDataStorageNodeRawText' value[0]: the node \"#t\" is not a "
                     "Quorvale.Ui.UiDataStorageNodeStringValue"},
        BadAssetCase{"NestedNodeInsteadOfReference",
                     R"({"mapEntryList":[{"key":"Quorvale.Ui.UiDataStorageNodeList","value":[{"element":{"identifier":"x"}}]}]})",
                     "panel.json: mapEntryList[0] 'Quorvale.Ui.UiDataStorageNodeList' value[0]: a node reference is "
                     "{\"$ref\": \"#id\"}, {\"$ref\": \"identifier\"} or null"},
        BadAssetCase{"RepeatedId",
                     R"({"mapEntryList":[{"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[{"$id":"a"},{"$id":"a"}]}]})",
                     "panel.json: mapEntryList[0] 'Quorvale.Ui.UiDataStorageNodeRawText' value[1]: the '$id' \"a\" is used "
                     "twice"},
        BadAssetCase{"NotAUiNode",
                     R"({"mapEntryList":[{"key":"Quorvale.Ui.UiDataStorageNodes","value":[{}]}]})",
                     "panel.json: mapEntryList[0] 'Quorvale.Ui.UiDataStorageNodes': Type 'Quorvale.Ui.UiDataStorageNodes' "
                     "is not a registered type.\nParameter name: typeName"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
