/*
 * Serialises a reflected struct of maths values to JSON and back, driven by the fields that
 * Describe registers, and checks that absent vector members read as zero while wrong kinds throw.
 */
#include "engine/lang/json.hpp"

#include <gtest/gtest.h>

namespace {

struct Placed {
    sys::Vector3 position;
    sys::Quaternion rotation = sys::Quaternion::identity;
    sys::Bounds area;
    static void Describe(sys::TypeBuilder<Placed>& t) {
        t.Named("Tests.Placed", "Tests");
        t.Field("position", &Placed::position);
        t.Field("rotation", &Placed::rotation);
        t.Field("area", &Placed::area);
    }
};

}  // namespace

TEST(MathsJson, ValueTypesRoundTripAsNamedMembers) {
    Placed p;
    p.position = {1.5f, -2.0f, 0.1f};
    p.rotation = sys::Quaternion::Euler(0, 90, 0);
    p.area = sys::Bounds({0, 1, 2}, {4, 4, 4});
    const auto json = sys::json::ToJson(p);
    // Compares text, so it also fixes the member order and the short float form: 0.1f must print
    // as 0.1, not as its double value 0.10000000149.
    EXPECT_EQ(json["position"].dump(), R"({"x":1.5,"y":-2.0,"z":0.1})");
    const auto back = sys::json::FromJson<Placed>(json);
    EXPECT_EQ(back.position.x, 1.5f);
    EXPECT_EQ(back.position.z, 0.1f);
    EXPECT_TRUE(back.rotation == p.rotation);
    // The second Bounds argument is the full size, so 4 reads back as a half-size of 2.
    EXPECT_EQ(back.area.extents.x, 2.0f);
}

TEST(MathsJson, MissingMembersReadAsZeroAndWrongKindsAreFormatErrors) {
    auto p = sys::json::FromJson<Placed>(sys::json::Parse(R"({"position": {"y": 3}})"));
    EXPECT_EQ(p.position.x, 0.0f);
    EXPECT_EQ(p.position.y, 3.0f);
    EXPECT_THROW(sys::json::FromJson<Placed>(sys::json::Parse(R"({"position": [1, 2, 3]})")), sys::FormatException);
    EXPECT_THROW(sys::json::FromJson<Placed>(sys::json::Parse(R"({"position": {"x": "1"}})")), sys::FormatException);
}
