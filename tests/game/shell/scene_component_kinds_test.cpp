// The component kinds the scene format's page lists, against what the modules register: each
// listed kind is made by name (each test runs as a process of its own, after nothing but the
// registration set-up), and each registered kind is listed.
#include <gtest/gtest.h>

#include "tests/support/component_kinds.hpp"

namespace Fennmoor {
namespace {

TEST(SceneComponentKinds, EveryListedKindIsMadeByNameAndEveryRegisteredKindIsListed) {
    const auto listed = fm_support::ComponentKindsOnPage("### Component kinds");
    ASSERT_GT(listed.size(), 50u) << "the page's table was not found";
    fm_support::ExpectKindsMadeByNameAndListed(listed);
}

}  // namespace
}  // namespace Fennmoor
