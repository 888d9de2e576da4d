// Change tracking, delta application and calculation, sorting and the JSON form of data sets.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/json.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/config/DataSet.hpp"

using Quorvale::DebugLogging;
using Quorvale::Configuration::DataSet;

namespace dataset_merge_test {
// A registered class that is not one a data set may hold.
struct Intruder {
    std::string payload;
    // The registered name matters to the JSON tests: they write "dataset_merge_test.Intruder" into
    // a type member, so the refusal there cannot come from the class being unknown.
    static void Describe(sys::TypeBuilder<Intruder>& t) {
        t.Named("dataset_merge_test.Intruder", "Tests");
        t.Field("payload", &Intruder::payload);
    }
};
}  // namespace dataset_merge_test
SYS_REGISTER_TYPE(dataset_merge_test::Intruder)

namespace {

using SetPtr = std::shared_ptr<DataSet>;

// Turns the recorded-key list into a vector, so order and repeated keys both count in a
// comparison.
std::vector<std::string> Keys(const Quorvale::Collections::Generic::List<std::string>& list) { return list.ToArray(); }

// Hands back the pointer the set itself holds, not a copy, so tests can change or inspect a nested
// set in place through it.
SetPtr Child(const DataSet& set, const std::string& key) { return set.GetValue<SetPtr>(key); }

// Audio {mute: false, volume: 1 (int64)}, Name "develop", Extra {}
SetPtr MakeBase() {
    // Every call builds fresh objects, so no test sees another's changes. The order in which keys
    // are added (Audio, branch, Extra) is part of the fixture, because several tests compare
    // allKeys() as an ordered list.
    auto base = std::make_shared<DataSet>("Base");
    auto audio = std::make_shared<DataSet>("Audio");
    audio->Add("mute", false);
    // The width is deliberate: whole numbers read from JSON are int64 too, and one delta case
    // below replaces this with an int32 1 to show that the kind alone makes a difference.
    audio->Add("volume", std::int64_t{1});
    base->Add("Audio", audio);
    base->Add("branch", std::string("develop"));
    // An empty nested set makes visible that deltas keep nested sets even when they hold nothing,
    // and gives the merge and clone tests a nested object without keys of its own.
    base->Add("Extra", std::make_shared<DataSet>("Extra"));
    return base;
}

// ---- change tracking ----

TEST(DataSetChanges, EveryChangeIsRecordedAndAnnounced) {
    DataSet set("S");
    std::vector<std::string> announced;
    // Holds how many keys were already recorded at the moment each event arrived, which pins down
    // the order of announcing and recording.
    std::vector<int> countAtEvent;
    set.onModificationRegistered.Subscribe([&](const std::string& key) {
        announced.push_back(key);
        // The event comes first, the key is recorded after it.
        countAtEvent.push_back(set.modifiedKeys().Count());
    });
    EXPECT_TRUE(set.modified());  // modified from construction on
    // Needed because a new set already counts as modified; otherwise the modified() check at the
    // end would pass even if none of the calls below registered anything.
    set.ClearModifications();
    EXPECT_FALSE(set.modified());

    set.Add("a", 1);
    set.Replace("a", 2);      // dropping the old value is not registered
    set.Remove("missing");    // absent: still registered
    set.Remove("a");
    // Registers a key that was never added. This records "b" without creating a value, which is
    // why the set still ends up with zero values.
    set.RegisterModification("b");
    EXPECT_EQ(announced, (std::vector<std::string>{"a", "a", "missing", "a", "b"}));
    EXPECT_EQ(Keys(set.modifiedKeys()), announced);
    // Five registrations, each seen before its own key is stored: the first event finds 0 keys,
    // the second 1, and the fifth 4. Recording before announcing would give 1 to 5 instead.
    EXPECT_EQ(countAtEvent, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(set.modified());
    EXPECT_EQ(set.numValues(), 0);
}

TEST(DataSetChanges, DuplicateAddNamesTheKeyAndChangesNothing) {
    DataSet set("S");
    set.Add("k", 1);
    set.ClearModifications();
    // Caught by hand instead of with EXPECT_THROW because the message has to be examined as well
    // as the type.
    try {
        set.Add("k", 2);
        FAIL() << "no error";
    } catch (const sys::ArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find("Key name: 'k'"), std::string::npos) << e.what();
    }
    // The refused call must leave both parts of the state alone: the value stays 1, not 2, and
    // since the record was cleared after the first Add, a key registered before the duplicate
    // check would show up in modified().
    EXPECT_EQ(set.GetInt("k"), 1);
    EXPECT_FALSE(set.modified());
}

TEST(DataSetChanges, ClearingTouchesOnlyThisSet) {
    auto base = MakeBase();
    base->ClearModifications();
    EXPECT_FALSE(base->modified());
    EXPECT_TRUE(Child(*base, "Audio")->modified());
    // Clearing does not descend into nested sets: Audio still lists the two keys that MakeBase
    // added to it. Code that wants a whole tree unmodified has to clear every level itself.
    EXPECT_EQ(Keys(Child(*base, "Audio")->modifiedKeys()), (std::vector<std::string>{"mute", "volume"}));
}

TEST(DataSetChanges, AReadSetIsModifiedWithoutRecordedKeys) {
    auto back = DataSet::FromJsonText(MakeBase()->ToJsonText());
    EXPECT_TRUE(back->modified());
    // modified() therefore means more than "the key list is not empty": a set just read from text
    // reports true with no keys recorded, as filling it from JSON does not register the values.
    EXPECT_TRUE(back->modifiedKeys().Count() == 0);
    EXPECT_EQ(back->allKeys(), (std::vector<std::string>{"Audio", "branch", "Extra"}));
}

// ---- applying deltas ----

TEST(DataSetApplyDeltas, Table) {
    // The delta is a factory so that each case builds its own objects when it runs, and the check
    // takes only the result because it is applied twice, once to the sharing and once to the
    // cloning merge.
    struct Case {
        const char* what;
        std::function<SetPtr()> delta;
        std::function<void(const DataSet&)> check;
    };
    const Case cases[] = {
        {"empty delta keeps everything",
         [] { return std::make_shared<DataSet>("D"); },
         [](const DataSet& r) {
             EXPECT_EQ(r.allKeys(), (std::vector<std::string>{"Audio", "branch", "Extra"}));
             EXPECT_FALSE(Child(r, "Audio")->GetBool("mute"));
         }},
        {"nested delta merges key by key and keeps the base's name",
         [] {
             auto d = std::make_shared<DataSet>("D");
             // The set's own name differs from the key it is stored under. Merging goes by key, so
             // this one still meets the base's Audio, and its name is dropped in favour of the
             // base's.
             auto audio = std::make_shared<DataSet>("Renamed");
             audio->Add("mute", true);
             audio->Add("new", std::string("n"));
             d->Add("Audio", audio);
             return d;
         },
         [](const DataSet& r) {
             auto audio = Child(r, "Audio");
             EXPECT_EQ(audio->name(), "Audio");
             EXPECT_TRUE(audio->GetBool("mute"));
             EXPECT_EQ(audio->GetValue<std::int64_t>("volume"), 1);  // the base's other keys stay
             EXPECT_EQ(audio->GetValue<std::string>("new"), "n");
             // An overridden key keeps its place (mute stays first) while a key unknown to the
             // base goes to the end, so the merged order is the base's order followed by the
             // additions.
             EXPECT_EQ(audio->allKeys(), (std::vector<std::string>{"mute", "volume", "new"}));
         }},
        {"plain value replaced, new key added at the end",
         [] {
             auto d = std::make_shared<DataSet>("D");
             d->Add("branch", std::string("release"));
             d->Add("added", std::int64_t{4});
             return d;
         },
         [](const DataSet& r) {
             EXPECT_EQ(r.GetValue<std::string>("branch"), "release");
             // Replacing branch leaves it in second place; only the new key moves to the end.
             EXPECT_EQ(r.allKeys(), (std::vector<std::string>{"Audio", "branch", "Extra", "added"}));
         }},
        {"a delta set where the base has none is taken whole",
         [] {
             auto d = std::make_shared<DataSet>("D");
             auto perf = std::make_shared<DataSet>("Performance");
             perf->Add("x", 1);
             d->Add("Performance", perf);
             return d;
         },
         [](const DataSet& r) { EXPECT_EQ(Child(r, "Performance")->GetInt("x"), 1); }},
        {"a plain delta over a nested set replaces it",
         [] {
             auto d = std::make_shared<DataSet>("D");
             // There is nothing to merge when one side is a plain value, so the delta wins
             // outright. GetBool in the check would throw if the nested set were still there.
             d->Add("Extra", false);
             return d;
         },
         [](const DataSet& r) { EXPECT_FALSE(r.GetBool("Extra")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto base = MakeBase();
        // Taken as text so that it covers nested sets too. A merge that shares objects could write
        // into the base's own Audio, and comparing the top-level keys alone would miss that.
        std::string before = base->ToJsonText();
        auto delta = c.delta();
        // Both modes must give equal contents; they differ only in who owns the nested objects,
        // which the next test covers. Both run against the same base, so a change made by the
        // first pass would also carry over into the second.
        for (bool clone : {false, true}) {
            auto result = base->ApplyDeltas(*delta, clone, "Combined");
            EXPECT_EQ(result->name(), "Combined");
            c.check(*result);
        }
        EXPECT_EQ(base->ToJsonText(), before);  // the base is never changed
    }
}

TEST(DataSetApplyDeltas, CloningDecidesWhetherNestedValuesAreShared) {
    auto base = MakeBase();
    auto delta = std::make_shared<DataSet>("D");
    auto flags = std::make_shared<DebugLogging::LogTypeFlags>(1u);
    delta->Add("flags", flags);

    auto shared = base->ApplyDeltas(*delta, false, "C");
    auto cloned = base->ApplyDeltas(*delta, true, "C");
    // Comparing shared pointers compares addresses, so this asks for the delta's very object and
    // the next line for the base's. A later change made through such a result would reach its
    // sources.
    EXPECT_EQ(shared->GetValue<std::shared_ptr<DebugLogging::LogTypeFlags>>("flags"), flags);
    EXPECT_EQ(Child(*shared, "Extra"), Child(*base, "Extra"));
    auto clonedFlags = cloned->GetValue<std::shared_ptr<DebugLogging::LogTypeFlags>>("flags");
    // Different address but, on the next line, the same bits: a real copy of the value, not a
    // fresh default.
    EXPECT_NE(clonedFlags, flags);
    EXPECT_EQ(clonedFlags->enabledLogTypeBits(), 1u);
    EXPECT_NE(Child(*cloned, "Extra"), Child(*base, "Extra"));
    // Writing into the clone shows that it is detached: the base's Extra must remain empty.
    Child(*cloned, "Extra")->Add("later", 1);
    EXPECT_EQ(Child(*base, "Extra")->numValues(), 0);
}

// ---- calculating deltas ----

TEST(DataSetCalculateDeltas, Table) {
    // The expected text is compared literally, so the order of members and keys counts as well as
    // the values.
    struct Case {
        const char* what;
        std::function<void(DataSet& newer)> change;
        const char* expected;  // the delta's values as JSON
    };
    const Case cases[] = {
        {"against itself only the nested sets, empty", [](DataSet&) {},
         R"({"Audio":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Audio","valuesByKey":{},"numValues":0,"allKeys":[]},"Extra":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Extra","valuesByKey":{},"numValues":0,"allKeys":[]}})"},
        {"a changed nested value and a new key",
         [](DataSet& n) {
             // Only the changed nested key is expected in the delta. The Audio entry holds mute
             // alone, and the untouched volume is left out.
             Child(n, "Audio")->Replace("mute", true);
             n.Add("new", 2.5);
         },
         R"({"Audio":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Audio","valuesByKey":{"mute":true},"numValues":1,"allKeys":["mute"]},"Extra":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Extra","valuesByKey":{},"numValues":0,"allKeys":[]},"new":2.5})"},
        {"an int32 1 differs from the stored int64 1",
         [](DataSet& n) { Child(n, "Audio")->Replace("volume", 1); },
         R"({"Audio":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Audio","valuesByKey":{"volume":1},"numValues":1,"allKeys":["volume"]},"Extra":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Extra","valuesByKey":{},"numValues":0,"allKeys":[]}})"},
        {"a removed key is not represented",
         [](DataSet& n) {
             // A delta can only add or override. The missing branch leaves no trace, and the
             // missing Extra drops even the empty nested set, so applying this delta to the base
             // would bring both back.
             n.Remove("branch");
             n.Remove("Extra");
         },
         R"({"Audio":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Audio","valuesByKey":{},"numValues":0,"allKeys":[]}})"},
        {"strings compare by content",
         [](DataSet& n) { n.Replace("branch", std::string("devel") + "op"); },
         R"({"Audio":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Audio","valuesByKey":{},"numValues":0,"allKeys":[]},"Extra":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"Extra","valuesByKey":{},"numValues":0,"allKeys":[]}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto older = MakeBase();
        // Clone must copy nested sets as well. If Audio were shared, replacing mute in newer would
        // change older too, and the delta would come out empty.
        auto newer = older->Clone();
        c.change(*newer);
        auto delta = newer->CalculateDeltasFrom(*older, false, "User Deltas");
        EXPECT_EQ(delta->name(), "User Deltas");
        auto json = sys::json::ToJson(*delta, DataSet::JsonOptions());
        // Only the values are compared here, since the delta's name is checked separately and its
        // other members follow from them.
        EXPECT_EQ(json["valuesByKey"].dump(), c.expected);
    }
}

TEST(DataSetCalculateDeltas, LogTypeSetsCompareByTheirBits) {
    DataSet older("O"), newer("N");
    older.Add("same", std::make_shared<DebugLogging::LogTypeFlags>(23u));
    // Equal bits in a different object from older's: a comparison by address would wrongly report
    // this key as changed.
    newer.Add("same", std::make_shared<DebugLogging::LogTypeFlags>(23u));
    older.Add("changed", std::make_shared<DebugLogging::LogTypeFlags>(23u));
    newer.Add("changed", std::make_shared<DebugLogging::LogTypeFlags>(31u));
    auto delta = newer.CalculateDeltasFrom(older, true, "D");
    EXPECT_EQ(delta->allKeys(), std::vector<std::string>{"changed"});
    // With cloning requested, the delta owns its copy of the changed flags, so a later change to
    // newer's object cannot alter it.
    EXPECT_NE(delta->GetValue<std::shared_ptr<DebugLogging::LogTypeFlags>>("changed"),
              newer.GetValue<std::shared_ptr<DebugLogging::LogTypeFlags>>("changed"));
}

TEST(DataSetCalculateDeltas, AValueWrittenAsInt32DiffersAfterReadingTheFileBack) {
    DataSet written("W");
    written.Add("n", 5);
    auto read = DataSet::FromJsonText(written.ToJsonText());
    // The int32 5 is written as the text 5 and read as int64 5. Comparison includes the kind, so
    // the key is reported although the number is the same.
    EXPECT_EQ(read->CalculateDeltasFrom(written, false, "D")->allKeys(), std::vector<std::string>{"n"});
}

// ---- sorting ----

TEST(DataSetSort, KeysInAlphabeticalOrderAtEveryLevelWithoutRegistering) {
    DataSet set("S");
    auto inner = std::make_shared<DataSet>("Inner");
    // Added out of order and with pairs that differ only in case, so that both the ordering of
    // letters and the ordering of case are exercised.
    for (const char* k : {"zeta", "Beta", "alpha", "beta", "Alpha"}) inner->Add(k, 1);
    set.Add("b", inner);
    set.Add("a", std::string("x"));
    set.Add("Foldouts", std::string("y"));
    set.ClearModifications();
    // Cleared separately because clearing the outer set does not reach the inner one; without it
    // the last modified() check would fail however Sort behaves.
    inner->ClearModifications();

    set.Sort();
    // The order is not that of character codes, where the capital F would come before a and b.
    EXPECT_EQ(set.allKeys(), (std::vector<std::string>{"a", "b", "Foldouts"}));
    // Letters decide first and case only breaks ties, lower before upper: alpha, Alpha, then beta,
    // Beta.
    EXPECT_EQ(inner->allKeys(), (std::vector<std::string>{"alpha", "Alpha", "beta", "Beta", "zeta"}));
    EXPECT_FALSE(set.modified());
    EXPECT_FALSE(inner->modified());
    EXPECT_EQ(Child(set, "b"), inner);  // the same nested object, sorted in place
    auto json = sys::json::ToJson(set, DataSet::JsonOptions());
    EXPECT_EQ(json["allKeys"].dump(), R"(["a","b","Foldouts"])");
}

// ---- JSON form ----

TEST(DataSetJson, MembersInOrderAndTypeMemberOnlyOnNestedObjects) {
    auto base = MakeBase();
    base->Add("flags", std::make_shared<DebugLogging::LogTypeFlags>());
    auto json = sys::json::ToJson(*base, DataSet::JsonOptions());
    std::vector<std::string> members;
    // Collects the names in the order the JSON object yields them, which makes member order part
    // of what is tested.
    for (const auto& [k, v] : json.items()) members.push_back(k);
    EXPECT_EQ(members, (std::vector<std::string>{"name", "valuesByKey", "numValues", "allKeys"}));
    // The reader already knows the class of the outermost object, so only nested ones need to name
    // theirs.
    EXPECT_FALSE(json.contains("objectTypeJsonParser"));
    EXPECT_EQ(json["valuesByKey"]["Audio"]["objectTypeJsonParser"], "Quorvale.Configuration.DataSet, Quorvale");
    EXPECT_EQ(json["valuesByKey"]["flags"]["objectTypeJsonParser"], "Quorvale.DebugLogging+LogTypeFlags, Quorvale");
    EXPECT_EQ(json["valuesByKey"]["flags"]["enabledLogTypeBits"], 23);
    // Counts direct entries only: Audio, branch, Extra and flags. The two values inside Audio are
    // not added.
    EXPECT_EQ(json["numValues"], 4);
    // Written indented: one member per line, two spaces.
    EXPECT_EQ(base->ToJsonText().substr(0, 17), "{\n  \"name\": \"Base");
}

TEST(DataSetJson, OnlyDataSetsAndLogTypeSetsMayBeCreatedFromAFile) {
    struct Case {
        const char* what;
        const char* text;
    };
    // Each text is well-formed JSON, so what is refused is the class it names, or the form of that
    // name, not the syntax. The check has to hold at every depth and for the outermost object as
    // well.
    const Case cases[] = {
        {"a registered class that a data set may not hold",
         R"({"name":"X","valuesByKey":{"v":{"objectTypeJsonParser":"dataset_merge_test.Intruder, Tests","payload":"p"}}})"},
        {"a built-in type", R"({"name":"X","valuesByKey":{"v":{"objectTypeJsonParser":"System.String, mscorlib"}}})"},
        {"an unknown class", R"({"name":"X","valuesByKey":{"v":{"objectTypeJsonParser":"Evil.Payload, Evil"}}})"},
        {"a type member that is not a text", R"({"name":"X","valuesByKey":{"v":{"objectTypeJsonParser":5}}})"},
        {"deeper down", R"({"name":"X","valuesByKey":{"s":{"objectTypeJsonParser":"Quorvale.Configuration.DataSet, Quorvale","name":"S","valuesByKey":{"v":{"objectTypeJsonParser":"dataset_merge_test.Intruder"}}}}})"},
        {"the outermost object naming another class",
         R"({"objectTypeJsonParser":"Quorvale.DebugLogging+LogTypeFlags, Quorvale","enabledLogTypeBits":1})"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(DataSet::FromJsonText(c.text), sys::InvalidOperationException) << c.what;
    }
    // Broken syntax and members of the wrong shape raise a different error from forbidden classes,
    // so a caller can tell a damaged file from one that asks for a class it may not create.
    const char* malformed[] = {"", "{", "[1]", "{\"name\":\"X\",\"valuesByKey\":[1]}", "{\"name\":3}", "null"};
    for (const char* text : malformed) EXPECT_THROW(DataSet::FromJsonText(text), sys::FormatException) << text;
}

}  // namespace
