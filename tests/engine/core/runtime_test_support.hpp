#pragma once
// Shared fixture for the runtime tests: a fresh runtime per test, a trace of steps and a sink
// that keeps every exception report.
#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

struct Report {
    std::string context;
    std::string text;
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        SceneCatalog::Clear();
        Trace().clear();
    }
    void TearDown() override {
        Runtime::Reset();
        SceneCatalog::Clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }
    // The steps recorded since the last call.
    std::vector<std::string> TakeTrace() {
        auto out = Trace();
        Trace().clear();
        return out;
    }

    HeadlessDriver driver{0.02};  // one fixed step per frame
    std::vector<Report> reports;
    ScopedExceptionSink sink{[this](const std::string& context, std::exception_ptr e, const Object*) {
        reports.push_back({context, DescribeException(e)});
    }};
};

// Records every step as "name.Step".
class Tracer : public ComponentT<Tracer> {
public:
    std::string label;
    explicit Tracer(std::string l = "") : label(std::move(l)) {}
    std::string Who() const { return label.empty() ? name() : label; }
    void Log(const char* step) const { Trace().push_back(Who() + "." + step); }
    void OnCreate() override { Log("OnCreate"); }
    void OnEnable() override { Log("OnEnable"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnStart() override { Log("OnStart"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnQuit() override { Log("OnQuit"); }
    void OnPause(bool paused) override { Log(paused ? "OnPause(true)" : "OnPause(false)"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
};

}  // namespace engine::testing
