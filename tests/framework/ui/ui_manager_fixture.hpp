/*
 * SetUp builds a scene whose initialiser acquires the managers, then subscribes the fixture to the
 * UI manager's notifications and its tap event. Open starts a load whose outcome callbacks append
 * to the same `trace` as those subscriptions, so a test compares one ordered list of strings.
 * Loads advance as frames are stepped: a test calls Open, steps until `opened` has grown, then
 * reads the trace with Take. Take also empties the trace, so a comparison covers what happened
 * since the previous one.
 */
#pragma once
// The panel fixtures of tests/framework/ui/content opened through a real UI manager, asset
// manager and scene manager, with scripted touches; events of every kind go into one trace.
#include "tests/support/source_dir.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/content/content.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/core/scene/scene.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/core/logging/IError.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/ui/UiManager.hpp"
#include "tests/framework/core/execution/test_support.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorvale::Ui::panel_test {

using engine::InputScript;
using Panel = UiManager::Panel;

// The UI manager with its deactivation in reach, as a scene change would run it.
class TestUiManager : public engine::ComponentT<TestUiManager, UiManager> {
public:
    using UiManager::OnDeactivate;
};

// A scene's initialiser for the panel fixtures: the scene and asset managers, then TManager.
template <class TManager>
class PanelSceneInitialiser : public engine::ComponentT<PanelSceneInitialiser<TManager>, Initialiser> {
public:
    // Null until OnInitialise has run; SetUp steps one frame before it reads this.
    TManager* manager = nullptr;

protected:
    void OnInitialise() override {
        Initialiser::OnInitialise();
        // The scene and asset managers come first, so both exist by the time TManager is acquired.
        this->template AcquireManager<Quorvale::SceneManager>();
        this->template AcquireManager<AssetManagement::AssetManager>();
        manager = this->template AcquireManager<TManager>();
    }
};
using UiInitialiser = PanelSceneInitialiser<TestUiManager>;

class UiManagerTest : public testing::ExecutionTest {
protected:
    void SetUp() override {
        // The lookup given to Settings answers nullopt for any name, so the content folder has to
        // be set explicitly.
        settings = std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
        settings->Set("content", (std::filesystem::path(fm_support::SourceDir()) / "tests/framework/ui/content").string());
        // In force before the base set-up and RegisterScenes, so the scenes are registered with
        // the test's content folder.
        scope = std::make_unique<engine::ScopedSettings>(settings);
        ExecutionTest::SetUp();
        engine::Input::Reset();
        engine::Content::RegisterScenes();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<UiInitialiser>();
        Step();
        ui = initialiser->manager;
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use `ui`
        // without a null check.
        ASSERT_NE(ui, nullptr);
        ui->Listen<NotificationUiPanel>(&listener, [this](const NotificationUiPanel& n) {
            bool opened = n.PanelState == NotificationUiPanel::State::Opened;
            // Closed comes while the panel's nodes still belong to the manager.
            auto asset = n.Panel->Data ? n.Panel->Data->UiAsset() : nullptr;
            trace.push_back(std::string(opened ? "opened " : "closed ") + n.Panel->Name() +
                            (!opened && asset && asset->Manager() == ui ? " (data live)" : ""));
        });
        ui->Listen<ScreenHasBecomeOccludedByUiNotification>(
            &listener, [this](const ScreenHasBecomeOccludedByUiNotification&) { trace.push_back("occluded"); });
        ui->Listen<ScreenHasStoppedBeingOccludedByUiNotification>(
            &listener, [this](const ScreenHasStoppedBeingOccludedByUiNotification&) { trace.push_back("not occluded"); });
        // A dash stands for a missing object: "tap Shade / -" is a touch on Shade with no related
        // pressable.
        ui->ValidTapOnUiObjectEvent().Subscribe([this](const TouchedObjectInfo& info) {
            trace.push_back("tap " + (info.HasObject() ? info.touchedObject->name() : std::string("-")) + " / " +
                            (info.IsPressable() ? info.relatedPressableObject->name() : std::string("-")));
        });
    }
    void TearDown() override {
        ExecutionTest::TearDown();
        engine::Input::Reset();
        engine::SceneCatalog::Clear();
        // Released after the base teardown, so the settings scope still exists while that runs.
        scope.reset();
    }

    // Opens a panel; its outcome goes into the trace and `opened`.
    std::shared_ptr<IAssetHandle> Open(const std::string& name) {
        auto operation = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<Panel>>>(
            [this](std::shared_ptr<Panel> panel) {
                trace.push_back("loaded " + panel->Name() + (RaycastersOn(*panel) ? " live" : " inert"));
                // The shared pointer keeps the Panel object alive after Close, so a test can still
                // look at its Data.
                opened.push_back(panel);
            });
        operation->failedAction += [this, name](std::shared_ptr<IError> error) {
            // The cast gives null for another kind of error, and the trace then names the
            // requested scene instead of a message.
            auto* logged = dynamic_cast<LogError*>(error.get());
            trace.push_back("failed " + (logged ? logged->message : name));
        };
        operation->exceptionAction += [this](std::exception_ptr e) { trace.push_back("raised " + engine::DescribeException(e)); };
        operation->cancelAction += [this, name] { trace.push_back("cancelled " + name); };
        return ui->Load<Panel>(name, operation, nullptr, nullptr, false);
    }
    // False for a panel without raycasters and as soon as one of them is disabled, so true means
    // that there are some and all are on.
    static bool RaycastersOn(const Panel& panel) {
        bool on = !panel.Raycasters().empty();
        for (const auto& r : panel.Raycasters()) on = on && r->enabled();
        return on;
    }
    // `count` is the total opened since SetUp, not since the last call: a test's second panel
    // needs 2 here.
    void StepUntilOpened(std::size_t count, int frames = 20) {
        for (int i = 0; i < frames && opened.size() < count; ++i) Step();
        ASSERT_EQ(opened.size(), count) << ::testing::PrintToString(trace) << ::testing::PrintToString(reports);
    }
    // Replaces the input source with a script that presses in one frame and releases in the next,
    // so a tap needs several steps to play out.
    void Tap(float x, float y) {
        engine::Input::SetSource(std::make_shared<engine::ScriptedInput>(InputScript().TouchDown(0, x, y).Frame().TouchUp(0, x, y)));
        Step(3);
    }
    std::vector<std::string> Take() { return std::exchange(trace, {}); }

    std::shared_ptr<engine::Settings> settings;
    std::unique_ptr<engine::ScopedSettings> scope;
    TestUiManager* ui = nullptr;
    // Has no behaviour of its own; its address is what the Listen calls in SetUp register under.
    struct Listener : NotificationManagement::INotificationListener {} listener;
    std::vector<std::string> trace;
    std::vector<std::shared_ptr<Panel>> opened;
};

}  // namespace Quorvale::Ui::panel_test
