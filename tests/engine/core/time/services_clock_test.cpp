/*
 * Checks the engine's clocks with a hand-driven provider and with the system's own. The first test
 * installs its provider for one block and reads it back through the static accessors, so a reading
 * shows which provider is in force. The second calls a system provider directly and asks only for
 * ranges and order, as real time differs at each run.
 */
#include "engine/core/time/clock.hpp"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(EngineClocks, ManualClockReplacesEveryClockAndIsRestored) {
    auto& systemProvider = engine::Clocks::Provider();
    {
        auto manual = std::make_shared<engine::ManualClock>(1'700'000'000'250, 5'000);
        engine::ScopedClock scope(manual);
        EXPECT_EQ(engine::Clocks::UnixTimeMilliseconds(), 1'700'000'000'250);
        EXPECT_DOUBLE_EQ(engine::Clocks::UnixTimeSeconds(), 1'700'000'000.25);
        EXPECT_EQ(engine::Clocks::ElapsedRealtimeMilliseconds(), 5'000);

        manual->Advance(1500ms);
        EXPECT_EQ(engine::Clocks::UnixTimeMilliseconds(), 1'700'000'001'750);
        EXPECT_EQ(engine::Clocks::ElapsedRealtimeMilliseconds(), 6'500);
        EXPECT_DOUBLE_EQ(engine::Clocks::SteadySeconds(), 6.5);

        // A wall-clock change moves neither the boot clock nor the steady clock.
        manual->SetUnixTimeMilliseconds(0);
        EXPECT_EQ(engine::Clocks::UnixTimeMilliseconds(), 0);
        EXPECT_EQ(engine::Clocks::ElapsedRealtimeMilliseconds(), 6'500);
    }
    // Compares addresses, so an equal but newly made provider would not pass.
    EXPECT_EQ(&engine::Clocks::Provider(), &systemProvider);
}

TEST(EngineClocks, SystemClocksAreInPlausibleRanges) {
    engine::SystemClockProvider system;
    EXPECT_GT(system.UnixTimeMilliseconds(), 1'600'000'000'000);  // after 2020
    auto boot1 = system.ElapsedRealtimeMilliseconds();
    auto steady1 = system.SteadyNow();
    EXPECT_GT(boot1, 0);
    EXPECT_GE(system.ElapsedRealtimeMilliseconds(), boot1);
    EXPECT_GE(system.SteadyNow(), steady1);
}
