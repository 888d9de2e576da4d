#pragma once
// Shared fixture of the populator tests: a fresh runtime with the update loop running, frames of
// 0.02 s from the headless driver, a stand-in UI manager for the nodes and a sink that keeps the
// engine's exception reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "tests/framework/ui/nodes/ui_host.hpp"

namespace populator_test {

class PopulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        Step();
    }
    void TearDown() override {
        if (asset && asset->Host()) asset->Shutdown();
        engine::Runtime::Reset();
    }

    // Reads the nodes of a UI asset and initialises them with the stand-in manager.
    void Load(const char* json) {
        asset = ui_test::ReadAsset(nlohmann::ordered_json::parse(json));
        asset->Initialise(nullptr, &host);
    }
    template <class T>
    std::shared_ptr<T> Find(const std::string& id) {
        auto node = asset->FindDataStorageNode<T>(id);
        EXPECT_NE(node, nullptr) << id;
        return node;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }

    engine::HeadlessDriver driver{0.02};
    ui_test::TestHost host;
    std::shared_ptr<Quorvale::Ui::UiDataStorageAsset> asset;
    std::vector<std::string> reports;
    engine::ScopedExceptionSink sink{[this](const std::string&, std::exception_ptr e, const engine::Object*) {
        reports.push_back(engine::DescribeException(e));
    }};
};

}  // namespace populator_test
