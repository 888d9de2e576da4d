// Scene changes from end to end: the root objects, acquisition with dependencies, carrying a
// shared manager into the next scene, shutting down the rest, and the registry's lookups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene/ref.hpp"
#include "framework/core/execution/ExecutionManager.hpp"
#include "tests/framework/core/managers/test_support.hpp"

namespace Quorvale::testing {
namespace {

using ::testing::ElementsAre;

// Scenes are entered through the real root objects and registry, and probe managers log each
// callback to a trace that the tests compare with an exact order. A scene script acquires two
// managers, and each of those acquires one dependency from its registration hook, so a scene has
// four probes. One pair appears in both scenes and is carried over, while the other pair is shut
// down or created at the change. Reading the trace also empties it, so a test reads it once per
// scene to keep the two apart.
QUORVALE_PROBE_MANAGER(SharedManager);
QUORVALE_PROBE_MANAGER(SharedDependency);
QUORVALE_PROBE_MANAGER(FirstOnlyManager);
QUORVALE_PROBE_MANAGER(FirstDependency);
QUORVALE_PROBE_MANAGER(SecondOnlyManager);
QUORVALE_PROBE_MANAGER(SecondDependency);

// No probe manager derives from this class. It therefore serves as a lookup that must find
// nothing, and as a registration key unrelated to the manager stored under it.
class ImplementsMarker {
public:
    virtual ~ImplementsMarker() = default;
};

class LifecycleTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        // Hooks are static members of each probe class, so they outlive a test. Clearing them
        // drops lambdas left by an earlier test, some of which hold references to that test's
        // locals.
        SharedManager::hooks = {};
        // Acquiring from the registration callback nests the dependency's whole creation inside
        // its owner's registration. This is what puts the dependency ahead of its owner in the
        // activation order.
        SharedManager::hooks.onRegister = [](ProbeManager& m) { m.Initialiser()->AcquireManager<SharedDependency>(); };
        SharedDependency::hooks = {};
        FirstOnlyManager::hooks = {};
        FirstOnlyManager::hooks.onRegister = [](ProbeManager& m) { m.Initialiser()->AcquireManager<FirstDependency>(); };
        FirstDependency::hooks = {};
        SecondOnlyManager::hooks = {};
        SecondOnlyManager::hooks.onRegister = [](ProbeManager& m) {
            m.Initialiser()->AcquireManager<SecondDependency>();
        };
        SecondDependency::hooks = {};
        RegisterScene("First", [](ScriptedInitialiser& i) {
            i.AcquireManager<SharedManager>();
            i.AcquireManager<FirstOnlyManager>();
        });
        // FirstOnlyManager is left out here, and with it FirstDependency, which no other hook
        // acquires. Entering this scene after First must therefore shut both down.
        RegisterScene("Second", [](ScriptedInitialiser& i) {
            i.AcquireManager<SharedManager>();
            i.AcquireManager<SecondOnlyManager>();
        });
    }
};

TEST_F(LifecycleTest, TwoScenesShareOneManagerInTheDesignedOrder) {
    FirstScene("First");
    ASSERT_TRUE(reports.empty()) << reports.front();
    // The match is exact in order and length. The probe logs OnRegister before running its hook,
    // so SharedManager.OnRegister stands before SharedDependency.Create although the dependency
    // activates first.
    EXPECT_THAT(TakeTrace(),
                ElementsAre("First.OnInitialise",                                                         //
                            "SharedManager.Create", "SharedManager.OnInitialise", "SharedManager.OnRegister",  //
                            "SharedDependency.Create", "SharedDependency.OnInitialise",
                            "SharedDependency.OnRegister",  //
                            "FirstOnlyManager.Create", "FirstOnlyManager.OnInitialise", "FirstOnlyManager.OnRegister",
                            "FirstDependency.Create", "FirstDependency.OnInitialise", "FirstDependency.OnRegister",
                            // dependencies entered the map before the managers that acquired them
                            "SharedDependency.OnActivate(true)", "SharedManager.OnActivate(true)",
                            "FirstDependency.OnActivate(true)", "FirstOnlyManager.OnActivate(true)",  //
                            "First.OnActivate"));

    ManagerRoot* registry = Registry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(QuorvaleRoot::Instance()->sceneObject().name(), "Quorvale");
    EXPECT_EQ(registry->sceneObject().name(), "ManagerRoot");
    EXPECT_TRUE(QuorvaleRoot::Instance()->sceneObject().scene().isPersistentArea());
    // A plain pointer is enough here because this manager must survive the scene change, and its
    // address is compared afterwards. The next two are held by Ref, which tests false once its
    // object is destroyed.
    auto* shared = registry->GetManager<SharedManager>();
    engine::Ref<FirstOnlyManager> firstOnly = registry->GetManager<FirstOnlyManager>();
    engine::Ref<FirstDependency> firstDependency = registry->GetManager<FirstDependency>();
    EXPECT_EQ(shared->sceneObject().name(), "SharedManager");
    EXPECT_EQ(shared->sceneObject().parent(), &registry->sceneObject());
    // The acquisition phase is over once the scene is active, and later calls to AcquireManager
    // depend on this.
    EXPECT_FALSE(registry->InInitialise());

    ChangeScene("Second");
    ASSERT_TRUE(reports.empty()) << reports.front();
    // The carried pair shows OnRegister but no Create or OnInitialise, because the existing
    // objects are registered again. The argument of OnActivate tells a first activation (true)
    // from a repeated one (false).
    EXPECT_THAT(Only(TakeTrace(), {"First", "Second", "Shared"}),
                ElementsAre(
                    // every previous manager deactivates before anything is acquired
                    "SharedDependency.OnDeactivate", "SharedManager.OnDeactivate", "FirstDependency.OnDeactivate",
                    "FirstOnlyManager.OnDeactivate",
                    // then the previous initialiser, then the new acquisition
                    "First.OnDeactivate", "Second.OnInitialise",  //
                    "SharedManager.OnRegister", "SharedDependency.OnRegister",  //
                    "SecondOnlyManager.Create", "SecondOnlyManager.OnInitialise", "SecondOnlyManager.OnRegister",
                    "SecondDependency.Create", "SecondDependency.OnInitialise", "SecondDependency.OnRegister",
                    "SharedDependency.OnActivate(false)", "SharedManager.OnActivate(false)",
                    "SecondDependency.OnActivate(true)", "SecondOnlyManager.OnActivate(true)",
                    // the managers nobody acquired again: shut down after the activations, then destroyed
                    "FirstDependency.OnShutdown", "FirstOnlyManager.OnShutdown",  //
                    "Second.OnActivate",                                          //
                    "FirstDependency.Destroy", "FirstOnlyManager.Destroy",
                    // the old scene unloads last
                    "First.OnShutdown"));

    EXPECT_EQ(registry->GetManager<SharedManager>(), shared);
    // One activation per scene on the same instance gives 2. A recreated manager would have
    // started counting again.
    EXPECT_EQ(shared->activations, 2);
    EXPECT_FALSE(firstOnly);
    EXPECT_FALSE(firstDependency);
    // The registry itself must also survive the change, or the pointer used in the checks above
    // would be stale.
    ManagerRoot* sameRegistry = Registry();
    EXPECT_EQ(sameRegistry, registry);
}

TEST_F(LifecycleTest, AShutDownManagerIsDisabledAndLosesItsInitialiserBeforeItsObjectGoes) {
    FirstScene("First");
    engine::Ref<FirstDependency> dependency = Registry()->GetManager<FirstDependency>();
    // Each flag starts at the opposite of its expected value, so the test fails if the shutdown
    // hook never runs.
    bool hadInitialiser = false;
    bool dependencyEnabled = true;
    bool dependencyHadInitialiser = true;
    bool dependencyAlive = false;
    // The dependency shuts down first; the manager that acquired it observes it afterwards.
    FirstOnlyManager::hooks.onShutdown = [&](ProbeManager& m) {
        // Inside its own shutdown callback a manager can still reach its initialiser. The
        // dependency has already finished shutting down, so it is disabled and has lost its
        // initialiser, yet its object still exists because destruction comes after all the
        // shutdowns.
        hadInitialiser = m.Initialiser() != nullptr;
        dependencyAlive = static_cast<bool>(dependency);
        dependencyEnabled = dependency->enabled();
        dependencyHadInitialiser = dependency->Initialiser() != nullptr;
    };
    ChangeScene("Second");
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_TRUE(hadInitialiser);
    EXPECT_TRUE(dependencyAlive);
    EXPECT_FALSE(dependencyEnabled);
    EXPECT_FALSE(dependencyHadInitialiser);
    EXPECT_FALSE(dependency);
    // Using a Ref whose object is gone raises the null reference error instead of reaching freed
    // memory.
    EXPECT_THROW(dependency->ValidateManager(), sys::NullReferenceException);
}

TEST_F(LifecycleTest, LookupsAnswerFromTheCurrentAcquisition) {
    FirstScene("First");
    ManagerRoot* registry = Registry();
    FirstOnlyManager* found = nullptr;
    EXPECT_TRUE(registry->TryGetManager<FirstOnlyManager>(found));
    EXPECT_NE(found, nullptr);
    // The dummy address is never dereferenced. It shows that a failed lookup writes null to the
    // output and does not merely leave it unchanged.
    SecondOnlyManager* missing = reinterpret_cast<SecondOnlyManager*>(0x1);
    EXPECT_FALSE(registry->TryGetManager<SecondOnlyManager>(missing));
    EXPECT_EQ(missing, nullptr);
    try {
        // Where TryGetManager answers false for a missing type, GetManager throws, and the error
        // names the type that was asked for.
        registry->GetManager<SecondOnlyManager>();
        ADD_FAILURE() << "no error";
    } catch (const sys::KeyNotFoundException& e) {
        // The key is the manager's type, named as the type, not as the key's own C++ class.
        EXPECT_EQ(std::string(e.what()),
                  "The given key was not present in the dictionary. Key name: "
                  "'Quorvale.testing.(anonymous namespace).SecondOnlyManager'");
    }

    std::vector<std::string> names;
    // The list follows map order: the two framework managers first, then each dependency directly
    // before the manager that acquired it.
    for (BaseManager* manager : registry->MappedManagers()) names.push_back(manager->sceneObject().name());
    EXPECT_THAT(names, ElementsAre("ExecutionManager", "NotificationManager", "SharedDependency", "SharedManager",
                                   "FirstDependency", "FirstOnlyManager"));
    // This lookup goes by what a manager derives from and not by its key. Of the six mapped
    // managers, the two framework ones are not probes, which leaves 4.
    auto probes = registry->GetManagerImplementerList<ProbeManager>();
    EXPECT_EQ(probes.Count(), 4);
    EXPECT_EQ(registry->GetManagerImplementerList<ImplementsMarker>().Count(), 0);
}

TEST_F(LifecycleTest, AcquiringOutsideAnAcquisitionIsRefused) {
    FirstScene("First");
    // The initialiser comes from an active manager, so it is the current one and the refusal is
    // due to timing alone.
    auto* initialiser = Registry()->GetManager<SharedManager>()->Initialiser();
    try {
        initialiser->AcquireManager<SecondOnlyManager>();
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "AcquireManager may only be called from the OnInitialise method");
    }
    SecondOnlyManager* notAcquired = nullptr;
    // The refused call must leave nothing behind in the registry.
    EXPECT_FALSE(Registry()->TryGetManager<SecondOnlyManager>(notAcquired));
}

TEST_F(LifecycleTest, AcquiringTwiceInOneSceneGivesTheSameManagerWithOneRegistration) {
    RegisterScene("Twice", [](ScriptedInitialiser& i) {
        auto* a = i.AcquireManager<SharedDependency>();
        // The second call finds the manager already acquired for this scene and returns it,
        // without creating, registering or activating it again.
        auto* b = i.AcquireManager<SharedDependency>();
        EXPECT_EQ(a, b);
    });
    FirstScene("Twice");
    EXPECT_THAT(Only(TakeTrace(), {"SharedDependency"}),
                ElementsAre("SharedDependency.Create", "SharedDependency.OnInitialise", "SharedDependency.OnRegister",
                            "SharedDependency.OnActivate(true)"));
}

TEST_F(LifecycleTest, AnExplicitKeyTypeNamesTheObjectAndTheRegistration) {
    // The key replaces the manager's own class in the map and also names its scene object. It
    // needs no inheritance link to the class being created.
    RegisterScene("Keyed", [](ScriptedInitialiser& i) { i.AcquireManager<SharedDependency>(typeid(ImplementsMarker)); });
    FirstScene("Keyed");
    ManagerRoot* registry = Registry();
    BaseManager* manager = registry->GetManagerByType(typeid(ImplementsMarker));
    EXPECT_NE(dynamic_cast<SharedDependency*>(manager), nullptr);
    EXPECT_EQ(manager->sceneObject().name(), "ImplementsMarker");
    SharedDependency* byClass = nullptr;
    // A lookup by class searches under SharedDependency, and nothing was stored under that key.
    EXPECT_FALSE(registry->TryGetManager<SharedDependency>(byClass));
}

TEST_F(LifecycleTest, ASecondRootIsRefusedAndTheFirstStays) {
    QuorvaleRoot* first = HierarchyHelper::quorvaleRoot();
    // The refusal arrives through the reported errors and not as an exception to the caller, so
    // the test inspects the report list.
    engine::SceneObject::Create("Another")->AddComponent<QuorvaleRoot>();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("You can only ever instantiate one QuorvaleRoot."));
    EXPECT_EQ(QuorvaleRoot::Instance(), first);
    EXPECT_EQ(HierarchyHelper::quorvaleRoot(), first);
    engine::DestroyImmediate(&first->sceneObject());
    // This check has to come before the helper is called again, because the helper supplies a new
    // root when none exists.
    EXPECT_EQ(QuorvaleRoot::Instance(), nullptr);
    EXPECT_NE(HierarchyHelper::quorvaleRoot(), nullptr);
}

}  // namespace
}  // namespace Quorvale::testing
