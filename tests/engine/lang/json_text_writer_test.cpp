// The text writer must give exactly the bytes a dump of the tree gives, in both layouts.
#include "engine/lang/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jsontextwriter {

enum class Mood { Calm = 0, Busy = 1 };

// Has only a tree form: the writer must fall back to it and indent what it gives.
struct Tinted {
    int shade = 0;
    bool operator==(const Tinted&) const = default;
};

struct Base {
    virtual ~Base() = default;
    std::string label;
    static void Describe(sys::TypeBuilder<Base>& t) {
        t.Named("Tests.TextWriter.Base", "Tests");
        t.Field("label", &Base::label);
    }
};

struct Derived : Base {
    std::vector<int> values;
    std::map<std::string, double> weights;
    std::optional<int> maybe;
    Mood mood = Mood::Busy;
    Mood named = Mood::Calm;
    float ratio = 0.1f;
    bool flag = true;
    std::vector<Tinted> tints;
    static void Describe(sys::TypeBuilder<Derived>& t) {
        t.Named("Tests.TextWriter.Derived", "Tests").Base<Base>();
        t.Field("values", &Derived::values);
        t.Field("weights", &Derived::weights);
        t.Field("maybe", &Derived::maybe);
        t.Field("mood", &Derived::mood);
        t.Field("named", &Derived::named).EnumAsString("namedText", true);
        t.Field("ratio", &Derived::ratio);
        t.Field("flag", &Derived::flag);
        t.Field("tints", &Derived::tints);
        // Describes values a second time under another JSON name, written only while flag is set.
        // Clearing flag thus removes hidden from the text and leaves values in place.
        t.Field("hidden", &Derived::values).ShouldSerialize([](const Derived& d) { return d.flag; });
    }
};

// The later member of one JSON name replaces the earlier in place.
struct Clash {
    int first = 1;
    int second = 2;
    int third = 3;
    static void Describe(sys::TypeBuilder<Clash>& t) {
        t.Named("Tests.TextWriter.Clash", "Tests");
        t.Field("first", &Clash::first).Name("x");
        t.Field("second", &Clash::second);
        t.Field("third", &Clash::third).Name("x");
    }
};

struct Holder {
    std::shared_ptr<Base> one;
    std::vector<std::shared_ptr<Base>> many;
    std::shared_ptr<Clash> clash;
    sys::Any untyped;
    std::vector<std::vector<int>> nested;
    static void Describe(sys::TypeBuilder<Holder>& t) {
        t.Named("Tests.TextWriter.Holder", "Tests");
        t.Field("one", &Holder::one);
        t.Field("many", &Holder::many);
        t.Field("clash", &Holder::clash);
        t.Field("untyped", &Holder::untyped);
        t.Field("nested", &Holder::nested);
    }
};

}  // namespace jsontextwriter

SYS_ENUM(jsontextwriter::Mood, "Tests.TextWriter.Mood", Calm, Busy)

template <>
struct sys::json::Converter<jsontextwriter::Tinted> {
    static void Write(const jsontextwriter::Tinted& value, Json& out, const Context&) {
        out = Json::object();
        out["shade"] = value.shade;
        // A filled array with an empty object inside, so that the part taken over from the tree
        // also has to be indented at its own depth and keep empty containers on one line.
        out["list"] = Json::array({1, Json::object()});
    }
    static void Read(const Json& in, jsontextwriter::Tinted& value, const Context&) { value.shade = in["shade"].get<int>(); }
};

namespace jsontextwriter {
namespace {

std::shared_ptr<Derived> FullDerived() {
    // Runs on each call, and the last test registers Clash again, so registering a type twice must
    // be accepted.
    sys::RegisterTypes<Derived, Clash, Holder>();
    auto d = std::make_shared<Derived>();
    // Covers characters that need escaping, a valid two-byte UTF-8 sequence and a stray byte that
    // is not UTF-8. The space after \xff is needed: without it the e of end would be read as
    // another digit of the hex escape.
    d->label = "quote \" back \\ tab \t line \n caf\xc3\xa9 broken \xff end";
    d->values = {1, -2, 3};
    // JSON has no numerals for NaN and infinity, so both paths must settle on the same
    // replacement; 1e300 checks that they agree on how a large double is spelled.
    d->weights = {{"a", 0.5}, {"b", 1e300}, {"nan", std::nan("")}, {"inf", -std::numeric_limits<double>::infinity()}};
    d->maybe = 7;
    d->tints = {Tinted{4}, Tinted{5}};
    return d;
}

struct Case {
    const char* name;
    // Called with the options instead of holding finished texts, so one case can be run in each
    // layout and with type names on or off.
    std::function<std::pair<std::string, std::string>(const sys::json::Options&)> texts;  // writer, tree dump
};

template <class T>
std::pair<std::string, std::string> Both(const T& value, const sys::json::Options& options) {
    // The first text comes from the writer, the second from building the tree and dumping it. The
    // tree has no layout, so Dump must be told about indenting separately.
    return {sys::json::ToText(value, options), sys::json::Dump(sys::json::ToJson(value, options), options.indented)};
}

TEST(JsonTextWriter, GivesTheBytesOfTheTreeDump) {
    const std::vector<Case> cases = {
        {"empty object", [](const auto& o) { return Both(Base{}, o); }},
        {"every member kind", [](const auto& o) { return Both(*FullDerived(), o); }},
        {"condition off, empty containers", [](const auto& o) {
             Derived d;
             d.flag = false;
             return Both(d, o);
         }},
        {"derived objects under a base, a name clash, untyped and nested", [](const auto& o) {
             Holder h;
             h.one = FullDerived();
             // A null between two objects checks the separators around it. With type handling on,
             // the exact Base gives an element without a type name and the Derived one with it.
             h.many = {std::make_shared<Base>(), nullptr, FullDerived()};
             h.clash = std::make_shared<Clash>();
             h.untyped = sys::Any(std::int64_t{42});
             h.nested = {{}, {1}, {2, 3}};
             return Both(h, o);
         }},
        {"an untyped object", [](const auto& o) {
             Holder h;
             // The cast makes the Any hold a reference to Base, so the writer has to find the
             // Derived behind it by its run-time class.
             h.untyped = sys::Any(std::static_pointer_cast<Base>(FullDerived()));
             return Both(h, o);
         }},
        {"a plain list at the top", [](const auto& o) { return Both(std::vector<std::string>{"a", "", "\x01"}, o); }},
        {"a null reference at the top", [](const auto& o) { return Both(std::shared_ptr<Base>(), o); }},
    };
    for (bool indented : {false, true}) {
        for (bool typeHandling : {false, true}) {
            sys::json::Options options;
            options.indented = indented;
            options.typeHandling = typeHandling;
            for (const Case& c : cases) {
                auto [written, dumped] = c.texts(options);
                // Seven cases under four option sets make 28 comparisons. They prove agreement,
                // not correctness: a mistake made alike in both paths passes here, and the fixed
                // texts in the tests below cover that for layout and clashing names.
                EXPECT_EQ(written, dumped) << c.name << (indented ? " indented" : " compact")
                                           << (typeHandling ? " with type names" : "");
            }
        }
    }
}

TEST(JsonTextWriter, IndentsNestedAndEmptyContainers) {
    Holder h;
    // The empty inner list stays on one line as [], while the other is opened out with two more
    // spaces for each level.
    h.nested = {{}, {1, 2}};
    sys::json::Options options;
    options.indented = true;
    EXPECT_EQ(sys::json::ToText(h, options),
              "{\n"
              "  \"one\": null,\n"
              "  \"many\": [],\n"
              "  \"clash\": null,\n"
              "  \"untyped\": null,\n"
              "  \"nested\": [\n"
              "    [],\n"
              "    [\n"
              "      1,\n"
              "      2\n"
              "    ]\n"
              "  ]\n"
              "}");
}

TEST(JsonTextWriter, KeepsTheLaterValueOfAClashingNameInTheEarlierPlace) {
    sys::RegisterTypes<Clash>();
    EXPECT_EQ(sys::json::ToText(Clash{}), R"({"x":3,"second":2})");
}

}  // namespace
}  // namespace jsontextwriter
