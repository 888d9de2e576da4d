// The asset-name mapping: forward queries with "default" and aliases, key listings, reverse
// searches, the stored JSON, and the component that carries it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/source_dir.hpp"
#include "engine/core/content/files.hpp"
#include "engine/lang/json.hpp"
#include "framework/assets/AssetMapping.hpp"
#include "tests/support/error_capture.hpp"

namespace assets_test {
namespace {

using Quorvale::Utilities::AssetManagement::AssetMapping;
using Quorvale::Utilities::AssetManagement::AssetMappingNotFoundException;
using Quorvale::Utilities::AssetManagement::AssetMappingQuery;
using Quorvale::Utilities::AssetManagement::AssetMappingStorage;
using test_support::ErrorTextOf;
using Values = std::vector<std::string>;

// Reads the fixture from disk at each call, by a path built from the source folder, so the result
// does not depend on the directory the test program is started in.
std::string FixtureText() {
    return engine::files::ReadAllText(std::filesystem::path(fm_support::SourceDir()) / "tests/framework/assets/fixtures/assetmapping.json");
}

// Lets a test write its query as a braced list of pairs. They are added one at a time in the order
// written, and an empty list gives a query that names no parameter.
AssetMappingQuery::Parameters Params(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    AssetMappingQuery::Parameters parameters;
    for (const auto& [key, value] : pairs) parameters.Add(key, value);
    return parameters;
}

// Copies whatever range the mapping hands back into a vector, so one EXPECT_EQ checks length,
// content and order together.
template <class Range>
Values ToValues(const Range& range) {
    Values values;
    for (const auto& value : range) values.push_back(value);
    return values;
}

// The tail shared by the not-found messages. It starts by closing the bracket that each expected
// text opens before its path, and it is compared character for character, so it must keep the
// exact wording the mapping produces.
const std::string Ending =
    "). There must always be an entry in every parameter (if non are applicable, then one called \"default\" should be added";

// GoogleTest builds the fixture object anew for each test, so each one parses its own mapping and
// no change made in one test can reach another.
class AssetMappingTest : public ::testing::Test {
protected:
    AssetMapping mapping{FixtureText()};
};

TEST_F(AssetMappingTest, QueriesFollowTheirValuesFallBackToDefaultAndResolveAliases) {
    // An empty asset stands for a query that ends without a result, which is a different outcome
    // from the exception tested further down.
    struct Case {
        const char* name;
        AssetMappingQuery::Parameters parameters;
        std::optional<std::string> asset;
    };
    // A fallback replaces one level and leaves the later parameters in force. With Building=castle
    // the query takes the default, an alias of house, and still applies Level=level02, giving
    // house_02. With Level=level99 only the last step falls back, giving house_01.
    const std::vector<Case> cases = {
        {"no parameters follow default at every level", Params({}), "prefab_unknown"},
        {"the default alias leads to the house", Params({{"ObjectType", "building"}}), "house_01"},
        {"every value asked", Params({{"ObjectType", "building"}, {"Building", "house"}, {"Level", "level02"}}),
         "house_02"},
        {"an unknown value falls back at its level only",
         Params({{"ObjectType", "building"}, {"Building", "house"}, {"Level", "level99"}}), "house_01"},
        {"the default alias behaves as the house",
         Params({{"ObjectType", "building"}, {"Building", "castle"}, {"Level", "level02"}}), "house_02"},
        {"an unknown first value takes the root's default", Params({{"ObjectType", "boat"}}), "prefab_unknown"},
        {"an alias whose sibling is an alias ends with nothing",
         Params({{"ObjectType", "vehicle"}, {"Identifier", "truck"}}), std::nullopt},
        {"an alias to an asset gives that asset", Params({{"ObjectType", "vehicle"}, {"Identifier", "bus"}}),
         "van_model"},
        {"a plain asset", Params({{"ObjectType", "vehicle"}, {"Identifier", "van"}}), "van_model"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the row's name
    // tells which one failed.
    for (const auto& c : cases) {
        EXPECT_EQ(mapping.Query(c.parameters), c.asset) << c.name;
    }
}

TEST_F(AssetMappingTest, ALevelWithNeitherTheValueNorDefaultNamesThePathPassed) {
    // The value mill exists but offers neither level05 nor a default, so the query throws instead
    // of returning an empty result. The path in the message includes the value that could not be
    // found.
    EXPECT_EQ(ErrorTextOf<AssetMappingNotFoundException>([&] {
                  mapping.Query(Params({{"ObjectType", "building"}, {"Building", "mill"}, {"Level", "level05"}}));
              }),
              "Cannot find value for parameter \"Level\" (/ObjectType=building/Building=mill/Level=level05" + Ending);
    // The same failure one level higher: vehicle has no tram and no default among its identifiers,
    // so the path stops at Identifier.
    EXPECT_EQ(ErrorTextOf<AssetMappingNotFoundException>(
                  [&] { mapping.Query(Params({{"ObjectType", "vehicle"}, {"Identifier", "tram"}})); }),
              "Cannot find value for parameter \"Identifier\" (/ObjectType=vehicle/Identifier=tram" + Ending);
}

TEST_F(AssetMappingTest, FindAllKeysListsTheValuesOfTheParameterReached) {
    // The query walks down to the house and the second argument names the parameter whose keys are
    // wanted there. The key "default" is listed like the others, in its own place and not moved to
    // the end.
    EXPECT_EQ(ToValues(mapping.FindAllKeys(AssetMappingQuery(Params({{"ObjectType", "building"}, {"Building", "house"}})),
                                           "Level")),
              (Values{"level01", "default", "level02"}));
    EXPECT_EQ(ToValues(mapping.FindAllKeys(AssetMappingQuery(Params({{"ObjectType", "building"}})), "Building")),
              (Values{"house", "mill", "default"}));
    // Both queries end where no Level lies below. The path shows what was passed: nothing after
    // the equals sign when ObjectType is left out, and the word default when it is given.
    EXPECT_EQ(ErrorTextOf<AssetMappingNotFoundException>(
                  [&] { mapping.FindAllKeys(AssetMappingQuery(Params({})), "Level"); }),
              "Cannot find parameters for value \"Level\" (/ObjectType=" + Ending);
    EXPECT_EQ(ErrorTextOf<AssetMappingNotFoundException>(
                  [&] { mapping.FindAllKeys(AssetMappingQuery(Params({{"ObjectType", "default"}})), "Level"); }),
              "Cannot find parameters for value \"Level\" (/ObjectType=default" + Ending);
}

TEST_F(AssetMappingTest, ReverseSearchesRecordTheValuesThatLeadToAnAsset) {
    // A search without a parameter name collects a value for each parameter on the way to the
    // asset, keyed from the innermost, Level, out to ObjectType.
    auto plain = mapping.ReverseQuery("house_01", false);
    EXPECT_EQ(ToValues(plain.Keys()), (Values{"Level", "Building", "ObjectType"}));
    // Two values of one parameter lead to the asset: only the first in table order.
    EXPECT_EQ(ToValues(plain.Item("Level")), (Values{"level01"}));
    EXPECT_EQ(ToValues(plain.Item("Building")), (Values{"house"}));
    EXPECT_EQ(ToValues(plain.Item("ObjectType")), (Values{"building"}));

    // Called with true and a parameter name, the search returns both house and the default alias
    // that leads to it, where the whole-path search above, called with false, gave house alone.
    EXPECT_EQ(ToValues(*mapping.ReverseQuery("Building", "house_01", true)), (Values{"house", "default"}));
    // The filter pins Building to default, so house drops out of the same search even though it
    // leads to the asset.
    AssetMapping::Filter filter;
    filter.Add("Building", "default");
    EXPECT_EQ(ToValues(*mapping.ReverseQuery("Building", "house_01", true, &filter)), (Values{"default"}));
    // An asset that nothing leads to gives an empty optional, so a caller has to test the result
    // before dereferencing it.
    EXPECT_FALSE(mapping.ReverseQuery("Building", "nothing", true).has_value());

    // By group: any asset right under a parameter of that name.
    auto group = mapping.ReverseQueryGroup("Identifier", true);
    // Among the identifiers, van holds the asset itself while bus is an alias to it, and only van
    // is listed.
    EXPECT_EQ(ToValues(group.Item("Identifier")), (Values{"van"}));
    EXPECT_EQ(ToValues(group.Item("ObjectType")), (Values{"vehicle"}));
    EXPECT_EQ(ToValues(*mapping.ReverseQueryGroup("ObjectType", "Level", false)), (Values{"building"}));
}

TEST_F(AssetMappingTest, TheStoredFormReadsAndWritesTheSameTreeWithTypeNamesBelowTheRoot) {
    const std::string written = mapping.Serialise();
    auto json = sys::json::Parse(written);
    // The root carries no type name because its type is known to the reader. Entries below it can
    // be a parameter or an asset, and the stored name tells which.
    EXPECT_FALSE(json.contains("objectTypeJsonParser"));
    EXPECT_EQ(json["Values"]["building"]["objectTypeJsonParser"],
              "Quorvale.Utilities.AssetManagement.AssetMapping+Parameter, fw_assets");
    EXPECT_EQ(json["Values"]["default"]["objectTypeJsonParser"],
              "Quorvale.Utilities.AssetManagement.AssetMapping+Asset, fw_assets");
    // Compared as parsed values, so the whitespace of the fixture does not matter. The text
    // comparison that follows shows that a second write reproduces the first exactly.
    EXPECT_EQ(json, sys::json::Parse(FixtureText()));
    AssetMapping again(written);
    EXPECT_EQ(again.Serialise(), written);
    EXPECT_EQ(again.Query(Params({{"ObjectType", "building"}})), "house_01");

    // A new mapping is a root named "Root"; entries added by hand answer as read ones do.
    AssetMapping built;
    EXPECT_EQ(built.Root()->Name, "Root");
    auto tree = std::make_shared<AssetMapping::Asset>();
    tree->Name = "tree_model";
    built.Root()->AddChild("default", tree);
    // AddChild also sets the child's Parent, which the test never assigns itself.
    EXPECT_EQ(tree->Parent, built.Root().get());
    EXPECT_EQ(built.Query(Params({})), "tree_model");
    // With its only entry removed, the root has neither a value nor a default to follow, so the
    // query that has just succeeded now throws.
    EXPECT_TRUE(built.Root()->RemoveChild("default"));
    EXPECT_THROW(built.Query(Params({})), AssetMappingNotFoundException);
}

TEST_F(AssetMappingTest, TheStorageReadsItsTextOnceAndRefusesNone) {
    AssetMappingStorage storage;
    // Asking before any text is set throws, and the failure is not remembered: the same storage
    // answers once asset is filled in.
    EXPECT_EQ(ErrorTextOf<sys::InvalidOperationException>([&] { storage.AssetMapping(); }),
              "TextAsset for the mapping file is null");
    storage.asset = FixtureText();
    auto first = storage.AssetMapping();
    // Equal pointers show that the second call returns the mapping already made and does not parse
    // the text again.
    EXPECT_EQ(first, storage.AssetMapping());
    EXPECT_EQ(first->Query(Params({{"ObjectType", "vehicle"}, {"Identifier", "van"}})), "van_model");

    // Uses a second storage, since the first already holds a parsed mapping. The text breaks off
    // after the Values key, so parsing fails with a format error.
    AssetMappingStorage broken;
    broken.asset = "{\"Name\": \"Root\", \"Values\": ";
    EXPECT_THROW(broken.AssetMapping(), sys::FormatException);
}

}  // namespace
}  // namespace assets_test
