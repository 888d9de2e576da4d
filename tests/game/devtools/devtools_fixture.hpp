/*
 * Starts each test from cleared engine state and clears it again afterwards. Settings, clock and
 * exception sink are swapped through scoped members, while SetUp and TearDown reset what is
 * static: the runtime, scene catalogue, quality settings, templates, input and the Android
 * helper's cache. A test writes its content files, lets the driver run frames, then reads the
 * quits and reports collected here.
 */
#pragma once
// A fresh runtime with its own settings (data and content in a temporary folder, a small screen),
// a manual clock and kept exception reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content/content.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/services/exception_report.hpp"
#include "engine/core/services/gui.hpp"
#include "engine/core/services/quality.hpp"
#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/time/clock.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/application/AndroidHelper.hpp"
#include "tests/support/temp_folder.hpp"

namespace devtools_test {

class DevToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings->Set("data", (folder.path() / "data").string());
        settings->Set("content", (folder.path() / "content").string());
        settings->Set("screen.width", "1000");
        settings->Set("screen.height", "800");
        std::filesystem::create_directories(folder.path() / "content" / "templates");
        std::filesystem::create_directories(folder.path() / "content" / "Resources");
        Quorvale::AndroidHelper::ResetCache();
        engine::Content::ForgetTemplates();
        engine::Runtime::Reset();
        engine::SceneCatalog::Clear();
        engine::QualitySettings::Reset();
        engine::Application::SetTargetFrameRate(-1);
        engine::Input::Reset();
        // The hook counts the request and passes it to the current runtime, so quitting ends a run
        // of frames and not the test program. It captures this, so TearDown must put the previous
        // hook back before the fixture goes.
        previousQuit = engine::Application::SetQuitHook([this] {
            ++quits;
            engine::Runtime::Current().RequestQuit();
        });
    }
    void TearDown() override {
        engine::Application::SetQuitHook(previousQuit);
        engine::Runtime::Reset();
        engine::SceneCatalog::Clear();
        engine::QualitySettings::Reset();
        engine::Content::ForgetTemplates();
        engine::Input::SetSource(nullptr);
        engine::Input::Reset();
        Quorvale::AndroidHelper::ResetCache();
    }
    // An output stream creates no directories, so a file can go only into the folders made in
    // SetUp.
    void WriteContent(const std::string& relative, const std::string& text) {
        std::ofstream(folder.path() / "content" / relative) << text;
    }
    void Play(engine::InputScript script) {
        source = std::make_shared<engine::ScriptedInput>(std::move(script));
        engine::Input::SetSource(source);
    }

    // Members are destroyed in reverse order, so the folder outlives the settings that name paths
    // in it, and the reports outlive the sink that appends to them.
    test_support::TempFolder folder{"fm-devtools"};
    // The lookup answers nullopt for every name, so it adds no value of its own to those a test
    // sets.
    engine::ScopedSettings settings{std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; })};
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::ScopedClock scopedClock{clock};
    std::vector<std::string> reports;
    engine::ScopedExceptionSink sink{[this](const std::string& context, std::exception_ptr e, const engine::Object*) {
        reports.push_back(context + ": " + engine::DescribeException(e));
    }};
    std::function<void()> previousQuit;
    int quits = 0;
    std::shared_ptr<engine::ScriptedInput> source;
    engine::HeadlessDriver driver{0.02};
};

}  // namespace devtools_test
