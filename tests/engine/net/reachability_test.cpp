// Reachability is the setting "network.reachable".
#include "engine/net/reachability.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/services/application.hpp"

namespace engine {
namespace {

// Reachable is the default: a missing value and an empty one both count as online.
TEST(NetworkReachabilityTest, OnlyZeroOrFalseMeanOffline) {
    struct Case {
        std::optional<std::string> value;
        bool reachable;
    };
    const std::vector<Case> cases = {
        {std::nullopt, true}, {"1", true}, {"true", true}, {"", true}, {"0", false}, {"false", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("(no value)"));
        // No environment, so only what the case sets is seen.
        auto settings = std::make_shared<Settings>([](const std::string&) { return std::optional<std::string>(); });
        // The case without a value leaves the key unset, which is not the same as setting it to an
        // empty string.
        if (c.value) settings->Set("network.reachable", *c.value);
        // SetCurrent hands back the settings it replaces. They are restored below even when the
        // check fails, because EXPECT_EQ does not leave the loop.
        auto previous = Settings::SetCurrent(settings);
        EXPECT_EQ(NetworkReachability::IsReachable(), c.reachable);
        Settings::SetCurrent(previous);
    }
}

}  // namespace
}  // namespace engine
