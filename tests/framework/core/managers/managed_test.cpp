// Managed objects: ordinary ones end at the manager's next deactivation, persistent ones at its
// shutdown; registration, persisting and releasing with their errors; objects leaving the set
// while a deactivation pass runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/managers/ManagedBehaviour.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "framework/core/managers/ManagedScriptableObject.hpp"
#include "tests/framework/core/managers/test_support.hpp"

namespace Quorvale::testing {
namespace {

using Execution::UpdateState;
using Execution::UpdateType;
using ::testing::ElementsAre;

// Objects handed to a manager are followed until they end, with each handle writing its end to the
// same trace as the manager callbacks so that their order can be compared. OwnerManager is in both
// scenes and LeavingManager in the first alone, so one scene change deactivates both but shuts
// down just the latter. That separates ordinary objects, which end at deactivation, from
// persistent ones, which wait for shutdown. OtherManager belongs to neither scene and plays the
// manager that does not own an object.
QUORVALE_PROBE_MANAGER(OwnerManager);
QUORVALE_PROBE_MANAGER(LeavingManager);
QUORVALE_PROBE_MANAGER(OtherManager);

struct Ping : NotificationManagement::INotification {};

// Writes its end to the trace; may run an action when disposed.
class Handle : public ManagedObject<OwnerManager> {
public:
    explicit Handle(std::string n) : name(std::move(n)) {}
    std::string name;
    int shutdowns = 0;
    int updates = 0;
    std::function<void()> onDispose;

    void OnShutdown() override {
        // Counting comes first, so a second shutdown would show up even if the rest of the method
        // did little.
        ++shutdowns;
        Trace().push_back(name + ".end");
        if (onDispose) {
            // The action is moved to a local before it runs, so the callable does not depend on
            // the member while it releases other objects.
            auto action = std::move(onDispose);
            action();
        }
        // The base shutdown runs after the action, so anything the action ends has finished before
        // this handle completes its own end.
        ManagedObject<OwnerManager>::OnShutdown();
    }
    UpdateState OnUpdate() override {
        ++updates;
        // Updating is the answer that keeps the handle registered, as the test checks after a
        // frame has run.
        return UpdateState::Updating;
    }
};

// The managed base class is typed by its manager, so objects of LeavingManager need a class of
// their own.
class LeavingHandle : public ManagedObject<LeavingManager> {
public:
    explicit LeavingHandle(std::string n) : name(std::move(n)) {}
    std::string name;
    void OnShutdown() override {
        Trace().push_back(name + ".end");
        ManagedObject<LeavingManager>::OnShutdown();
    }
};

// A component counterpart to the handles. It lives on a scene object, so the engine can destroy it
// as well as its manager.
class Panel : public engine::ComponentT<Panel, ManagedBehaviour<OwnerManager>> {
public:
    int pings = 0;
};

class Sheet : public ManagedScriptableObject<OwnerManager> {
public:
    Sheet() = default;
};

class ManagedTest : public ManagersTest {
protected:
    void SetUp() override {
        ManagersTest::SetUp();
        OwnerManager::hooks = {};
        LeavingManager::hooks = {};
        OtherManager::hooks = {};
        RegisterScene("First", [](ScriptedInitialiser& i) {
            i.AcquireManager<OwnerManager>();
            i.AcquireManager<LeavingManager>();
        });
        RegisterScene("Second", [](ScriptedInitialiser& i) { i.AcquireManager<OwnerManager>(); });
    }
    // The registry is asked on every call, so after a scene change this gives the manager as
    // registered now.
    OwnerManager* Owner() { return Registry()->GetManager<OwnerManager>(); }
};

TEST_F(ManagedTest, OrdinaryObjectsEndAtDeactivationPersistentOnesAtShutdown) {
    std::shared_ptr<Handle> ordinary, persistent;
    std::shared_ptr<LeavingHandle> leavingOrdinary, leavingPersistent;
    // The hook is installed before the scene is entered, because activation happens during that
    // call.
    OwnerManager::hooks.onActivate = [&](ProbeManager& m, bool first) {
        // OwnerManager activates again in the second scene. Without this guard new handles would
        // replace the ones whose fate is being checked.
        if (!first) return;
        ordinary = m.CreateManagedObject<Handle>("ordinary");
        persistent = m.CreateManagedObject<Handle>("persistent");
        m.PersistManagedObject(persistent.get());
    };
    // No guard is needed here, since LeavingManager is not acquired by the second scene and so
    // activates once.
    LeavingManager::hooks.onActivate = [&](ProbeManager& m, bool) {
        leavingOrdinary = m.CreateManagedObject<LeavingHandle>("leavingOrdinary");
        leavingPersistent = m.CreateManagedObject<LeavingHandle>("leavingPersistent");
        m.PersistManagedObject(leavingPersistent.get());
    };
    FirstScene("First");
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_EQ(ordinary->Manager(), Owner());
    EXPECT_EQ(ordinary->Initialiser(), Owner()->Initialiser());
    TakeTrace();

    ChangeScene("Second");
    ASSERT_TRUE(reports.empty()) << reports.front();
    // Each manager ends its ordinary objects within its own turn: ordinary.end falls between the
    // two OnDeactivate entries. The persistent object of LeavingManager waits for OnShutdown, and
    // the one of OwnerManager has no end entry because its manager carries on.
    EXPECT_THAT(Only(TakeTrace(), {"ordinary", "persistent", "leaving", "OwnerManager.On", "LeavingManager.On"}),
                ElementsAre("OwnerManager.OnDeactivate", "ordinary.end", "LeavingManager.OnDeactivate",
                            "leavingOrdinary.end", "OwnerManager.OnRegister", "OwnerManager.OnActivate(false)",
                            "LeavingManager.OnShutdown", "leavingPersistent.end"));
    // The test's own shared pointers keep the ended handles alive, so their lost manager can still
    // be examined.
    EXPECT_EQ(ordinary->Manager(), nullptr);
    EXPECT_EQ(persistent->Manager(), Owner());
    EXPECT_TRUE(Owner()->IsPersistentManaged(persistent.get()));
    EXPECT_FALSE(Owner()->IsManaged(ordinary.get()));
    EXPECT_EQ(leavingPersistent->Manager(), nullptr);
}

TEST_F(ManagedTest, RegistrationPersistingAndReleasingFollowTheRules) {
    FirstScene("First");
    OwnerManager* owner = Owner();
    // Added directly to a scene object and not acquired through a scene, which is enough for it to
    // act as a foreign manager.
    OtherManager* other = engine::SceneObject::Create("Other")->AddComponent<OtherManager>();

    owner->RegisterManagedObject(std::shared_ptr<Handle>());  // null: nothing
    EXPECT_EQ(owner->GetManagedObjects<Handle>().Count(), 0);

    // Creating through the manager also registers the handle, so the explicit registration that
    // follows is a second one and is refused.
    auto handle = owner->CreateManagedObject<Handle>("h");
    handle->RegisterForUpdate(UpdateType::Update);
    try {
        owner->RegisterManagedObject(handle);
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Object has already been registered with a manager");
    }
    // One frame is needed for the update to be delivered. The handle asked for Update and not
    // LateUpdate, and the two registrations are tracked separately.
    Step();
    EXPECT_TRUE(handle->IsRegisteredForUpdate(UpdateType::Update));
    EXPECT_FALSE(handle->IsRegisteredForUpdate(UpdateType::LateUpdate));
    EXPECT_GE(handle->updates, 1);

    owner->PersistManagedObject(handle.get());
    EXPECT_NO_THROW(owner->PersistManagedObject(handle.get()));  // the second changes nothing
    EXPECT_TRUE(owner->IsPersistentManaged(handle.get()));

    // Built without a manager, so no managed set contains it and it cannot be made persistent.
    auto stranger = std::make_shared<Handle>("stranger");
    try {
        owner->PersistManagedObject(stranger.get());
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Managed object cannot be found. Ensure that it is created with CreateManaged*Object()?");
    }
    EXPECT_FALSE(owner->IsPersistentManaged(stranger.get()));

    // Released by a manager that does not own it: disposed, then refused.
    try {
        // The error does not undo the disposal. By the time it is thrown the handle has ended once
        // and lost its update registration, and the message names the manager that was called, not
        // the owner.
        other->ReleaseManagedObject(handle.get());
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Object is not owned by this manager. Ensure OtherManager.Create/RegisterManagedObject was called");
    }
    EXPECT_EQ(handle->shutdowns, 1);
    EXPECT_FALSE(handle->IsRegisteredForUpdate(UpdateType::Update));

    // A fresh handle is used because the previous one has already ended. Released by its real
    // owner, it leaves the set without an error.
    auto kept = owner->CreateManagedObject<Handle>("kept");
    owner->ReleaseManagedObject(kept.get());
    EXPECT_EQ(kept->Manager(), nullptr);
    EXPECT_FALSE(owner->IsManaged(kept.get()));

    owner->ValidateManager();
}

TEST_F(ManagedTest, ObjectsLeavingTheSetDuringTheDeactivationPassEndOnce) {
    std::vector<std::shared_ptr<Handle>> handles;
    std::shared_ptr<Handle> late;
    OwnerManager::hooks.onActivate = [&](ProbeManager& m, bool first) {
        if (!first) return;
        // The pass meets child first. Its end releases parent, whose end releases grandparent,
        // whose end changes the set twice more, all nested inside the handling of the first entry.
        // The pass must then go on without ending parent or grandparent again, and must leave
        // persisted and late alone.
        for (const char* n : {"child", "parent", "grandparent", "persisted"}) handles.push_back(m.CreateManagedObject<Handle>(n));
        // A child's end releases its parent (as a finalised asset handle does), which releases its own.
        handles[0]->onDispose = [&m, &handles] { m.ReleaseManagedObject(handles[1].get()); };
        handles[1]->onDispose = [&m, &handles] { m.ReleaseManagedObject(handles[2].get()); };
        // The grandparent's end persists an object the pass has not reached yet and makes a new one.
        handles[2]->onDispose = [&m, &handles, &late] {
            m.PersistManagedObject(handles[3].get());
            late = m.CreateManagedObject<Handle>("late");
        };
    };
    FirstScene("First");
    TakeTrace();
    ChangeScene("Second");
    ASSERT_TRUE(reports.empty()) << reports.front();
    EXPECT_THAT(Only(TakeTrace(), {"child", "parent", "grandparent", "persisted", "late"}),
                ElementsAre("child.end", "parent.end", "grandparent.end"));
    // A pass working from a stale list would end parent and grandparent a second time and give
    // them a count of 2.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(handles[static_cast<std::size_t>(i)]->shutdowns, 1);
    // Made persistent before the pass got to it, this handle is kept although it was ordinary when
    // the pass began.
    EXPECT_TRUE(Owner()->IsPersistentManaged(handles[3].get()));
    // Made during the pass: it belongs to the next period.
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(Owner()->IsManaged(late.get()));
    EXPECT_EQ(late->Manager(), Owner());
}

TEST_F(ManagedTest, AManagedComponentStopsListeningAtOnceAndGoesAtTheEndOfTheFrame) {
    FirstScene("First");
    OwnerManager* owner = Owner();
    engine::SceneObject* object = engine::SceneObject::Create("PanelObject");
    Panel* panel = object->AddComponent<Panel>();
    owner->RegisterManagedBehaviour(panel);
    // The panel is both the one subscribing and the listener, so ending the panel is what must end
    // this subscription.
    panel->Listen<Ping>(panel, [panel](const Ping&) { ++panel->pings; });
    owner->Trigger(Ping());
    EXPECT_EQ(panel->pings, 1);

    // A Ref is used to see when the engine destroys the component, because a plain pointer could
    // not tell.
    engine::Ref<Panel> watched = panel;
    owner->ReleaseManagedObject(panel);
    // Raised in the same frame as the release, while the component still exists. The count stays
    // at 1 because listening stopped with the release and not with the later destruction.
    owner->Trigger(Ping());
    EXPECT_EQ(panel->pings, 1);
    EXPECT_TRUE(watched);
    // Destruction is deferred to the end of the frame, so one step separates the two checks on the
    // watched component.
    Step();
    EXPECT_FALSE(watched);
    EXPECT_NE(object->GetComponent<engine::Transform>(), nullptr);  // its object stays
    EXPECT_EQ(owner->GetManagedObjects<Panel>().Count(), 0);
}

TEST_F(ManagedTest, AManagedComponentDestroyedByTheEngineLeavesItsManager) {
    FirstScene("First");
    OwnerManager* owner = Owner();
    engine::SceneObject* object = engine::SceneObject::Create("PanelObject");
    Panel* panel = object->AddComponent<Panel>();
    owner->RegisterManagedBehaviour(panel);
    // The component goes without being released first, and immediately, so the set can be checked
    // without running a frame. A leftover entry would have the next deactivation pass work on a
    // destroyed component.
    engine::DestroyImmediate(object);
    EXPECT_EQ(owner->GetManagedObjects<Panel>().Count(), 0);
    ChangeScene("Second");  // the deactivation pass does not reach the destroyed component
    EXPECT_TRUE(reports.empty());
}

TEST_F(ManagedTest, ManagedDataAssetsAndTypedLookups) {
    FirstScene("First");
    OwnerManager* owner = Owner();
    auto sheet = KilnScriptableObject::CreateInstance<Sheet>();
    owner->RegisterManagedScriptableObject(sheet);
    auto handle = owner->CreateManagedObject<Handle>("h");
    EXPECT_EQ(owner->GetManagedObjects<Sheet>().Count(), 1);
    EXPECT_EQ(owner->GetManagedObjects<Handle>().Count(), 1);
    // Lookup by the common interface finds both kinds of object, one sheet and one handle, which
    // makes 2, while a lookup by concrete class finds 1 each.
    EXPECT_EQ(owner->GetManagedObjects<IManaged<>>().Count(), 2);
    EXPECT_EQ(sheet->Manager(), owner);
    // The test's own reference keeps the sheet alive after the release, so its cleared manager can
    // be read.
    owner->ReleaseManagedObject(sheet.get());
    EXPECT_EQ(sheet->Manager(), nullptr);
    EXPECT_EQ(owner->GetManagedObjects<Sheet>().Count(), 0);
}

}  // namespace
}  // namespace Quorvale::testing
