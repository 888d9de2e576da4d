/*
 * Tests the guidance records in two parts: how tips evaluate their triggers, and how tip and
 * onboarding rows are read from JSON. The evaluation tests build triggers in code with MakeTrigger
 * and pass in the lookup of a Variables object, whose log of asked names shows which lookups
 * happened and in what order. The JSON tests register the guidance record types first, then parse
 * a row through ApplicationRow or MetaRow and compare fields, list order and default values.
 * OnboardingScript is shared by the order, nesting and round-trip tests, so an edit to it touches
 * all three.
 */
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "game/data/records/MetaRecordTypes.hpp"
#include "game/data/records/guidance/DataStorageEventOnboarding.hpp"
#include "game/data/records/guidance/DataStorageOnboarding.hpp"
#include "game/data/records/guidance/DataStorageTip.hpp"
#include "tests/game/data/records/sheet_fixture.hpp"

namespace Fennmoor {
namespace {
using RecordTests::NewRow;
using RecordTests::MetaRow;
using RecordTests::ApplicationRow;

using Trigger = DataStorageTip::Trigger;
using GuidedState = OnboardingGuidedState;

// The constant is the number that a side named "constant" stands for. MakeTrigger(1, "xp", ">=",
// "constant", 10) therefore reads as xp >= 10 in group 1, and a call that leaves the last argument
// out compares with 0.
Trigger MakeTrigger(int group, std::string left, std::string condition, std::string right, int constant = 0) {
    Trigger trigger;
    trigger.andGroup = group;
    trigger.leftVariable = std::move(left);
    trigger.condition = std::move(condition);
    trigger.rightVariable = std::move(right);
    trigger.constant = constant;
    return trigger;
}

// The caller's variables; records every name asked for, in order.
class Variables {
public:
    explicit Variables(std::map<std::string, int> values) : values_(std::move(values)) {}

    // The returned lambda captures this, so the Variables object has to stay alive and in place
    // while the function is in use. A name is logged before it is searched for, so a missing name
    // still shows up in asked although the lookup throws.
    DataStorageTip::GetValueFunction Function() {
        return [this](const std::string& name) {
            asked.push_back(name);
            auto it = values_.find(name);
            if (it == values_.end()) throw sys::NotImplementedException("Unknown tip variable: " + name);
            return it->second;
        };
    }

    // Grows over the whole life of the object: repeats are kept and nothing resets it between
    // evaluations. A test that wants the order of a single evaluation needs a fresh Variables
    // object.
    std::vector<std::string> asked;

private:
    std::map<std::string, int> values_;
};

// ---- trigger conditions -------------------------------------------------------------------------

struct ConditionCase {
    const char* condition;
    int left;
    int right;
    bool expected;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as ConditionCase. Without it, a failing parameter would be printed as raw bytes instead of, say,
// "3 >= 4".
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.left << ' ' << c.condition << ' ' << c.right; }

// GoogleTest accepts only letters, digits and underscores in parameter names, so the operator is
// spelled as a word: {">=", 3, 3} becomes GreaterOrEqual_3_3. The names must also be unique, so
// the same operator and numbers cannot be listed twice, and a negative number would put an illegal
// minus sign in the name.
std::string ConditionCaseName(const ::testing::TestParamInfo<ConditionCase>& info) {
    static const std::map<std::string, std::string> words = {{"=", "Equal"},   {"!=", "NotEqual"},
                                                             {">", "Greater"}, {">=", "GreaterOrEqual"},
                                                             {"<", "Less"},    {"<=", "LessOrEqual"}};
    const ConditionCase& c = info.param;
    // at() throws for an operator that has no entry in words, so a new condition needs its word
    // added before it can be used as a case.
    return words.at(c.condition) + "_" + std::to_string(c.left) + "_" + std::to_string(c.right);
}

class TipTriggerCondition : public ::testing::TestWithParam<ConditionCase> {};

// The left value arrives through the lookup and the right one through the trigger's constant, so
// both sources of a value take part in a comparison.
TEST_P(TipTriggerCondition, ComparesLeftWithRight) {
    const ConditionCase& c = GetParam();
    Variables variables({{"xp", c.left}});
    const Trigger trigger = MakeTrigger(1, "xp", c.condition, "constant", c.right);
    EXPECT_EQ(trigger.Evaluate(variables.Function()), c.expected);
}

// Each operator has one passing and one failing case. The pairs sit on the boundary: with 3 on
// both sides, > and < fail while >= and <= pass, which would expose a strict comparison swapped
// for a loose one.
INSTANTIATE_TEST_SUITE_P(Conditions, TipTriggerCondition,
                         ::testing::Values(ConditionCase{"=", 3, 3, true}, ConditionCase{"=", 3, 4, false},
                                           ConditionCase{"!=", 3, 4, true}, ConditionCase{"!=", 3, 3, false},
                                           ConditionCase{">", 4, 3, true}, ConditionCase{">", 3, 3, false},
                                           ConditionCase{">=", 3, 3, true}, ConditionCase{">=", 2, 3, false},
                                           ConditionCase{"<", 2, 3, true}, ConditionCase{"<", 3, 3, false},
                                           ConditionCase{"<=", 3, 3, true}, ConditionCase{"<=", 4, 3, false}),
                         ConditionCaseName);

// With "constant" on both sides, 7 is compared with 7 and the lookup is never called. The
// capitalised name is treated as an ordinary variable instead, and since the map is empty the
// lookup throws.
TEST(TipTrigger, ConstantOnEitherSideNeedsNoLookup) {
    Variables variables({});
    EXPECT_TRUE(MakeTrigger(1, "constant", "=", "constant", 7).Evaluate(variables.Function()));
    EXPECT_TRUE(variables.asked.empty());
    // The name must be exactly "constant".
    EXPECT_THROW(MakeTrigger(1, "Constant", "=", "constant").Evaluate(variables.Function()),
                 sys::NotImplementedException);
    EXPECT_EQ(variables.asked, std::vector<std::string>{"Constant"});
}

// Uses try and catch instead of EXPECT_THROW because the message matters: an unknown variable
// raises the same exception type with another text. The four conditions, with two lookups each,
// give the eight logged names checked at the end.
TEST(TipTrigger, UnknownConditionNamesTheTrigger) {
    Variables variables({{"xp", 1}, {"city_level", 2}});
    // These are near misses of real operators: reversed, empty, doubled, and with a trailing
    // space. Conditions are matched exactly, with no trimming and no aliases.
    for (const char* condition : {"=>", "", "==", "< "}) {
        try {
            MakeTrigger(1, "xp", condition, "city_level").Evaluate(variables.Function());
            // Reached only when Evaluate returns normally, so a condition that is wrongly accepted
            // does not slip through unnoticed.
            ADD_FAILURE() << "no error for '" << condition << "'";
        } catch (const sys::NotImplementedException& e) {
            // The message holds the names of the variables, not their values. For the empty
            // condition the two spaces around it remain, giving "xp", two spaces, then
            // "city_level".
            EXPECT_EQ(std::string(e.what()), std::string("Cannot evaluate: xp ") + condition + " city_level");
        }
    }
    // Both sides are looked up before the condition is judged.
    EXPECT_EQ(variables.asked.size(), 8u);
}

// Only the group number takes part in the ordering. The last pair differs in both variables and in
// the condition, yet compares as 0 because both triggers are in group 2.
TEST(TipTrigger, ComparesByGroup) {
    EXPECT_LT(MakeTrigger(1, "a", "=", "b").CompareTo(MakeTrigger(2, "a", "=", "b")), 0);
    EXPECT_GT(MakeTrigger(3, "a", "=", "b").CompareTo(MakeTrigger(2, "a", "=", "b")), 0);
    EXPECT_EQ(MakeTrigger(2, "x", ">", "y").CompareTo(MakeTrigger(2, "a", "=", "b")), 0);
}

// ---- tip evaluation -----------------------------------------------------------------------------

class TipGroups : public ::testing::Test {
protected:
    // The two triggers read as: xp >= 10, or city_level = 3. GoogleTest builds a new fixture for
    // each test, so a trigger pushed in one test does not reach the next.
    TipGroups() {
        tip.id = "FirstUpgrade";
        tip.triggerList = {MakeTrigger(1, "xp", ">=", "constant", 10),
                           MakeTrigger(2, "city_level", "=", "constant", 3)};
    }
    DataStorageTip tip;
};

// Groups are joined by "or". With xp 5 and city level 3, group 1 fails because 5 < 10, but group 2
// holds and the tip passes; with 5 and 1 neither group holds.
TEST_F(TipGroups, PassesWhenAnyGroupHolds) {
    struct Case {
        int xp;
        int cityLevel;
        bool expected;
    };
    for (const Case& c : {Case{12, 1, true}, Case{5, 3, true}, Case{12, 3, true}, Case{5, 1, false}}) {
        Variables variables({{"xp", c.xp}, {"city_level", c.cityLevel}});
        EXPECT_EQ(tip.Evaluate(variables.Function()), c.expected) << "xp " << c.xp << ", city level " << c.cityLevel;
    }
}

// The new trigger comes last in the list but belongs to group 1, which now needs xp >= 10 and
// chests < 2. City level 0 keeps group 2 false, so the result rests on group 1 alone: one chest
// passes, two chests fail although xp still holds.
TEST_F(TipGroups, AGroupHoldsOnlyWhenAllItsTriggersHold) {
    tip.triggerList.push_back(MakeTrigger(1, "chests", "<", "constant", 2));
    Variables passing({{"xp", 12}, {"city_level", 0}, {"chests", 1}});
    EXPECT_TRUE(tip.Evaluate(passing.Function()));
    Variables failing({{"xp", 12}, {"city_level", 0}, {"chests", 2}});
    EXPECT_FALSE(tip.Evaluate(failing.Function()));
}

// A tip without triggers is unconditional, not blocked. Passing a null function works here
// because, with no trigger to evaluate, there is nothing to look up.
TEST(TipEvaluation, WithoutTriggersPasses) {
    DataStorageTip tip;
    EXPECT_TRUE(tip.Evaluate(nullptr));
}

TEST(TipEvaluation, GroupsAreEvaluatedInOrderAndInFull) {
    DataStorageTip tip;
    // The triggers of group 2 stand on either side of the one in group 1, so grouping has to
    // follow the number and not the neighbours in the list. Sorted, b, a, c becomes a, b, c, and b
    // stays ahead of c as it was in the source.
    tip.triggerList = {MakeTrigger(2, "b", "=", "constant", 1), MakeTrigger(1, "a", "=", "constant", 1),
                       MakeTrigger(2, "c", "=", "constant", 1)};
    Variables variables({{"a", 1}, {"b", 1}, {"c", 0}});
    // Group 1 already passes; every trigger is still asked, group 1 first.
    EXPECT_TRUE(tip.Evaluate(variables.Function()));
    EXPECT_EQ(variables.asked, (std::vector<std::string>{"a", "b", "c"}));

    // Group 2 fails on its second trigger: it is one group, not two.
    Variables groupTwoOnly({{"a", 0}, {"b", 1}, {"c", 0}});
    // Here b holds and c does not. If the two were judged as separate groups, b alone would let
    // the tip pass.
    EXPECT_FALSE(tip.Evaluate(groupTwoOnly.Function()));
}

// This follows from evaluating in full: group 1 passes with 5 > 0, but group 2 is still asked and
// its unknown variable throws. One bad trigger therefore stops the whole tip, wherever a passing
// group stands.
TEST(TipEvaluation, ALookupFailureEndsTheEvaluationEvenAfterAPassingGroup) {
    DataStorageTip tip;
    tip.triggerList = {MakeTrigger(1, "xp", ">", "constant", 0), MakeTrigger(2, "unknown", "=", "constant", 0)};
    Variables variables({{"xp", 5}});
    EXPECT_THROW(tip.Evaluate(variables.Function()), sys::NotImplementedException);

    // Here xp is known on both triggers, so the exception comes from the condition "=>" and not
    // from the lookup.
    DataStorageTip badCondition;
    badCondition.triggerList = {MakeTrigger(1, "xp", ">", "constant", 0), MakeTrigger(1, "xp", "=>", "constant", 0)};
    EXPECT_THROW(badCondition.Evaluate(variables.Function()), sys::NotImplementedException);
}

// The sorted list is built on the first call and then returned again by reference. Triggers must
// be in place before that call, because later changes to triggerList no longer show in it.
TEST(TipEvaluation, SortedListIsBuiltOnceAndKept) {
    DataStorageTip tip;
    tip.triggerList = {MakeTrigger(3, "c", "=", "constant"), MakeTrigger(1, "a", "=", "constant"),
                       MakeTrigger(2, "b", "=", "constant")};
    const auto& sorted = tip.SortedList();
    ASSERT_EQ(sorted.Count(), 3);
    EXPECT_EQ(sorted[0].andGroup, 1);
    EXPECT_EQ(sorted[1].andGroup, 2);
    EXPECT_EQ(sorted[2].andGroup, 3);
    // The source order is left as it was.
    EXPECT_EQ(tip.triggerList[0].andGroup, 3);

    tip.triggerList.clear();
    // Comparing addresses proves that the same list comes back and not an equal copy. This needs
    // sorted to be a reference; held by value, its address would differ.
    EXPECT_EQ(&tip.SortedList(), &sorted);
    EXPECT_EQ(tip.SortedList().Count(), 3);
}

// The id is the source of four texts. The preferences form adds "tip_" and keeps the case, the
// localisation form adds "loc_tips_" and is lower-cased, and the identifier and display name are
// the id itself. Changing an id therefore also changes the preferences key and the localisation
// key.
TEST(TipIdentifiers, DerivedFromTheId) {
    DataStorageTip tip;
    tip.id = "OpenChest_Gold";
    tip.showCount = 2;
    tip.delay = 1.5f;
    tip.arrow = true;
    tip.uiScreen = "uiscene_map_hud";
    tip.transformId = "chest";
    tip.transformCustomId = "slot_0";

    EXPECT_EQ(tip.Identifier(), "OpenChest_Gold");
    EXPECT_EQ(tip.PreferencesIdentifier(), "tip_OpenChest_Gold");
    EXPECT_EQ(tip.LocalisationIdentifier(), "loc_tips_openchest_gold");
    EXPECT_EQ(tip.MaximumShowCount(), 2);
    EXPECT_EQ(tip.DisplayDelay(), 1.5f);
    EXPECT_TRUE(tip.ShowArrow());
    EXPECT_EQ(tip.TransformScreen(), "uiscene_map_hud");
    EXPECT_EQ(tip.TransformIdentifier(), "chest");
    EXPECT_EQ(tip.TransformCustomIdentifier(), "slot_0");
    EXPECT_EQ(tip.GetDisplayName(0, {}), "OpenChest_Gold");
}

// ---- rows from JSON -----------------------------------------------------------------------------

class GuidanceRowsFromJson : public ::testing::Test {
protected:
    // Rows name their class as text, so the types have to be registered before a row is parsed.
    // This runs before each test, so registering the same types repeatedly in one process has to
    // be harmless.
    void SetUp() override { Records::RegisterGuidanceRecordTypes(); }
};

// The row lists group 2 first and parsing keeps that order, so the constant 100 is at index 0.
// Evaluation still asks for mode before xp. The tip passes through group 1 with mode = 1, while xp
// 0 > 100 fails.
TEST_F(GuidanceRowsFromJson, TipRowWithTriggersEvaluates) {
    auto tip = ApplicationRow<DataStorageTip>("Fennmoor.DataStorageTip", sys::json::Parse(R"({
        "id": "Build", "showCount": 1, "delay": 0.5, "arrow": true, "uiScreen": "build_menu",
        "transformId": "b", "transformCustomId": "c",
        "triggerList": [
            {"andGroup": 2, "leftVariable": "xp", "condition": ">", "rightVariable": "constant", "constant": 100},
            {"andGroup": 1, "leftVariable": "mode", "condition": "=", "rightVariable": "constant", "constant": 1}
        ]
    })"));
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(tip->triggerList.size(), 2u);
    EXPECT_EQ(tip->triggerList[0].constant, 100);
    Variables variables({{"xp", 0}, {"mode", 1}});
    EXPECT_TRUE(tip->Evaluate(variables.Function()));
    EXPECT_EQ(variables.asked, (std::vector<std::string>{"mode", "xp"}));
}

// A hand-written script: steps deliberately not in the order of their numbers.
constexpr const char* OnboardingScript = R"({
    "stateList": [
        {"state": "Introduction", "hudState": "Empty", "nextState": "FirstMinigame", "panelMode": "BottomLeft",
         "panelText": "onboarding_intro", "pointAtJunction": 0,
         "focusTarget": {"position": {"x": 1.5, "y": 0, "z": -2}, "rotation": 45, "tilt": 30, "zoom": 0.25}},
        {"state": 0, "hudState": 1, "nextState": 1, "miniGameSelectorState": "DisableBackButton",
         "controllerAnimation": "auto_go_green"},
        {"state": "BuildFirstBuilding", "nextState": "SecondMinigame", "awardChest": true,
         "rewardChest": {"packId": "pack_wood", "duration": 60, "cardList": [{"id": "motel", "count": 2}]},
         "currencyList": [{"id": "soft", "amount": 100}, {"id": "hard", "amount": 5}],
         "chestList": [{"packId": "pack_bronze", "opening": true, "duration": 30, "cardList": []}],
         "buildingList": [{"id": "localbank", "level": 1, "junction": 0, "location": 2,
                           "productionList": [{"id": "coins", "duration": 120}]}]}
    ],
    "tipList": [
        {"identifier": "tip_b", "state": "UpgradeBuilding", "wholeScreenBehaviour": "DeselectBuilding",
         "miniGameFtueState": "CollectMoney2", "holdButtonDuration": 1.25},
        {"identifier": "tip_a", "disabled": true, "panelMode": "Tip"}
    ]
})";

// The second step gives its states as numbers and the others as names, and both forms are
// accepted: 0 reads as FirstMinigame and 1 as BuildFirstBuilding. The steps must stay in the order
// of the script and must not be sorted by those numbers.
TEST_F(GuidanceRowsFromJson, OnboardingScriptKeepsItsOrder) {
    auto script = MetaRow<DataStorageOnboarding>("Fennmoor.DataStorageOnboarding", sys::json::Parse(OnboardingScript));
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->stateList.size(), 3u);

    const std::vector<GuidedState> order = {script->stateList[0].state, script->stateList[1].state,
                                            script->stateList[2].state};
    EXPECT_EQ(order, (std::vector<GuidedState>{GuidedState::Introduction, GuidedState::FirstMinigame,
                                               GuidedState::BuildFirstBuilding}));
    EXPECT_EQ(script->stateList[0].nextState, GuidedState::FirstMinigame);
    EXPECT_EQ(script->stateList[1].nextState, GuidedState::BuildFirstBuilding);
    EXPECT_EQ(script->stateList[2].nextState, GuidedState::SecondMinigame);

    // "tip_b" stands before "tip_a" in the script, so a list sorted by identifier would be
    // noticed.
    ASSERT_EQ(script->tipList.size(), 2u);
    EXPECT_EQ(script->tipList[0].identifier, "tip_b");
    EXPECT_EQ(script->tipList[1].identifier, "tip_a");
}

TEST_F(GuidanceRowsFromJson, OnboardingStepsHoldTheirNestedRecords) {
    auto script = MetaRow<DataStorageOnboarding>("Fennmoor.DataStorageOnboarding", sys::json::Parse(OnboardingScript));
    // This and the later references point into the lists owned by script, so script has to outlive
    // them.
    const DataStorageOnboarding::State& intro = script->stateList[0];
    EXPECT_EQ(intro.hudState, OnboardingHudState::Empty);
    EXPECT_EQ(intro.panelMode, OnboardingPanelMode::BottomLeft);
    EXPECT_EQ(intro.pointAtJunction, 0);
    EXPECT_EQ(intro.pointAtBuilding, -1);  // not in the row: the new step's value
    // The numbers in focusTarget have exact binary forms, so plain equality works for these
    // floats. A value such as 0.1 would need EXPECT_FLOAT_EQ or a float literal.
    EXPECT_EQ(intro.focusTarget.position.x, 1.5f);
    EXPECT_EQ(intro.focusTarget.position.z, -2.0f);
    EXPECT_EQ(intro.focusTarget.rotation, 45.0f);
    EXPECT_EQ(intro.focusTarget.zoom, 0.25f);

    const DataStorageOnboarding::State& game = script->stateList[1];
    // The script writes this value as the number 1, while the first step spells its HUD state as a
    // name.
    EXPECT_EQ(game.hudState, OnboardingHudState::JunctionOnly);
    EXPECT_EQ(game.miniGameSelectorState, OnboardingMiniGameState::DisableBackButton);
    EXPECT_EQ(game.controllerAnimation, "auto_go_green");

    const DataStorageOnboarding::State& build = script->stateList[2];
    EXPECT_TRUE(build.awardChest);
    EXPECT_EQ(build.rewardChest.packId, "pack_wood");
    // Sizes are checked with ASSERT, which ends the test on a mismatch. EXPECT would carry on and
    // index past the end of a list that is too short.
    ASSERT_EQ(build.rewardChest.cardList.size(), 1u);
    EXPECT_EQ(build.rewardChest.cardList[0].count, 2);
    ASSERT_EQ(build.currencyList.size(), 2u);
    EXPECT_EQ(build.currencyList[1].id, "hard");
    ASSERT_EQ(build.chestList.size(), 1u);
    EXPECT_TRUE(build.chestList[0].opening);
    EXPECT_EQ(build.chestList[0].duration, 30);
    ASSERT_EQ(build.buildingList.size(), 1u);
    EXPECT_EQ(build.buildingList[0].location, 2);
    ASSERT_EQ(build.buildingList[0].productionList.size(), 1u);
    EXPECT_EQ(build.buildingList[0].productionList[0].duration, 120);

    const DataStorageOnboarding::Tip& tip = script->tipList[0];
    EXPECT_EQ(tip.state, GuidedState::UpgradeBuilding);
    EXPECT_EQ(tip.wholeScreenBehaviour, OnboardingWholeScreenBehaviour::DeselectBuilding);
    EXPECT_EQ(tip.miniGameFtueState, MiniGameAutoStage::CollectMoney2);
    EXPECT_EQ(tip.holdButtonDuration, 1.25f);
    EXPECT_EQ(script->tipList[1].state, GuidedState::Done);  // not in the row: the new tip's value
    EXPECT_EQ(script->tipList[1].panelMode, OnboardingPanelMode::Tip);
}

// The first step has only the former key "chest", and its content lands in rewardChest. The second
// step has both keys with different packs, and the current key wins, giving "pack_new".
TEST_F(GuidanceRowsFromJson, FormerNameOfTheRewardChestIsRead) {
    auto script = MetaRow<DataStorageOnboarding>("Fennmoor.DataStorageOnboarding", sys::json::Parse(R"({
        "stateList": [
            {"state": "FirstOpenChest", "awardChest": true, "chest": {"packId": "pack_old", "duration": 10}},
            {"state": "SecondOpenChest", "chest": {"packId": "pack_old"}, "rewardChest": {"packId": "pack_new"}}
        ]
    })"));
    ASSERT_EQ(script->stateList.size(), 2u);
    EXPECT_EQ(script->stateList[0].rewardChest.packId, "pack_old");
    EXPECT_EQ(script->stateList[0].rewardChest.duration, 10);
    EXPECT_TRUE(script->stateList[0].awardChest);
    EXPECT_EQ(script->stateList[1].rewardChest.packId, "pack_new");

    // Written back under the current name only.
    const sys::json::Json written = sys::json::ToJson(script->stateList[0]);
    // This step was read through the former key, so the check shows that the old name is not
    // carried along into the written row.
    EXPECT_TRUE(written.contains("rewardChest"));
    EXPECT_FALSE(written.contains("chest"));
}

// A field lost in writing or reading comes back with its default, so this notices the loss only
// where the script gives the field another value and the equality operator compares it. A new
// field should therefore also get a non-default value in OnboardingScript.
TEST_F(GuidanceRowsFromJson, OnboardingScriptSurvivesAWriteAndRead) {
    auto script = MetaRow<DataStorageOnboarding>("Fennmoor.DataStorageOnboarding", sys::json::Parse(OnboardingScript));
    const auto again = sys::json::FromJson<std::shared_ptr<DataStorageOnboarding>>(sys::json::ToJson(*script));
    EXPECT_EQ(again->stateList, script->stateList);
    EXPECT_EQ(again->tipList, script->tipList);
}

// The event script has its own enums for steps, HUD and panel, so a name such as "Introduction" is
// read as an EventFtueGuidedState here. The mini-game stage is shared with the other script: the
// number 6 in the tip reads as MiniGameAutoStage::PlayerInCharge.
TEST_F(GuidanceRowsFromJson, EventOnboardingScriptKeepsItsOrder) {
    auto script = MetaRow<DataStorageEventOnboarding>("Fennmoor.DataStorageEventOnboarding", sys::json::Parse(R"({
        "stateList": [
            {"state": "Introduction", "analyticsIgnore": true, "hudState": "EventJunctionOnly", "nextState": "Minigame",
             "panelMode": "MiddleRight", "useFocusTarget": true, "focusTarget": {"zoom": 0.5}},
            {"state": "Minigame", "nextState": "FirstTowerMenu", "pointAtBuilding": 4},
            {"state": "FirstTowerMenu", "nextState": "Done"}
        ],
        "tipList": [{"identifier": "tower_prizes", "state": "SecondTowerMenu", "miniGameFtueState": 6}]
    })"));
    ASSERT_NE(script, nullptr);
    ASSERT_EQ(script->stateList.size(), 3u);
    using EventState = EventFtueGuidedState;
    EXPECT_EQ(script->stateList[0].state, EventState::Introduction);
    EXPECT_EQ(script->stateList[1].state, EventState::Minigame);
    EXPECT_EQ(script->stateList[2].state, EventState::FirstTowerMenu);
    EXPECT_EQ(script->stateList[2].nextState, EventState::Done);

    EXPECT_TRUE(script->stateList[0].analyticsIgnore);
    EXPECT_EQ(script->stateList[0].hudState, EventFtueHudState::EventJunctionOnly);
    EXPECT_EQ(script->stateList[0].panelMode, EventFtuePanelMode::MiddleRight);
    EXPECT_EQ(script->stateList[0].focusTarget.zoom, 0.5f);
    EXPECT_EQ(script->stateList[1].pointAtBuilding, 4);
    // The row does not mention a junction, so the step keeps its default of -1 although it does
    // point at building 4.
    EXPECT_EQ(script->stateList[1].pointAtJunction, -1);

    ASSERT_EQ(script->tipList.size(), 1u);
    EXPECT_EQ(script->tipList[0].state, EventState::SecondTowerMenu);
    EXPECT_EQ(script->tipList[0].miniGameFtueState, MiniGameAutoStage::PlayerInCharge);
}

// The value for "nothing pointed at" is -1 and not 0, because 0 is a real index: the introduction
// step of OnboardingScript points at junction 0. A new tip starts in the state Done in both kinds
// of script.
TEST_F(GuidanceRowsFromJson, NewRowsStartEmptyWithNothingPointedAt) {
    const DataStorageOnboarding script;
    EXPECT_TRUE(script.stateList.empty());
    EXPECT_TRUE(script.tipList.empty());
    EXPECT_EQ(script.GetDisplayName(0, {}), "Onboarding");
    EXPECT_EQ(DataStorageEventOnboarding().GetDisplayName(0, {}), "Event Ftue");

    const DataStorageOnboarding::State step;
    EXPECT_EQ(step.pointAtJunction, -1);
    EXPECT_EQ(step.pointAtBuilding, -1);
    EXPECT_TRUE(step.currencyList.empty() && step.chestList.empty() && step.buildingList.empty());
    EXPECT_EQ(DataStorageOnboarding::Tip().state, GuidedState::Done);
    EXPECT_EQ(DataStorageEventOnboarding::Tip().state, EventFtueGuidedState::Done);
    EXPECT_EQ(DataStorageEventOnboarding::State().pointAtBuilding, -1);
}

// Two different refusals share one exception type: a class name that is not known, and a known
// class in the wrong kind of sheet.
TEST_F(GuidanceRowsFromJson, RowOfUnregisteredClassIsRefused) {
    EXPECT_THROW(ApplicationRow<DataStorageTip>("Fennmoor.DataStorageTipMissing", sys::json::Parse(R"({"id": "x"})")),
                 sys::FormatException);
    // The scripts are game-balance rows: a client-settings sheet does not take them.
    EXPECT_THROW(ApplicationRow<DataStorageOnboarding>("Fennmoor.DataStorageOnboarding", sys::json::Parse("{}")),
                 sys::FormatException);
    // Finding all three names in the registry shows that the onboarding script was refused above
    // because of the sheet, not because its type was missing.
    for (const char* name :
         {"Fennmoor.DataStorageTip", "Fennmoor.DataStorageOnboarding", "Fennmoor.DataStorageEventOnboarding"}) {
        EXPECT_NE(sys::TypeRegistry::Instance().FindByName(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace Fennmoor
