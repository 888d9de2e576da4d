/*
 * Gives each asset test a content folder of its own, a running scene with both managers, and one
 * list of events to compare. The content member is built together with the fixture, so its
 * settings already apply when SetUp writes the Tree, Rock and Bush templates and starts the scene.
 * Operations made here append their outcomes to the shared list, which makes the order across
 * several handles visible. TakeEvents hands that list over and empties it between the steps of a
 * test.
 */
#pragma once
// Shared fixture of the asset tests: a content folder of the test's own with a few object
// templates and scenes, a scene initialiser that acquires the scene manager and an asset manager,
// and an event trace that the callbacks of handles write into.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/services/application.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"

#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/temp_folder.hpp"

namespace assets_test {

namespace fs = std::filesystem;
using Quorvale::AssetManagement::AssetManager;
using Quorvale::DefaultAsynchronousOperation;

// The asset manager with its deactivation in reach, as a scene change would run it.
class TestAssetManager : public engine::ComponentT<TestAssetManager, AssetManager> {
public:
    using AssetManager::OnDeactivate;
    using AssetManager::OnShutdown;
};

class AssetsInitialiser : public engine::ComponentT<AssetsInitialiser, Quorvale::Initialiser> {
public:
    TestAssetManager* assetManager = nullptr;
    Quorvale::SceneManager* sceneManager = nullptr;

protected:
    // Both pointers stay null until this has run, which is why SetUp steps a frame before reading
    // them.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        sceneManager = AcquireManager<Quorvale::SceneManager>();
        assetManager = AcquireManager<TestAssetManager>();
    }
};

// A content folder of the test's own.
class ContentFolder {
public:
    ContentFolder() {
        fs::create_directories(root_ / "content" / "templates");
        fs::create_directories(root_ / "content" / "scenes");
        fs::create_directories(root_ / "content" / "Resources");
        fs::create_directories(root_ / "data");
        // The lookup passed in finds nothing for any name, so the two Set calls below are what
        // provide the values.
        settings_ = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings_->Set("content", (root_ / "content").string());
        settings_->Set("data", (root_ / "data").string());
        // Put in force after both paths are set, so the settings do not apply half filled.
        scope_ = std::make_unique<engine::ScopedSettings>(settings_);
        // Done with the new settings in force, and again in the destructor, so that templates
        // remembered from one folder do not reach a test using another.
        engine::Content::ForgetTemplates();
    }
    ~ContentFolder() {
        // Templates are forgotten while this folder's settings still apply; then the scope ends,
        // and the folder itself goes last, with the members.
        engine::Content::ForgetTemplates();
        scope_.reset();
    }
    // A template of one object with the given scale.
    void Template(const std::string& name, float scale = 1) const {
        // A scale of 0.5 becomes "0.500000" and is written for all three axes. The name goes into
        // the JSON without escaping, so it must contain no quotes or backslashes.
        const std::string s = std::to_string(scale);
        engine::files::WriteAllText(root_ / "content" / "templates" / (name + ".template.json"),
                                    R"({"format": 1, "objects": [{"name": ")" + name +
                                        R"(", "transform": {"scale": [)" + s + "," + s + "," + s + "]}}]}");
    }
    void Text(const std::string& relative, const std::string& text) const {
        // Creates the parent folders first, so a nested relative path works without preparation.
        fs::create_directories((root_ / "content" / relative).parent_path());
        engine::files::WriteAllText(root_ / "content" / relative, text);
    }

private:
    // Must stay above root_, which is initialised from it; members are built in the order of their
    // declaration.
    test_support::TempFolder folder_{"fm-assets"};
    fs::path root_ = folder_.path();
    std::shared_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::ScopedSettings> scope_;
};

class AssetsTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        for (const char* name : {"Tree", "Rock", "Bush"}) content.Template(name);
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<AssetsInitialiser>();
        Step();
        ASSERT_NE(initialiser->assetManager, nullptr);
        assets = initialiser->assetManager;
        scenes = initialiser->sceneManager;
    }

    // An operation whose outcomes write "<label> completed <object name>", "<label> failed
    // <message>" and "<label> cancelled" into the trace.
    template <class T = engine::SceneObject>
    std::shared_ptr<DefaultAsynchronousOperation<T*>> Operation(const std::string& label) {
        // A null asset is traced as "completed null" and still added to loaded, so that list has
        // one entry per completion.
        auto operation = std::make_shared<DefaultAsynchronousOperation<T*>>([this, label](T* asset) {
            events.push_back(label + " completed " + (asset ? asset->name() : std::string("null")));
            loaded.push_back(asset);
        });
        AddFailures(*operation, label);
        return operation;
    }
    // Traces failure, cancellation and exceptions but not completion; a test that needs the latter
    // has to add its own callback.
    std::shared_ptr<DefaultAsynchronousOperation<>> GroupOperation(const std::string& label) {
        auto operation = std::make_shared<DefaultAsynchronousOperation<>>();
        AddFailures(*operation, label);
        return operation;
    }
    template <class TOperation>
    void AddFailures(TOperation& operation, const std::string& label) {
        // The label is copied into each callback because these run after this call has returned.
        // They also hold the fixture by plain pointer, so they must not run once it is destroyed.
        operation.failedAction += [this, label](std::shared_ptr<Quorvale::IError> error) {
            // Only a LogError carries a message to trace; other errors, and null, are written as
            // "(other error)".
            auto* logged = dynamic_cast<Quorvale::LogError*>(error.get());
            events.push_back(label + " failed " + (logged ? logged->message : std::string("(other error)")));
        };
        operation.cancelAction += [this, label] { events.push_back(label + " cancelled"); };
        operation.exceptionAction += [this, label](std::exception_ptr) { events.push_back(label + " raised"); };
    }
    // Note("a") returns a callback that writes "a finalised" when it runs, and nothing before
    // that.
    std::function<void()> Note(const std::string& label) {
        return [this, label] { events.push_back(label + " finalised"); };
    }
    // The exchange leaves an empty list behind, so each check covers just what happened since the
    // one before.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    ContentFolder content;
    TestAssetManager* assets = nullptr;
    Quorvale::SceneManager* scenes = nullptr;
    std::vector<std::string> events;
    // Plain pointers that keep nothing alive. TakeEvents does not clear them, so they build up
    // over the whole test.
    std::vector<engine::Object*> loaded;
};

}  // namespace assets_test
