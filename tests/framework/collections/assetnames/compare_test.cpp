#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/lang/errors.hpp"
#include "engine/lang/text.hpp"
#include "framework/collections/assetnames/AssetNameHelper.hpp"
#include "framework/collections/generic/List.hpp"

using Quorvale::AssetNameHelper;
using Rule = Quorvale::AssetNameHelper::CompareRule;
using Quorvale::Collections::Generic::List;

namespace {

struct RuleCase {
    std::string name;
    Rule rule;
    std::vector<std::string> components;
    bool expected;
};

}  // namespace

TEST(AssetNameCompare, RulesTable) {
    const RuleCase cases[] = {
        // Any order: every component somewhere, case ignored on both sides.
        {"Car_Red_Big", Rule::AnyOrder, {"big", "car"}, true},
        {"car_red_big", Rule::AnyOrder, {"BIG", "Red", "car"}, true},
        {"car_red_big", Rule::AnyOrder, {"big", "blue"}, false},
        {"a_b", Rule::AnyOrder, {"a", "a"}, false},      // a component named twice never matches
        {"a_a_b", Rule::AnyOrder, {"a", "b"}, true},     // a part occurring twice counts once
        {"ab_c", Rule::AnyOrder, {"a"}, false},          // whole parts only, no substrings
        // Order after the last occurrence of the first component.
        {"Car_Red_Big", Rule::MustMatchOrder, {"big", "car"}, false},  // big is followed by nothing
        {"car_red_big", Rule::MustMatchOrder, {"red", "big"}, true},
        {"car_red_big", Rule::MustMatchOrder, {"red"}, true},
        {"car_red_big", Rule::MustMatchOrder, {"car", "big"}, false},  // must follow directly
        {"car_red_big", Rule::MustMatchOrder, {"blue"}, false},
        {"a_b_a_c", Rule::MustMatchOrder, {"a", "c"}, true},
        {"a_b_a_c", Rule::MustMatchOrder, {"a", "b"}, false},  // only the last a is tried
        // From the start.
        {"Car_Red_Big", Rule::MustMatchOrderFromStart, {"big", "car"}, false},
        {"Car_Red_Big", Rule::MustMatchOrderFromStart, {"car", "red"}, true},
        {"car", Rule::MustMatchOrderFromStart, {"car", "red"}, false},  // fewer parts than components
        {"Car_Red_Big", Rule::MustNotMatchOrderFromStart, {"car", "red"}, false},
        {"Car_Red_Big", Rule::MustNotMatchOrderFromStart, {"red"}, true},
        {"car", Rule::MustNotMatchOrderFromStart, {"car", "red"}, true},
        // At the end.
        {"car_red_big", Rule::EndsWith, {"red", "big"}, true},
        {"car_red_big", Rule::MustNotEndWith, {"red", "big"}, false},
        {"x_y_b", Rule::EndsWith, {"a", "b"}, false},
        {"b", Rule::EndsWith, {"a", "b"}, false},  // fewer parts than components
        {"b", Rule::MustNotEndWith, {"a", "b"}, true},
        {"car_red_big", Rule::EndsWith, {"car", "red", "big"}, true},
        // Odd names: every underscore splits, so empty parts exist and can be matched.
        {"", Rule::AnyOrder, {""}, true},
        {"car__big", Rule::MustMatchOrder, {"car", "", "big"}, true},
        {"car_", Rule::EndsWith, {""}, true},
        {"_car", Rule::MustMatchOrderFromStart, {"", "car"}, true},
        {"car", Rule::EndsWith, {"car_"}, false},  // a component is one part, never split
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(AssetNameHelper::CompareAssetName(c.name, c.rule, c.components), c.expected)
            << c.name << " " << sys::ToString(c.rule);
    }
}

TEST(AssetNameCompare, DefaultRuleIsAnyOrder) {
    EXPECT_TRUE(AssetNameHelper::CompareAssetName("Car_Red_Big", {"big", "car"}));
    EXPECT_FALSE(AssetNameHelper::CompareAssetName("a_b", {"a", "a"}));
}

TEST(AssetNameCompare, EmptyComponentListIsRefusedByEveryForm) {
    const std::string text = "There must be at least one name component";
    for (Rule rule : {Rule::AnyOrder, Rule::MustMatchOrder, Rule::MustNotMatchOrderFromStart, Rule::MustNotEndWith}) {
        try {
            AssetNameHelper::CompareAssetName("car_red", rule, {});
            ADD_FAILURE() << "no error for " << sys::ToString(rule);
        } catch (const sys::ArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), text);
            EXPECT_EQ(e.ParamName(), "");
        }
    }
    // Also inside a list of comparisons, when its turn comes.
    List<AssetNameHelper::CompareInfo> infos{{Rule::AnyOrder, {"car"}}, {Rule::EndsWith, {}}};
    EXPECT_THROW(AssetNameHelper::CompareAssetName("car_red", infos), sys::ArgumentException);
}

TEST(AssetNameCompare, UnknownRuleGivesFalse) {
    EXPECT_FALSE(AssetNameHelper::CompareAssetName("car", static_cast<Rule>(6), {"car"}));
    EXPECT_FALSE(AssetNameHelper::CompareAssetName("car", static_cast<Rule>(-1), {"car"}));
}

TEST(AssetNameCompare, ListOfComparisonsStopsAtFirstFailure) {
    EXPECT_TRUE(AssetNameHelper::CompareAssetName("car_red_big", List<AssetNameHelper::CompareInfo>{}));
    const List<AssetNameHelper::CompareInfo> allHold{
        {Rule::MustMatchOrderFromStart, {"car"}}, {Rule::EndsWith, {"big"}}, {Rule::MustNotEndWith, {"red"}}};
    EXPECT_TRUE(AssetNameHelper::CompareAssetName("car_red_big", allHold));
    // The second fails, so the third (which would raise) is never reached.
    const List<AssetNameHelper::CompareInfo> secondFails{
        {Rule::AnyOrder, {"car"}}, {Rule::EndsWith, {"red"}}, {Rule::AnyOrder, {}}};
    EXPECT_FALSE(AssetNameHelper::CompareAssetName("car_red_big", secondFails));
}

TEST(AssetNameSubstitute, Table) {
    struct Case {
        std::string name, from, to, expected;
    };
    const Case cases[] = {
        {"Car_Red_Big_Red", "red", "Blue", "Car_Blue_Big_Blue"},
        {"Car_Red_Big_Red", "red_big", "X", "Car_X_Red"},
        {"Car_Red_Big_Red", "RED_BIG", "X", "Car_X_Red"},        // the from text's case is ignored too
        {"a_a_a", "a_a", "b", "b_a"},                            // no overlaps, left to right
        {"car_red", "blue", "green", "car_red"},                 // nothing to replace: unchanged
        {"Car_Red", "red", "", "Car_"},                          // an empty replacement keeps its place
        {"car_red", "car_red_big", "x", "car_red"},              // a run longer than the name
        {"red", "red", "blue_dark", "blue_dark"},                // the replacement may hold separators
        {"car__red", "", "x", "car_x_red"},                      // an empty from matches empty parts
        {"", "red", "x", ""},
        {"CAR", "car", "Van", "Van"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AssetNameHelper::SubstituteAssetName(c.name, c.from, c.to), c.expected)
            << c.name << " / " << c.from << " -> " << c.to;
    }
}
