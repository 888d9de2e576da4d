/*
 * Checks that a field marked Ignore is passed over by plain JSON reading and writing but takes
 * part when assetForm is set.
 */
#include "engine/lang/json.hpp"

#include <gtest/gtest.h>

namespace {

struct Stored {
    int shown = 0;
    int leftOut = 0;
    static void Describe(sys::TypeBuilder<Stored>& t) {
        t.Named("Tests.Stored", "Tests");
        t.Field("shown", &Stored::shown);
        t.Field("leftOut", &Stored::leftOut).Ignore();
    }
};

}  // namespace

TEST(JsonAssetForm, IgnoredMembersTakePartOnlyInTheAssetForm) {
    const auto in = sys::json::Parse(R"({"shown": 1, "leftOut": 2})");
    const auto plain = sys::json::FromJson<Stored>(in);
    EXPECT_EQ(plain.shown, 1);
    // The input holds 2, yet the plain read leaves the member's default.
    EXPECT_EQ(plain.leftOut, 0);

    const sys::json::Options asset{.assetForm = true};
    const auto stored = sys::json::FromJson<Stored>(in, asset);
    EXPECT_EQ(stored.leftOut, 2);
    EXPECT_EQ(sys::json::ToJson(stored, asset)["leftOut"], 2);
    // The object holds 2 by now, so the missing key is due to the options and not to the value.
    EXPECT_FALSE(sys::json::ToJson(stored).contains("leftOut"));
}
