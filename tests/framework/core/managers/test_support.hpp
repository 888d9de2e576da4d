/*
 * Gives manager tests a clean engine for each test and a way to check the exact order of lifecycle
 * calls. Probe managers and scripted initialisers append to one shared trace, then run whatever
 * callback the test supplied. The fixture registers scenes, steps frames until they have loaded
 * and started, and hands the trace back for comparison. Exceptions that reach the sink are
 * collected as text in reports, so a test should check that list as well as the trace. Callbacks
 * and scene scripts must be set before the scene that uses them is loaded.
 */
#pragma once
// Shared fixture of the manager tests: a fresh runtime per test, a trace of manager and
// initialiser hooks, probe managers whose hooks tests can script, and a scene initialiser whose
// acquisitions are given per scene.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/services/exception_report.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/scene.hpp"
#include "framework/core/managers/HierarchyHelper.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerRoot.hpp"
#include "framework/core/notifications/NotificationManager.hpp"

namespace Quorvale::testing {

// The static local in an inline function is one vector for the whole program. It outlives each
// test, which is why the fixture clears it before and after.
inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Scripted behaviour of one probe manager class (reset by the fixture).
struct ProbeHooks {
    std::function<void(class ProbeManager&)> onInitialise;
    std::function<void(class ProbeManager&)> onRegister;
    std::function<void(class ProbeManager&, bool)> onActivate;
    std::function<void(class ProbeManager&)> onDeactivate;
    std::function<void(class ProbeManager&)> onShutdown;
};

// A manager that writes every hook to the trace as "<Type>.<Hook>".
class ProbeManager : public Manager {
public:
    // typeid on a polymorphic object yields its dynamic type, so each probe class logs under its
    // own name without overriding anything.
    std::string Who() const { return ShortTypeNameOf(typeid(*this)); }
    void Log(const std::string& what) const { Trace().push_back(Who() + "." + what); }

    void OnCreate() override {
        Manager::OnCreate();
        Log("Create");
    }
    void OnDestroy() override {
        Log("Destroy");
        Manager::OnDestroy();
    }

    using BaseManager::OnActivate;
    using BaseManager::OnDeactivate;
    using BaseManager::OnInitialise;
    using BaseManager::OnRegister;
    using Manager::OnShutdown;

    // Counts each OnActivate call, whether or not it is the first activation.
    int activations = 0;

protected:
    ProbeManager() = default;
    // The counter is not in this list, so a copy starts with activations at 0 whatever the source
    // had reached.
    ProbeManager(const ProbeManager& other) : NotificationManagement::INotificationListener(), Manager(other) {}
    virtual ProbeHooks& Hooks() const = 0;

    // The entry is written before the callback runs, so anything the callback causes appears after
    // it in the trace. An empty callback is skipped.
    void OnInitialise() override {
        Log("OnInitialise");
        if (Hooks().onInitialise) Hooks().onInitialise(*this);
    }
    void OnRegister() override {
        Log("OnRegister");
        if (Hooks().onRegister) Hooks().onRegister(*this);
    }
    void OnActivate(bool firstActivation) override {
        Log(std::string("OnActivate(") + (firstActivation ? "true" : "false") + ")");
        ++activations;
        if (Hooks().onActivate) Hooks().onActivate(*this, firstActivation);
    }
    // The base runs before the callback, so the callback sees the manager after
    // Manager::OnDeactivate has done its work. OnShutdown uses the opposite order.
    void OnDeactivate() override {
        Log("OnDeactivate");
        Manager::OnDeactivate();
        if (Hooks().onDeactivate) Hooks().onDeactivate(*this);
    }
    // The callback runs before the base, so it can still use whatever Manager::OnShutdown is about
    // to give up.
    void OnShutdown() override {
        Log("OnShutdown");
        if (Hooks().onShutdown) Hooks().onShutdown(*this);
        Manager::OnShutdown();
    }
};

// The hooks are static, so a test can fill them in before any instance exists, and each instance
// of that class shares them. The closing semicolon is left to the place of use.
#define QUORVALE_PROBE_MANAGER(Name)                                          \
    class Name : public engine::ComponentT<Name, ProbeManager> {              \
    public:                                                                   \
        static inline ProbeHooks hooks;                                       \
                                                                              \
    protected:                                                                \
        ProbeHooks& Hooks() const override { return hooks; }                  \
    }

// An initialiser whose OnInitialise acquires what its scene's script says, after the base.
class ScriptedInitialiser : public engine::ComponentT<ScriptedInitialiser, Initialiser> {
public:
    using Script = std::function<void(ScriptedInitialiser&)>;
    ScriptedInitialiser() = default;
    ScriptedInitialiser(std::string label, Script script) : label(std::move(label)), script(std::move(script)) {}

    std::string label;
    Script script;

    using Initialiser::AcquiredManagers;

protected:
    // The base comes first and the label is logged next, so entries from managers that the script
    // acquires follow the label.
    void OnInitialise() override {
        Initialiser::OnInitialise();
        Trace().push_back(label + ".OnInitialise");
        if (script) script(*this);
    }
    void OnActivate() override { Trace().push_back(label + ".OnActivate"); }
    void OnDeactivate() override { Trace().push_back(label + ".OnDeactivate"); }
    void OnShutdown() override {
        Trace().push_back(label + ".OnShutdown");
        Initialiser::OnShutdown();
    }
};

class ManagersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::SceneCatalog::Clear();
        Trace().clear();
    }
    // The trace is cleared last, so entries written by objects that go away during the reset do
    // not reach the next test.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::SceneCatalog::Clear();
        Trace().clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }
    std::vector<std::string> TakeTrace() {
        auto out = Trace();
        Trace().clear();
        return out;
    }
    // Registers a scene holding one scripted initialiser.
    static void RegisterScene(const std::string& name, ScriptedInitialiser::Script script) {
        // Name and script are captured by value because the builder outlives this call and runs
        // when the scene is loaded.
        engine::SceneCatalog::Register(name, [name, script](engine::Scene scene) {
            scene.CreateObject(name + " Initialiser")->AddComponent<ScriptedInitialiser>(name, script);
        });
    }
    // Loads a scene beside the current one (as the framework scene manager does), runs frames
    // until its initialiser has started, then unloads the previous scene.
    void ChangeScene(const std::string& name) {
        // Must be read before the new scene is made active, otherwise the new scene would be the
        // one unloaded.
        engine::Scene previous = engine::Scenes::GetActiveScene();
        auto load = engine::Scenes::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        // The limit of ten frames makes a load that never completes end in a failed check instead
        // of an endless loop.
        for (int i = 0; i < 10 && !load->isDone(); ++i) Step();
        engine::Scenes::SetActiveScene(load->scene());
        Step();  // the new initialiser's start step
        if (previous.IsValid()) {
            auto unload = engine::Scenes::UnloadSceneAsync(previous);
            for (int i = 0; i < 10 && !unload->isDone(); ++i) Step();
        }
    }
    void FirstScene(const std::string& name) {
        auto load = engine::Scenes::LoadSceneAsync(name);
        for (int i = 0; i < 10 && !load->isDone(); ++i) Step();
        // One more frame after the load lets the initialiser start, as in ChangeScene.
        Step();
    }
    // Returns null both when there is no root and when the root has no ManagerRoot beneath it.
    static ManagerRoot* Registry() {
        QuorvaleRoot* root = QuorvaleRoot::Instance();
        return root ? root->sceneObject().GetComponentInChildren<ManagerRoot>() : nullptr;
    }

    engine::HeadlessDriver driver{0.02};
    std::vector<std::string> reports;
    // Declared after reports, so it is destroyed first and cannot write to a list that is already
    // gone.
    engine::ScopedExceptionSink sink{[this](const std::string&, std::exception_ptr e, const engine::Object*) {
        reports.push_back(engine::DescribeException(e));
    }};
};

// Only the entries of the trace that start with one of the prefixes.
inline std::vector<std::string> Only(const std::vector<std::string>& trace, const std::vector<std::string>& prefixes) {
    std::vector<std::string> out;
    for (const auto& entry : trace) {
        for (const auto& prefix : prefixes) {
            // Matches at position 0 only. The break keeps an entry once even if several prefixes
            // fit: "A.OnInitialise" with prefixes "A" and "A.On" is added a single time.
            if (entry.rfind(prefix, 0) == 0) {
                out.push_back(entry);
                break;
            }
        }
    }
    return out;
}

}  // namespace Quorvale::testing
