/*
 * Exercises the JSON reader and writer on small described classes: type names, attribute rules,
 * enumerations, untyped values, malformed input and in-place updates. The classes in the named
 * namespace carry Describe functions, and the tests in the unnamed one drive them through ToJson
 * or ToText and back through FromJson, FromText or Populate. Type names come into play with the
 * shared typed options, and a class named in the input must have been registered, which the macros
 * before the tests do for Circle and Stranger. Refused type names raise InvalidOperationException,
 * while text or values that do not fit raise FormatException.
 */
#include "engine/lang/json.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace jsontest {

enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

struct Shape {
    virtual ~Shape() = default;
    std::string label;
    static void Describe(sys::TypeBuilder<Shape>& t) {
        t.Named("Fennmoor.Tests.Shape", "FennmoorTests");
        t.Field("label", &Shape::label);
    }
};
struct Circle : Shape {
    double radius = 0;
    static void Describe(sys::TypeBuilder<Circle>& t) {
        t.Named("Fennmoor.Tests.Circle", "FennmoorTests").Base<Shape>();
        t.Field("radius", &Circle::radius);
    }
};
// Has a pure virtual and so cannot be created; a JSON object given for a member of this type is
// refused, while null is fine.
struct IDrawable {
    virtual ~IDrawable() = default;
    virtual void Draw() = 0;
    static void Describe(sys::TypeBuilder<IDrawable>& t) { t.Named("Fennmoor.Tests.IDrawable", "FennmoorTests"); }
};
// Registered, but no shape.
struct Stranger {
    int secret = 0;
    static void Describe(sys::TypeBuilder<Stranger>& t) {
        t.Named("Fennmoor.Tests.Stranger", "FennmoorTests");
        t.Field("secret", &Stranger::secret);
    }
};

struct Holder {
    std::shared_ptr<Shape> shape;
    std::shared_ptr<Shape> plain;
    std::vector<std::shared_ptr<Shape>> shapes;
    std::shared_ptr<IDrawable> drawable;
    static void Describe(sys::TypeBuilder<Holder>& t) {
        t.Named("Fennmoor.Tests.Holder", "FennmoorTests");
        t.Field("shape", &Holder::shape);
        t.Field("plain", &Holder::plain);
        t.Field("shapes", &Holder::shapes);
        t.Field("drawable", &Holder::drawable);
    }
};

// The attribute rules.
class Record {
public:
    int a = 1;
    int renamed = 2;
    int skipped = 3;
    int forced = 4;
    Rarity rarity = Rarity::Rare;
    Rarity plainRarity = Rarity::Epic;
    std::optional<Rarity> maybe;
    int Hidden() const { return hidden_; }
    int Kept() const { return kept_; }
    static void Describe(sys::TypeBuilder<Record>& t) {
        t.Named("Fennmoor.Tests.Record", "FennmoorTests");
        t.Field("a", &Record::a);
        // Without Include a non-public member stays out unless the includeNonPublic option is set,
        // and that goes for reading as well as writing.
        t.Field("hidden", &Record::hidden_).NonPublic();
        t.Field("kept", &Record::kept_).NonPublic().Include();
        t.Field("renamed", &Record::renamed).Name("r");
        t.Field("skipped", &Record::skipped).Ignore();
        // Include wins over Ignore: forced is written and read, where skipped is neither.
        t.Field("forced", &Record::forced).Ignore().Include();
        // Sets the JSON name to rarityName and asks for lower case, so Rare is written as rare.
        // Without arguments, as for maybe below, the member keeps its own name and the value its
        // case.
        t.Field("rarity", &Record::rarity).EnumAsString("rarityName", true);
        t.Field("plainRarity", &Record::plainRarity);
        t.Field("maybe", &Record::maybe).EnumAsString();
    }

private:
    int hidden_ = 5;
    int kept_ = 6;
};

// Opt-in applies to the members a class declares itself.
struct OptInRecord : Record {
    int loose = 7;
    int marked = 8;
    static void Describe(sys::TypeBuilder<OptInRecord>& t) {
        t.Named("Fennmoor.Tests.OptInRecord", "FennmoorTests").Base<Record>().OptIn();
        t.Field("loose", &OptInRecord::loose);
        t.Field("marked", &OptInRecord::marked).Include();
    }
};

struct BadEnumRecord {
    int count = 0;
    static void Describe(sys::TypeBuilder<BadEnumRecord>& t) {
        t.Named("Fennmoor.Tests.BadEnumRecord", "FennmoorTests");
        // On an int this makes the class unusable for JSON: both writing and reading it throw,
        // even when the input does not mention count.
        t.Field("count", &BadEnumRecord::count).EnumAsString();
    }
};

struct Bag {
    // The map keeps its keys sorted, which is why the expected text lists them alphabetically
    // rather than in order of insertion.
    std::map<std::string, sys::Any> values;
    static void Describe(sys::TypeBuilder<Bag>& t) {
        t.Named("Fennmoor.Tests.Bag", "FennmoorTests");
        t.Field("values", &Bag::values);
    }
};

struct Settings {
    int volume = 5;
    std::string name = "default";
    static void Describe(sys::TypeBuilder<Settings>& t) {
        t.Named("Fennmoor.Tests.Settings", "FennmoorTests");
        t.Field("volume", &Settings::volume);
        t.Field("name", &Settings::name);
    }
};

struct Everything {
    bool flag = false;
    std::int32_t small = 0;
    std::int64_t big = 0;
    std::uint8_t byte = 0;
    float ratio = 0;
    // Starts filled so that a test can tell replacing the list from appending to it.
    std::vector<int> list{1, 2};
    std::optional<std::string> note;
    Settings settings;
    int Count() const { return static_cast<int>(list.size()); }
    static void Describe(sys::TypeBuilder<Everything>& t) {
        t.Named("Fennmoor.Tests.Everything", "FennmoorTests");
        t.Field("flag", &Everything::flag);
        t.Field("small", &Everything::small);
        t.Field("big", &Everything::big);
        t.Field("byte", &Everything::byte);
        t.Field("ratio", &Everything::ratio);
        t.Field("list", &Everything::list);
        t.Field("note", &Everything::note);
        t.Field("settings", &Everything::settings);
        // Given as a getter alone, so count is written but an input value for it is ignored.
        t.Property("count", &Everything::Count);
    }
};

// A class that holds its own kind.
struct TreeNode {
    std::string id;
    std::vector<std::shared_ptr<TreeNode>> children;
    static void Describe(sys::TypeBuilder<TreeNode>& t) {
        t.Named("Fennmoor.Tests.TreeNode", "FennmoorTests");
        t.Field("id", &TreeNode::id);
        t.Field("children", &TreeNode::children);
    }
};

// A collection of another module, plugged in by its own converter.
template <class T>
struct TinyList {
    std::vector<T> items;
};

struct UsesTinyList {
    TinyList<int> numbers;
    static void Describe(sys::TypeBuilder<UsesTinyList>& t) {
        t.Named("Fennmoor.Tests.UsesTinyList", "FennmoorTests");
        t.Field("numbers", &UsesTinyList::numbers);
    }
};

}  // namespace jsontest

SYS_ENUM(jsontest::Rarity, "Rarity", Common, Rare, Epic)

template <class T>
struct sys::json::Converter<jsontest::TinyList<T>> {
    // Stores the items under a tiny member instead of as a bare array, a shape that shows this
    // converter was used. WriteValue handles the elements, so nothing here depends on what T is.
    static void Write(const jsontest::TinyList<T>& value, Json& out, const Context& c) {
        out = Json::object();
        WriteValue(value.items, out["tiny"], c.Nested());
    }
    static void Read(const Json& in, jsontest::TinyList<T>& value, const Context& c) {
        ReadValue(in.at("tiny"), value.items, c.Nested());
    }
};

// A name in the input is looked up among registered classes. Circle has to be there for the tests
// to get it back; Stranger is there so that its name passes the lookup and fails at the next
// check, that it derives from the declared class.
SYS_REGISTER_TYPE(jsontest::Circle)
SYS_REGISTER_TYPE(jsontest::Stranger)

namespace {

using namespace jsontest;
using sys::json::Json;
using sys::json::Options;

const Options typed{.typeHandling = true};

// Returns the keys in the order the object holds them, so comparing against a list checks the
// order of the members as well as their presence.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    return keys;
}

Holder MakeHolder() {
    Holder h;
    auto circle = std::make_shared<Circle>();
    circle->label = "c";
    circle->radius = 2.5;
    h.shape = circle;
    h.plain = std::make_shared<Shape>();
    h.plain->label = "p";
    // The same circle is in shape and in the first element, and each place is written as an object
    // with its own type name. The second element is an exact Shape and needs none.
    h.shapes = {circle, std::make_shared<Shape>()};
    return h;
}

TEST(Json, DerivedMemberCarriesItsTypeNameAndReadsBack) {
    Json j = sys::json::ToJson(MakeHolder(), typed);
    EXPECT_EQ(j.find("objectTypeJsonParser"), j.end());  // not on the outermost object
    EXPECT_EQ(Keys(j["shape"]), (std::vector<std::string>{"objectTypeJsonParser", "label", "radius"}));
    EXPECT_EQ(j["shape"]["objectTypeJsonParser"], "Fennmoor.Tests.Circle, FennmoorTests");
    EXPECT_EQ(j["plain"].find("objectTypeJsonParser"), j["plain"].end());  // same as declared
    EXPECT_EQ(j["shapes"][0]["objectTypeJsonParser"], "Fennmoor.Tests.Circle, FennmoorTests");
    EXPECT_EQ(j["shapes"][1].find("objectTypeJsonParser"), j["shapes"][1].end());
    EXPECT_TRUE(j["drawable"].is_null());

    auto back = sys::json::FromJson<Holder>(j, typed);
    auto circle = std::dynamic_pointer_cast<Circle>(back.shape);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->radius, 2.5);
    EXPECT_EQ(circle->label, "c");
    EXPECT_TRUE(std::dynamic_pointer_cast<Circle>(back.shapes[0]));
    EXPECT_FALSE(std::dynamic_pointer_cast<Circle>(back.plain));
    EXPECT_EQ(back.plain->label, "p");
}

TEST(Json, OutermostValueNeverCarriesATypeName) {
    std::shared_ptr<Shape> root = MakeHolder().shape;
    // The run-time class is Circle and the declared one Shape, yet the outermost value gets no
    // name, so this JSON alone no longer tells a reader that it was a Circle.
    EXPECT_FALSE(sys::json::ToJson(root, typed).contains("objectTypeJsonParser"));
    // A root written through a base reference still writes its class's members.
    const Shape& asBase = *root;
    EXPECT_EQ(Keys(sys::json::ToJson(asBase, typed)), (std::vector<std::string>{"label", "radius"}));
    // Elements of an outermost list are not outermost.
    std::vector<std::shared_ptr<Shape>> list{root};
    EXPECT_EQ(sys::json::ToJson(list, typed)[0]["objectTypeJsonParser"], "Fennmoor.Tests.Circle, FennmoorTests");
}

TEST(Json, TypeMemberIsHonouredWhereverItStands) {
    // The type name stands last, after radius, which Shape does not have. The reader therefore has
    // to find the name before it creates the object and fills its members; taking them in order
    // would lose radius.
    Json j = Json::parse(R"({"shape": {"label": "x", "radius": 4, "objectTypeJsonParser": "Fennmoor.Tests.Circle, FennmoorTests"}})");
    auto h = sys::json::FromJson<Holder>(j, typed);
    auto circle = std::dynamic_pointer_cast<Circle>(h.shape);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->radius, 4);
    // The outermost value too, when read as a reference.
    Json root = Json::parse(R"({"radius": 1, "objectTypeJsonParser": "Fennmoor.Tests.Circle"})");
    // The name has no module part here and is still accepted, whereas a wrong module is refused in
    // the test of refused names.
    EXPECT_TRUE(std::dynamic_pointer_cast<Circle>(sys::json::FromJson<std::shared_ptr<Shape>>(root, typed)));
}

TEST(Json, WithoutTypeHandlingNoNamesAreWrittenAndDerivedMembersAreLost) {
    Json j = sys::json::ToJson(MakeHolder());
    EXPECT_EQ(j["shape"].find("objectTypeJsonParser"), j["shape"].end());
    Json typedJson = sys::json::ToJson(MakeHolder(), typed);
    // The input has type names but is read with default options, so a plain Shape is made: label
    // survives while radius has nowhere to go.
    auto back = sys::json::FromJson<Holder>(typedJson);  // the type member is just an unknown member
    EXPECT_FALSE(std::dynamic_pointer_cast<Circle>(back.shape));
    EXPECT_EQ(back.shape->label, "c");
}

TEST(Json, TypeNamesFromInputThatAreRefused) {
    struct Case {
        std::string what;
        std::string json;
        std::string text;
    };
    // The cases fail at different stages: the lookup of the name (an unknown class, a wrong
    // module, a value type), the check against the declared class, the kind of the type member
    // itself, and the creation of an abstract class when no name is given.
    const Case cases[] = {
        {"unregistered", R"({"shape": {"objectTypeJsonParser": "System.IO.File, mscorlib"}})",
         "Type specified in JSON 'System.IO.File, mscorlib' is not a registered class."},
        {"not derived", R"({"shape": {"objectTypeJsonParser": "Fennmoor.Tests.Stranger, FennmoorTests", "secret": 1}})",
         "Type specified in JSON 'Fennmoor.Tests.Stranger, FennmoorTests' is not compatible with 'Fennmoor.Tests.Shape, FennmoorTests'."},
        {"wrong module", R"({"shape": {"objectTypeJsonParser": "Fennmoor.Tests.Circle, Elsewhere"}})",
         "Type specified in JSON 'Fennmoor.Tests.Circle, Elsewhere' is not a registered class."},
        {"a value type", R"({"shape": {"objectTypeJsonParser": "System.Int32, mscorlib"}})",
         "Type specified in JSON 'System.Int32, mscorlib' is not a registered class."},
        {"not a text", R"({"shape": {"objectTypeJsonParser": 5}})", "Type specified in JSON must be a text, not 5."},
        {"abstract declared type", R"({"drawable": {}})",
         "Could not create an instance of type Fennmoor.Tests.IDrawable. Type is an interface or abstract class and cannot be instantiated."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)sys::json::FromJson<Holder>(Json::parse(c.json), typed);
            ADD_FAILURE() << "read";
        } catch (const sys::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.text.c_str());
        }
    }
    // A by-value object cannot become another class.
    EXPECT_THROW(sys::json::FromJson<Shape>(Json::parse(R"({"objectTypeJsonParser": "Fennmoor.Tests.Circle"})"), typed),
                 sys::InvalidOperationException);
}

TEST(Json, UntypedValuesKeepWholeAndFractionalNumbersApart) {
    auto bag = sys::json::FromText<Bag>(
        R"({"values": {"i": 5, "neg": -3, "f": 5.5, "g": 5.0, "e": 1e3, "b": true, "s": "x", "n": null,
                      "a": [1, 2], "o": {"k": 1}}})");
    const auto& v = bag.values;
    EXPECT_TRUE(v.at("i").Is<std::int64_t>());
    EXPECT_EQ(v.at("i").Get<std::int64_t>(), 5);
    EXPECT_EQ(v.at("neg").Get<std::int64_t>(), -3);
    EXPECT_TRUE(v.at("f").Is<double>());
    EXPECT_TRUE(v.at("g").Is<double>());
    // Written as 1e3 the number is whole in value but still reads as a double: the notation
    // decides, not the value.
    EXPECT_TRUE(v.at("e").Is<double>());
    EXPECT_EQ(v.at("b").Get<bool>(), true);
    EXPECT_EQ(v.at("s").Get<std::string>(), "x");
    EXPECT_FALSE(v.at("n").HasValue());
    EXPECT_EQ(v.at("a").Get<Json>(), Json::parse("[1, 2]"));
    EXPECT_EQ(v.at("o").Get<Json>(), Json::parse(R"({"k": 1})"));
    // A whole number past the int64 range, here 2^64 - 1, is refused rather than turned into a
    // double or wrapped to -1.
    EXPECT_THROW(sys::json::FromText<Bag>(R"({"values": {"big": 18446744073709551615}})"), sys::FormatException);
}

TEST(Json, UntypedValuesWriteTheirOwnKind) {
    Bag bag;
    bag.values["i32"] = 5;
    bag.values["f"] = 0.1f;
    bag.values["d"] = 2.0;
    bag.values["e"] = Rarity::Epic;
    bag.values["s"] = "t";
    bag.values["n"] = sys::Any();
    auto circle = std::make_shared<Circle>();
    circle->radius = 3;
    bag.values["c"] = circle;
    std::string text = sys::json::ToText(bag, typed);
    // Each value is written by the type held in the Any: 0.1f as 0.1 without the digits that
    // widening to double would add, the enumeration as its number 2, the radius 3 as 3.0 so that
    // it stays fractional. With no declared class to compare with, the circle carries its type
    // name.
    EXPECT_EQ(text,
              R"({"values":{"c":{"objectTypeJsonParser":"Fennmoor.Tests.Circle, FennmoorTests","label":"","radius":3.0},)"
              R"("d":2.0,"e":2,"f":0.1,"i32":5,"n":null,"s":"t"}})");
    // A whole number written from an int32 comes back as an int64.
    auto back = sys::json::FromText<Bag>(text);
    EXPECT_TRUE(back.values.at("i32").Is<std::int64_t>());
    // Any compares the held type along with the value, so an int32 5 and an int64 5 differ.
    EXPECT_NE(back.values.at("i32"), bag.values.at("i32"));
    EXPECT_TRUE(back.values.at("f").Is<double>());
}

TEST(Json, ObjectsInUntypedValuesOnlyOfTheAllowedBases) {
    const std::string text =
        R"({"values": {"c": {"radius": 3, "objectTypeJsonParser": "Fennmoor.Tests.Circle, FennmoorTests"}}})";
    Options allowed = typed;
    allowed.untypedBases = {&sys::TypeOf<Shape>()};
    auto bag = sys::json::FromText<Bag>(text, allowed);
    auto circle = bag.values.at("c").Get<std::shared_ptr<Circle>>();
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->radius, 3);

    // typed names no allowed bases, so a type name inside an untyped value is refused.
    EXPECT_THROW(sys::json::FromText<Bag>(text, typed), sys::InvalidOperationException);
    Options strangers = typed;
    strangers.untypedBases = {&sys::TypeOf<Stranger>()};
    try {
        (void)sys::json::FromText<Bag>(text, strangers);
        ADD_FAILURE();
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(),
                     "Type specified in JSON 'Fennmoor.Tests.Circle, FennmoorTests' is not allowed for an untyped value.");
    }
    // Without type handling the object stays plain JSON.
    EXPECT_TRUE(sys::json::FromText<Bag>(text).values.at("c").Is<Json>());
}

TEST(Json, AttributeRules) {
    struct Case {
        std::string what;
        Json json;
        std::vector<std::string> keys;
    };
    // The keys are compared in order: members come in the order described, so hidden shows up
    // between a and kept, and the opt-in class's own marked comes after everything from Record.
    const Case cases[] = {
        {"public only", sys::json::ToJson(Record{}),
         {"a", "kept", "r", "forced", "rarityName", "plainRarity", "maybe"}},
        {"with non-public", sys::json::ToJson(Record{}, {.includeNonPublic = true}),
         {"a", "hidden", "kept", "r", "forced", "rarityName", "plainRarity", "maybe"}},
        {"opt-in class", sys::json::ToJson(OptInRecord{}),
         {"a", "kept", "r", "forced", "rarityName", "plainRarity", "maybe", "marked"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Keys(c.json), c.keys);
    }
    Json j = sys::json::ToJson(Record{});
    EXPECT_EQ(j["kept"], 6);
    EXPECT_EQ(j["r"], 2);
    EXPECT_EQ(j["rarityName"], "rare");
    EXPECT_EQ(j["plainRarity"], 2);
    EXPECT_TRUE(j["maybe"].is_null());

    // Reading follows the same rules: a private included member is read, an ignored one not.
    auto r = sys::json::FromJson<Record>(
        Json::parse(R"({"kept": 60, "hidden": 50, "r": 20, "skipped": 30, "forced": 40, "rarityName": "epic"})"));
    EXPECT_EQ(r.Kept(), 60);
    EXPECT_EQ(r.Hidden(), 5);
    EXPECT_EQ(r.renamed, 20);
    EXPECT_EQ(r.skipped, 3);
    EXPECT_EQ(r.forced, 40);
    EXPECT_EQ(r.rarity, Rarity::Epic);
    EXPECT_EQ(sys::json::FromJson<Record>(Json::parse(R"({"hidden": 50})"), {.includeNonPublic = true}).Hidden(), 50);
}

TEST(Json, EnumerationAsString) {
    struct Case {
        Json in;
        Rarity expected;
    };
    // Names match whatever their letter case, and a number is taken too, even for a member written
    // as text.
    const Case reads[] = {{"rare", Rarity::Rare}, {"Rare", Rarity::Rare}, {"EPIC", Rarity::Epic}, {0, Rarity::Common}};
    for (const auto& c : reads) {
        SCOPED_TRACE(c.in.dump());
        Json j = {{"rarityName", c.in}};
        EXPECT_EQ(sys::json::FromJson<Record>(j).rarity, c.expected);
    }
    Record unnamed;
    // 7 has no name in the enumeration, so writing falls back to the number instead of failing.
    unnamed.rarity = static_cast<Rarity>(7);
    unnamed.maybe = Rarity::Common;
    Json j = sys::json::ToJson(unnamed);
    EXPECT_EQ(j["rarityName"], 7);
    EXPECT_EQ(j["maybe"], "Common");  // no lower case asked
    EXPECT_EQ(sys::json::FromJson<Record>(j).maybe, Rarity::Common);
    EXPECT_THROW(sys::json::FromJson<Record>(Json{{"rarityName", "mythic"}}), sys::FormatException);
    // Plain enumeration members take a name as well as a number.
    EXPECT_EQ(sys::json::FromJson<Record>(Json{{"plainRarity", "Common"}}).plainRarity, Rarity::Common);
}

TEST(Json, EnumerationAttributeOnAnotherTypeIsAnInvalidOperation) {
    // Direction 0 writes and 1 reads. The object read is empty, so the refusal comes from the
    // description and not from a value.
    for (int direction = 0; direction < 2; ++direction) {
        try {
            if (direction == 0) (void)sys::json::ToJson(BadEnumRecord{});
            else (void)sys::json::FromJson<BadEnumRecord>(Json::object());
            ADD_FAILURE();
        } catch (const sys::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Cannot convert: count: with StringEnumConverter");
        }
    }
}

TEST(Json, MalformedTextAndValuesThatDoNotFit) {
    const std::string bad[] = {"{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} x", ""};
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        try {
            (void)sys::json::FromText<Everything>(text);
            ADD_FAILURE();
        } catch (const sys::FormatException& e) {
            // rfind with position 0 tests for a prefix, as the byte number differs between the
            // texts. The message begins without a source name, FromText having been given none.
            EXPECT_EQ(std::string(e.what()).rfind("not valid JSON (byte ", 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(sys::json::Parse(std::string(100000, '[')), sys::FormatException);

    // Each misfit is well-formed JSON: 3000000000 is above the int32 limit of 2147483647, 1.5 is
    // not whole, -1 is below the range of a byte, 1 is not taken for true, and the last has an
    // array where the object should be.
    const std::string misfits[] = {
        R"({"small": "five"})", R"({"small": 3000000000})", R"({"small": 1.5})", R"({"byte": -1})",
        R"({"flag": 1})",       R"({"list": {"a": 1}})",    R"({"settings": 3})", R"({"note": 5})",
        R"([1])",
    };
    for (const auto& text : misfits) {
        SCOPED_TRACE(text);
        EXPECT_THROW(sys::json::FromText<Everything>(text), sys::FormatException);
    }
    try {
        (void)sys::json::FromText<Everything>(R"({"small": "five"})");
    } catch (const sys::FormatException& e) {
        EXPECT_STREQ(e.what(), "Error converting value \"five\" to type 'System.Int32'.");
    }
}

TEST(Json, ReadingUpdatesInPlaceAndReplacesCollections) {
    Everything e;
    e.settings.name = "kept";
    e.big = 9;
    // small is given as 2.0, which is whole and so fits an int, unlike the 1.5 refused above.
    // count is a getter with no way to set it, so 99 is passed over.
    sys::json::Populate(e, Json::parse(R"({"list": [3], "settings": {"volume": 1}, "small": 2.0, "count": 99})"));
    EXPECT_EQ(e.list, std::vector<int>{3});  // not appended to the constructor's 1, 2
    EXPECT_EQ(e.settings.volume, 1);
    EXPECT_EQ(e.settings.name, "kept");  // not named, so kept
    EXPECT_EQ(e.big, 9);
    EXPECT_EQ(e.small, 2);
    EXPECT_EQ(e.Count(), 1);  // read-only member written, not read
    EXPECT_EQ(sys::json::ToJson(e)["count"], 1);

    e.note = "n";
    Json j = sys::json::ToJson(e);
    EXPECT_EQ(j["note"], "n");
    sys::json::Populate(e, Json::parse(R"({"note": null})"));
    EXPECT_FALSE(e.note.has_value());
}

TEST(Json, TextLayout) {
    Settings s;
    EXPECT_EQ(sys::json::ToText(s), R"({"volume":5,"name":"default"})");
    EXPECT_EQ(sys::json::ToText(s, {.indented = true}), "{\n  \"volume\": 5,\n  \"name\": \"default\"\n}");
    Everything e;
    e.ratio = 0.1f;
    // The comma in the pattern makes the check strict: a float widened to double would print as
    // 0.10000000149011612 and not match.
    EXPECT_NE(sys::json::ToText(e).find("\"ratio\":0.1,"), std::string::npos);
    // Text that is not valid UTF-8 is written with replacement characters, not refused.
    s.name = std::string("a\xff", 2);
    EXPECT_NO_THROW(sys::json::ToText(s));
}

TEST(Json, ClassesThatHoldTheirOwnKind) {
    auto root = std::make_shared<TreeNode>();
    root->id = "r";
    root->children.push_back(std::make_shared<TreeNode>());
    root->children[0]->id = "c";
    root->children[0]->children.push_back(nullptr);
    Json j = sys::json::ToJson(root, typed);
    // No type names appear although typed is set, because each child's class is the declared one.
    // The null child stays in the list as null, so positions are kept.
    EXPECT_EQ(j, Json::parse(R"({"id": "r", "children": [{"id": "c", "children": [null]}]})"));
    auto back = sys::json::FromJson<std::shared_ptr<TreeNode>>(j, typed);
    ASSERT_EQ(back->children.size(), 1u);
    EXPECT_EQ(back->children[0]->id, "c");
    EXPECT_EQ(back->children[0]->children[0], nullptr);
}

TEST(Json, OtherModulesPlugInTheirConverters) {
    UsesTinyList u;
    u.numbers.items = {4, 5};
    Json j = sys::json::ToJson(u);
    EXPECT_EQ(j, Json::parse(R"({"numbers": {"tiny": [4, 5]}})"));
    EXPECT_EQ(sys::json::FromJson<UsesTinyList>(j).numbers.items, (std::vector<int>{4, 5}));
}

}  // namespace
