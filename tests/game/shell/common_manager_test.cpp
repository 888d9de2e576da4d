// The first UTC midnight strictly after a time, within the 32-bit range of the session's times.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/lang/errors.hpp"
#include "game/common/CommonManager.hpp"

namespace Fennmoor::CommonManagerTests {
namespace {

TEST(CommonManagerMidnight, TheNextMidnightOrAnOverflowNeverAWrappedTime) {
    struct Case {
        std::int64_t time;
        std::optional<std::int64_t> midnight;  // none: an overflow
    };
    const Case cases[] = {
        {0, 86400},
        {86399, 86400},
        {86400, 172800},
        {2147471999, 2147472000},  // the last midnight 32 bits hold
        {2147472000, std::nullopt},
        {2147483647, std::nullopt},
        {4294967296, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        if (c.midnight) {
            EXPECT_EQ(CommonManager::MidnightAfter(c.time), *c.midnight);
        } else {
            EXPECT_THROW(CommonManager::MidnightAfter(c.time), sys::OverflowException);
        }
    }
}

}  // namespace
}  // namespace Fennmoor::CommonManagerTests
