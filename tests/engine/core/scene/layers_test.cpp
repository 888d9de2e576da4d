// The layer-name table: the two built-in names, naming a layer once, the errors of a name two
// layers would share or a layer with two names, and masks by name. The table is one per process,
// so the cases use layers nothing else names.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/scene/layers.hpp"
#include "tests/support/error_capture.hpp"

namespace {

using engine::Layers;

TEST(LayerNames, BuiltInNamesAndLookUps) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(Layers::LayerToName(27), "");
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1) << "an unnamed layer has no empty name to find";
}

TEST(LayerNames, ALayerIsNamedOnceAndANameBelongsToOneLayer) {
    Layers::SetName(30, "Scenery Test");
    Layers::SetName(30, "Scenery Test");  // a second registration of the same name
    EXPECT_EQ(Layers::NameToLayer("Scenery Test"), 30);
    EXPECT_EQ(Layers::GetMask({"Scenery Test", "Default", "Nowhere"}), (1 << 30) | 1);
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string error;
    };
    const Case cases[] = {
        {"a second name", [] { Layers::SetName(30, "Other Test"); },
         "System.InvalidOperationException: Layer 30 is named \"Scenery Test\" already, not \"Other Test\"."},
        {"a name another layer has", [] { Layers::SetName(31, "Scenery Test"); },
         "System.InvalidOperationException: The layer name \"Scenery Test\" belongs to layer 30."},
        {"an empty name", [] { Layers::SetName(31, ""); },
         "System.InvalidOperationException: A layer name cannot be empty."},
        {"a layer past 31", [] { Layers::SetName(32, "Far Test"); },
         "System.ArgumentOutOfRangeException: A layer must be between 0 and 31.\nParameter name: layer"},
        {"a negative layer", [] { (void)Layers::LayerToName(-1); },
         "System.ArgumentOutOfRangeException: A layer must be between 0 and 31.\nParameter name: layer"},
    };
    for (const Case& c : cases) EXPECT_EQ(test_support::ErrorKindAndText(c.call), c.error) << c.what;
    EXPECT_EQ(Layers::LayerToName(31), "") << "a refused name is not kept";
    EXPECT_EQ(Layers::GetMask({"Scenery Test"}), 1 << 30);
}

}  // namespace
