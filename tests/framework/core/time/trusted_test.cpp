// Trusted time: which samples are kept, by round trip and by the age of the kept one; the real
// time and the synchronised clock it serves; samples completed from several threads.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/time/clock.hpp"
#include "framework/core/time/TrustedTime.hpp"

using namespace Quorvale::Timing;

namespace {

constexpr double kServer = 1'700'000'000.0;  // server time of the first sample (Unix seconds)
constexpr std::int64_t kBootMs = 10'000'000;  // steady clock at the start of each case

class TrustedTimeTest : public ::testing::Test {
protected:
    double Steady() const { return static_cast<double>(clock->ElapsedRealtimeMilliseconds()) / 1000.0; }
    void Advance(double seconds) { clock->Advance(std::chrono::milliseconds(std::llround(seconds * 1000.0))); }

    // A sample whose request waited rtt seconds; the server says serverTime.
    void Sample(double rtt, double serverTime) {
        auto acquisition = trusted->StartAcquisition();
        Advance(rtt);
        acquisition->Complete(serverTime);
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(1'600'000'000'000, kBootMs);
    engine::ScopedClock scope{clock};
    std::shared_ptr<TrustedTime> trusted = std::make_shared<TrustedTime>();
};

TEST_F(TrustedTimeTest, NothingBeforeTheFirstSample) {
    double real = -1.0;
    EXPECT_FALSE(trusted->TryGetRealTime(real));
    EXPECT_EQ(real, 0.0);
    EXPECT_EQ(trusted->synchronisedMonotonicNow(), MonotonicTime::now());
    trusted->StartAcquisition();  // never completed: costs nothing
    EXPECT_FALSE(trusted->TryGetRealTime(real));
}

TEST_F(TrustedTimeTest, FirstSampleSetsTheDifference) {
    Sample(0.4, kServer);
    const double receivedAt = Steady();
    EXPECT_DOUBLE_EQ(trusted->SteadyDifference(), kServer + 0.2 - receivedAt);
    Advance(1.0);
    double real = 0.0;
    ASSERT_TRUE(trusted->TryGetRealTime(real));
    EXPECT_NEAR(real, kServer + 1.2, 1e-6);
    // The synchronised clock reads the same estimate, in Unix seconds.
    EXPECT_NEAR(trusted->synchronisedMonotonicNow().ToUnix().TotalSeconds(), kServer + 1.2, 1e-3);
}

// One table over the acceptance rule. first: the first sample's round trip (-1: none); then a
// second sample after `wait` seconds with round trip `rtt`. The kept sample's uncertainty is its
// half round trip plus wait/14400 (drift the steady clock may have gathered since).
TEST_F(TrustedTimeTest, AcceptanceByRoundTripAndAge) {
    struct Case {
        const char* name;
        double first;
        double wait;
        double rtt;
        bool accepted;
    } cases[] = {
        {"first within 30 s", -1, 0, 29.9, true},
        {"first of exactly 30 s", -1, 0, 30.0, true},
        {"first of 31 s", -1, 0, 31.0, false},
        {"better after 10 s", 0.4, 10, 0.3, true},
        {"worse after 10 s", 0.4, 10, 0.6, false},
        {"a hair worse right after", 0.4, 0, 0.401, false},  // 0.2005 > 0.2 + 0.4/14400
        {"equal but fresher after 10 s", 0.4, 10, 0.4, true},
        {"slightly worse, one hour old", 0.4, 3600, 0.8, true},    // 0.4 < 0.2 + 0.25
        {"much worse, one hour old", 0.4, 3600, 1.0, false},        // 0.5 > 0.45
        {"48 min old, same round trip", 0.4, 2880, 0.4, true},     // the rule once froze here
        {"two hours old, 1.2 s", 0.4, 7200, 1.2, true},             // 0.6 < 0.2 + 0.5
        {"two hours old, 1.6 s", 0.4, 7200, 1.6, false},            // 0.8 > 0.7
        {"second of 31 s, a day old", 0.4, 86400, 31.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock->SetElapsedRealtimeMilliseconds(kBootMs);
        trusted = std::make_shared<TrustedTime>();
        if (c.first >= 0) Sample(c.first, kServer);
        const double before = trusted->SteadyDifference();
        Advance(c.wait);
        Sample(c.rtt, kServer + 1000.0);
        const double receivedAt = Steady();
        double real = 0.0;
        if (c.accepted) {
            EXPECT_NEAR(trusted->SteadyDifference(), kServer + 1000.0 + c.rtt * 0.5 - receivedAt, 1e-6);
            EXPECT_NEAR(trusted->MinimumAcquisitionOffset(), c.rtt * 0.5, 1e-9);
            EXPECT_DOUBLE_EQ(trusted->MinimumAcquisitionOffsetSteadyTime(), receivedAt);
            EXPECT_TRUE(trusted->TryGetRealTime(real));
        } else {
            EXPECT_EQ(trusted->SteadyDifference(), before);
            EXPECT_EQ(trusted->TryGetRealTime(real), c.first >= 0);
        }
    }
}

TEST_F(TrustedTimeTest, BetterSamplesKeepBeingAcceptedThroughALongSession) {
    // A 0.4 s first sample, then one 0.4 s sample every 30 minutes for ten hours: each is fresher
    // than the kept one, so trusted time keeps following the server.
    Sample(0.4, kServer);
    double server = kServer;
    for (int i = 1; i <= 20; ++i) {
        Advance(1800.0 - 0.4);
        server += 1800.0 + 0.25 * i;  // the server's clock runs a little ahead of the steady one
        Sample(0.4, server);
        EXPECT_DOUBLE_EQ(trusted->MinimumAcquisitionOffsetSteadyTime(), Steady()) << i;
    }
    double real = 0.0;
    ASSERT_TRUE(trusted->TryGetRealTime(real));
    EXPECT_NEAR(real, server + 0.2, 1e-6);
}

TEST_F(TrustedTimeTest, RejectedSampleKeepsTheEarlierDifferenceAndRenewsTheClock) {
    Sample(0.4, kServer);
    const double difference = trusted->SteadyDifference();
    Advance(10.0);
    Sample(5.0, kServer + 3600.0);  // a slow, wrong sample is rejected
    EXPECT_EQ(trusted->SteadyDifference(), difference);
    const double expected = Steady() + difference;
    EXPECT_NEAR(trusted->synchronisedMonotonicNow().ToUnix().TotalSeconds(), expected, 1e-3);
    Advance(2.0);
    EXPECT_NEAR(trusted->synchronisedMonotonicNow().ToUnix().TotalSeconds(), expected + 2.0, 1e-3);
}

TEST_F(TrustedTimeTest, SamplesFromWorkerThreadsAreAppliedOneAtATime) {
    // Requests started 1 ms apart with round trips 0.5 s + k ms; all answers arrive at one moment
    // from several threads in no particular order. The best (the last started) must win.
    constexpr int kSamples = 64;
    std::vector<std::shared_ptr<TrustedTime::IAcquisition>> acquisitions;
    for (int i = 0; i < kSamples; ++i) {
        acquisitions.push_back(trusted->StartAcquisition());
        Advance(0.001);
    }
    Advance(0.5);
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
        workers.emplace_back([&, t] {
            for (int i = t; i < kSamples; i += 8) {
                acquisitions[static_cast<std::size_t>(i)]->Complete(kServer + i);
                double real = 0.0;
                trusted->TryGetRealTime(real);
                (void)trusted->synchronisedMonotonicNow();
            }
        });
    }
    for (auto& w : workers) w.join();
    EXPECT_NEAR(trusted->MinimumAcquisitionOffset(), 0.501 * 0.5, 1e-9);
    EXPECT_NEAR(trusted->SteadyDifference(), kServer + (kSamples - 1) + 0.2505 - Steady(), 1e-6);
}

TEST_F(TrustedTimeTest, AnAcquisitionKeepsItsOwnerAlive) {
    auto acquisition = trusted->StartAcquisition();
    std::weak_ptr<TrustedTime> weak = trusted;
    trusted.reset();
    Advance(0.2);
    acquisition->Complete(kServer);
    ASSERT_FALSE(weak.expired());
    double real = 0.0;
    EXPECT_TRUE(weak.lock()->TryGetRealTime(real));
}

}  // namespace
