/*
 * Tests the registry that describes C++ classes at run time, together with Any, the box that holds
 * a value along with its exact type. Each fixture class has a static Describe that gives its name,
 * bases and members; the first use through TypeOf, RegisterTypes or SYS_REGISTER_TYPE enters it
 * into one registry shared by the whole program. Types are then found by name or C++ identity,
 * created, and read or written through their members. Since entries stay for the life of the
 * program, the order of first use matters to the scan test and to the duplicate tests.
 */
#include "engine/lang/json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace typestest {

// Nested types in the runtime's naming.
struct GameSessionManager {
    struct GameSessionCommon {
        struct UpgradeBuildingCommand {
            std::string junctionId;
            static void Describe(sys::TypeBuilder<UpgradeBuildingCommand>& t) {
                // The plus signs mark nesting: the short name is what follows the last one. There
                // is no dot, so the namespace is empty. The outer structs have no Describe and
                // appear only as part of this text.
                t.Named("GameSessionManager+GameSessionCommon+UpgradeBuildingCommand", "Fennmoor");
                t.Field("junctionId", &UpgradeBuildingCommand::junctionId);
            }
        };
    };
};

struct MapHud {
    // The outer class exists only in this name; the C++ struct is not nested in anything of that
    // kind.
    static void Describe(sys::TypeBuilder<MapHud>& t) { t.Named("Fennmoor.MapManager+MapHud", "Fennmoor"); }
};

// Each pair of arguments is a C++ type of its own and gets its own entry in the registry.
template <class K, class V>
struct Pairing {
    static void Describe(sys::TypeBuilder<Pairing>& t) {
        // Only the bare name is given. The full name adds the number of arguments and their
        // qualified names, as in Pairing`2[[System.String, mscorlib],[System.Object, mscorlib]].
        t.NamedGeneric("Quorvale.Collections.Generic.Pairing", "Quorvale", {&sys::TypeOf<K>(), &sys::TypeOf<V>()});
    }
};

// A hierarchy for subclass scans and creation by name. Registered at start-up below, in this
// order; nothing else in the tests touches them first.
struct Vehicle {
    // Makes the class polymorphic, which dynamic_cast and the lookup of an object's run-time class
    // depend on, and lets a derived object be deleted through a Vehicle pointer.
    virtual ~Vehicle() = default;
    int wheels = 0;
    static void Describe(sys::TypeBuilder<Vehicle>& t) {
        t.Named("Fennmoor.Tests.Vehicle", "FennmoorTests");
        t.Field("wheels", &Vehicle::wheels);
    }
};
struct ICargo {
    virtual ~ICargo() = default;
    virtual int Capacity() const = 0;
    // A data member in the second base: reading it through a wrongly adjusted pointer would return
    // other bytes of the object.
    int load = 0;
    static void Describe(sys::TypeBuilder<ICargo>& t) {
        t.Named("Fennmoor.Tests.ICargo", "FennmoorTests");
        t.Field("load", &ICargo::load);
    }
};
// ICargo comes second, so its part of the object does not start at the Truck's own address. The
// tests on casts and inherited members rely on this.
struct Truck : Vehicle, ICargo {
    int Capacity() const override { return 10; }
    std::string plate = "T-1";
    static void Describe(sys::TypeBuilder<Truck>& t) {
        // The order of the Base calls counts: the first becomes BaseType, and inherited members
        // are listed in the same order.
        t.Named("Fennmoor.Tests.Truck", "FennmoorTests").Base<Vehicle>().Base<ICargo>();
        t.Field("plate", &Truck::plate);
    }
};
// The pure virtual Run keeps it abstract, so the registry can describe it but not create it.
struct Machine : Vehicle {
    virtual void Run() = 0;
    static void Describe(sys::TypeBuilder<Machine>& t) { t.Named("Fennmoor.Tests.Machine", "FennmoorTests").Base<Vehicle>(); }
};
struct Bus : Machine {
    void Run() override {}
    static void Describe(sys::TypeBuilder<Bus>& t) { t.Named("Fennmoor.Tests.Bus", "FennmoorTests").Base<Machine>(); }
};
// Names no base, which makes it the unrelated class for the scans and the refused casts.
struct Bicycle {
    static void Describe(sys::TypeBuilder<Bicycle>& t) { t.Named("Fennmoor.Tests.Bicycle", "FennmoorTests"); }
};
// Default constructible as far as the compiler can tell, so the registry accepts it; the error
// appears only when an object is made.
struct Failing : Vehicle {
    Failing() { throw sys::InvalidOperationException("Failing cannot be made"); }
    static void Describe(sys::TypeBuilder<Failing>& t) { t.Named("Fennmoor.Tests.Failing", "FennmoorTests").Base<Vehicle>(); }
};

// Members: fields, a read-only property, a writable one, a const field.
class Account {
public:
    std::string owner;
    const int version = 3;
    int Balance() const { return balance_; }
    int Limit() const { return limit_; }
    void SetLimit(int value) { limit_ = value; }
    static void Describe(sys::TypeBuilder<Account>& t) {
        t.Named("Fennmoor.Tests.Account", "FennmoorTests");
        t.Field("owner", &Account::owner);
        // The member pointer to a private field can be formed here because Describe belongs to the
        // class. Names are told apart by case, so balance and the property Balance below are two
        // members.
        t.Field("balance", &Account::balance_).NonPublic();
        t.Property("Balance", &Account::Balance);
        // The second function makes this property writable; Balance above has only a getter and
        // stays read-only.
        t.Property("Limit", &Account::Limit, &Account::SetLimit);
        t.Field("version", &Account::version);
    }

private:
    int balance_ = 7;
    int limit_ = 0;
};

// Shares its registered name with DupB, so whichever of the two is used first keeps the name.
struct DupA {
    static void Describe(sys::TypeBuilder<DupA>& t) { t.Named("Fennmoor.Tests.Dup", "FennmoorTests"); }
};
struct DupB {
    static void Describe(sys::TypeBuilder<DupB>& t) { t.Named("Fennmoor.Tests.Dup", "FennmoorTests"); }
};
// Describe leaves the name unset, and the registry refuses such a type on first use.
struct Unnamed {
    static void Describe(sys::TypeBuilder<Unnamed>&) {}
};

struct Point {
    int x = 0;
    int y = 0;
    // Any uses this operator to compare boxed points by value; Truck has none and is compared by
    // identity.
    friend bool operator==(const Point&, const Point&) = default;
    static void Describe(sys::TypeBuilder<Point>& t) {
        t.Named("Fennmoor.Tests.Point", "FennmoorTests");
        t.Field("x", &Point::x);
        t.Field("y", &Point::y);
    }
};

}  // namespace typestest

// Only the concrete classes are listed; their bases enter the registry through the Base calls,
// before the classes that name them. Failing is missing here and is registered by the tests that
// need it.
SYS_REGISTER_TYPE(typestest::Truck)
SYS_REGISTER_TYPE(typestest::Bus)
SYS_REGISTER_TYPE(typestest::Bicycle)

namespace {

using namespace typestest;

TEST(Types, NamesOfNestedAndGenericTypes) {
    struct Case {
        // A reference, since the tests compare types by address: the registry holds one Type
        // object for each type, and a copy would not match.
        const sys::Type& type;
        std::string fullName, name, nameSpace, qualified;
    };
    const Case cases[] = {
        {sys::TypeOf<GameSessionManager::GameSessionCommon::UpgradeBuildingCommand>(),
         "GameSessionManager+GameSessionCommon+UpgradeBuildingCommand", "UpgradeBuildingCommand", "",
         "GameSessionManager+GameSessionCommon+UpgradeBuildingCommand, Fennmoor"},
        {sys::TypeOf<MapHud>(), "Fennmoor.MapManager+MapHud", "MapHud", "Fennmoor",
         "Fennmoor.MapManager+MapHud, Fennmoor"},
        {sys::TypeOf<Pairing<std::string, sys::Any>>(),
         "Quorvale.Collections.Generic.Pairing`2[[System.String, mscorlib],[System.Object, mscorlib]]", "Pairing`2",
         "Quorvale.Collections.Generic",
         "Quorvale.Collections.Generic.Pairing`2[[System.String, mscorlib],[System.Object, mscorlib]], Quorvale"},
        {sys::TypeOf<std::int64_t>(), "System.Int64", "Int64", "System", "System.Int64, mscorlib"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fullName);
        EXPECT_EQ(c.type.FullName(), c.fullName);
        EXPECT_EQ(c.type.Name(), c.name);
        EXPECT_EQ(c.type.Namespace(), c.nameSpace);
        EXPECT_EQ(c.type.QualifiedName(), c.qualified);
        // The lookup takes the full name without the part after the comma that QualifiedName adds.
        EXPECT_EQ(sys::TypeRegistry::Instance().FindByName(c.fullName), &c.type);
        EXPECT_EQ(sys::TypeRegistry::Instance().Find(c.type.CppType()), &c.type);
    }
    const sys::Type& generic = sys::TypeOf<Pairing<std::string, sys::Any>>();
    ASSERT_EQ(generic.GenericArguments().size(), 2u);
    EXPECT_EQ(generic.GenericArguments()[1], &sys::TypeOf<sys::Any>());
}

TEST(Types, SubclassScanIsInRegistrationOrderAndSkipsAbstractClasses) {
    // Truck and Bus are registered at start-up, in that order; Failing only on use; Machine is
    // abstract; Bicycle is unrelated. Other tests may have registered vehicles of their own by
    // now: only this file's fixture classes are looked at.
    sys::RegisterTypes<Failing>();
    // Machine and Bicycle are in this filter although they must not be found; without them a wrong
    // entry would be dropped silently and the test would still pass.
    const std::vector<std::string> fixture{"Truck", "Bus", "Failing", "Machine", "Bicycle"};
    std::vector<std::string> names;
    for (const sys::Type* t : sys::TypeRegistry::Instance().ConcreteSubclassesOf(sys::TypeOf<Vehicle>())) {
        if (std::find(fixture.begin(), fixture.end(), t->Name()) != fixture.end()) names.push_back(t->Name());
    }
    // Failing comes last because nothing registers it before its first use, whereas the other two
    // are in place before any test runs.
    EXPECT_EQ(names, (std::vector<std::string>{"Truck", "Bus", "Failing"}));

    // The base always comes before what derives from it.
    auto all = sys::TypeRegistry::Instance().All();
    // Gives the position in registration order; a type that is not in the list would get the
    // list's size.
    auto pos = [&](const sys::Type& t) { return std::find(all.begin(), all.end(), &t) - all.begin(); };
    EXPECT_LT(pos(sys::TypeOf<Vehicle>()), pos(sys::TypeOf<Truck>()));
    EXPECT_LT(pos(sys::TypeOf<Machine>()), pos(sys::TypeOf<Bus>()));
}

TEST(Types, BaseChainAndInterfaces) {
    const sys::Type& truck = sys::TypeOf<Truck>();
    const sys::Type& bus = sys::TypeOf<Bus>();
    EXPECT_EQ(truck.BaseType(), &sys::TypeOf<Vehicle>());
    // The second base counts too, although BaseType names only the first.
    EXPECT_TRUE(truck.IsSubclassOf(sys::TypeOf<ICargo>()));
    EXPECT_TRUE(bus.IsSubclassOf(sys::TypeOf<Vehicle>()));  // through Machine
    // A class is not a subclass of itself, but it is assignable from itself, as the check two
    // lines further down shows.
    EXPECT_FALSE(bus.IsSubclassOf(bus));
    EXPECT_TRUE(sys::TypeOf<Vehicle>().IsAssignableFrom(bus));
    EXPECT_TRUE(bus.IsAssignableFrom(bus));
    EXPECT_FALSE(bus.IsAssignableFrom(sys::TypeOf<Vehicle>()));
    EXPECT_FALSE(sys::TypeOf<ICargo>().IsAssignableFrom(bus));
    EXPECT_TRUE(sys::TypeOf<Machine>().IsAbstract());
    EXPECT_FALSE(sys::TypeOf<Machine>().CanCreate());
    EXPECT_FALSE(sys::TypeOf<ICargo>().CanCreate());
}

TEST(Types, FactoryAndCastsThroughASecondBase) {
    // Asks for the second base directly, so the factory has to move the pointer from the start of
    // the new Truck to its ICargo part.
    auto object = sys::TypeOf<Truck>().CreateInstance<ICargo>();
    ASSERT_TRUE(object);
    // The pointer must be the ICargo sub-object, not the start of the Truck.
    EXPECT_EQ(object->Capacity(), 10);
    EXPECT_NE(dynamic_cast<Truck*>(object.get()), nullptr);

    // Bus reaches Vehicle only through Machine, so the conversion has to pass two levels.
    auto vehicle = sys::TypeRegistry::Instance().CreateInstance<Vehicle>("Fennmoor.Tests.Bus");
    EXPECT_NE(dynamic_cast<Bus*>(vehicle.get()), nullptr);

    // Creating from a Type with the wrong target is a cast error, while the same mismatch in
    // creation by name is an argument error, as the next test shows.
    EXPECT_THROW(sys::TypeOf<Bicycle>().CreateInstance<Vehicle>(), sys::InvalidCastException);
    // The run-time class of an object, seen through a base reference.
    EXPECT_EQ(sys::TypeOf(*vehicle).Name(), "Bus");
    // Has no Describe of its own. The lookup goes by the run-time class and raises an error
    // instead of answering with the registered base Vehicle.
    struct Unregistered : Vehicle {};
    Unregistered stray;
    EXPECT_THROW(sys::TypeOf(static_cast<const Vehicle&>(stray)), sys::InvalidOperationException);
    // A constructor's own failure reaches the caller as itself.
    sys::RegisterTypes<Failing>();
    EXPECT_THROW(sys::TypeRegistry::Instance().CreateInstance<Vehicle>("Fennmoor.Tests.Failing"),
                 sys::InvalidOperationException);
}

TEST(Types, CreationByNameRefusesWhatItMustNotMake) {
    struct Case {
        std::string name;
        std::string expectedText;
        bool argumentError;
    };
    // A name that is unknown or belongs to an unrelated type is the caller's mistake and raises an
    // argument error. Machine does derive from Vehicle, so its name passes that check, and the
    // failure to make an abstract class is an invalid operation instead.
    const Case cases[] = {
        {"Fennmoor.Tests.Nothing", "Type 'Fennmoor.Tests.Nothing' is not a registered type.", true},
        {"Fennmoor.Tests.Bicycle", "Type 'Fennmoor.Tests.Bicycle' does not derive from 'Fennmoor.Tests.Vehicle'.", true},
        {"Fennmoor.Tests.Machine", "Could not create an instance of type Fennmoor.Tests.Machine.", false},
        {"System.Int32", "Type 'System.Int32' does not derive from 'Fennmoor.Tests.Vehicle'.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            sys::TypeRegistry::Instance().CreateInstance<Vehicle>(c.name);
            ADD_FAILURE() << "created";
        } catch (const sys::ArgumentException& e) {
            EXPECT_TRUE(c.argumentError);
            EXPECT_EQ(e.BareMessage(), c.expectedText);
        } catch (const sys::InvalidOperationException& e) {
            EXPECT_FALSE(c.argumentError);
            // Looks for the text inside the message, so the error may say more than the expected
            // sentence.
            EXPECT_NE(std::string(e.what()).find(c.expectedText), std::string::npos) << e.what();
        }
    }
}

TEST(Types, MembersInheritedFirstThenOwnInDeclarationOrder) {
    std::vector<std::string> names;
    for (const auto& m : sys::TypeOf<Truck>().Members()) names.push_back(m.Name());
    // wheels comes from Vehicle, load from ICargo and plate from Truck itself.
    EXPECT_EQ(names, (std::vector<std::string>{"wheels", "load", "plate"}));
    const sys::Member* load = sys::TypeOf<Truck>().FindMember("load");
    ASSERT_NE(load, nullptr);
    // An inherited member knows two types: the one whose Describe named it, and the one whose
    // member list holds it.
    EXPECT_EQ(&load->DeclaringType(), &sys::TypeOf<ICargo>());
    EXPECT_EQ(&load->Owner(), &sys::TypeOf<Truck>());

    // Inherited accessors reach the right sub-object.
    Truck truck;
    truck.load = 4;
    truck.wheels = 6;
    // The accessor receives the address of the whole Truck and must find the ICargo part itself;
    // using the offset within ICargo directly would read other memory.
    EXPECT_EQ(load->Get<int>(&truck), 4);
    load->Set(&truck, 9);
    EXPECT_EQ(truck.load, 9);
    EXPECT_EQ(sys::TypeOf<Truck>().FindMember("wheels")->Get<int>(&truck), 6);
}

// The same members described twice, once with Field and once with SharedField, on classes whose
// members sit behind a polymorphic base, so their offsets are not 0.
struct SharedFieldTruck : Vehicle {
    std::string label = "crate";
    std::vector<int> weights;
    const int serial = 5;
    static void Describe(sys::TypeBuilder<SharedFieldTruck>& t) {
        t.Named("Fennmoor.Tests.SharedFieldTruck", "FennmoorTests").Base<Vehicle>();
        // Takes the same arguments as Field, so the two Describe functions can be compared line by
        // line.
        t.SharedField("label", &SharedFieldTruck::label);
        t.SharedField("weights", &SharedFieldTruck::weights);
        t.SharedField("serial", &SharedFieldTruck::serial);
    }
};
// Must keep the same members, defaults and order as SharedFieldTruck, because the test compares
// the JSON texts of both.
struct FieldTruck : Vehicle {
    std::string label = "crate";
    std::vector<int> weights;
    const int serial = 5;
    static void Describe(sys::TypeBuilder<FieldTruck>& t) {
        t.Named("Fennmoor.Tests.FieldTruck", "FennmoorTests").Base<Vehicle>();
        t.Field("label", &FieldTruck::label);
        t.Field("weights", &FieldTruck::weights);
        t.Field("serial", &FieldTruck::serial);
    }
};
// Adds one more level, so label is described in the base and used through a class derived from it.
struct SharedFieldTrailer : SharedFieldTruck {
    int axles = 2;
    static void Describe(sys::TypeBuilder<SharedFieldTrailer>& t) {
        t.Named("Fennmoor.Tests.SharedFieldTrailer", "FennmoorTests").Base<SharedFieldTruck>();
        t.SharedField("axles", &SharedFieldTrailer::axles);
    }
};

TEST(Types, SharedFieldsActLikeFields) {
    // The text offers 9 for serial, but the member is const and starts at 5 in both classes.
    const auto text = R"({"wheels":6,"label":"barrels","weights":[3,4],"serial":9})";
    SharedFieldTruck shared;
    FieldTruck plain;
    sys::json::Populate(shared, nlohmann::ordered_json::parse(text));
    sys::json::Populate(plain, nlohmann::ordered_json::parse(text));
    EXPECT_EQ(shared.label, "barrels");
    EXPECT_EQ(shared.weights, (std::vector<int>{3, 4}));
    EXPECT_EQ(shared.wheels, 6);
    EXPECT_EQ(shared.serial, plain.serial);  // a const member is written, never read
    // Comparing the dumped texts covers the order of the members as well as their names and
    // values.
    EXPECT_EQ(sys::json::ToJson(shared).dump(), sys::json::ToJson(plain).dump());

    const sys::Type& type = sys::TypeOf<SharedFieldTruck>();
    EXPECT_EQ(type.FindMember("label")->Get<std::string>(&shared), "barrels");
    type.FindMember("label")->Set(&shared, std::string("sand"));
    EXPECT_EQ(shared.label, "sand");
    EXPECT_FALSE(type.FindMember("serial")->CanWrite());
    // An int does not turn into text: the setter wants exactly the member's type, as with plain
    // fields.
    EXPECT_THROW(type.FindMember("label")->Set(&shared, 1), sys::InvalidCastException);

    // Inherited by a derived class, the members still reach their own sub-object.
    SharedFieldTrailer trailer;
    sys::json::Populate(trailer, nlohmann::ordered_json::parse(R"({"label":"hay","axles":3})"));
    EXPECT_EQ(trailer.label, "hay");
    EXPECT_EQ(trailer.axles, 3);
    EXPECT_EQ(sys::TypeOf<SharedFieldTrailer>().FindMember("label")->Get<std::string>(&trailer), "hay");
}

TEST(Types, TypedAccessors) {
    const sys::Type& type = sys::TypeOf<Account>();
    Account account;
    const sys::Member& owner = *type.FindMember("owner");
    const sys::Member& balance = *type.FindMember("balance");
    const sys::Member& balanceProperty = *type.FindMember("Balance");
    const sys::Member& limit = *type.FindMember("Limit");
    const sys::Member& version = *type.FindMember("version");

    owner.Set(&account, std::string("ann"));
    EXPECT_EQ(account.owner, "ann");
    EXPECT_FALSE(balance.IsPublic());
    // NonPublic only marks the member; reading it through the registry still works.
    EXPECT_EQ(balance.Get<int>(&account), 7);
    EXPECT_EQ(balanceProperty.Kind(), sys::MemberKind::Property);
    EXPECT_FALSE(balanceProperty.CanWrite());
    // Writing to a read-only member is an invalid operation, which is a different error from
    // handing over a value of the wrong type.
    EXPECT_THROW(balanceProperty.Set(&account, 1), sys::InvalidOperationException);
    EXPECT_FALSE(version.CanWrite());
    limit.Set(&account, 12);
    EXPECT_EQ(account.Limit(), 12);
    // A box of another type is refused, not converted.
    EXPECT_THROW(limit.Set(&account, std::int64_t{3}), sys::InvalidCastException);
    EXPECT_THROW(owner.Get<int>(&account), sys::InvalidCastException);
}

TEST(Types, RegistrationMistakesAreReported) {
    // DupA has to be registered first, so that DupB is the one refused. The name must still lead
    // to DupA afterwards.
    sys::RegisterTypes<DupA>();
    EXPECT_THROW(sys::TypeOf<DupB>(), sys::InvalidOperationException);
    EXPECT_EQ(sys::TypeRegistry::Instance().FindByName("Fennmoor.Tests.Dup"), &sys::TypeOf<DupA>());
    EXPECT_THROW(sys::TypeOf<Unnamed>(), sys::InvalidOperationException);
    // The refused registration leaves no entry behind under the C++ identity.
    EXPECT_EQ(sys::TypeRegistry::Instance().Find(typeid(Unnamed)), nullptr);
}

// Two classes local to two sources can share one C++ type identity; the second is refused rather
// than served the first one's member table.
TEST(Types, ASecondTypeUnderOneCppIdentityIsRefused) {
    enum class Identity { A };
    auto& registry = sys::TypeRegistry::Instance();
    const sys::Type& first = registry.AddEnum(typeid(Identity), "Fennmoor.Tests.IdentityFirst");
    // Adding the same identity under the same name again is no error and returns the existing
    // entry.
    EXPECT_EQ(&registry.AddEnum(typeid(Identity), "Fennmoor.Tests.IdentityFirst"), &first);
    try {
        registry.AddEnum(typeid(Identity), "Fennmoor.Tests.IdentitySecond");
        ADD_FAILURE();
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_NE(std::string(e.what()).find("'Fennmoor.Tests.IdentitySecond' has the same C++ type name as "
                                             "'Fennmoor.Tests.IdentityFirst'"),
                  std::string::npos)
            << e.what();
    }
    // The refused name was not entered either, so a lookup cannot lead to the first type's entry
    // by mistake.
    EXPECT_EQ(registry.FindByName("Fennmoor.Tests.IdentitySecond"), nullptr);
}

TEST(Any, NumbersKeepTheirExactType) {
    sys::Any a64 = std::int64_t{1};
    sys::Any a32 = 1;
    // Both hold the number 1, but the type is part of the comparison, so a 64-bit and a 32-bit
    // value are never equal.
    EXPECT_NE(a64, a32);
    EXPECT_EQ(a64, sys::Any(std::int64_t{1}));
    EXPECT_EQ(a64.TypeName(), "System.Int64");
    EXPECT_TRUE(a64.Is<std::int64_t>());
    EXPECT_FALSE(a64.Is<int>());
    try {
        (void)a64.Get<int>();
        ADD_FAILURE();
    } catch (const sys::InvalidCastException& e) {
        EXPECT_STREQ(e.what(), "Unable to cast object of type 'System.Int64' to type 'System.Int32'.");
    }
    // A literal is boxed as a string, so it equals a box made from std::string with the same
    // characters.
    EXPECT_EQ(sys::Any("x"), sys::Any(std::string("x")));
    EXPECT_EQ(sys::Any(), sys::Any(nullptr));
    // An empty box has no int to give and raises an error, while asking it for a shared pointer
    // simply yields a null one.
    EXPECT_THROW(sys::Any().Get<int>(), sys::NullReferenceException);
    EXPECT_EQ(sys::Any().Get<std::shared_ptr<Vehicle>>(), nullptr);
}

TEST(Any, ObjectsAreSeenThroughAnyRegisteredBase) {
    auto truck = std::make_shared<Truck>();
    truck->load = 5;
    sys::Any boxed = std::shared_ptr<Vehicle>(truck);  // boxed through a base pointer
    // The box reports the class of the object itself, not the Vehicle of the pointer it was made
    // from.
    EXPECT_EQ(boxed.RegisteredType(), &sys::TypeOf<Truck>());
    EXPECT_TRUE(boxed.Is<std::shared_ptr<ICargo>>());
    EXPECT_FALSE(boxed.Is<std::shared_ptr<Bicycle>>());
    // Goes from a box made through Vehicle to the sibling base ICargo. The two checks below would
    // fail if the pointer were not moved to the ICargo part.
    auto cargo = boxed.Get<std::shared_ptr<ICargo>>();
    ASSERT_TRUE(cargo);
    EXPECT_EQ(cargo->load, 5);
    EXPECT_EQ(cargo->Capacity(), 10);
    EXPECT_THROW(boxed.Get<std::shared_ptr<Bicycle>>(), sys::InvalidCastException);

    // Equality: by the class's own operator== when it has one, else by identity.
    EXPECT_EQ(sys::Any(std::make_shared<Point>(Point{1, 2})), sys::Any(std::make_shared<Point>(Point{1, 2})));
    // Different objects in both comparisons: equal fields make the boxes equal above, and a single
    // different field makes them unequal here.
    EXPECT_NE(sys::Any(std::make_shared<Point>(Point{1, 2})), sys::Any(std::make_shared<Point>(Point{1, 3})));
    // Boxed through different pointer types but holding the same object, so identity has to ignore
    // the static type of the pointer.
    EXPECT_EQ(boxed, sys::Any(truck));
    EXPECT_NE(boxed, sys::Any(std::make_shared<Truck>()));
}

}  // namespace
