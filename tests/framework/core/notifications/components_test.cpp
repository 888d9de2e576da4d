// Notification components and notification data assets outside any manager.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/lang/errors.hpp"
#include "framework/core/notifications/BaseNotificationBehaviour.hpp"
#include "framework/core/notifications/BaseNotificationObject.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "tests/framework/core/managers/test_support.hpp"

namespace Quorvale::testing {
namespace {

using NotificationManagement::INotification;
using NotificationManagement::NotificationManager;

// Builds a small scene around a scripted initialiser and counts pings to see who is connected to
// its notification bus, and from when until when. The listener component subscribes during its own
// setup, while the data asset subscribes only once a test tells it to. Both share the
// initialiser's bus, so one trigger reaches every current subscriber. The proxy types carry a
// plain number, which shows that the two-argument forms deliver the value they were given.
struct NotificationPing final : INotification {};

class PingListener : public engine::ComponentT<PingListener, BaseNotificationBehaviour<>> {
public:
    int pings = 0;
    void Setup(IInitialiser* initialiser) override {
        // The base step comes first so that Listen below has the initialiser's bus to register
        // with.
        BaseNotificationBehaviour<>::Setup(initialiser);
        // The handler captures this, so the subscription must end with the component; the first
        // test checks that destroying it does so.
        Listen<NotificationPing>(this, [this](const NotificationPing&) { ++pings; });
    }
};

class PingController : public BaseNotificationObject<> {
public:
    int pings = 0;
    void ListenForPings() {
        Listen<NotificationPing>(this, [this](const NotificationPing&) { ++pings; });
    }

private:
    // With a private constructor, creation is left to the befriended KilnScriptableObject, so
    // tests go through Create.
    friend class KilnScriptableObject;
    PingController() = default;
};

struct Proxy {
    int value = 0;
};

class ProxyController : public BaseNotificationObject<Proxy> {
public:
    int ProxyValue() const { return proxy().value; }

private:
    friend class KilnScriptableObject;
    ProxyController() = default;
};

class ProxyListener : public engine::ComponentT<ProxyListener, BaseNotificationBehaviour<Proxy>> {
public:
    int ProxyValue() const { return proxy().value; }
};

class NotificationComponentTest : public ManagersTest {
protected:
    // A scene with an initialiser, then a listener object after it.
    ScriptedInitialiser* LoadSceneWithListener(PingListener** listener) {
        // The builder runs when the scene loads and writes through the captured pointer, so the
        // caller's variable has to outlive the load.
        engine::SceneCatalog::Register("Level", [listener](engine::Scene scene) {
            // Created before the listener because the lookup below takes the front root object as
            // the initialiser's.
            scene.CreateObject("Level Initialiser")->AddComponent<ScriptedInitialiser>("Level", nullptr);
            *listener = scene.CreateObject("Listener")->AddComponent<PingListener>();
        });
        FirstScene("Level");
        return engine::Scenes::GetActiveScene().GetRootObjects().front()->GetComponent<ScriptedInitialiser>();
    }
};

TEST_F(NotificationComponentTest, ComponentInASceneWithAnInitialiserListensAfterItsFirstFrame) {
    PingListener* listener = nullptr;
    ScriptedInitialiser* initialiser = LoadSceneWithListener(&listener);
    ASSERT_NE(initialiser, nullptr);
    ASSERT_TRUE(listener->HasBus());
    initialiser->NotificationManager()->Trigger(NotificationPing{});
    EXPECT_EQ(listener->pings, 1);
    EXPECT_TRUE(listener->IsListening<NotificationPing>(listener));

    // Destroying it ends its subscriptions.
    NotificationManager* bus = initialiser->NotificationManager();
    // The bus was fetched beforehand; from here on the listener pointer serves only as a lookup
    // key and is not dereferenced.
    engine::DestroyImmediate(&listener->sceneObject());
    EXPECT_FALSE(bus->IsListening<NotificationPing>(listener));
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(NotificationComponentTest, ComponentWithoutAnInitialiserStaysWithoutBus) {
    PingListener* listener = engine::SceneObject::Create("Alone")->AddComponent<PingListener>();
    Step();
    EXPECT_FALSE(listener->HasBus());
    // Without a bus, stopping is harmless while triggering raises, so cleanup code may run on a
    // component that was never connected.
    EXPECT_NO_THROW(listener->StopListener(listener));
    EXPECT_THROW(listener->Trigger(NotificationPing{}), sys::NullReferenceException);
    engine::DestroyImmediate(&listener->sceneObject());
    EXPECT_TRUE(reports.empty());
}

TEST_F(NotificationComponentTest, CreatedDataAssetListensAtOnceAndDisposeEndsItsSubscriptions) {
    PingListener* listener = nullptr;
    ScriptedInitialiser* initialiser = LoadSceneWithListener(&listener);
    auto controller = BaseNotificationObject<>::Create<PingController>(initialiser);
    controller->ListenForPings();
    // The controller triggers on the shared bus, so its own handler and the scene's listener each
    // go from 0 to 1.
    controller->Trigger(NotificationPing{});
    EXPECT_EQ(controller->pings, 1);
    EXPECT_EQ(listener->pings, 1);
    controller->Dispose();
    // After Dispose only the listener still hears this ping: it reaches 2 while the controller
    // stays at 1.
    initialiser->NotificationManager()->Trigger(NotificationPing{});
    EXPECT_EQ(controller->pings, 1);
    EXPECT_EQ(listener->pings, 2);
}

TEST_F(NotificationComponentTest, ProxyFormsRefuseTheirOneArgumentSetupAndCreate) {
    PingListener* listener = nullptr;
    ScriptedInitialiser* initialiser = LoadSceneWithListener(&listener);
    // A try block rather than EXPECT_THROW, because the message is compared too; FAIL returns from
    // the test if nothing is raised.
    try {
        (void)BaseNotificationObject<Proxy>::Create<ProxyController>(initialiser);
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Call Create(initialiser, proxy) instead.");
    }
    auto controller = BaseNotificationObject<Proxy>::Create<ProxyController>(initialiser, Proxy{7});
    EXPECT_EQ(controller->ProxyValue(), 7);

    ProxyListener* proxyListener = engine::SceneObject::Create("Proxy")->AddComponent<ProxyListener>();
    try {
        proxyListener->Setup(initialiser);
        FAIL() << "no error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Call Setup(initialiser, proxy) instead.");
    }
    // Proxy::value defaults to 0, so reading 3 shows that the argument arrived, and that the
    // refused call before did not block a proper setup.
    proxyListener->Setup(initialiser, Proxy{3});
    EXPECT_EQ(proxyListener->ProxyValue(), 3);
}

}  // namespace
}  // namespace Quorvale::testing
