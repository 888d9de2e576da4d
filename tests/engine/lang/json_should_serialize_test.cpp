/*
 * Checks that a member's write condition, given as a pointer to a virtual method, is asked of the
 * object being written, and that it plays no part in reading. One class answers true and its
 * derived class false, so the same described member appears in one text and is absent from the
 * other.
 */
#include <gtest/gtest.h>

#include "engine/lang/json.hpp"

namespace {

// A member whose object decides, through a virtual, whether it is written.
struct Deciding {
    int level = 0;
    int previous = -1;
    virtual ~Deciding() = default;
    virtual bool WritePrevious() const { return true; }
    static void Describe(sys::TypeBuilder<Deciding>& t) {
        t.Named("Tests.ShouldSerialize.Stored", "Tests");
        t.Field("level", &Deciding::level);
        t.Field("previous", &Deciding::previous).ShouldSerialize(&Deciding::WritePrevious);
    }
};

struct DecidingPlaced : Deciding {
    bool WritePrevious() const override { return false; }
    // Base<Deciding>() brings in level and previous, the latter with its condition, so neither is
    // described again here.
    static void Describe(sys::TypeBuilder<DecidingPlaced>& t) { t.Named("Tests.ShouldSerialize.Placed", "Tests").Base<Deciding>(); }
};

TEST(JsonShouldSerialize, TheObjectDecidesOnWritingAndReadingIsUnaffected) {
    Deciding stored;
    stored.previous = 2;
    EXPECT_EQ(sys::json::ToText(stored), R"({"level":0,"previous":2})");

    DecidingPlaced placed;
    placed.previous = 2;
    EXPECT_EQ(sys::json::ToText(placed), R"({"level":0})");
    auto read = sys::json::FromText<DecidingPlaced>(R"({"level":1,"previous":5})");
    EXPECT_EQ(read.previous, 5);

    // Through a base reference the run-time class decides.
    std::shared_ptr<Deciding> held = std::make_shared<DecidingPlaced>();
    EXPECT_EQ(sys::json::ToText(held), R"({"level":0})");
}

}  // namespace
