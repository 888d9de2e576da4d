// TypeHelper: debug texts of registered objects under the attribute rules, and making objects of
// classes named at run time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/lang/enum.hpp"
#include "engine/lang/errors.hpp"
#include "engine/lang/json.hpp"
#include "framework/collections/types/TypeHelper.hpp"

using namespace Quorvale;

namespace TypeHelperTest {

enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

}  // namespace TypeHelperTest

// Lists the constants by name; the debug texts below expect rarity=Epic, not the number 2.
SYS_ENUM(TypeHelperTest::Rarity, "Quorvale.Tests.Rarity", Common, Rare, Epic)

namespace TypeHelperTest {

class Offer {
public:
    std::vector<int> costs{5, 7};
    const std::string& id() const { return id_; }
    static void Describe(sys::TypeBuilder<Offer>& t) {
        t.Named("Quorvale.Tests.Offer", "Tests");
        t.Field("costs", &Offer::costs);
        // Registered after costs, yet the debug text lists id first, because properties come
        // before fields.
        t.Property("id", &Offer::id);
    }

private:
    std::string id_ = "a1";
};

// With no members the debug text is the bare [Empty], without a colon, and the JSON is {}. It does
// not derive from Base, which the failed cast in the constructor tests depends on.
class Empty {
public:
    static void Describe(sys::TypeBuilder<Empty>& t) { t.Named("Quorvale.Tests.Empty", "Tests"); }
};

// Public, ignored and non-public members, in a class that is not opt-in.
class Record {
public:
    int level = 3;
    std::string secret = "s";
    Rarity rarity = Rarity::Epic;
    std::map<std::string, int> counts{{"a", 1}, {"b", 2}};
    // A null child prints as nothing after the equals sign: "child=".
    std::shared_ptr<Record> child;
    static void Describe(sys::TypeBuilder<Record>& t) {
        t.Named("Quorvale.Tests.Record", "Tests");
        t.Field("level", &Record::level);
        // Ignored members stay out even when the search is widened to non-public ones.
        t.Field("secret", &Record::secret).Ignore();
        // Left out by default, but listed as hidden=4 once BindingFlags::NonPublic is passed.
        t.Field("hidden", &Record::hidden_).NonPublic();
        // Include brings a non-public member into both the debug text and the JSON. By default it
        // prints after the public fields, although it is registered before rarity; with
        // BindingFlags::NonPublic it takes its registered place.
        t.Field("kept", &Record::kept_).NonPublic().Include();
        t.Field("rarity", &Record::rarity);
        t.Field("counts", &Record::counts);
        t.Field("child", &Record::child);
    }

private:
    int hidden_ = 4;
    // Must print as 0.1: the text has to be made from the float itself, since widening it to
    // double first would show the rounding error in later digits.
    float kept_ = 0.1f;
};

// Only the members marked for inclusion.
class Profile {
public:
    std::string name = "Ada";
    std::int64_t coins = 12;
    static void Describe(sys::TypeBuilder<Profile>& t) {
        // OptIn turns the default round: the public field name carries no mark, so neither the
        // debug text nor the JSON lists it.
        t.Named("Quorvale.Tests.Profile", "Tests").OptIn();
        t.Field("name", &Profile::name);
        // Giving a JSON name also counts as marking the member for inclusion. The new name applies
        // to JSON only: "soft":12 there, coins=12 in the debug text.
        t.Field("coins", &Profile::coins).Name("soft");
        t.Field("token", &Profile::token_).NonPublic().Include();
    }

private:
    std::string token_ = "t";
};

class Failing {
public:
    int Broken() const { throw sys::InvalidOperationException("no"); }
    int fine = 1;
    static void Describe(sys::TypeBuilder<Failing>& t) {
        t.Named("Quorvale.Tests.Failing", "Tests");
        t.Property("broken", &Failing::Broken);
        t.Field("fine", &Failing::fine);
    }
};

class Base {
public:
    // Makes the class polymorphic, so that the run-time class can be found through a Base
    // reference and the tests can use dynamic_cast.
    virtual ~Base() = default;
    int baseValue = 1;
    static void Describe(sys::TypeBuilder<Base>& t) {
        t.Named("Quorvale.Tests.Base", "Tests");
        t.Field("baseValue", &Base::baseValue);
    }
};

class Derived : public Base {
public:
    int derivedValue = 2;
    static void Describe(sys::TypeBuilder<Derived>& t) {
        // The part up to the plus sign is dropped in the short debug name, [Derived], but is
        // needed in full when the class is made by name. The Base link lets baseValue be listed
        // ahead of derivedValue.
        t.Named("Quorvale.Tests.Outer+Derived", "Tests").Base<Base>();
        t.Field("derivedValue", &Derived::derivedValue);
    }
};

class AbstractState {
public:
    virtual ~AbstractState() = default;
    // Pure virtual, so no object can be made; asking for one ends in InvalidOperationException.
    virtual int Id() const = 0;
    static void Describe(sys::TypeBuilder<AbstractState>& t) { t.Named("Quorvale.Tests.AbstractState", "Tests"); }
};

class ThrowingState {
public:
    ThrowingState() { throw sys::InvalidOperationException("State refused"); }
    static void Describe(sys::TypeBuilder<ThrowingState>& t) { t.Named("Quorvale.Tests.ThrowingState", "Tests"); }
};

class Initialiser {
public:
    std::string name = "init";
    static void Describe(sys::TypeBuilder<Initialiser>& t) { t.Named("Quorvale.Tests.Initialiser", "Tests"); }
};

class InitialisedState : public Base {
public:
    InitialisedState() = default;
    // In each initialiser the name outside the brackets is the member and the one inside is the
    // parameter, so the pointer is moved from the argument.
    InitialisedState(std::shared_ptr<Initialiser> initialiser, int step) : initialiser(std::move(initialiser)), step(step) {}
    std::shared_ptr<Initialiser> initialiser;
    int step = 0;
    static void Describe(sys::TypeBuilder<InitialisedState>& t) {
        t.Named("Quorvale.Tests.InitialisedState", "Tests").Base<Base>();
    }
};

}  // namespace TypeHelperTest

using namespace TypeHelperTest;

namespace {

// The switches are static members of TypeHelper, shared by all tests in the process. The
// constructor sets them before each fixture test and the destructor puts them back, even after a
// failed assertion, so a test may change them freely in its body.
class TypeHelperFixture : public ::testing::Test {
protected:
    TypeHelperFixture() {
        TypeHelper::serialisableDebugString = true;
        TypeHelper::isDebuggerAttached = [] { return false; };
    }
    ~TypeHelperFixture() override {
        TypeHelper::serialisableDebugString = false;
        TypeHelper::isDebuggerAttached = nullptr;
    }
};

}  // namespace

TEST(TypeHelperDebugString, SwitchedOffIsTheRunTimeClassNameInBrackets) {
    // This test does not use the fixture, so it sets the switch itself.
    TypeHelper::serialisableDebugString = false;
    sys::RegisterTypes<Derived>();  // the run-time class must be known to the registry
    Derived derived;
    const Base& seenAsBase = derived;
    EXPECT_EQ(TypeHelper::GetDebugString(Offer{}), "[Offer]");
    EXPECT_EQ(TypeHelper::GetDebugString(seenAsBase), "[Derived]");
    // A shared pointer is looked through: the text names the object's class, not the pointer type.
    EXPECT_EQ(TypeHelper::GetDebugString(std::make_shared<Record>()), "[Record]");
}

TEST_F(TypeHelperFixture, ObjectsListTheirSerialisableMembers) {
    Record record;
    record.child = std::make_shared<Record>();
    // An empty map prints as [], which together with the null grandchild gives the child text
    // below.
    record.child->counts.clear();
    const std::string child = "[Record: level=3, rarity=Epic, counts=[], child=, kept=0.1]";
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"properties before fields", TypeHelper::GetDebugString(Offer{}), "[Offer: id='a1', costs=[5, 7]]"},
        {"no members", TypeHelper::GetDebugString(Empty{}), "[Empty]"},
        {"ignored and plain non-public left out, included non-public listed",
         TypeHelper::GetDebugString(record),
         "[Record: level=3, rarity=Epic, counts=[a: 1, b: 2], child=" + child + ", kept=0.1]"},
        {"opt-in lists only the included members", TypeHelper::GetDebugString(Profile{}),
         "[Profile: coins=12, token='t']"},
        {"a failing read is ???", TypeHelper::GetDebugString(Failing{}), "[Failing: broken=???, fine=1]"},
        {"inherited members first", TypeHelper::GetDebugString(Derived{}), "[Derived: baseValue=1, derivedValue=2]"},
        {"extra member kinds widen the search",
         TypeHelper::GetStringForSerialisableData(Profile{}, BindingFlags::NonPublic), "[Profile: coins=12, token='t']"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
    // With non-public members asked for, all fields follow their registration order: hidden and
    // kept now stand between level and rarity.
    EXPECT_EQ(TypeHelper::GetStringForSerialisableData(Record{}, BindingFlags::NonPublic),
              "[Record: level=3, hidden=4, kept=0.1, rarity=Epic, counts=[a: 1, b: 2], child=]");
}

TEST_F(TypeHelperFixture, ValuesOfOtherShapes) {
    EXPECT_EQ(TypeHelper::GetStringForSerialisableData(std::string("text")), "'text'");
    EXPECT_EQ(TypeHelper::GetStringForSerialisableData(std::map<std::string, int>{}), "[]");
    // String values are quoted, but map keys are not.
    EXPECT_EQ(TypeHelper::GetStringForSerialisableData(std::map<std::string, std::string>{{"k", "v"}}), "[k: 'v']");
    EXPECT_EQ(TypeHelper::GetStringForSerialisableData(std::vector<std::string>{"a", "b"}), "['a', 'b']");
    // A null element keeps its place in the list as an empty text before the comma.
    EXPECT_EQ(TypeHelper::GetStringForSerialisableData(std::vector<std::shared_ptr<Empty>>{nullptr, std::make_shared<Empty>()}),
              "[, [Empty]]");
    EXPECT_EQ(TypeHelper::GetStringForSerialisableData(42), "42");
    // A null pointer at the top level gives an empty text, not a pair of brackets.
    EXPECT_EQ(TypeHelper::GetStringForSerialisableData(std::shared_ptr<Offer>()), "");
}

TEST_F(TypeHelperFixture, UnderADebuggerOnlyTheFullName) {
    // The fixture has left the debug switch on, so this shows that the debugger check takes
    // precedence over listing members.
    TypeHelper::isDebuggerAttached = [] { return true; };
    EXPECT_EQ(TypeHelper::GetDebugString(Derived{}), "Quorvale.Tests.Outer+Derived");
}

TEST_F(TypeHelperFixture, ObjectsThatListEachOtherEndInsteadOfOverflowing) {
    auto a = std::make_shared<Record>();
    a->child = a;
    const std::string text = TypeHelper::GetDebugString(a);
    EXPECT_THAT(text, ::testing::StartsWith("[Record: level=3"));
    // The closing bracket right after the name matters: a nested object is finally shown by its
    // class name alone, which ends the recursion.
    EXPECT_THAT(text, ::testing::HasSubstr("child=[Record]"));
    // Breaks the cycle of shared pointers; otherwise the record would own itself and never be
    // freed.
    a->child.reset();
}

// ---- making objects ---------------------------------------------------------------------------------

TEST(TypeHelperInvokeConstructor, ByTypeAndByFullName) {
    auto byType = TypeHelper::InvokeConstructor<Offer>();
    ASSERT_NE(byType, nullptr);
    EXPECT_EQ(byType->id(), "a1");
    // A lookup by name finds only registered classes, so this has to come before the two calls
    // below.
    sys::RegisterTypes<Derived>();
    auto byName = TypeHelper::InvokeConstructor<Base>("Quorvale.Tests.Outer+Derived");
    ASSERT_NE(dynamic_cast<Derived*>(byName.get()), nullptr);
    // Without a type argument the result is a box holding a pointer to the exact class made, not
    // to its base.
    EXPECT_TRUE(TypeHelper::InvokeConstructor("Quorvale.Tests.Outer+Derived").Is<std::shared_ptr<Derived>>());
}

TEST(TypeHelperInvokeConstructor, Failures) {
    sys::RegisterTypes<AbstractState, ThrowingState, Empty>();
    EXPECT_THROW(TypeHelper::InvokeConstructor("Quorvale.Tests.NoSuchState"), sys::ArgumentException);
    EXPECT_THROW(TypeHelper::InvokeConstructor<AbstractState>(), sys::InvalidOperationException);
    // The class is known and can be made, but the object is no Base, so the failure is one of
    // casting.
    EXPECT_THROW(TypeHelper::InvokeConstructor<Base>("Quorvale.Tests.Empty"), sys::InvalidCastException);
    try {
        TypeHelper::InvokeConstructor("Quorvale.Tests.ThrowingState");
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "State refused");  // the constructor's own error, not wrapped
    }
}

TEST(TypeHelperInvokeConstructor, WithArgumentsTheMatchingRegisteredConstructor) {
    // The template arguments after the class are the constructor's parameter types, in order; the
    // boxed arguments below are matched against them.
    TypeHelper::RegisterConstructor<InitialisedState, std::shared_ptr<Initialiser>, int>();
    auto initialiser = std::make_shared<Initialiser>();
    auto state = TypeHelper::InvokeConstructor<Base>("Quorvale.Tests.InitialisedState", {sys::Any(initialiser), sys::Any(5)});
    auto* made = dynamic_cast<InitialisedState*>(state.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->initialiser, initialiser);
    EXPECT_EQ(made->step, 5);
    // A null object is accepted; an argument of another type is not.
    auto withNull = TypeHelper::InvokeConstructor<InitialisedState>({sys::Any(), sys::Any(1)});
    EXPECT_EQ(withNull->initialiser, nullptr);
    // Arguments are not converted: the string "5" does not match an int parameter.
    EXPECT_THROW(TypeHelper::InvokeConstructor<InitialisedState>({sys::Any(initialiser), sys::Any(std::string("5"))}),
                 sys::InvalidOperationException);
    // A single argument matches no constructor, since the registered one takes two.
    EXPECT_THROW(TypeHelper::InvokeConstructor<InitialisedState>({sys::Any(5)}), sys::InvalidOperationException);
}

// The same marks decide what the JSON layer writes and what the debug text lists.
TEST_F(TypeHelperFixture, TheMarksDecideJsonMembersAndDebugMembersAlike) {
    struct Case {
        const char* name;
        std::string json;
        std::string debug;
        std::string expectedJson;
        std::string expectedDebug;
    } cases[] = {
        {"opt-in: only included members, under their JSON names in JSON", sys::json::ToText(Profile{}),
         TypeHelper::GetDebugString(Profile{}), R"({"soft":12,"token":"t"})", "[Profile: coins=12, token='t']"},
        {"ignored and plain non-public members left out", sys::json::ToText(Empty{}), TypeHelper::GetDebugString(Empty{}),
         "{}", "[Empty]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.json, c.expectedJson) << c.name;
        EXPECT_EQ(c.debug, c.expectedDebug) << c.name;
    }
    // Record is not opt-in, so the defaults apply: public members are written unless ignored,
    // non-public ones only when included.
    Record record;
    const auto json = sys::json::ToJson(record);
    EXPECT_FALSE(json.contains("secret"));
    EXPECT_FALSE(json.contains("hidden"));
    EXPECT_TRUE(json.contains("kept"));
    EXPECT_TRUE(json.contains("level"));
    const std::string debug = TypeHelper::GetDebugString(record);
    EXPECT_THAT(debug, ::testing::Not(::testing::HasSubstr("secret")));
    EXPECT_THAT(debug, ::testing::Not(::testing::HasSubstr("hidden")));
    EXPECT_THAT(debug, ::testing::HasSubstr("kept=0.1"));
}
