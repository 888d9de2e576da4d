// Move-only release tokens: one release however the token ends, and the second-dispose error.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/lang/errors.hpp"
#include "framework/core/helpers/ReleaseToken.hpp"
#include "tests/support/log_capture.hpp"

namespace Quorvale::testing {
namespace {

// Runs a table of ways in which a token's life can end and expects one release from each. A case
// receives a factory instead of a token, so that it alone decides how the token is held, moved and
// destroyed. The count is read after the case returns, when its local tokens are gone.
TEST(ReleaseTokenTest, EachHoldIsReleasedExactlyOnceHoweverTheTokenEnds) {
    struct Case {
        const char* what;
        std::function<void(std::function<ReleaseToken()> make)> run;
    };
    const std::vector<Case> cases = {
        {"disposed", [](auto make) { make().Dispose(); }},
        {"dropped undisposed", [](auto make) { make(); }},
        {"moved, then the new owner dropped", [](auto make) { ReleaseToken moved(make()); }},
        {"moved, then disposed through the new owner",
         [](auto make) {
             ReleaseToken first = make();
             ReleaseToken second = std::move(first);
             // Both tokens are destroyed after this, so neither the disposed one nor the
             // moved-from one may release again.
             second.Dispose();
         }},
        {"assigned over by an empty token",
         [](auto make) {
             ReleaseToken token = make();
             // Assigning must let go of the hold the token had, or it would be lost with a count
             // of 0.
             token = ReleaseToken();
             EXPECT_TRUE(token.Disposed());
         }},
        {"released, then dropped", [](auto make) {
             ReleaseToken token = make();
             token.Release();
             // Release may be repeated without effect, whereas a second Dispose throws.
             token.Release();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int releases = 0;
        // The callback counts through a reference to this round's counter, which outlives the call
        // to run.
        c.run([&] { return ReleaseToken([&] { ++releases; }); });
        EXPECT_EQ(releases, 1);
    }
}

TEST(ReleaseTokenTest, ASecondDisposeIsAnErrorAndReleasesNothing) {
    int releases = 0;
    ReleaseToken token([&] { ++releases; });
    token.Dispose();
    // Moving a spent token hands on its spent state, so the new one cannot be disposed either.
    ReleaseToken moved(std::move(token));
    for (ReleaseToken* spent : {&token, &moved}) {
        try {
            spent->Dispose();
            // Records the failure without leaving the loop, so the other token is still checked.
            ADD_FAILURE() << "a second dispose must fail";
        } catch (const sys::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "DisableHandle has already been disposed");
        }
    }
    EXPECT_EQ(releases, 1);
}

TEST(ReleaseTokenTest, AReleaseThatThrowsOnDestructionIsLogged) {
    // Has to be in place before the token dies. The inner block ends the token's life before the
    // log is read, and an exception escaping its destructor would end the program.
    test_support::LogCapture log;
    { ReleaseToken token([] { throw sys::InvalidOperationException("the hold is gone"); }); }
    EXPECT_TRUE(log.Contains("the hold is gone"));
}

}  // namespace
}  // namespace Quorvale::testing
