/*
 * Checks a hash dictionary and a hash set whose enumeration order is fixed: entries come in
 * position order, and a new entry takes the most recently freed position before a fresh one is
 * appended. Table cases state the order for short operation scripts, and a random run compares
 * both containers with a plain model of the same rule. Further tests cover error kinds and texts,
 * null keys, live views and the rule that a change breaks a walk in progress at its next step.
 * Most comparisons go through text forms, so different key and value types share the same helpers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/lang/enum.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/collections/generic/HashSet.hpp"

using namespace Quorvale::Collections::Generic;

namespace collections_test {
// The names registered for this enum further down are what error texts show for a key, for example
// LateUpdate and not 1.
enum class Phase { Update, LateUpdate, FixedUpdate };

// A key type with its own equality and a hash that sends every key to one chain.
struct Clumped {
    int id;
    bool operator==(const Clumped& o) const { return id == o.id; }
    // Supplies the text that a duplicate key error puts between its quotes, such as Clumped#5.
    std::string ToString() const { return "Clumped#" + std::to_string(id); }
};
}  // namespace collections_test
SYS_ENUM(collections_test::Phase, "collections_test.Phase", Update, LateUpdate, FixedUpdate)

template <>
struct Quorvale::Collections::Generic::Hasher<collections_test::Clumped> {
    // With equal hashes for all keys, lookups depend on operator== alone. The specialization has
    // to come before the first use of a dictionary with this key type, or the primary template
    // would be chosen.
    std::size_t operator()(const collections_test::Clumped&) const { return 7; }
};

using collections_test::Clumped;
using collections_test::Phase;

namespace {

// Takes containers and views alike and compares them by text, so an int value 1 is expected as
// "1".
template <class Range>
std::vector<std::string> Texts(const Range& range) {
    std::vector<std::string> out;
    for (const auto& item : range) out.push_back(sys::ToString(item));
    return out;
}
std::vector<std::string> KeysOf(const Dictionary<std::string, int>& d) { return Texts(d.Keys()); }

// Applies "+k" (Add), "-k" (Remove), "=k" (indexer write) and "!" (Clear).
void Apply(Dictionary<std::string, int>& d, const std::vector<std::string>& ops) {
    // Additions and indexer writes take the next number, so no two writes of one script store the
    // same value.
    int value = 0;
    for (const auto& op : ops) {
        // For "!" this is an empty string, which the Clear branch does not use.
        const std::string key = op.substr(1);
        switch (op[0]) {
            case '+': d.Add(key, ++value); break;
            case '-': d.Remove(key); break;
            case '=': d.SetItem(key, ++value); break;
            case '!': d.Clear(); break;
        }
    }
}

// A script for Apply and the key order expected after its last step.
struct OrderCase {
    const char* name;
    std::vector<std::string> ops;
    std::vector<std::string> order;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class DictionaryOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DictionaryOrder, EnumeratesPositionsFirstToLastReusingFreedOnesLastInFirstOut) {
    Dictionary<std::string, int> d;
    Apply(d, GetParam().ops);
    EXPECT_EQ(KeysOf(d), GetParam().order);
    // The entry walk is checked next to the key view, since both must follow the same positions.
    std::vector<std::string> entries;
    for (const auto& [key, value] : d) entries.push_back(key);
    EXPECT_EQ(entries, GetParam().order);
}

// Trace of the second case: a, b, c take positions 0, 1, 2; d takes the freed 1; then 0 and 2 are
// freed in that order. So e takes 2, f takes 0, and the walk gives f, d, e. Clear also forgets the
// freed positions: x goes to 0 and y to 1, even though a had been removed before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionaryOrder,
    ::testing::Values(
        OrderCase{"RemovedPositionTakenByNextAdd", {"+a", "+b", "+c", "-b", "+d"}, {"a", "d", "c"}},
        OrderCase{"FreedPositionsReusedLastInFirstOut",
                  {"+a", "+b", "+c", "-b", "+d", "-a", "-c", "+e", "+f"},
                  {"f", "d", "e"}},
        OrderCase{"ClearStartsAtTheFirstPosition", {"+a", "+b", "-a", "!", "+x", "+y"}, {"x", "y"}},
        OrderCase{"ReplacingAValueKeepsItsPlace", {"+a", "+b", "+c", "=a"}, {"a", "b", "c"}},
        OrderCase{"NewKeyThroughIndexerPlacedAsAdd", {"+a", "+b", "+c", "-a", "=n"}, {"n", "b", "c"}},
        OrderCase{"RemovingAMissingKeyFreesNothing", {"+a", "+b", "-zz", "+c"}, {"a", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The order rule stated literally: a vector of positions and a stack of freed ones.
struct OrderModel {
    // An empty optional marks a position that is free but still there, so the entries behind it do
    // not move.
    std::vector<std::optional<int>> slots;
    std::vector<std::size_t> freed;
    // Does not look for duplicates. The caller has to ask Has first, or one key would occupy two
    // positions.
    void Add(int key) {
        if (!freed.empty()) {
            slots[freed.back()] = key;
            freed.pop_back();
        } else {
            slots.push_back(key);
        }
    }
    void Remove(int key) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // An empty optional never equals an int, so free positions are passed over. A missing
            // key therefore pushes nothing onto the stack of freed positions.
            if (slots[i] == key) {
                slots[i].reset();
                freed.push_back(i);
            }
        }
    }
    bool Has(int key) const {
        for (const auto& s : slots) {
            if (s == key) return true;
        }
        return false;
    }
    std::vector<int> Order() const {
        std::vector<int> out;
        for (const auto& s : slots) {
            if (s) out.push_back(*s);
        }
        return out;
    }
};

// Random adds and removes across several table growths, against the literal rule.
TEST(DictionaryOrderModel, MatchesTheRuleThroughGrowthAndReuse) {
    // The seed is fixed and the generator's sequence is set by the standard, so a failing step
    // number can be reproduced.
    std::mt19937 random(12345);
    Dictionary<int, int> d;
    HashSet<int> s;
    OrderModel model;
    for (int step = 0; step < 4000; ++step) {
        const int key = static_cast<int>(random() % 700);
        // About two steps in three try to add, which lets the tables grow. Drawing from only 700
        // keys makes repeated keys and successful removals common.
        if (random() % 3 != 0) {
            if (!model.Has(key)) {
                model.Add(key);
                d.Add(key, key * 2);
                EXPECT_TRUE(s.Add(key));
            }
        } else {
            // The model is asked before its own Remove below. In the opposite order Has would be
            // false and the expected result of a successful removal would be wrong.
            EXPECT_EQ(d.Remove(key), model.Has(key));
            EXPECT_EQ(s.Remove(key), model.Has(key));
            model.Remove(key);
        }
        // The full order is compared at intervals, as it walks all entries. ASSERT ends the test
        // at the first difference, because later steps would only repeat it.
        if (step % 97 == 0) {
            std::vector<int> keys;
            for (int k : d.Keys()) keys.push_back(k);
            ASSERT_EQ(keys, model.Order()) << "step " << step;
            ASSERT_EQ(std::vector<int>(s.begin(), s.end()), model.Order()) << "step " << step;
        }
    }
    // Confirms that values stayed with their keys while the table grew and positions were reused.
    for (const auto& [key, value] : d) EXPECT_EQ(value, key * 2);
    EXPECT_EQ(d.Count(), static_cast<int>(model.Order().size()));
}

// With 20 colliding keys, removals cut entries out of the middle of one chain, and 19 and 100 must
// still be found afterwards. Position 11 was freed last, so 100 appears between 10 and 12, while
// the position of 3 stays empty and is skipped.
TEST(DictionaryOrderModel, KeysSharingOneChainStillFollowTheRule) {
    Dictionary<Clumped, int> d;
    for (int i = 0; i < 20; ++i) d.Add(Clumped{i}, i);
    d.Remove(Clumped{3});
    d.Remove(Clumped{11});
    d.Add(Clumped{100}, 100);
    EXPECT_EQ(d.Item(Clumped{100}), 100);
    EXPECT_FALSE(d.ContainsKey(Clumped{11}));
    EXPECT_EQ(d.Item(Clumped{19}), 19);
    std::vector<int> ids;
    for (const auto& [key, value] : d) ids.push_back(key.id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 100, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST(DictionaryCopy, CopyHoldsTheEntriesInOrderInItsOwnArray) {
    Dictionary<std::string, int> original;
    Apply(original, {"+a", "+b", "+c", "-b"});
    // The source has a free position between a and c, which the copy does not take over. Adding d
    // to both therefore gives a, d, c in the original but a, c, d in the copy.
    Dictionary<std::string, int> copy(original);
    original.Add("d", 4);
    copy.Add("d", 4);
    EXPECT_EQ(KeysOf(original), (std::vector<std::string>{"a", "d", "c"}));
    EXPECT_EQ(KeysOf(copy), (std::vector<std::string>{"a", "c", "d"}));
}

// ---- failures ------------------------------------------------------------------------------

template <class Ex, class F>
std::string TextOf(F&& f) {
    // Returns the message when an Ex, or a kind derived from it, is raised. Another standard
    // exception yields a text naming its kind, so a wrong type fails the comparison with a
    // readable reason.
    try {
        f();
    } catch (const Ex& e) {
        return e.what();
    } catch (const std::exception& e) {
        return std::string("wrong kind: ") + sys::KindNameOf(e) + ": " + e.what();
    }
    return "no error";
}

TEST(DictionaryErrors, DuplicateKeyTextNamesTheKeyByItsTextForm) {
    struct Case {
        std::string name;
        std::function<void()> act;
        std::string text;
    };
    // Ends with an opening quote. The cases append the key's text form and the closing quote.
    const std::string dup = "An element with the same key already exists in the dictionary. Key name: '";
    const std::vector<Case> cases = {
        {"string", [] { Dictionary<std::string, int> d{{"coins", 1}}; d.Add("coins", 2); }, dup + "coins'"},
        {"enum",
         [] {
             Dictionary<Phase, int> d;
             d.Add(Phase::LateUpdate, 1);
             d.Add(Phase::LateUpdate, 2);
         },
         dup + "LateUpdate'"},
        {"int", [] { Dictionary<int, int> d{{-42, 1}}; d.Add(-42, 2); }, dup + "-42'"},
        {"object", [] { Dictionary<Clumped, int> d{{Clumped{5}, 1}}; d.Add(Clumped{5}, 2); }, dup + "Clumped#5'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextOf<sys::ArgumentException>(c.act), c.text) << c.name;
    }
    try {
        Dictionary<int, int> d{{1, 1}};
        d.Add(1, 2);
    } catch (const sys::ArgumentException& e) {
        // The error carries only its message: no parameter name and no inner exception. The cast
        // below is needed because this handler would also accept the derived null-argument kind.
        EXPECT_EQ(e.ParamName(), "");
        EXPECT_EQ(e.InnerException(), nullptr);
        EXPECT_EQ(dynamic_cast<const sys::ArgumentNullException*>(&e), nullptr);
    }
}

// The duplicate has to be detected before anything is written, so the old value 1, the count and
// the order all survive the failed call.
TEST(DictionaryErrors, FailedAddLeavesTheDictionaryAsItWas) {
    Dictionary<std::string, int> d{{"a", 1}, {"b", 2}};
    EXPECT_THROW(d.Add("a", 9), sys::ArgumentException);
    EXPECT_EQ(d.Item("a"), 1);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "b"}));
}

TEST(DictionaryErrors, MissingKeyReadIsKeyNotFoundNamingTheKey) {
    Dictionary<std::string, int> s{{"a", 1}};
    Dictionary<Phase, int> e;
    EXPECT_EQ(TextOf<sys::KeyNotFoundException>([&] { (void)s.Item("tip_7"); }),
              "The given key was not present in the dictionary. Key name: 'tip_7'");
    // Reading through the index operator raises for a missing key and does not insert a default
    // entry as std::map would.
    EXPECT_EQ(TextOf<sys::KeyNotFoundException>([&] { (void)e[Phase::FixedUpdate]; }),
              "The given key was not present in the dictionary. Key name: 'FixedUpdate'");
}

// All six operations refuse a null key, including the lookups and Remove, which for an ordinary
// missing key just return false.
TEST(DictionaryErrors, NullPointerKeyIsThePlainArgumentNullError) {
    using Key = std::shared_ptr<int>;
    Dictionary<Key, int> d;
    const Key null;
    int out = 0;
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"Add", [&] { d.Add(null, 1); }},
        {"Item", [&] { (void)d.Item(null); }},
        {"SetItem", [&] { d.SetItem(null, 1); }},
        {"TryGetValue", [&] { d.TryGetValue(null, out); }},
        {"ContainsKey", [&] { d.ContainsKey(null); }},
        {"Remove", [&] { d.Remove(null); }},
    };
    for (const auto& [name, act] : cases) {
        EXPECT_EQ(TextOf<sys::ArgumentNullException>(act), "Argument cannot be null.\nParameter name: key") << name;
    }
    Dictionary<const char*, int> raw;
    // Null is not limited to smart pointers: a raw nullptr and an empty optional are rejected in
    // the same way.
    EXPECT_THROW(raw.Add(nullptr, 1), sys::ArgumentNullException);
    Dictionary<std::optional<std::string>, int> nullableText;
    EXPECT_THROW(nullableText.Add(std::nullopt, 1), sys::ArgumentNullException);
    nullableText.Add(std::string(), 1);  // empty text is a key like any other
    EXPECT_EQ(nullableText.Count(), 1);
}

// Both pointers lead to an equal int, yet they are two keys. Comparing the pointed-to values would
// make the second Add raise as a duplicate.
TEST(DictionaryErrors, PointerKeysCompareByIdentity) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(1);
    Dictionary<std::shared_ptr<int>, int> d;
    d.Add(a, 1);
    d.Add(b, 2);
    EXPECT_EQ(d.Item(b), 2);
}

// ---- views and enumeration -----------------------------------------------------------------

TEST(DictionaryViews, KeysAndValuesAreLiveViews) {
    // The views are taken before c is added and still show it, so they read the dictionary when
    // walked and hold no copy of its entries.
    Dictionary<std::string, int> d{{"a", 1}, {"b", 2}};
    auto keys = d.Keys();
    auto values = d.Values();
    d.Add("c", 3);
    EXPECT_EQ(Texts(keys), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"1", "2", "3"}));
}

// A change to make in the middle of a walk, with breaks telling whether the next step must fail.
struct SyncCase {
    const char* name;
    std::function<void(Dictionary<std::string, int>&)> change;
    bool breaks;
};
void PrintTo(const SyncCase& c, std::ostream* os) { *os << c.name; }

class DictionarySync : public ::testing::TestWithParam<SyncCase> {};

TEST_P(DictionarySync, AChangeFailsTheNextStepOfEveryWalk) {
    const auto& c = GetParam();
    const std::string expected = c.breaks ? "out of sync" : "no error";
    // Builds a new dictionary for each call, so the changes made during one walk do not affect the
    // next. The argument selects what is walked: the keys, the values or the dictionary itself.
    auto walk = [&](auto view) {
        Dictionary<std::string, int> d{{"a", 1}, {"b", 2}, {"c", 3}};
        return TextOf<sys::InvalidOperationException>([&] {
            for (const auto& item : view(d)) {
                (void)item;
                // Runs once per item reached. A breaking change therefore happens once, as the
                // following step raises, while a harmless one is repeated for all three items.
                c.change(d);
            }
        });
    };
    EXPECT_EQ(walk([](Dictionary<std::string, int>& d) { return d.Keys(); }), expected) << "Keys";
    EXPECT_EQ(walk([](Dictionary<std::string, int>& d) { return d.Values(); }), expected) << "Values";
    // The explicit reference return type matters. With a deduced type the lambda would return a
    // copy, the walk would run over that copy while the change went to the original, and no error
    // would appear.
    EXPECT_EQ(walk([](Dictionary<std::string, int>& d) -> Dictionary<std::string, int>& { return d; }), expected)
        << "entries";

    Dictionary<std::string, int> d{{"a", 1}, {"b", 2}, {"c", 3}};
    auto e = d.GetEnumerator();
    // The enumerator has to be on its first entry before the change, so that the failure is seen
    // in the step that follows.
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().Key, "a");
    c.change(d);
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] { e.MoveNext(); }), expected) << "explicit enumerator";
}

// Writing an existing key through the indexer breaks a walk even though no entry moves. Removing a
// missing key and plain lookups leave walks intact. The added key is built from the count, so with
// three entries it is n3 and cannot clash with a, b or c.
INSTANTIATE_TEST_SUITE_P(
    Cases, DictionarySync,
    ::testing::Values(SyncCase{"AddNewKey", [](auto& d) { d.Add("n" + std::to_string(d.Count()), 0); }, true},
                      SyncCase{"IndexerWriteOfExistingKey", [](auto& d) { d.SetItem("a", 10); }, true},
                      SyncCase{"RemoveExisting", [](auto& d) { d.Remove("c"); }, true},
                      SyncCase{"Clear", [](auto& d) { d.Clear(); }, true},
                      SyncCase{"RemoveMissing", [](auto& d) { d.Remove("zz"); }, false},
                      SyncCase{"Reads", [](auto& d) {
                                   int v;
                                   d.TryGetValue("a", v);
                                   (void)d.ContainsKey("b");
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DictionaryViews, ReadOnlyViewGivesCountLookupAndValues) {
    Dictionary<std::string, int> d{{"x", 5}, {"y", 6}};
    const IReadOnlyDictionary<std::string, int>& view = d;
    int value = 99;
    EXPECT_FALSE(view.TryGetValue("missing", value));
    // The failed lookup resets the out value from 99 to 0, so callers cannot rely on a default
    // they stored beforehand.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(view.TryGetValue("y", value));
    EXPECT_EQ(value, 6);
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(Texts(view.Values()), (std::vector<std::string>{"5", "6"}));
}

// ---- hash set ------------------------------------------------------------------------------

TEST(HashSetBehaviour, SequenceConstructorKeepsFirstOccurrencesInOrder) {
    // The second b and the second a are ignored without an error, and the first occurrences keep
    // their order: b, a, c.
    const std::vector<std::string> input{"b", "a", "b", "c", "a"};
    HashSet<std::string> s(input);
    EXPECT_EQ(Texts(s), (std::vector<std::string>{"b", "a", "c"}));
}

// Only a real change counts. Removing 1 makes the next step raise, whereas adding a member that is
// already present lets the walk run to its end.
TEST(HashSetBehaviour, ChangeDuringWalkFailsTheNextStep) {
    HashSet<int> s{1, 2, 3};
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] {
                  for (int x : s) s.Remove(x);
              }),
              "HashSet have been modified while it was iterated over");
    HashSet<int> t{1, 2, 3};
    EXPECT_EQ(TextOf<sys::InvalidOperationException>([&] {
                  for (int x : t) t.Add(x);  // already members: no change
              }),
              "no error");
}

// From 1, 2, 3, 4 the difference removes 2 and ignores the absent 9. The union puts 5 into the
// freed position, giving 1, 5, 3, 4, and ignores the present 1. The intersection then drops 3 and
// keeps the set's own order, not that of its argument.
TEST(HashSetBehaviour, SetOperationsAndCopy) {
    HashSet<int> s{1, 2, 3, 4};
    s.ExceptWith(std::vector<int>{2, 9});
    EXPECT_EQ(std::vector<int>(s.begin(), s.end()), (std::vector<int>{1, 3, 4}));
    s.UnionWith(std::vector<int>{5, 1});
    s.IntersectWith(std::vector<int>{5, 4, 1});
    // 5 took the position 2 left; 3 was removed from the middle.
    EXPECT_EQ(std::vector<int>(s.begin(), s.end()), (std::vector<int>{1, 5, 4}));
    std::vector<int> array(4, 0);
    // Copying starts at index 1, so the 0 at the front stays and the three members exactly fill
    // the rest.
    s.CopyTo(array, 1);
    EXPECT_EQ(array, (std::vector<int>{0, 1, 5, 4}));
    // Two places cannot hold three members, so the copy raises.
    std::vector<int> small(2);
    EXPECT_THROW(s.CopyTo(small), sys::ArgumentException);
}

}  // namespace
