// The developer tools' component kinds against their table on the scene format's page: each listed
// kind is made by name, and each kind this module registers is listed.
#include <gtest/gtest.h>

#include "tests/support/component_kinds.hpp"

namespace {

TEST(DevToolsComponentKinds, EveryListedKindIsMadeByNameAndEveryRegisteredKindIsListed) {
    const auto listed = fm_support::ComponentKindsOnPage("### Developer tool kinds");
    ASSERT_FALSE(listed.empty()) << "the page's table was not found";
    fm_support::ExpectKindsMadeByNameAndListed(listed, "game_devtools");
}

}  // namespace
