#include <gtest/gtest.h>

#include "engine/lang/json.hpp"

namespace {

// A member whose object decides, through a virtual, whether it is written.
struct Stored {
    int level = 0;
    int previous = -1;
    virtual ~Stored() = default;
    virtual bool WritePrevious() const { return true; }
    static void Describe(sys::TypeBuilder<Stored>& t) {
        t.Named("Tests.ShouldSerialize.Stored", "Tests");
        t.Field("level", &Stored::level);
        t.Field("previous", &Stored::previous).ShouldSerialize(&Stored::WritePrevious);
    }
};

struct Placed : Stored {
    bool WritePrevious() const override { return false; }
    static void Describe(sys::TypeBuilder<Placed>& t) { t.Named("Tests.ShouldSerialize.Placed", "Tests").Base<Stored>(); }
};

TEST(JsonShouldSerialize, TheObjectDecidesOnWritingAndReadingIsUnaffected) {
    Stored stored;
    stored.previous = 2;
    EXPECT_EQ(sys::json::ToText(stored), R"({"level":0,"previous":2})");

    Placed placed;
    placed.previous = 2;
    EXPECT_EQ(sys::json::ToText(placed), R"({"level":0})");
    auto read = sys::json::FromText<Placed>(R"({"level":1,"previous":5})");
    EXPECT_EQ(read.previous, 5);

    // Through a base reference the run-time class decides.
    std::shared_ptr<Stored> held = std::make_shared<Placed>();
    EXPECT_EQ(sys::json::ToText(held), R"({"level":0})");
}

}  // namespace
