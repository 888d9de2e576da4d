// Selector nodes: the enumeration, bitmask, animation and generic families and the framework's
// own selectors, driven by hand through a stand-in manager.
#include <functional>

#include <gtest/gtest.h>

#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"
#include "tests/framework/ui/nodes/ui_host.hpp"
#include "tests/support/error_capture.hpp"

using namespace Quorvale::Ui;

namespace selector_test {
// Each value is a single bit, so that several can be held at once and taken apart again; a new
// value must be the next free power of two.
enum class Content { Gems = 1, Coins = 2, Chest = 4, Decoration = 8 };
// These are plain consecutive numbers, one stage at a time. The asset text below refers to them by
// number, so renumbering them would change which triggers match.
enum class Stage { Appear = 0, Idle = 1, Disappear = 2 };
}  // namespace selector_test
// The names listed here are the ones that state strings, parsing and StateStringList work with. A
// value outside the list, such as 16, shows up as its number.
SYS_ENUM(selector_test::Content, "SelectorTest+Content", Gems, Coins, Chest, Decoration)
SYS_ENUM(selector_test::Stage, "SelectorTest+Stage", Appear, Idle, Disappear)

namespace selector_test {

// Adds nothing but a type description, so what the tests observe is the behaviour of the bitmask
// base.
class OffersSelector : public UiDataStorageNodeSelectorBitmaskEnumeration<Content> {
public:
    static void Describe(sys::TypeBuilder<OffersSelector>& t) {
        t.Named("SelectorTest.OffersSelector", "Tests").Base<UiDataStorageNodeSelectorBitmaskEnumeration<Content>>();
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<OffersSelector>);
    }
};

// An animation selector whose sounds are authored, as the game's level-up animation has them.
class StageSelector : public UiDataStorageNodeSelectorAnimationEnumeration<Stage> {
public:
    // Adds no fields to BaseAudio, but gives the trigger a described type of its own, which the
    // authored list below is made of.
    struct Audio : BaseAudio {
        static void Describe(sys::TypeBuilder<Audio>& t) { t.Named("SelectorTest.StageSelector+Audio", "Tests").Base<BaseAudio>(); }
    };
    std::vector<Audio> audioTriggers;

    static void Describe(sys::TypeBuilder<StageSelector>& t) {
        // The name must match the "key" under which the asset text lists these nodes, and the
        // field name below must match its "audioTriggers" entry.
        t.Named("SelectorTest.StageSelector", "Tests").Base<UiDataStorageNodeSelectorAnimationEnumeration<Stage>>();
        t.Field("audioTriggers", &StageSelector::audioTriggers);
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<StageSelector>);
    }

protected:
    // Hands the base a view of the authored triggers in their order, which is also the order in
    // which the sounds play. The pointers refer to elements of audioTriggers and are valid only
    // until that vector changes.
    std::vector<const BaseAudio*> BaseAudioTriggers() const override {
        std::vector<const BaseAudio*> triggers;
        for (const auto& trigger : audioTriggers) triggers.push_back(&trigger);
        return triggers;
    }
};

}  // namespace selector_test

using selector_test::Content;
using selector_test::Stage;
using Toggle = UiDataStorageNodeSelectorToggle::State;
using Action = UiDataStorageNode::ActionState;

namespace {

template <class T>
std::shared_ptr<T> Make() {
    // Creates a selector on its own, with no asset or host behind it, which is enough for reading
    // and setting states.
    return Quorvale::KilnScriptableObject::CreateInstance<T>();
}

// A fresh toggle (authored Off) and a fresh offers selector, each counting its stateSetAction raises.
struct Selectors {
    std::shared_ptr<UiDataStorageNodeSelectorToggle> toggle = Make<UiDataStorageNodeSelectorToggle>();
    std::shared_ptr<selector_test::OffersSelector> offers = Make<selector_test::OffersSelector>();
    int raises = 0;
    Selectors() {
        // Assigned before anything is subscribed, so the authored value cannot count as a raise.
        // Off is the value 1, not the zero value.
        toggle->state = Toggle::Off;
        // Both handlers capture this, so a Selectors object must stay where it was built; a copy
        // would share the selectors while they went on counting in the first object.
        toggle->stateSetAction.Subscribe([this] { ++raises; });
        offers->stateSetAction.Subscribe([this] { ++raises; });
    }
};

// Tells which of the two selectors a case reads its state string from; the raise counter is shared
// by both.
enum class Read { Toggle, Offers };

struct SelectorCase {
    const char* name;
    Read read;
    std::function<void(Selectors&)> act;
    std::string stateString;
    int raises;
    std::string error;  // of the last operation, "(no error)" for none
};

// A scoped enumeration has no built-in |, so combined flags go through int. The result may be a
// value without a name, such as Gems | Coins = 3.
Content operator|(Content a, Content b) { return static_cast<Content>(static_cast<int>(a) | static_cast<int>(b)); }

// Adds the flags of `before` one by one, then runs the operation under test.
template <class F>
std::function<void(Selectors&)> Offers(F last, std::vector<Content> before = {}) {
    // The operation and the earlier flags are captured by value, because the returned function
    // sits in a static table and runs long after this call has ended.
    return [last, before](Selectors& s) {
        for (Content flags : before) s.offers->AddState(flags);
        last(*s.offers);
    };
}

// The raise counts include the preparing calls. Adding Coins and Decoration together is one raise
// and removing Coins is another, which makes 2. A refused operation raises nothing, so adding Gems
// twice stays at 1. Removal is refused only if none of the given flags is set.
const SelectorCase kSelectorCases[] = {
    {"an enumeration read before any set names its authored value",
     Read::Toggle, [](Selectors&) {}, "Off", 0, "(no error)"},
    {"setting a new value changes the string and raises once",
     Read::Toggle, [](Selectors& s) { s.toggle->SetCurrentState(Toggle::On); },
     "On", 1, "(no error)"},
    {"setting the value it has keeps the string and raises again",
     Read::Toggle,
     [](Selectors& s) {
         // The toggle is authored Off, so even this first call sets the value it already has, and
         // both calls are counted.
         s.toggle->SetCurrentState(Toggle::Off);
         s.toggle->SetCurrentState(Toggle::Off);
     },
     "Off", 2, "(no error)"},
    {"a value without a name reads as its number",
     Read::Toggle, [](Selectors& s) { s.toggle->SetCurrentState(static_cast<Toggle>(7)); },
     "7", 1, "(no error)"},
    {"an enumeration's state string cannot be written",
     Read::Toggle, [](Selectors& s) { s.toggle->SetCurrentStateString("On"); },
     "Off", 0, "Set the state with 'CurrentState'"},
    {"a new bitmask reads empty", Read::Offers, Offers([](auto&) {}), "", 0, "(no error)"},
    {"flags read in ascending bit order", Read::Offers, Offers([](auto& o) { o.AddState(Content::Gems); }, {Content::Chest}),
     "Gems|Chest", 2, "(no error)"},
    {"adding a flag already set is an error", Read::Offers, Offers([](auto& o) { o.AddState(Content::Gems); }, {Content::Gems}),
     "Gems", 1, "Cannot add a bitmask of the state which is already in the list: Gems"},
    {"setting a flag already set does nothing", Read::Offers, Offers([](auto& o) { o.SetState(Content::Gems); }, {Content::Gems}),
     "Gems", 1, "(no error)"},
    {"adding no flags is always an error", Read::Offers, Offers([](auto& o) { o.AddState(Content{}); }), "", 0,
     "Cannot add a bitmask of the state which is already in the list: 0"},
    {"setting no flags does nothing", Read::Offers, Offers([](auto& o) { o.SetState(Content{}); }), "", 0, "(no error)"},
    {"combined flags in an error read as their number",
     Read::Offers, Offers([](auto& o) { o.AddState(Content::Gems | Content::Coins); }, {Content::Gems | Content::Coins}),
     "Gems|Coins", 1, "Cannot add a bitmask of the state which is already in the list: 3"},
    {"removing a flag not set is an error", Read::Offers, Offers([](auto& o) { o.RemoveState(Content::Coins); }, {Content::Gems}),
     "Gems", 1, "Cannot remove a bitmask of the state which is not already in the list: Coins"},
    {"removing flags of which one is set clears that one",
     Read::Offers, Offers([](auto& o) { o.RemoveState(Content::Gems | Content::Coins); }, {Content::Gems}), "", 2, "(no error)"},
    {"removing keeps the other flags", Read::Offers, Offers([](auto& o) { o.RemoveState(Content::Coins); }, {Content::Coins | Content::Decoration}),
     "Decoration", 2, "(no error)"},
    {"clearing empties the string and raises", Read::Offers, Offers([](auto& o) { o.ClearState(); }, {Content::Gems}), "", 2,
     "(no error)"},
    {"a set bit without a name reads as its number",
     Read::Offers, Offers([](auto& o) { o.AddState(static_cast<Content>(16)); }, {Content::Gems}), "Gems|16", 2, "(no error)"},
    {"a bitmask's state string cannot be written", Read::Offers, Offers([](auto& o) { o.SetCurrentStateString("Gems"); }), "", 0,
     "Set the state with 'AddState() or RemoveState()'"},
};

TEST(UiSelectors, EachCaseReadsItsStateStringAndRaisesAsOftenAsItChanged) {
    for (const auto& c : kSelectorCases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so neither flags nor raises carry over to the next one.
        Selectors s;
        // Catches the error and returns its text, so the state and the raise count can still be
        // checked after a refused operation.
        const std::string error = test_support::ErrorTextOf<sys::InvalidOperationException>([&] { c.act(s); });
        // The two pointers have different types, and the conditional needs a common one; both are
        // therefore cast to the base that offers CurrentStateString.
        UiDataStorageNodeSelector* read = c.read == Read::Toggle ? static_cast<UiDataStorageNodeSelector*>(s.toggle.get())
                                                                 : static_cast<UiDataStorageNodeSelector*>(s.offers.get());
        EXPECT_EQ(error, c.error);
        // The string is optional, so its presence has to be settled before the lines below
        // dereference it.
        ASSERT_TRUE(read->CurrentStateString().has_value());
        EXPECT_EQ(*read->CurrentStateString(), c.stateString);
        EXPECT_EQ(s.raises, c.raises);
        // Polling again gives the same text.
        EXPECT_EQ(*read->CurrentStateString(), c.stateString);
    }
}

TEST(UiSelectors, StatesParseByExactNameOrNumberAndListInValueOrder) {
    EXPECT_EQ(UiDataStorageNodeSelectorToggle::GetState("Off"), Toggle::Off);
    // On is the value 0 and Off is 1, so the number in the text follows the enumeration and not
    // the everyday meaning of 0. Names are case-sensitive: "off" is refused below.
    EXPECT_EQ(UiDataStorageNodeSelectorToggle::GetState("0"), Toggle::On);
    EXPECT_EQ(selector_test::OffersSelector::GetState("Chest"), Content::Chest);
    EXPECT_EQ(test_support::ErrorTextOf<sys::ArgumentException>([] { UiDataStorageNodeSelectorToggle::GetState("off"); }),
              "Requested value 'off' was not found.");
    EXPECT_EQ(Make<UiDataStorageNodeSelectorBaseImage>()->StateStringList(),
              (std::vector<std::string>{"common", "rare", "epic", "hard", "soft", "empty"}));
    EXPECT_EQ(Make<selector_test::OffersSelector>()->StateStringList(),
              (std::vector<std::string>{"Gems", "Coins", "Chest", "Decoration"}));
}

TEST(UiSelectors, AGenericSelectorHasNoStringUntilSetAndNeverRaises) {
    auto generic = Make<UiDataStorageNodeSelectorGeneric>();
    int raises = 0;
    generic->stateSetAction.Subscribe([&] { ++raises; });
    // No value means that the state was never set, which differs from the empty but present string
    // of a new bitmask.
    EXPECT_FALSE(generic->CurrentStateString().has_value());
    // Here the string itself is the state, so writing it is allowed, unlike in the enumeration and
    // bitmask families. Subscribers are not told, so whoever writes it must act on the change.
    generic->SetCurrentStateString("tier_3");
    EXPECT_EQ(generic->CurrentStateString(), std::optional<std::string>("tier_3"));
    EXPECT_TRUE(generic->StateStringList().empty());
    EXPECT_EQ(raises, 0);
}

TEST(UiSelectors, QuadrantsFollowBottomAndLeft) {
    using Q = UiDataStorageNodeSelectorQuadrant::Quadrant;
    const struct { bool bottom, left; Q expected; } cases[] = {
        {true, true, Q::BottomLeft}, {false, true, Q::TopLeft}, {true, false, Q::BottomRight}, {false, false, Q::TopRight}};
    for (const auto& c : cases) EXPECT_EQ(UiDataStorageNodeSelectorQuadrant::GetQuadrant(c.bottom, c.left), c.expected);
}

// Selectors read from a panel asset, with sounds and a reference list.
class UiSelectorAsset : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the runtime state an earlier test may have left; TearDown does the same for the
        // next one.
        engine::Runtime::Reset();
        RegisterUiSelectorTypes();
        // The asset text names these types in its keys, so they are registered before it is read.
        sys::RegisterTypes<selector_test::OffersSelector, selector_test::StageSelector>();
        // Each "$ref" points to the node with that "$id". A trigger's phase 0 means the start of a
        // state and 1 its completion, while state is the Stage number. Both clips are authored
        // with spatialBlend 1, so a blend of 0 in a message must have been set by the selector.
        asset = ui_test::ReadAsset(nlohmann::ordered_json::parse(R"({"mapEntryList":[
            {"key":"Quorvale.Ui.UiDataStorageNodeAudioClip","value":[
                {"$id":"pop","identifier":"pop","audioClipProperties":{"clipName":"pop","spatialBlend":1}},
                {"$id":"bell","audioClipProperties":{"clipName":"bell","spatialBlend":1}}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeRawText","value":[{"$id":"label","identifier":"label"}]},
            {"key":"Quorvale.Ui.UiDataStorageNodeSelectorToggle","value":[
                {"identifier":"old","currentState":1},
                {"identifier":"new","state":1,"referenceList":[{"$ref":"#label"}]}]},
            {"key":"SelectorTest.StageSelector","value":[
                {"identifier":"levelUp","audioTriggers":[
                    {"phase":0,"state":0,"clip":{"$ref":"#pop"}},
                    {"phase":1,"state":0,"clip":{"$ref":"#bell"}},
                    {"phase":1,"state":0,"clip":{"$ref":"#pop"}},
                    {"phase":0,"state":2,"clip":{"$ref":"#bell"}},
                    {"phase":0,"state":1,"clip":null}]}]}]})"));
        asset->Initialise(nullptr, &host);
        levelUp = asset->FindDataStorageNode<selector_test::StageSelector>("levelUp");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use levelUp
        // without checking it again.
        ASSERT_NE(levelUp, nullptr);
    }
    void TearDown() override {
        // A test may already have shut the asset down, after which it has no host and must not be
        // shut down a second time.
        if (asset->Host()) asset->Shutdown();
        engine::Runtime::Reset();
    }

    // Declared before the asset, and so destroyed after it, because the asset is given a pointer
    // to this host.
    ui_test::TestHost host;
    std::shared_ptr<UiDataStorageAsset> asset;
    std::shared_ptr<selector_test::StageSelector> levelUp;
};

TEST_F(UiSelectorAsset, TheStateReadsFromItsKeyOrItsOlderKeyAndACopyPointsAtTheCopiedNodes) {
    auto old = asset->FindDataStorageNode<UiDataStorageNodeSelectorToggle>("old");
    auto current = asset->FindDataStorageNode<UiDataStorageNodeSelectorToggle>("new");
    ASSERT_NE(old, nullptr);
    ASSERT_NE(current, nullptr);
    // One node gives its state as "currentState" and the other as "state"; both hold 1, which is
    // Off.
    EXPECT_EQ(old->CurrentState(), Toggle::Off);
    EXPECT_EQ(*current->CurrentStateString(), "Off");

    auto label = asset->FindDataStorageNode<UiDataStorageNode>("label");
    auto copy = asset->AddNode(current, "cell1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->CurrentState(), Toggle::Off);
    ASSERT_EQ(copy->referenceList.size(), 1u);
    // Copying a node does not copy what it refers to: the list still points at the label of the
    // source.
    EXPECT_EQ(copy->referenceList[0], label);

    auto labelCopy = asset->AddNode(label, "cell1");
    UiDataStorageNode::ReferenceMap map;
    // The map leads from a source node to its copy. Remapping replaces the matching references in
    // the copied selector alone, so the source goes on pointing at the first label.
    map.AddMapping(label, labelCopy);
    copy->RemapReferences(map);
    EXPECT_EQ(copy->referenceList[0], labelCopy);
    EXPECT_EQ(current->referenceList[0], label);
}

TEST_F(UiSelectorAsset, StartAndCompletionPlayEveryMatchingTriggerFlat) {
    levelUp->OnStateStarted("Appear");
    EXPECT_EQ(host.messages, (std::vector<std::string>{"audio pop blend 0.000000"}));
    host.messages.clear();
    levelUp->OnStateComplete("Appear");
    // Two triggers have phase 1 and state 0, and both play, in the order in which they are
    // authored.
    EXPECT_EQ(host.messages, (std::vector<std::string>{"audio bell blend 0.000000", "audio pop blend 0.000000"}));
    host.messages.clear();
    // Idle's trigger names no clip: nothing plays, nothing fails. Disappear's plays only at its start.
    levelUp->OnStateStarted("Idle");
    levelUp->OnStateComplete("Disappear");
    EXPECT_TRUE(host.messages.empty());
    // The flat setting stays on the clip node's own properties.
    EXPECT_EQ(asset->FindDataStorageNode<UiDataStorageNodeAudioClip>("pop")->audioClipProperties.spatialBlend, 0.0f);
}

// The first completion runs "once" and "always"; "once" returns Stop and is dropped, and "late" is
// added but not yet run. The second completion runs "always" and then "late", which makes four
// calls in all.
TEST_F(UiSelectorAsset, CompleteActionsRunUntilTheyStopAndAdditionsWaitForTheNextCompletion) {
    std::vector<std::string> calls;
    levelUp->AddStateCompleteAction([&](Stage s) {
        calls.push_back("once " + sys::EnumToString(s));
        return Action::Stop;
    });
    levelUp->AddStateCompleteAction([&](Stage) {
        calls.push_back("always");
        // True only in the first pass, where "once Idle" and "always" are the two entries. In the
        // second pass the size is already 3, so "late" is added just once.
        if (calls.size() == 2) {
            levelUp->AddStateCompleteAction([&](Stage) {
                calls.push_back("late");
                return Action::Continue;
            });
        }
        return Action::Continue;
    });
    levelUp->OnStateComplete("Idle");
    levelUp->OnStateComplete("Disappear");
    EXPECT_EQ(calls, (std::vector<std::string>{"once Idle", "always", "always", "late"}));

    // An unknown state string is the parse error: no sound plays and no action runs.
    calls.clear();
    host.messages.clear();
    EXPECT_EQ(test_support::ErrorTextOf<sys::ArgumentException>([&] { levelUp->OnStateComplete("Bounce"); }),
              "Requested value 'Bounce' was not found.");
    EXPECT_EQ(test_support::ErrorTextOf<sys::ArgumentException>([&] { levelUp->OnStateStarted("appear"); }),
              "Requested value 'appear' was not found.");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(host.messages.empty());

    // After shutdown a late completion calls nothing and no action can be added.
    asset->Shutdown();
    // The test's own pointer keeps the node alive after the shutdown. A completion is then
    // ignored, whereas adding an action throws.
    levelUp->OnStateComplete("Idle");
    EXPECT_TRUE(calls.empty());
    EXPECT_THROW(levelUp->AddStateCompleteAction([](Stage) { return Action::Continue; }), sys::NullReferenceException);
}

// The error reaches the caller and "after" does not run in this pass.
TEST_F(UiSelectorAsset, AnActionThatFailsEndsThePassAndKeepsEarlierRemovals) {
    std::vector<std::string> calls;
    levelUp->AddStateCompleteAction([&](Stage) { calls.push_back("first"); return Action::Stop; });
    levelUp->AddStateCompleteAction([&](Stage) -> Action { calls.push_back("fails"); throw sys::InvalidOperationException("broken"); });
    levelUp->AddStateCompleteAction([&](Stage) { calls.push_back("after"); return Action::Continue; });
    EXPECT_THROW(levelUp->OnStateComplete("Appear"), sys::InvalidOperationException);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "fails"}));
    // "first" is gone although the pass did not finish, while "fails" never returned Stop and
    // stays along with "after". If removals waited for the end of the pass, the count would be 3
    // and "first" would run a second time.
    EXPECT_EQ(levelUp->completeActionList->Count(), 2);
}

}  // namespace
