#pragma once
// A test program's set-up: its modules' registration functions run in layer order before the first
// test (cmake/Modules.cmake generates the list of calls per test program), so a look-up by name
// gives the same answer whichever test runs first, or alone.
#include <gtest/gtest.h>

namespace fm_support {

class TypeRegistration : public ::testing::Environment {
public:
    explicit TypeRegistration(void (*registerTypes)()) : registerTypes_(registerTypes) {}
    void SetUp() override { registerTypes_(); }

private:
    void (*registerTypes_)();
};

inline bool RegisterBeforeTests(void (*registerTypes)()) {
    ::testing::AddGlobalTestEnvironment(new TypeRegistration(registerTypes));
    return true;
}

}  // namespace fm_support
