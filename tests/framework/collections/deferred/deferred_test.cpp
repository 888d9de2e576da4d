/*
 * Checks list, set and dictionary containers that hold back changes while a reference on them is
 * held and apply them at the last release. The scenario tables replay short add and remove scripts
 * under two acquisitions, comparing the container's own answers, which include pending changes,
 * with the base container's contents, which do not. The walk tests rely on a range-for over a
 * list, a set or a dictionary view taking a reference for its duration, so a handler may change
 * the container it is walking. The dictionary tests add key and value views, error texts and reads
 * through the read-only interface. Acquire and Release must balance, since one release too many
 * raises.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/collections/deferred/DeferredDictionary.hpp"
#include "framework/collections/deferred/DeferredHashSet.hpp"
#include "framework/collections/deferred/DeferredList.hpp"
#include "framework/collections/generic/ReferenceCount.hpp"

using namespace Quorvale::Collections::Generic;

namespace {

// Folds the outcome into one string, so a single comparison checks both the kind of error and its
// text. Kinds derived from Ex also land in the first handler. Another standard exception gives a
// "wrong kind" text that names it, and a call that raises nothing gives "no error".
template <class Ex, class F>
std::string TextOf(F&& f) {
    try {
        f();
    } catch (const Ex& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("wrong kind: ") + sys::KindNameOf(e) + ": " + e.what();
    }
    return "no error";
}

// The present contents, through the base container.
template <class Base>
std::vector<std::string> Present(const Base& base) {
    std::vector<std::string> out;
    // Base's own begin and end are used here, so the loop takes no reference and pending changes
    // stay invisible.
    for (const auto& item : base) out.push_back(item);
    return out;
}
std::vector<std::string> PresentKeys(const DeferredDictionary<std::string, int>& d) {
    std::vector<std::string> out;
    // The cast is needed because a range-for over the deferred dictionary itself raises. Going
    // through the base also leaves pending additions and removals out of the result.
    for (const auto& entry : static_cast<const Dictionary<std::string, int>&>(d)) out.push_back(entry.Key);
    return out;
}
// Unlike Present, this uses the range's own iteration, so a deferred container or view shows its
// pending changes. Items are turned into text, which lets int values be compared with string
// literals such as "3".
template <class Range>
std::vector<std::string> Walk(const Range& r) {
    std::vector<std::string> out;
    for (const auto& item : r) out.push_back(sys::ToString(item));
    return out;
}

// One step of a scenario: "+x" Add, "-x" Remove, with the expected result (1 true, 0 false).
struct Step {
    std::string op;
    // A negative value leaves the return value of the step unchecked.
    int result;
};

// One script with two sets of expectations: count, contained and notContained describe the answers
// while references are held, after describes the base contents once they are gone. The count need
// not agree with contained, because a list can count an item that it reports as not contained.
struct ScenarioCase {
    const char* name;
    std::vector<std::string> initial;
    std::vector<Step> whileReferenced;
    int count;
    std::vector<std::string> contained;
    std::vector<std::string> notContained;
    std::vector<std::string> after;  // present contents after the last release
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes of the struct.
void PrintTo(const ScenarioCase& c, std::ostream* os) { *os << c.name; }

// Collection must supply BaseType, Add returning a bool, and the reference counting calls. The
// initial items are added before the first Acquire, so they go straight into the base container
// and form the state that has to survive until the last Release.
template <class Collection>
void RunScenario(const ScenarioCase& c) {
    Collection collection;
    for (const auto& item : c.initial) collection.Add(item);
    collection.Acquire();
    // The second reference is what lets the test tell "applied at some release" from "applied at
    // the last release".
    collection.Acquire();
    for (const auto& step : c.whileReferenced) {
        const std::string item = step.op.substr(1);
        const bool result = step.op[0] == '+' ? collection.Add(item) : collection.Remove(item);
        if (step.result >= 0) {
            EXPECT_EQ(result, step.result == 1) << step.op;
        }
    }
    // Still with two references held, so these three checks read the combination of present items
    // and pending changes.
    EXPECT_EQ(collection.Count(), c.count);
    for (const auto& item : c.contained) EXPECT_TRUE(collection.Contains(item)) << item;
    for (const auto& item : c.notContained) EXPECT_FALSE(collection.Contains(item)) << item;
    collection.Release();
    // One reference remains at this point, so the base must still hold exactly the initial items
    // in their initial order.
    EXPECT_EQ(Present(static_cast<const typename Collection::BaseType&>(collection)), c.initial)
        << "changes applied before the last release";
    collection.Release();
    EXPECT_EQ(Present(static_cast<const typename Collection::BaseType&>(collection)), c.after);
    EXPECT_EQ(collection.Count(), static_cast<int>(c.after.size()));
}

// Adds only the BaseType alias, through which RunScenario can name the plain container for its
// casts.
template <class TItem>
struct ListUnderTest : DeferredList<TItem> {
    using BaseType = List<TItem>;
};
template <class TItem>
struct SetUnderTest : DeferredHashSet<TItem> {
    using BaseType = HashSet<TItem>;
};

class DeferredListScenario : public ::testing::TestWithParam<ScenarioCase> {};
TEST_P(DeferredListScenario, ChangesHeldBackAndAppliedRemovalsFirst) { RunScenario<ListUnderTest<std::string>>(GetParam()); }
// In the second case A is marked for removal and then queued as an addition, yet Contains stays
// false and another Remove returns false. The count is 2 present - 1 removed + 1 added = 2. On
// release the removal runs first and the addition appends, so {"A", "B"} becomes {"B", "A"}. With
// two pending X, one Remove drops just one of them and X is still contained.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeferredListScenario,
    ::testing::Values(
        ScenarioCase{"RemoveThenAdd", {"A", "B"}, {{"-A", 1}, {"+C", 1}}, 2, {"C", "B"}, {"A"}, {"B", "C"}},
        ScenarioCase{"RemovedAndAddedAgainIsNotContainedAndMovesToTheEnd",
                     {"A", "B"},
                     {{"-A", 1}, {"+A", 1}, {"-A", 0}},
                     2,
                     {"B"},
                     {"A"},
                     {"B", "A"}},
        ScenarioCase{"SingleItemRemovedAndAddedAgain", {"A"}, {{"-A", 1}, {"+A", 1}, {"-A", 0}}, 1, {}, {"A"}, {"A"}},
        ScenarioCase{"PendingAdditionRemovedLosesFirstOccurrence",
                     {},
                     {{"+X", 1}, {"+X", 1}, {"-X", 1}},
                     1,
                     {"X"},
                     {},
                     {"X"}},
        ScenarioCase{"RemoveOfAnUnknownItem", {"A"}, {{"-Q", 0}}, 1, {"A"}, {"Q"}, {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

class DeferredSetScenario : public ::testing::TestWithParam<ScenarioCase> {};
TEST_P(DeferredSetScenario, ChangesHeldBackAndAppliedRemovalsFirst) { RunScenario<SetUnderTest<std::string>>(GetParam()); }
// A set differs from the list when a removed item is added again: A is contained at once, a
// further Add returns false, and A ends up in its first position. For the pending N, the second
// Add and the second Remove both return false, so the returned values follow the pending state and
// not the base contents.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeferredSetScenario,
    ::testing::Values(
        // The removal of A applies first, so C takes A's freed position.
        ScenarioCase{"RemoveThenAdd", {"A", "B"}, {{"-A", 1}, {"+C", 1}}, 2, {"B", "C"}, {"A"}, {"C", "B"}},
        ScenarioCase{"RemovedAndAddedAgainStays", {"A", "B"}, {{"-A", 1}, {"+A", 1}, {"+A", 0}}, 2, {"A", "B"}, {}, {"A", "B"}},
        ScenarioCase{"PendingAdditionAddedTwiceOrRemoved",
                     {"A"},
                     {{"+N", 1}, {"+N", 0}, {"-N", 1}, {"-N", 0}, {"+A", 0}},
                     1,
                     {"A"},
                     {"N"},
                     {"A"}},
        ScenarioCase{"SecondRemoveOfAPresentItem", {"A", "B"}, {{"-B", 1}, {"-B", 0}}, 1, {"A"}, {"B"}, {"A"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With no reference held there is nothing to wait for, so the base containers show each addition
// directly. Insert and Clear are permitted in this state, while both raise once a reference is
// held.
TEST(DeferredCollections, UnreferencedChangesApplyAtOnce) {
    DeferredList<std::string> list;
    DeferredHashSet<std::string> set;
    DeferredDictionary<std::string, int> dict;
    list.Add("a");
    set.Add("a");
    dict.Add("a", 1);
    EXPECT_EQ(Present(static_cast<const List<std::string>&>(list)), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Present(static_cast<const HashSet<std::string>&>(set)), (std::vector<std::string>{"a"}));
    EXPECT_EQ(PresentKeys(dict), (std::vector<std::string>{"a"}));
    list.Insert(0, "z");
    EXPECT_EQ(list.Item(0), "z");
    list.Clear();
    set.Clear();
    dict.Clear();
    // Counts are not negative, so a zero sum means that all three containers are empty.
    EXPECT_EQ(list.Count() + set.Count() + dict.Count(), 0);
}

// Clear on all three containers and Insert on the list cannot be deferred, so they raise while a
// reference is held. The set and the dictionary use the same text as the list, including the word
// "list".
TEST(DeferredCollections, ReferencedMisuseRaisesAndChangesNothing) {
    const std::string clearText = "Cannot clear a deferred list whilst it is being referenced.";
    DeferredList<int> list;
    DeferredHashSet<int> set;
    DeferredDictionary<int, int> dict;
    list.Add(1);
    set.Add(1);
    dict.Add(1, 1);
    list.Acquire();
    set.Acquire();
    dict.Acquire();
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] { list.Clear(); }), clearText);
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] { set.Clear(); }), clearText);
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] { dict.Clear(); }), clearText);
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] { list.Insert(0, 5); }),
              "Cannot insert an item when the list has already been acquired elsewhere.");
    // One item was put in each container, so a sum of 3 shows that none of the refused calls took
    // effect or was queued for later.
    EXPECT_EQ(list.Count() + set.Count() + dict.Count(), 3);
    list.Release();
    set.Release();
    dict.Release();
}

// Goes through the common counting interface, so the containers and the key view are held to the
// same rule. The extra Release must raise and leave the count at 0, not at -1.
TEST(DeferredCollections, MoreReleasesThanAcquisitions) {
    DeferredList<int> list;
    DeferredHashSet<int> set;
    DeferredDictionary<int, int> dict;
    std::vector<Quorvale::Pattern::IReferenceCount*> counters{&list, &set, &dict};
    auto keys = dict.Keys();
    // The view is a counter of its own. It is kept in a named variable because the vector stores a
    // bare pointer to it, which would dangle with a temporary.
    counters.push_back(&keys);
    for (auto* counter : counters) {
        counter->Acquire();
        counter->Release();
        EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] { counter->Release(); }),
                  "More release calls than acquisitions.");
        EXPECT_EQ(counter->referenceCount(), 0);
    }
    // This holder is a separate counter type with its own error text. Its data stays readable
    // after the count has gone back to 0.
    Quorvale::Pattern::ReferenceCount<std::string> held("x");
    held.Acquire();
    held.Release();
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] { held.Release(); }),
              "Reference count is already 0, cannot release any more.");
    EXPECT_EQ(held.referenceCount(), 0);
    EXPECT_EQ(held.data(), "x");
}

// ---- walks ---------------------------------------------------------------------------------

TEST(DeferredWalks, HandlerRemovingALaterItemOrAddingOne) {
    DeferredHashSet<std::string> set;
    for (const char* s : {"X", "Y", "W"}) set.Add(s);
    std::vector<std::string> visited;
    for (const auto& item : set) {
        visited.push_back(item);
        if (item == "X") {
            // Both calls are only queued, because the range-for itself holds the one reference. Y
            // is skipped from now on, while Z, added after the walk began, is not visited by it.
            set.Remove("Y");
            set.Add("Z");
            EXPECT_EQ(set.referenceCount(), 1);
        }
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"X", "W"}));
    EXPECT_EQ(set.referenceCount(), 0);
    // The qualified call asks the base set directly, which proves that Y has really been taken out
    // and is not merely hidden by a pending removal.
    EXPECT_FALSE(set.HashSet<std::string>::Contains("Y"));
    EXPECT_EQ(Walk(set), (std::vector<std::string>{"X", "Z", "W"}));  // Z took Y's position
}

// Each walk adds its own reference, so the count goes 1, 2, 1, 0. The end of the inner walk is not
// the last release, and the base list must still read a, b at that point.
TEST(DeferredWalks, NestedWalksApplyChangesWhenTheOuterOneEnds) {
    DeferredList<std::string> list;
    list.Add("a");
    list.Add("b");
    std::vector<std::string> inner;
    for (const auto& outer : list) {
        EXPECT_EQ(list.referenceCount(), 1);
        if (outer != "a") continue;
        list.Add("c");
        for (const auto& item : list) {
            EXPECT_EQ(list.referenceCount(), 2);
            inner.push_back(item);
            // The first call, made at the pending c, marks b for removal, so neither walk reaches
            // b. The second call, made at a, finds b already marked and changes nothing.
            list.Remove("b");
        }
        EXPECT_EQ(list.referenceCount(), 1);
        EXPECT_EQ(Present(static_cast<const List<std::string>&>(list)), (std::vector<std::string>{"a", "b"}));
    }
    // The inner walk saw the pending addition first; b was removed before its turn in the outer walk.
    EXPECT_EQ(inner, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(Present(static_cast<const List<std::string>&>(list)), (std::vector<std::string>{"a", "c"}));
}

// Leaving the loop by an exception must still give back the walk's reference. Otherwise the count
// would stay at 1 and the queued removal would never reach the base set.
TEST(DeferredWalks, AnExceptionLeavingTheWalkReleasesAndApplies) {
    DeferredHashSet<int> set;
    set.Add(1);
    set.Add(2);
    EXPECT_THROW(
        {
            for (int x : set) {
                // Queued before the throw, so that there is a change for the release during
                // unwinding to apply.
                set.Remove(x);
                throw std::runtime_error("handler failed");
            }
        },
        std::runtime_error);
    EXPECT_EQ(set.referenceCount(), 0);
    EXPECT_EQ(std::vector<int>(set.HashSet<int>::begin(), set.HashSet<int>::end()), (std::vector<int>{2}));
}

// The enumerator may give back its reference once only, whether through Dispose, a second Dispose
// or its destruction.
TEST(DeferredWalks, DisposingTwiceReleasesOnce) {
    DeferredList<int> list;
    list.Add(1);
    // This extra reference makes a double release visible in the count: it would fall from 2 to 0
    // where 1 is expected.
    list.Acquire();
    auto e = list.GetEnumerator();
    EXPECT_EQ(list.referenceCount(), 2);
    e->Dispose();
    e->Dispose();
    e.reset();
    EXPECT_EQ(list.referenceCount(), 1);
    list.Release();
}

// Reset starts the same walk again and does not pick up changes. The 3 added halfway is missing
// from the first pass, which ends after 1 and 2, and the second pass starts at 1 and not at the
// pending 3.
TEST(DeferredWalks, ExplicitEnumeratorResetsOverTheSameSnapshot) {
    DeferredList<int> list;
    list.Add(1);
    list.Add(2);
    auto e = list.GetEnumerator();
    ASSERT_TRUE(e->MoveNext());
    list.Add(3);
    ASSERT_TRUE(e->MoveNext());
    EXPECT_FALSE(e->MoveNext());
    e->Reset();
    ASSERT_TRUE(e->MoveNext());
    EXPECT_EQ(e->Current(), 1);
    e->Dispose();
    EXPECT_EQ(list.Count(), 3);
}

// ---- dictionary ----------------------------------------------------------------------------

TEST(DeferredDictionaryBehaviour, IndexerWriteWhileReferencedKeepsThePlaceAndTakesTheValue) {
    DeferredDictionary<std::string, int> d;
    d.Add("k", 1);
    d.Add("m", 5);
    d.Acquire();
    // The new value is readable at once although the write is pending. After the release k still
    // comes before m, so replacing a value does not move its key to the end.
    d.SetItem("k", 2);
    EXPECT_TRUE(d.ContainsKey("k"));
    EXPECT_EQ(d.Item("k"), 2);
    d.Release();
    EXPECT_EQ(d.Item("k"), 2);
    EXPECT_EQ(PresentKeys(d), (std::vector<std::string>{"k", "m"}));
}

// A pending key counts as existing, so the second Add raises and the queued value 1 survives it.
// After the release the same text is raised for the key that is now present.
TEST(DeferredDictionaryBehaviour, DuplicateOfAPendingAdditionKeepsThePendingValue) {
    DeferredDictionary<std::string, int> d;
    d.Acquire();
    d.Add("k", 1);
    EXPECT_EQ(TextOf<sys::ArgumentException>([&] { d.Add("k", 2); }), "The key 'k' already exists in this dictionary.");
    int value = 0;
    EXPECT_TRUE(d.TryGetValue("k", value));
    EXPECT_EQ(value, 1);
    d.Release();
    EXPECT_EQ(d.Item("k"), 1);
    EXPECT_EQ(TextOf<sys::ArgumentException>([&] { d.Add("k", 3); }), "The key 'k' already exists in this dictionary.");
}

TEST(DeferredDictionaryBehaviour, RemovedKeyIsGoneForReadsButPresentUntilTheLastRelease) {
    DeferredDictionary<int, int> d;
    d.Add(7, 70);
    d.Acquire();
    EXPECT_TRUE(d.Remove(7));
    EXPECT_FALSE(d.Remove(7));
    int value = -1;
    EXPECT_FALSE(d.TryGetValue(7, value));
    // A failed lookup overwrites the out value with the default of its type, here replacing -1 by
    // 0.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(TextOf<sys::KeyNotFoundException>([&] { (void)d.Item(7); }), "Cannot find key 7");
    // The qualified call looks into the base dictionary, where 7 stays until the release. The
    // extra parentheses keep the comma in the template arguments from splitting the macro's
    // arguments.
    EXPECT_TRUE((d.Dictionary<int, int>::ContainsKey(7)));
    EXPECT_EQ(d.Count(), 0);
    d.Release();
    EXPECT_FALSE((d.Dictionary<int, int>::ContainsKey(7)));
}

// The order of application shows in the final positions. If additions went first, x and y would be
// appended and the result would be b, x, y.
TEST(DeferredDictionaryBehaviour, PendingChangesApplyRemovalsFirstInTheirOrder) {
    DeferredDictionary<std::string, int> d;
    for (const char* k : {"a", "b", "c"}) d.Add(k, 0);
    d.Acquire();
    d.Remove("a");
    d.Remove("c");
    d.Add("x", 1);
    d.Add("y", 2);
    EXPECT_EQ(PresentKeys(d), (std::vector<std::string>{"a", "b", "c"}));
    d.Release();
    // a and then c were freed; x takes c's position and y takes a's.
    EXPECT_EQ(PresentKeys(d), (std::vector<std::string>{"y", "b", "x"}));
}

// Both the range-for and the explicit call raise, so entries can be walked only through Keys or
// Values. The refused attempts must not leave a reference behind, or later changes would stay
// pending.
TEST(DeferredDictionaryBehaviour, EnumeratingTheDictionaryItselfRaises) {
    DeferredDictionary<std::string, int> d;
    d.Add("a", 1);
    const std::string text = "Don't call GetEnumerator() on a dictionary - it's not an optimal thing to do.";
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] {
                  for (const auto& entry : d) (void)entry;
              }),
              text);
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] { (void)d.GetEnumerator(); }), text);
    EXPECT_EQ(d.referenceCount(), 0);
}

// While p is pending, both views yield it ahead of the present entries and in matching order: p,
// a, b beside 3, 1, 2. After the release p is an ordinary entry at the end.
TEST(DeferredDictionaryBehaviour, KeysWalkYieldsPendingAdditionsFirst) {
    DeferredDictionary<std::string, int> d;
    d.Add("a", 1);
    d.Add("b", 2);
    d.Acquire();
    d.Add("p", 3);
    EXPECT_EQ(Walk(d.Keys()), (std::vector<std::string>{"p", "a", "b"}));
    EXPECT_EQ(Walk(d.Values()), (std::vector<std::string>{"3", "1", "2"}));
    d.Release();
    EXPECT_EQ(Walk(d.Keys()), (std::vector<std::string>{"a", "b", "p"}));
}

// The two views treat an entry replaced in the middle of a walk differently. The key walk still
// reaches b, because b exists again by the time its turn comes.
TEST(DeferredDictionaryBehaviour, KeyReAddedDuringAWalkIsVisitedByKeysButNotByValues) {
    DeferredDictionary<std::string, int> d;
    for (const char* k : {"a", "b", "c"}) d.Add(k, 1);
    std::vector<std::string> keys;
    for (const auto& key : d.Keys()) {
        keys.push_back(key);
        if (key == "a") {
            d.Remove("b");
            d.Add("b", 2);
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(d.Item("b"), 2);

    DeferredDictionary<std::string, std::shared_ptr<int>> triggers;
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    auto third = std::make_shared<int>(3);
    triggers.Add("a", first);
    triggers.Add("b", second);
    std::vector<int> values;
    for (const auto& trigger : triggers.Values()) {
        values.push_back(*trigger);
        // Replaces the value of b while the walk stands on a. The walk then yields neither the old
        // pointer nor the new one, so only 1 is seen, although a lookup of b already gives the new
        // pointer.
        if (*trigger == 1) triggers.SetItem("b", third);
    }
    EXPECT_EQ(values, (std::vector<int>{1}));
    EXPECT_EQ(triggers.Item("b"), third);
}

// Pending removals are consulted as the walk proceeds, so a view made before the Acquire still
// skips b. The outer reference outlives the walk, which means that b leaves the base only at the
// explicit Release.
TEST(DeferredDictionaryBehaviour, ValueViewTakenBeforeAnAcquisitionSkipsRemovedEntries) {
    DeferredDictionary<std::string, std::shared_ptr<int>> d;
    d.Add("a", std::make_shared<int>(1));
    d.Add("b", std::make_shared<int>(2));
    auto values = d.Values();
    d.Acquire();
    std::vector<int> seen;
    for (const auto& v : values) {
        seen.push_back(*v);
        d.Remove("b");
    }
    d.Release();
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(d.Count(), 1);
}

// CopyTo is refused with the same text as the modifying calls, although it would only read the
// view. The target vectors have room for the single entry, so the error has nothing to do with
// their size.
TEST(DeferredDictionaryBehaviour, ViewsCannotBeModified) {
    DeferredDictionary<std::string, int> d;
    d.Add("a", 1);
    auto keys = d.Keys();
    auto values = d.Values();
    std::vector<std::string> keyArray(1);
    std::vector<int> valueArray(1);
    const std::vector<std::pair<std::string, std::function<void()>>> keyCases = {
        {"Add", [&] { keys.Add("b"); }},
        {"Remove", [&] { keys.Remove("a"); }},
        {"Clear", [&] { keys.Clear(); }},
        {"CopyTo", [&] { keys.CopyTo(keyArray, 0); }},
    };
    for (const auto& [name, act] : keyCases) {
        EXPECT_EQ(TextOf<sys::InvalidOperationException>(act), "Cannot modify this key-collection") << name;
    }
    const std::vector<std::pair<std::string, std::function<void()>>> valueCases = {
        {"Add", [&] { values.Add(2); }},
        {"Remove", [&] { values.Remove(1); }},
        {"Clear", [&] { values.Clear(); }},
        {"CopyTo", [&] { values.CopyTo(valueArray, 0); }},
    };
    for (const auto& [name, act] : valueCases) {
        EXPECT_EQ(TextOf<sys::InvalidOperationException>(act), "Cannot modify this value-collection") << name;
    }
    EXPECT_TRUE(keys.IsReadOnly());
    EXPECT_EQ(d.Count(), 1);
}

// Calls made through the interface reach the deferred versions and not the base ones: the pending
// b is counted, found by key and listed first among the values.
TEST(DeferredDictionaryBehaviour, ReadOnlyViewAnswersWithPendingChanges) {
    DeferredDictionary<std::string, int> d;
    d.Add("a", 1);
    d.Acquire();
    d.Add("b", 2);
    const IReadOnlyDictionary<std::string, int>& view = d;
    int value = 0;
    EXPECT_EQ(view.Count(), 2);
    EXPECT_TRUE(view.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_EQ(Walk(view.Values()), (std::vector<std::string>{"2", "1"}));
    d.Release();
}

}  // namespace
