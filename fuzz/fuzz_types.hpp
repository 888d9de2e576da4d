/*
 * Each struct pairs its data members with a static Describe that binds JSON names to member
 * pointers, and that table decides which members take part in a read or write. Branch derives from
 * Leaf and holds further Leaf pointers, so input can build trees of mixed types, and Record and
 * Gadget carry such a tree beside their plain members. A member added without a line in Describe
 * is left out of the table.
 */
#pragma once
// Described classes that hold one member of every kind the JSON converters know, for the targets
// that read scene component values and typed JSON.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/ref.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/enum.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/maths.hpp"
#include "engine/lang/types.hpp"

namespace fuzz {

// The values have a gap: 2 and 3 fit the enum's storage but name no enumerator, and Roundabout is
// third in the list yet has the number 4.
enum class Kind { Road = 0, Junction = 1, Roundabout = 4 };

}  // namespace fuzz

SYS_ENUM(fuzz::Kind, "Fuzz.Kind", Road, Junction, Roundabout)

namespace fuzz {

struct Leaf {
    std::string label;
    int count = 0;
    // Makes Leaf polymorphic, so a Branch held through a Leaf pointer can be told from a plain
    // Leaf at run time.
    virtual ~Leaf() = default;
    static void Describe(sys::TypeBuilder<Leaf>& t) {
        t.Named("Fuzz.Leaf", "Fuzz");
        t.Field("label", &Leaf::label);
        t.Field("count", &Leaf::count);
    }
};

struct Branch : Leaf {
    double weight = 0;
    // An element may be null, a Leaf or another Branch, so these types set no limit on the depth
    // of a tree.
    std::vector<std::shared_ptr<Leaf>> leaves;
    static void Describe(sys::TypeBuilder<Branch>& t) {
        t.Named("Fuzz.Branch", "Fuzz").Base<Leaf>();
        t.Field("weight", &Branch::weight);
        t.Field("leaves", &Branch::leaves);
    }
};

struct Record {
    bool flag = false;
    // The integers differ in width and sign so their limits differ: 200 fits byte (0 to 255) but
    // not tiny (-128 to 127), and 9007199254740993 fits large but has no exact double.
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    std::int16_t small = 0;
    std::int32_t whole = 0;
    std::uint32_t unsignedWhole = 0;
    std::int64_t large = 0;
    std::uint64_t unsignedLarge = 0;
    float single = 0;
    double real = 0;
    std::string text;
    Kind kind = Kind::Road;
    Kind kindName = Kind::Road;
    std::optional<int> maybe;
    std::vector<float> samples;
    std::map<std::string, std::int32_t> counts;
    std::vector<std::vector<std::string>> grid;
    sys::Vector3 position{0, 0, 0};
    sys::Quaternion rotation{0, 0, 0, 1};
    // Held by value, this is a plain Leaf and can't be null, while tree below may be null or point
    // to a Branch.
    Leaf leaf;
    std::shared_ptr<Leaf> tree;
    sys::Any anything;

    static void Describe(sys::TypeBuilder<Record>& t) {
        t.Named("Fuzz.Record", "Fuzz");
        t.Field("flag", &Record::flag);
        t.Field("tiny", &Record::tiny);
        t.Field("byte", &Record::byte);
        t.Field("small", &Record::small);
        t.Field("whole", &Record::whole);
        t.Field("unsignedWhole", &Record::unsignedWhole);
        t.Field("large", &Record::large);
        t.Field("unsignedLarge", &Record::unsignedLarge);
        t.Field("single", &Record::single);
        t.Field("real", &Record::real);
        t.Field("text", &Record::text);
        t.Field("kind", &Record::kind);
        // kind and kindName share one type and differ in this flag alone, so one Record covers
        // both ways of writing an enum.
        t.Field("kindName", &Record::kindName).EnumAsString();
        t.Field("maybe", &Record::maybe);
        t.Field("samples", &Record::samples);
        t.Field("counts", &Record::counts);
        t.Field("grid", &Record::grid);
        t.Field("position", &Record::position);
        t.Field("rotation", &Record::rotation);
        t.Field("leaf", &Record::leaf);
        t.Field("tree", &Record::tree);
        t.Field("anything", &Record::anything);
    }
};

// A scene component with the same kinds of members plus references to objects and components.
class Gadget : public engine::ComponentT<Gadget> {
public:
    float speed = 0;
    int count = 0;
    std::string label;
    bool flag = false;
    Kind kind = Kind::Road;
    std::vector<int> steps;
    std::optional<double> limit;
    sys::Vector3 offset{0, 0, 0};
    std::shared_ptr<Leaf> tree;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::Transform> pivot;
    // Gadget is still incomplete here, so Ref has to accept an incomplete type. Gadgets may refer
    // to themselves or to one another in a ring.
    engine::Ref<Gadget> partner;

    static void Describe(sys::TypeBuilder<Gadget>& t) {
        t.Named("Fuzz.Gadget", "Fuzz");
        t.Field("speed", &Gadget::speed);
        t.Field("count", &Gadget::count);
        t.Field("label", &Gadget::label);
        t.Field("flag", &Gadget::flag);
        t.Field("kind", &Gadget::kind).EnumAsString();
        t.Field("steps", &Gadget::steps);
        t.Field("limit", &Gadget::limit);
        t.Field("offset", &Gadget::offset);
        t.Field("tree", &Gadget::tree);
        t.Field("target", &Gadget::target);
        t.Field("pivot", &Gadget::pivot);
        t.Field("partner", &Gadget::partner);
    }
};

}  // namespace fuzz
