#pragma once
// Shared fixture of the update-loop tests: a fresh runtime per test, frames of 0.02 s (one fixed
// step each) and a sink that keeps the engine's exception reports.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"

namespace Quorvale::testing {

class ExecutionTest : public ::testing::Test {
protected:
    // The loop component takes part in the fixed steps from its second frame on (after its start
    // step), so every test begins with it running.
    void SetUp() override {
        engine::Runtime::Reset();
        (void)Loop();
        Step();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }
    KilnAsyncExecution& Loop() { return KilnAsyncExecution::OfRoot(); }

    // Runs frames until the condition holds, for at most the given time (work on other threads,
    // such as HTTPS transfers, finishes in its own time).
    bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            Step();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Runs frames for a short while (for things that must not happen).
    void RunFor(std::chrono::milliseconds span) {
        RunUntil([] { return false; }, span);
    }

    engine::HeadlessDriver driver{0.02};
    std::vector<std::string> reports;
    engine::ScopedExceptionSink sink{[this](const std::string&, std::exception_ptr e, const engine::Object*) {
        reports.push_back(engine::DescribeException(e));
    }};
};

// A framework component that counts its phase calls and can finish a phase on a given pass.
class PhaseCounter : public engine::ComponentT<PhaseCounter, KilnBehaviour> {
public:
    int calls[3] = {0, 0, 0};
    int finishOnPass[3] = {0, 0, 0};  // 0: never

    Execution::UpdateState OnUpdate() override { return Count(0); }
    Execution::UpdateState OnLateUpdate() override { return Count(1); }
    Execution::UpdateState OnFixedUpdate() override { return Count(2); }

    int CallsOf(Execution::UpdateType type) const { return calls[static_cast<int>(type)]; }

    using KilnBehaviour::StartCoroutine;
    using KilnBehaviour::StopCoroutine;
    using KilnBehaviour::StartRoutine;
    using KilnBehaviour::StopAllRoutines;
    using KilnBehaviour::StopRoutine;

private:
    Execution::UpdateState Count(int phase) {
        ++calls[phase];
        return finishOnPass[phase] != 0 && calls[phase] >= finishOnPass[phase] ? Execution::UpdateState::Finished
                                                                               : Execution::UpdateState::Updating;
    }
};

// Overrides nothing: its base update methods are called.
class BarePhases : public engine::ComponentT<BarePhases, KilnBehaviour> {};

inline PhaseCounter* NewCounter(const char* name = "Counter") {
    return engine::SceneObject::Create(name)->AddComponent<PhaseCounter>();
}

}  // namespace Quorvale::testing
