/*
 * Checks how the exceptions of sys build their texts and which base classes catch them.
 */
#include "engine/lang/errors.hpp"

#include <gtest/gtest.h>

TEST(Errors, ArgumentTextsCarryTheParameterName) {
    EXPECT_STREQ(sys::ArgumentNullException("key").what(), "Argument cannot be null.\nParameter name: key");
    EXPECT_STREQ(sys::ArgumentOutOfRangeException("index").what(),
                 "Argument is out of range.\nParameter name: index");
    // Without a parameter name the message stays as given, with no second line.
    EXPECT_STREQ(sys::ArgumentException("Bad.").what(), "Bad.");
}

TEST(Errors, KindsAreCaughtByTheirBase) {
    try {
        throw sys::ArgumentNullException("key");
    } catch (const sys::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "key");
        // BareMessage leaves off the parameter line that what() adds.
        EXPECT_EQ(e.BareMessage(), "Argument cannot be null.");
    }
    try {
        throw sys::FileNotFoundException("missing");
    } catch (const sys::IOException& e) {
        // The name is that of the thrown class, although the reference is to its base.
        EXPECT_STREQ(e.KindName(), "System.IO.FileNotFoundException");
    }
}
