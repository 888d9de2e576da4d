// The member copy of the type tables: for every kind of member and every set of options it must
// leave the target as writing the source and reading the JSON back into the target does.
#include "engine/lang/json.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jsoncopytest {

enum class Tint { Red = 1, Green = 2, Blue = 4 };

struct Leaf {
    int n = 0;
    std::string s;
    friend bool operator==(const Leaf&, const Leaf&) = default;
    static void Describe(sys::TypeBuilder<Leaf>& t) {
        t.Named("Fennmoor.Tests.CopyLeaf", "FennmoorTests");
        t.Field("n", &Leaf::n);
        t.Field("s", &Leaf::s);
    }
};

struct Animal {
    virtual ~Animal() = default;
    std::string name;
    static void Describe(sys::TypeBuilder<Animal>& t) {
        t.Named("Fennmoor.Tests.CopyAnimal", "FennmoorTests");
        t.Field("name", &Animal::name);
    }
};

// Registered by the macro below, unlike the Unregistered class of a later test, whose copy must
// throw.
struct Dog : Animal {
    float bark = 0.0f;
    static void Describe(sys::TypeBuilder<Dog>& t) {
        t.Named("Fennmoor.Tests.CopyDog", "FennmoorTests").Base<Animal>();
        t.Field("bark", &Dog::bark);
    }
};

// Every kind of member the tables know, with the attributes that decide what takes part.
class Holder {
public:
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint64_t big = 0;
    float ratio = 0.0f;
    double exact = 0.0;
    std::string text;
    Tint tint = Tint::Red;
    Tint named = Tint::Red;
    std::optional<int> maybe;
    std::vector<Leaf> leaves;
    std::map<std::string, int> counts;
    Leaf nested;
    std::shared_ptr<Animal> pet;
    std::shared_ptr<Leaf> shared;
    std::vector<std::shared_ptr<Animal>> pets;
    sys::Any untyped;
    sys::Vector3 where{};
    nlohmann::ordered_json raw;
    int skipped = 0;
    int guarded = 0;
    // A const member can be written out but not assigned. It also takes away Holder's assignment
    // operators, so the tests construct holders and never assign one to another.
    const int fixed = 3;

    int Doubled() const { return value_ * 2; }
    // Undoes Doubled, which gives only even numbers, so the division loses nothing: 21 is written
    // as 42 and read back as 21.
    void SetDoubled(int v) { value_ = v / 2; }
    int Hidden() const { return hidden_; }
    void SetHidden(int v) { hidden_ = v; }
    int ReadOnly() const { return value_ + 100; }
    // Ties guarded to flag: when flag is false, as in the ConditionFalse case, guarded stays out
    // and the target keeps its own value.
    bool ShouldSerializeGuarded() const { return flag; }

    static void Describe(sys::TypeBuilder<Holder>& t) {
        t.Named("Fennmoor.Tests.CopyHolder", "FennmoorTests");
        t.Field("flag", &Holder::flag);
        t.Field("tiny", &Holder::tiny);
        t.Field("big", &Holder::big);
        t.Field("ratio", &Holder::ratio);
        t.Field("exact", &Holder::exact);
        t.Field("text", &Holder::text);
        t.Field("tint", &Holder::tint);
        // Because this member travels by name and not by number, it is the writable one that the
        // last test expects to have no direct copy.
        t.Field("named", &Holder::named).EnumAsString("tintName", true);
        t.Field("maybe", &Holder::maybe);
        t.Field("leaves", &Holder::leaves);
        t.Field("counts", &Holder::counts);
        t.Field("nested", &Holder::nested);
        t.Field("pet", &Holder::pet);
        t.Field("shared", &Holder::shared);
        t.Field("pets", &Holder::pets);
        t.Field("untyped", &Holder::untyped);
        t.Field("where", &Holder::where);
        t.Field("raw", &Holder::raw);
        t.Field("skipped", &Holder::skipped).Ignore();
        t.Field("guarded", &Holder::guarded).ShouldSerialize(&Holder::ShouldSerializeGuarded);
        t.Field("fixed", &Holder::fixed);
        t.Field("hidden", &Holder::hidden_).NonPublic();
        t.Property("doubled", &Holder::Doubled, &Holder::SetDoubled);
        t.Property("readOnly", &Holder::ReadOnly);
    }

    int value_ = 0;
    int hidden_ = 0;
};

// Two members under one JSON name: the later one's value is the one read into both.
struct Clash {
    int first = 0;
    int second = 0;
    static void Describe(sys::TypeBuilder<Clash>& t) {
        t.Named("Fennmoor.Tests.CopyClash", "FennmoorTests");
        t.Field("first", &Clash::first).Name("same");
        t.Field("second", &Clash::second).Name("same");
    }
};

}  // namespace jsoncopytest

// Declared without flags although the values are single bits, so a combination of them has no
// name.
SYS_ENUM(jsoncopytest::Tint, "CopyTint", Red, Green, Blue)
SYS_REGISTER_TYPE(jsoncopytest::Dog)

namespace {

using namespace jsoncopytest;
using Json = nlohmann::ordered_json;

// Fills the source with values a new Holder does not have, many of them awkward for JSON, so that
// a member the copy missed or treated differently shows up in the comparison.
Holder Filled() {
    Holder h;
    h.flag = true;
    h.tiny = -7;
    // The largest std::uint64_t; neither a signed 64-bit integer nor a double holds it exactly.
    h.big = 18446744073709551615ull;
    // Neither 0.1 nor a third has an exact binary form, so these two test that the copy agrees
    // with what their decimal text reads back as.
    h.ratio = 0.1f;
    h.exact = -1.0 / 3.0;
    // Has a letter of two UTF-8 bytes and quotation marks that JSON must escape.
    h.text = "caf\xc3\xa9 \"quoted\"";
    // Green and Blue together, 2 + 4, a value with no entry.
    h.tint = static_cast<Tint>(6);
    h.named = Tint::Blue;
    // Present but zero, which must not be mistaken for an empty optional.
    h.maybe = 0;
    h.leaves = {Leaf{1, "a"}, Leaf{2, "b"}};
    h.counts = {{"x", 1}, {"y", -2}};
    h.nested = Leaf{9, "nine"};
    auto dog = std::make_shared<Dog>();
    dog->name = "rex";
    dog->bark = 2.5f;
    h.pet = dog;
    h.shared = std::make_shared<Leaf>(Leaf{4, "four"});
    // The dog held by pet again, a null and a plain Animal, so one list mixes a shared object, an
    // empty slot and two run-time classes.
    h.pets = {dog, nullptr, std::make_shared<Animal>()};
    h.untyped = std::int32_t{42};
    // JSON has no number for infinity, so the copy must follow whatever the writer and reader make
    // of it.
    h.where = {1.0f, -2.0f, std::numeric_limits<float>::infinity()};
    h.raw = Json::parse(R"({"k": [1, 2]})");
    h.skipped = 5;
    h.guarded = 6;
    h.value_ = 21;
    h.hidden_ = 8;
    return h;
}

// What the target already holds: members that take no part keep it, nested values are updated.
Holder Target() {
    Holder h;
    // The negative marks differ from the default 0 and from the source's 5, 6 and 8, so a kept
    // value can be told from a copied or a reset one.
    h.skipped = -1;
    h.guarded = -2;
    h.hidden_ = -3;
    h.maybe = 77;
    h.nested.s = "kept unless copied";
    // One old element against two in the source: appending, replacing and leaving the list alone
    // all give different results.
    h.leaves = {Leaf{5, "old"}};
    return h;
}

// The name becomes part of the test's name, so it must be unique and made of characters GoogleTest
// allows there. The adjust function may be empty; otherwise it changes the filled source before
// either way of copying runs.
struct CopyCase {
    const char* name;
    sys::json::Options options;
    std::function<void(Holder&)> adjust;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class JsonCopy : public ::testing::TestWithParam<CopyCase> {};

// Everything a holder carries, whatever the case's options left out.
Json Everything(const Holder& h) {
    const sys::json::Options all{.typeHandling = true, .assetForm = true};
    Json out = sys::json::ToJson(h, all);
    // The run-time class of each shared object, which the JSON of a slice would not show.
    out["petIsDog"] = dynamic_cast<const Dog*>(h.pet.get()) != nullptr;
    out["untypedType"] = h.untyped.TypeName();
    return out;
}

// No expected values are written down. Two equal targets are filled from one source, one through
// ToJson and Populate, the other through Copy, and must end up alike. That covers the members left
// out as well, which keep what Target put there.
TEST_P(JsonCopy, LeavesTheTargetAsTheJsonRoundTripDoes) {
    const CopyCase& c = GetParam();
    Holder from = Filled();
    if (c.adjust) c.adjust(from);

    Holder throughJson = Target();
    sys::json::Populate(throughJson, sys::json::ToJson(from, c.options), c.options);
    Holder copied = Target();
    sys::json::Copy(from, copied, c.options);

    EXPECT_EQ(Everything(copied), Everything(throughJson));
    // Objects held by pointer are new objects, never the source's.
    if (from.pet) {
        // Checked only for a source that has a pet, because two null pointers would compare equal.
        EXPECT_NE(copied.pet, from.pet);
    }
    if (from.shared) {
        EXPECT_NE(copied.shared, from.shared);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonCopy,
    ::testing::Values(CopyCase{"Plain", {}, nullptr}, CopyCase{"TypeHandling", {.typeHandling = true}, nullptr},
                      CopyCase{"AssetForm", {.typeHandling = true, .assetForm = true}, nullptr},
                      CopyCase{"NonPublic", {.includeNonPublic = true}, nullptr},
                      CopyCase{"ConditionFalse", {.typeHandling = true}, [](Holder& h) { h.flag = false; }},
                      CopyCase{"Empty",
                               {.typeHandling = true},
                               [](Holder& h) {
                                   // With these emptied, the target's old 77 and old leaf must
                                   // fare as they do in the round trip.
                                   h.maybe.reset();
                                   h.pet.reset();
                                   h.shared.reset();
                                   h.pets.clear();
                                   h.leaves.clear();
                                   h.untyped = sys::Any();
                               }},
                      CopyCase{"NotFinite",
                               {},
                               [](Holder& h) {
                                   // JSON has no number for a NaN or an infinity, and the minus
                                   // signs test whether the sign is treated alike both ways.
                                   h.ratio = -std::numeric_limits<float>::quiet_NaN();
                                   h.exact = -std::numeric_limits<double>::infinity();
                               }}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

TEST(JsonCopyRules, ANaNReadsAsTheOneQuietNaNAsItsJsonDoes) {
    Holder from;
    // Both sources have the sign bit set and one is a signaling NaN; a plain assignment could
    // carry that over, but the copies must come out with the sign bit clear.
    from.ratio = -std::numeric_limits<float>::quiet_NaN();
    from.exact = -std::numeric_limits<double>::signaling_NaN();
    Holder copied;
    sys::json::Copy(from, copied);
    EXPECT_TRUE(std::isnan(copied.ratio));
    EXPECT_FALSE(std::signbit(copied.ratio));
    EXPECT_TRUE(std::isnan(copied.exact));
    EXPECT_FALSE(std::signbit(copied.exact));

    // The one float whose shortest text reads back, through a double, as its neighbour.
    for (float odd : {std::bit_cast<float>(0x15ae43fdu), std::bit_cast<float>(0x95ae43fdu)}) {
        from.ratio = odd;
        sys::json::Copy(from, copied);
        Holder read;
        sys::json::Populate(read, sys::json::ToJson(from));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(copied.ratio), std::bit_cast<std::uint32_t>(read.ratio));
        // Keeps the check above from passing too easily: a plain assignment would preserve the
        // source's bits, so the copy has to make the same one-step change as the text.
        EXPECT_NE(std::bit_cast<std::uint32_t>(copied.ratio), std::bit_cast<std::uint32_t>(odd));
    }
}

TEST(JsonCopyRules, ClashingNamesAndUnregisteredClassesBehaveAsInTheJson) {
    // With 1 and 2 both written under the name same, the later value, 2, is the one both members
    // should receive.
    Clash clash{1, 2};
    Clash copied;
    sys::json::Copy(clash, copied);
    Clash read;
    sys::json::Populate(read, sys::json::ToJson(clash));
    EXPECT_EQ(copied.first, read.first);
    EXPECT_EQ(copied.second, read.second);

    // The tables know Animal but not this class, so the copy has to throw and must not quietly
    // make a plain Animal of it.
    struct Unregistered : Animal {};
    Holder from;
    from.pet = std::make_shared<Unregistered>();
    Holder to;
    EXPECT_THROW(sys::json::Copy(from, to), sys::InvalidOperationException);
}

TEST(JsonCopyRules, EveryWritableFieldAndSettablePropertyHasADirectCopy) {
    const sys::Type& type = sys::TypeOf<Holder>();
    // Walks the table itself, so a member added to Holder's description is checked without a
    // change here.
    for (const sys::Member& m : type.Members()) {
        // The name form of an enumeration goes through its JSON; a read-only member is not read.
        const bool direct = m.CanWrite() && !m.HasEnumAsString();
        EXPECT_EQ(m.HasDirectCopy(), direct) << m.Name();
    }
    Holder from = Filled();
    Holder to;
    // Copying a whole Holder passes over a property with no setter, but asking for that member by
    // itself must throw.
    EXPECT_THROW(type.FindMember("readOnly")->CopyValue(&from, &to, sys::json::Context{{}, false}),
                 sys::InvalidOperationException);
}

}  // namespace
