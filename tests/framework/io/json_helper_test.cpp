// The JSON helper: every attribute, nested and base-typed members holding derived objects, nulls,
// enumerations as numbers and as text, conditional members, the data-asset resolver; texts are
// compared exactly and read back to the same text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/io/json/DataStorageExportAsset.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"

namespace json_helper_test {

// The two enumerations take opposite routes through Settings: Quality is written as lower-case
// text, while Speed is written as its number there and as its plain name in OptInRecord. VeryHigh
// is the value that shows the lowering, since it becomes "veryhigh" as one word.
enum class Quality { Low = 0, High = 1, VeryHigh = 2 };
enum class Speed { Slow = 0, Fast = 1 };

}  // namespace json_helper_test

// The names listed here are the ones that appear in JSON texts and are matched on reading, so
// renaming an enumerator changes the expected strings below. The macro stands at global scope,
// which is why the namespace is closed before it and opened again after it.
SYS_ENUM(json_helper_test::Quality, "Tests.Quality", Low, High, VeryHigh)
SYS_ENUM(json_helper_test::Speed, "Tests.Speed", Slow, Fast)

namespace json_helper_test {
namespace {

using Quorvale::Json::IJsonHelperObject;
using Quorvale::Json::JsonDrossikHelper;
using ::testing::HasSubstr;

// The virtual destructor makes the class polymorphic. Without it dynamic_pointer_cast<Circle>
// would not compile, and an object held by a base pointer could not be told from a plain Shape.
class Shape {
public:
    virtual ~Shape() = default;
    std::string id;
    static void Describe(sys::TypeBuilder<Shape>& t) {
        // The two texts are joined by a comma and a space to make the type name used in JSON, here
        // "Tests.Shape, Tests". Both parts count when a name is looked up: "Tests.Circle, Other"
        // finds nothing.
        t.Named("Tests.Shape", "Tests");
        t.Field("id", &Shape::id);
    }
};

class Circle : public Shape {
public:
    float radius = 0;
    static void Describe(sys::TypeBuilder<Circle>& t) {
        // Naming the base brings in its members ahead of the class's own, so a Circle is written
        // with id first and radius second.
        t.Named("Tests.Circle", "Tests").Base<Shape>();
        t.Field("radius", &Circle::radius);
    }
};

// Every member attribute on one class.
class Settings {
public:
    int volume = 0;
    std::string label;
    Quality quality = Quality::Low;
    Speed speed = Speed::Slow;
    int cache = 0;
    // An optional without a value is still written, as null. No test here gives it a value, so the
    // expected texts show "limit":null.
    std::optional<int> limit;
    // The declared type is the base. With type handling on, a Circle held here gets an
    // objectTypeJsonParser member, whereas an object that is exactly a Shape gets none.
    std::shared_ptr<Shape> shape;
    std::vector<std::shared_ptr<Shape>> shapes;
    // A member held by value cannot be anything but its declared class, so its text carries no
    // type name even with type handling on.
    Circle byValue;

    // The two private fields have no other setter. They are given different values so that a text
    // shows which of them was let through.
    void SetSecrets(int hidden, int token) {
        hidden_ = hidden;
        token_ = token;
    }
    int Hidden() const { return hidden_; }
    int Token() const { return token_; }

    static void Describe(sys::TypeBuilder<Settings>& t) {
        t.Named("Tests.Settings", "Tests");
        t.Field("volume", &Settings::volume);
        // The JSON key becomes "caption", and the C++ member name does not appear in the text.
        t.Field("label", &Settings::label).Name("caption");
        // The true goes with lower-case output: Quality::VeryHigh is written as "veryhigh".
        // Reading does not depend on case, as "HIGH" gives Quality::High.
        t.Field("quality", &Settings::quality).EnumAsString("", true);
        t.Field("speed", &Settings::speed);
        // An ignored member is skipped in both directions: the 99 set in FullSettings is missing
        // from each text, and a "cache":3 in the input leaves the field at 0.
        t.Field("cache", &Settings::cache).Ignore();
        t.Field("limit", &Settings::limit);
        t.Field("shape", &Settings::shape);
        t.Field("shapes", &Settings::shapes);
        t.Field("byValue", &Settings::byValue);
        // A private member takes part when the caller asks for private members. The next field
        // adds Include, which lets it through without that request, so "token":6 stands in each
        // text and "hidden":5 in one.
        t.Field("hidden", &Settings::hidden_).NonPublic();
        t.Field("token", &Settings::token_).NonPublic().Include();
    }

private:
    int hidden_ = 0;
    int token_ = 0;
};

// Only marked members of an opt-in class take part; an inheriting class's own members do.
class OptInRecord {
public:
    virtual ~OptInRecord() = default;
    int kept = 0;
    int dropped = 0;
    int renamed = 0;
    Speed kind = Speed::Slow;
    static void Describe(sys::TypeBuilder<OptInRecord>& t) {
        // After OptIn a field needs a mark to take part. Include, Name and EnumAsString each count
        // as one, so dropped, which has none of them, is left out of the text.
        t.Named("Tests.OptInRecord", "Tests").OptIn();
        t.Field("kept", &OptInRecord::kept).Include();
        t.Field("dropped", &OptInRecord::dropped);
        t.Field("renamed", &OptInRecord::renamed).Name("n");
        // The text given here replaces the key, so kind appears as "k". No lower-case flag is
        // passed, and the value keeps its capital: "Fast".
        t.Field("kind", &OptInRecord::kind).EnumAsString("k");
    }
};

// The opt-in rule belongs to the class that declares the field. The inherited dropped stays out,
// while extra is written without a mark, giving {"kept":4,"n":0,"k":"Slow","extra":5}.
class OpenRecord : public OptInRecord {
public:
    int extra = 0;
    static void Describe(sys::TypeBuilder<OpenRecord>& t) {
        t.Named("Tests.OpenRecord", "Tests").Base<OptInRecord>();
        t.Field("extra", &OpenRecord::extra);
    }
};

// A member written only when the object's own (virtual) condition says so.
class Answer {
public:
    virtual ~Answer() = default;
    int wallet = 0;
    int level = 0;
    virtual bool ShouldSerializeWallet() const { return true; }
    static void Describe(sys::TypeBuilder<Answer>& t) {
        t.Named("Tests.Answer", "Tests");
        // The condition is a pointer to a virtual method, so calling it on an object runs that
        // object's own override. QuietAnswer can therefore hide the inherited wallet without
        // describing the field again.
        t.Field("wallet", &Answer::wallet).ShouldSerialize(&Answer::ShouldSerializeWallet);
        t.Field("level", &Answer::level);
    }
};

class QuietAnswer : public Answer {
public:
    bool ShouldSerializeWallet() const override { return false; }
    static void Describe(sys::TypeBuilder<QuietAnswer>& t) { t.Named("Tests.QuietAnswer", "Tests").Base<Answer>(); }
};

// A data asset: the engine object's own members are left out by the asset resolver.
class ExportAsset {
public:
    // The values differ from what an empty object would hold, so a member that a read leaves alone
    // can be told from one that was reset.
    std::string name = "asset";
    int hideFlags = 3;
    bool indented = true;
    static void Describe(sys::TypeBuilder<ExportAsset>& t) {
        t.Named("Tests.ExportAsset", "Tests");
        t.Field("name", &ExportAsset::name);
        t.Field("hideFlags", &ExportAsset::hideFlags);
        t.Field("indented", &ExportAsset::indented);
    }
};

class BadEnumText {
public:
    int notAnEnum = 0;
    static void Describe(sys::TypeBuilder<BadEnumText>& t) {
        t.Named("Tests.BadEnumText", "Tests");
        // An int has no enumeration names, so this description cannot be honoured. The error comes
        // out of SerialiseObject, as the test on enumeration text shows.
        t.Field("notAnEnum", &BadEnumText::notAnEnum).EnumAsString("wrong");
    }
};

}  // namespace
}  // namespace json_helper_test

// Classes that texts name before any code touches them.
SYS_REGISTER_TYPE(json_helper_test::Circle)
SYS_REGISTER_TYPE(json_helper_test::OpenRecord)
SYS_REGISTER_TYPE(json_helper_test::QuietAnswer)
SYS_REGISTER_TYPE(json_helper_test::Answer)

namespace json_helper_test {
namespace {

// Writes, reads back and writes again with the same flags: the text must not change.
template <class T>
std::string RoundTrip(const T& value, bool includePrivate, bool typeHandling) {
    std::string text = JsonDrossikHelper::SerialiseObject(value, includePrivate, typeHandling, false);
    auto back = JsonDrossikHelper::DeserialiseObject<T>(text, includePrivate, typeHandling);
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(back, includePrivate, typeHandling, false), text);
    return text;
}

// Gives each member a value unlike its default, apart from limit, so that a member wrongly left
// out or wrongly written shows up in the text.
Settings FullSettings() {
    Settings s;
    s.volume = 7;
    s.label = "town";
    s.quality = Quality::VeryHigh;
    s.speed = Speed::Fast;
    s.cache = 99;
    auto circle = std::make_shared<Circle>();
    circle->id = "c";
    circle->radius = 1.5f;
    s.shape = circle;
    // The list holds a derived object, a null and an exact Shape, which are the three forms an
    // element can take in the text. The circle is the same object as in shape, yet it is written
    // out in full both times and not as a reference.
    s.shapes = {circle, nullptr, std::make_shared<Shape>()};
    s.shapes[2]->id = "plain";
    s.byValue.id = "v";
    s.byValue.radius = 2;
    s.SetSecrets(5, 6);
    return s;
}

TEST(JsonHelper, AttributeCasesRoundTripToTheSameText) {
    Settings settings = FullSettings();
    Settings empty;
    OptInRecord optIn;
    optIn.kept = 1;
    optIn.dropped = 2;
    optIn.renamed = 3;
    optIn.kind = Speed::Fast;
    OpenRecord open;
    open.kept = 4;
    open.extra = 5;
    auto heldOpen = std::make_shared<OpenRecord>(open);

    struct Case {
        const char* name;
        std::function<std::string()> write;
        const char* text;
    };
    // The lambdas capture by reference, so the objects above must outlive the loop below. The case
    // without type names writes once and is not read back: a reader would make plain Shape
    // objects, radius would be lost and the second text would differ. The last case holds an
    // OpenRecord through an OptInRecord pointer: all its members are written, but an object at the
    // top gets no type name.
    const Case cases[] = {
        {"all attributes, type names",
         [&] { return RoundTrip(settings, false, true); },
         R"({"volume":7,"caption":"town","quality":"veryhigh","speed":1,"limit":null,)"
         R"("shape":{"objectTypeJsonParser":"Tests.Circle, Tests","id":"c","radius":1.5},)"
         R"("shapes":[{"objectTypeJsonParser":"Tests.Circle, Tests","id":"c","radius":1.5},null,{"id":"plain"}],)"
         R"("byValue":{"id":"v","radius":2.0},"token":6})"},
        {"private members when asked",
         [&] { return RoundTrip(settings, true, true); },
         R"({"volume":7,"caption":"town","quality":"veryhigh","speed":1,"limit":null,)"
         R"("shape":{"objectTypeJsonParser":"Tests.Circle, Tests","id":"c","radius":1.5},)"
         R"("shapes":[{"objectTypeJsonParser":"Tests.Circle, Tests","id":"c","radius":1.5},null,{"id":"plain"}],)"
         R"("byValue":{"id":"v","radius":2.0},"hidden":5,"token":6})"},
        {"no type names",
         [&] { return JsonDrossikHelper::SerialiseObject(settings, false, false, false); },
         R"({"volume":7,"caption":"town","quality":"veryhigh","speed":1,"limit":null,)"
         R"("shape":{"id":"c","radius":1.5},"shapes":[{"id":"c","radius":1.5},null,{"id":"plain"}],)"
         R"("byValue":{"id":"v","radius":2.0},"token":6})"},
        {"nulls and defaults",
         [&] { return RoundTrip(empty, false, true); },
         R"({"volume":0,"caption":"","quality":"low","speed":0,"limit":null,"shape":null,"shapes":[],)"
         R"("byValue":{"id":"","radius":0.0},"token":0})"},
        {"opt-in class", [&] { return RoundTrip(optIn, false, true); }, R"({"kept":1,"n":3,"k":"Fast"})"},
        {"class inheriting an opt-in class",
         [&] { return RoundTrip(open, false, true); },
         R"({"kept":4,"n":0,"k":"Slow","extra":5})"},
        {"derived object at the top carries no type name",
         [&] { return JsonDrossikHelper::SerialiseObject(std::shared_ptr<OptInRecord>(heldOpen), false, true, false); },
         R"({"kept":4,"n":0,"k":"Slow","extra":5})"},
    };
    for (const Case& c : cases) {
        // The write runs inside this scope, so a mismatch reported from within RoundTrip also
        // names its case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.write(), c.text);
    }
}

TEST(JsonHelper, ReadsTypeNamesAnywhereAndKeepsWhatTheTextLeavesOut) {
    // The type name comes last in the shape object, after radius and id, so the reader has to find
    // it before it can choose the class to create. Members that may not be read, hidden and cache,
    // are passed over without an error.
    auto back = JsonDrossikHelper::DeserialiseObject<Settings>(
        R"({"shape":{"radius":4,"id":"late","objectTypeJsonParser":"Tests.Circle, Tests"},"hidden":9,"cache":3,)"
        R"("quality":"HIGH","speed":"fast"})",
        false, true);
    auto circle = std::dynamic_pointer_cast<Circle>(back.shape);
    // The check must stop the test, because the next lines follow the pointer.
    ASSERT_NE(circle, nullptr) << "the type name may follow other members";
    EXPECT_EQ(circle->id, "late");
    EXPECT_EQ(circle->radius, 4.0f);
    EXPECT_EQ(back.Hidden(), 0) << "a private member without the include mark is not read";
    EXPECT_EQ(back.cache, 0) << "an ignored member is not read";
    EXPECT_EQ(back.quality, Quality::High);
    // Speed has no text attribute and is written as a number, yet its name is accepted on reading,
    // in any case.
    EXPECT_EQ(back.speed, Speed::Fast);

    // Without type names the declared class is made: the derived members are lost.
    auto plain = JsonDrossikHelper::DeserialiseObject<Settings>(
        R"({"shape":{"objectTypeJsonParser":"Tests.Circle, Tests","id":"c","radius":1.5}})", false, false);
    // With type handling off the type name is not acted on and causes no error. The object is a
    // plain Shape, which still receives its id.
    ASSERT_NE(plain.shape, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Circle>(plain.shape), nullptr);
    EXPECT_EQ(plain.shape->id, "c");
}

TEST(JsonHelper, OnlyRegisteredDerivedClassesAreCreatedFromInput) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // The cases follow the checks in turn. An unknown name and a right name with a wrong module
    // both count as not registered. Tests.Answer is registered above, so it gets past that check
    // and fails because it does not derive from Shape. The number 5 is refused before any lookup.
    const Case cases[] = {
        {"unknown class", R"({"shape":{"objectTypeJsonParser":"Tests.Missing, Tests"}})",
         "Type specified in JSON 'Tests.Missing, Tests' is not a registered class."},
        {"wrong module", R"({"shape":{"objectTypeJsonParser":"Tests.Circle, Other"}})",
         "Type specified in JSON 'Tests.Circle, Other' is not a registered class."},
        {"not derived", R"({"shape":{"objectTypeJsonParser":"Tests.Answer, Tests"}})",
         "Type specified in JSON 'Tests.Answer, Tests' is not compatible with 'Tests.Shape, Tests'."},
        {"not a text", R"({"shape":{"objectTypeJsonParser":5}})", "Type specified in JSON must be a text, not 5."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            JsonDrossikHelper::DeserialiseObject<Settings>(c.text, false, true);
            // Reached when nothing was thrown. An exception of another kind is not caught here and
            // also fails the test.
            ADD_FAILURE() << "must be refused";
        } catch (const sys::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // Content that cannot be read is reported as a FormatException, apart from the
    // InvalidOperationException for refused types. The first text is valid JSON with a word where
    // a number belongs; the second breaks off after the colon.
    EXPECT_THROW(JsonDrossikHelper::DeserialiseObject<Settings>(R"({"volume":"five"})", false, true), sys::FormatException);
    EXPECT_THROW(JsonDrossikHelper::DeserialiseObject<Settings>(R"({"volume":)", false, true), sys::FormatException);
}

TEST(JsonHelper, EnumerationTextOnAnotherTypeFailsNamingTheMember) {
    try {
        JsonDrossikHelper::SerialiseObject(BadEnumText{}, false, false, false);
        FAIL() << "must fail";
    } catch (const sys::InvalidOperationException& e) {
        // The message names the member as it was described, notAnEnum, and not by the "wrong"
        // given as its key.
        EXPECT_STREQ(e.what(), "Cannot convert: notAnEnum: with StringEnumConverter");
    }
}

TEST(JsonHelper, ConditionalMemberFollowsTheObjectsOwnOverride) {
    Answer answer;
    answer.wallet = 3;
    answer.level = 2;
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(answer, false, false, false), R"({"wallet":3,"level":2})");
    QuietAnswer quiet;
    quiet.wallet = 3;
    quiet.level = 2;
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(quiet, false, false, false), R"({"level":2})");
    // The pointer's declared class, Answer, would write wallet. The object behind it is a
    // QuietAnswer, and its override decides.
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(std::shared_ptr<Answer>(std::make_shared<QuietAnswer>(quiet)), false,
                                                 false, false),
              R"({"level":2})");
    // Reading ignores the condition.
    auto read = JsonDrossikHelper::DeserialiseObject<QuietAnswer>(R"({"wallet":8})", false, false);
    EXPECT_EQ(read.wallet, 8);
}

TEST(JsonHelper, DataAssetResolverLeavesOutTheEngineObjectsMembers) {
    ExportAsset asset;
    // The resolver is chosen by template argument. It drops name and hideFlags, while the default
    // one used next writes all three members of the same object.
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject<JsonDrossikHelper::ScriptableObjectContractResolver>(asset, false,
                                                                                                     false, false),
              R"({"indented":true})");
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(asset, false, false, false),
              R"({"name":"asset","hideFlags":3,"indented":true})");
    auto back = JsonDrossikHelper::DeserialiseObject<ExportAsset, JsonDrossikHelper::ScriptableObjectContractResolver>(
        R"({"name":"other","indented":false})", false, false);
    // The resolver filters reading as well: "other" is passed over and the name keeps the value
    // from construction.
    EXPECT_EQ(back.name, "asset");
    EXPECT_FALSE(back.indented);
}

TEST(JsonHelper, IndentedTextAndTheHelperObject) {
    OptInRecord record;
    record.kept = 1;
    // Indented text uses line feeds, two spaces per level and a space after the colon, with no
    // line break at the end.
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(record, false, false, true),
              "{\n  \"kept\": 1,\n  \"n\": 0,\n  \"k\": \"Slow\"\n}");

    JsonDrossikHelper::JsonDrossikHelperObject helperObject;
    // The calls go through the interface, so they exercise the form that takes a sys::Any and
    // returns a shared pointer.
    const IJsonHelperObject& helper = helperObject;
    auto circle = std::make_shared<Circle>();
    circle->id = "o";
    circle->radius = 3;
    std::string text = helper.SerialiseObject(sys::Any(std::shared_ptr<Shape>(circle)), false, true, false);
    EXPECT_EQ(text, R"({"id":"o","radius":3.0})");
    // A type name at the top is honoured on reading although writing does not produce one there.
    // The text written above would therefore come back as a plain Shape.
    auto back = helper.DeserialiseObject<Shape>(R"({"objectTypeJsonParser":"Tests.Circle, Tests","id":"o","radius":3})",
                                                false, true);
    ASSERT_NE(std::dynamic_pointer_cast<Circle>(back), nullptr);
    // A JSON null at the top gives a null pointer, not a default object and not an exception.
    EXPECT_EQ(helper.DeserialiseObject<Shape>("null", false, true), nullptr);
    EXPECT_THROW(helper.DeserialiseObject<Shape>(R"({"objectTypeJsonParser":"Tests.Answer, Tests"})", false, true),
                 sys::InvalidOperationException);
}

TEST(JsonHelper, StringEnumerationConverterWritesNamesAndNumbers) {
    JsonDrossikHelper::StringEnumerationConverter lower(true);
    EXPECT_EQ(lower.Write(Quality::VeryHigh), "veryhigh");
    // No enumerator has the value 9, so the number itself is written.
    EXPECT_EQ(lower.Write(static_cast<Quality>(9)), 9);
    EXPECT_EQ(lower.Read<Quality>("VERYHIGH"), Quality::VeryHigh);
    EXPECT_EQ(lower.Read<Quality>(1), Quality::High);
    // Numbers and names in any case are accepted, but a name the enumeration does not have is an
    // error and does not fall back to the first value.
    EXPECT_THROW(lower.Read<Quality>("medium"), sys::FormatException);
}

}  // namespace
}  // namespace json_helper_test

TEST(JsonHelper, ExportAssetGivesItsPathAndCallsItsAction) {
    auto asset = Quorvale::KilnScriptableObject::CreateInstance<Quorvale::Json::DataStorageExportAsset>();
    EXPECT_FALSE(asset->exportPath().has_value());
    asset->tempExportPath = "C:\\exports\\profile.json";
    ASSERT_TRUE(asset->exportPath().has_value());
    EXPECT_EQ(asset->exportPath()->PathString(), "C:/exports/profile.json");
    // The length 8 counts three letters, the zero character and four letters; without it the
    // string would end at "bad". Assigning the text is accepted, and the exception comes when
    // exportPath builds the path.
    asset->tempExportPath = std::string("bad\0name", 8);
    EXPECT_THROW(asset->exportPath(), sys::ArgumentException);

    std::vector<bool> calls;
    // With no action set, Export does nothing and does not fail. The single entry expected below
    // comes from the second call and holds the value of indented at that moment.
    asset->Export();
    asset->SetExportAction([&calls](bool indented) { calls.push_back(indented); });
    asset->indented = true;
    asset->Export();
    EXPECT_EQ(calls, std::vector<bool>{true});
}
