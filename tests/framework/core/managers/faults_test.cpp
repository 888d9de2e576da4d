// Failures inside acquisitions: a throwing hook must leave the registry usable for the next scene,
// and a manager that acquires its own type while it registers is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/framework/core/managers/test_support.hpp"

namespace Quorvale::testing {
namespace {

using ::testing::HasSubstr;

// Managers are looked up by type, so each role in these tests needs a type of its own. Each type
// has its own static hooks, and a fault can therefore be aimed at one manager.
QUORVALE_PROBE_MANAGER(SharedManager);
QUORVALE_PROBE_MANAGER(FirstOnlyManager);
QUORVALE_PROBE_MANAGER(SecondOnlyManager);
QUORVALE_PROBE_MANAGER(SelfAcquirer);
QUORVALE_PROBE_MANAGER(CycleStart);
QUORVALE_PROBE_MANAGER(CycleMiddle);

void Boom() { throw sys::InvalidOperationException("boom"); }

// Looks at direct children only and compares the full name.
int ChildrenNamed(const engine::SceneObject& parent, const std::string& name) {
    int count = 0;
    for (const auto& child : parent.children())
        if (child->name() == name) ++count;
    return count;
}

// The fault is stored as a function because it must be armed only after the first scene has come
// up without errors.
struct HookFault {
    const char* name;
    std::function<void()> inject;  // arms the fault for the second scene
};
// GoogleTest uses this to show the parameter by name in its messages.
void PrintTo(const HookFault& c, std::ostream* os) { *os << c.name; }

class HookFaultTest : public ManagersTest, public ::testing::WithParamInterface<HookFault> {
protected:
    // The hooks are static and keep what the previous parameter put there, so they are emptied
    // before each run.
    void SetUp() override {
        ManagersTest::SetUp();
        SharedManager::hooks = {};
        FirstOnlyManager::hooks = {};
        SecondOnlyManager::hooks = {};
        // Going from First to Second exercises each kind of change: SharedManager is carried over,
        // FirstOnlyManager is dropped and SecondOnlyManager is new.
        RegisterScene("First", [](ScriptedInitialiser& i) {
            i.AcquireManager<SharedManager>();
            i.AcquireManager<FirstOnlyManager>();
        });
        RegisterScene("Second", [](ScriptedInitialiser& i) {
            i.AcquireManager<SharedManager>();
            i.AcquireManager<SecondOnlyManager>();
        });
        // Third wants the same managers as Second, so it shows whether the interrupted acquisition
        // can be made good.
        RegisterScene("Third", [](ScriptedInitialiser& i) {
            i.AcquireManager<SharedManager>();
            i.AcquireManager<SecondOnlyManager>();
        });
    }
};

TEST_P(HookFaultTest, TheExceptionPropagatesAndTheNextSceneStillAcquires) {
    FirstScene("First");
    ASSERT_TRUE(reports.empty());
    // Kept for the comparison at the end: the carried manager must be the same object after the
    // failure, not a replacement.
    SharedManager* shared = Registry()->GetManager<SharedManager>();

    GetParam().inject();
    ChangeScene("Second");
    ASSERT_EQ(reports.size(), 1u) << GetParam().name;
    EXPECT_THAT(reports[0], HasSubstr("boom"));
    // The mark for a running initialisation has to be cleared even when an exception leaves it
    // early, or the registry would look busy to the next scene.
    EXPECT_FALSE(Registry()->InInitialise());

    // Every hook behaves again.
    SharedManager::hooks = {};
    FirstOnlyManager::hooks = {};
    SecondOnlyManager::hooks = {};
    // Discards the entries so far, so that the ones searched for below come from the change to
    // Third.
    TakeTrace();
    ChangeScene("Third");
    for (const auto& report : reports) EXPECT_THAT(report, ::testing::Not(HasSubstr("already being activated")));
    // The single report is still the one from Second, so Third came up without a new error.
    EXPECT_EQ(reports.size(), 1u) << reports.back();
    auto trace = TakeTrace();
    auto has = [&trace](const std::string& entry) { return std::find(trace.begin(), trace.end(), entry) != trace.end(); };
    EXPECT_TRUE(has("SharedManager.OnActivate(false)")) << GetParam().name;
    // Either flag is accepted, because the faults interrupt the Second scene at different points.
    EXPECT_TRUE(has("SecondOnlyManager.OnActivate(true)") || has("SecondOnlyManager.OnActivate(false)"));
    EXPECT_TRUE(has("Third.OnActivate"));

    ManagerRoot* registry = Registry();
    EXPECT_EQ(registry->GetManager<SharedManager>(), shared);
    // TryGetManager needs a variable to fill. The manager must be gone even when its own
    // OnDeactivate or OnShutdown was the hook that threw.
    FirstOnlyManager* leftover = nullptr;
    EXPECT_FALSE(registry->TryGetManager<FirstOnlyManager>(leftover));
    // One object per manager, whatever failed on the way.
    Step();
    // A count of 2 would mean that the failed attempt left its object behind and Third made
    // another one. FirstOnlyManager must leave no object at all.
    EXPECT_EQ(ChildrenNamed(registry->sceneObject(), "SharedManager"), 1);
    EXPECT_EQ(ChildrenNamed(registry->sceneObject(), "SecondOnlyManager"), 1);
    EXPECT_EQ(ChildrenNamed(registry->sceneObject(), "FirstOnlyManager"), 0);
}

// OnDeactivate and OnShutdown fail in the manager being dropped, OnRegisterCarried in the one
// kept, and the other three in the new one. The name becomes the suffix of the test name, so it
// has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hooks, HookFaultTest,
    ::testing::Values(
        HookFault{"OnDeactivate", [] { FirstOnlyManager::hooks.onDeactivate = [](ProbeManager&) { Boom(); }; }},
        HookFault{"OnInitialise", [] { SecondOnlyManager::hooks.onInitialise = [](ProbeManager&) { Boom(); }; }},
        HookFault{"OnRegisterNew", [] { SecondOnlyManager::hooks.onRegister = [](ProbeManager&) { Boom(); }; }},
        HookFault{"OnRegisterCarried", [] { SharedManager::hooks.onRegister = [](ProbeManager&) { Boom(); }; }},
        HookFault{"OnActivate", [] { SecondOnlyManager::hooks.onActivate = [](ProbeManager&, bool) { Boom(); }; }},
        HookFault{"OnShutdown", [] { FirstOnlyManager::hooks.onShutdown = [](ProbeManager&) { Boom(); }; }}),
    [](const ::testing::TestParamInfo<HookFault>& info) { return std::string(info.param.name); });

class SelfAcquisitionTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        SelfAcquirer::hooks = {};
        CycleStart::hooks = {};
        CycleMiddle::hooks = {};
    }
    // Counts the creation entries of one type in a trace, which tells a refusal before creation
    // from one that has already made a second object.
    static int Created(const std::vector<std::string>& trace, const std::string& type) {
        return static_cast<int>(std::count(trace.begin(), trace.end(), type + ".Create"));
    }
};

TEST_F(SelfAcquisitionTest, DirectlyFromOnRegisterIsRefused) {
    std::string refusal;
    // The hook catches the refusal only to keep its text and then throws it on, so the outer
    // acquisition fails just as it would without the hook's try block. It refers to a local string
    // and is therefore valid only while this test runs.
    SelfAcquirer::hooks.onRegister = [&refusal](ProbeManager& m) {
        try {
            m.Initialiser()->AcquireManager<SelfAcquirer>();
        } catch (const sys::InvalidOperationException& e) {
            refusal = e.what();
            throw;
        }
    };
    RegisterScene("Self", [](ScriptedInitialiser& i) { i.AcquireManager<SelfAcquirer>(); });
    FirstScene("Self");
    EXPECT_THAT(refusal, HasSubstr("Manager SelfAcquirer is acquired while it is being registered"));
    ASSERT_EQ(reports.size(), 1u);
    // Only the outer acquisition created an object; the inner one was refused before it got that
    // far.
    EXPECT_EQ(Created(TakeTrace(), "SelfAcquirer"), 1);
    SelfAcquirer* none = nullptr;
    // The manager whose registration failed must not stay available, and the registry must have
    // left its initialising state.
    EXPECT_FALSE(Registry()->TryGetManager<SelfAcquirer>(none));
    EXPECT_FALSE(Registry()->InInitialise());
}

TEST_F(SelfAcquisitionTest, ThroughAnotherManagerIsRefusedWithTheChain) {
    std::string refusal;
    // CycleStart is still registering when it asks for CycleMiddle, which asks for CycleStart
    // again while initialising. The refusal has to list the whole path, ending with the type it
    // began with.
    CycleStart::hooks.onRegister = [](ProbeManager& m) { m.Initialiser()->AcquireManager<CycleMiddle>(); };
    CycleMiddle::hooks.onInitialise = [&refusal](ProbeManager& m) {
        try {
            m.Initialiser()->AcquireManager<CycleStart>();
        } catch (const sys::InvalidOperationException& e) {
            refusal = e.what();
            throw;
        }
    };
    RegisterScene("Cycle", [](ScriptedInitialiser& i) { i.AcquireManager<CycleStart>(); });
    // SelfAcquirer has empty hooks here, since SetUp cleared them, so it is an ordinary manager
    // for the scene after the failure.
    RegisterScene("After", [](ScriptedInitialiser& i) { i.AcquireManager<SelfAcquirer>(); });
    FirstScene("Cycle");
    EXPECT_THAT(refusal, HasSubstr("(CycleStart -> CycleMiddle -> CycleStart)"));
    EXPECT_EQ(Created(TakeTrace(), "CycleStart"), 1);

    // The registry serves the next scene.
    ChangeScene("After");
    // The count stays at the one report from Cycle, so the After scene added none.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_NE(Registry()->GetManager<SelfAcquirer>(), nullptr);
}

}  // namespace
}  // namespace Quorvale::testing
