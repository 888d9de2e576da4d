// The messages' few rules of their own: a closed radial menu names no item, and a hard-currency
// purchase names its product with underscores for dots.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/session/MetaNotifications.hpp"
#include "game/session/ShellNotifications.hpp"

namespace Fennmoor::ShellMessageTests {
namespace {

TEST(ShellMessages, AClosedRadialMenuCarriesNoIdAndAPackIdUsesUnderscores) {
    const NotificationBuildingRadial opened(nullptr, NotificationBuildingRadial::RadialMode::Opened, "house");
    const NotificationBuildingRadial closed(nullptr, NotificationBuildingRadial::RadialMode::Closed, "house");
    EXPECT_EQ(opened.Id, std::optional<std::string>("house"));
    EXPECT_EQ(closed.Id, std::nullopt);
    const NotificationDecorationRadial hidden(nullptr, NotificationDecorationRadial::RadialMode::Closed, "tree");
    EXPECT_EQ(hidden.Id, std::nullopt);
    EXPECT_EQ(NotificationGemIapSuccess("com.game.gems.small").id, "com_game_gems_small");
}

}  // namespace
}  // namespace Fennmoor::ShellMessageTests
