// Routes and lights: positions clamped to the route, the next red light's stop point with its
// tolerance, the lamps each state shows, and messages dispatched by their exact type only.
#include <limits>

#include "framework/core/notifications/BaseNotification.hpp"
#include "game/junction/JunctionNotifications.hpp"
#include "tests/game/junction/junction_fixture.hpp"

namespace Fennmoor::JunctionTests {
namespace {

using RouteTest = JunctionTest;

// Checks a route's conversions between fractions and positions, its search for the next red light,
// the lamps of a light, and delivery of messages. Positions along the route are fractions from 0
// to 1, and infinity stands for no stop ahead. The route tests use a built crossroads, while the
// lamp test makes a light of its own and the message test borrows the pool as a sender.
TEST_F(RouteTest, PositionsAndStopPointsAlongAStraightRoute) {
    Build(Crossroads{});
    auto* route = Lanes().front()->route.get();
    struct Case {
        float fraction;
        float z;
    };
    // The route is 50 long, so 0.25 gives z = 12.5, while 1.5 and -0.2 are held at its ends, 50
    // and 0.
    for (const Case& c : {Case{1.5f, 50.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 12.5f}}) {
        EXPECT_FLOAT_EQ(route->GetPositionOnRoute(c.fraction).z, c.z) << c.fraction;
    }
    // Behind the start counts as far as the same distance ahead (the length is unsigned).
    EXPECT_FLOAT_EQ(route->GetPositionAsFractionOnRoute({0.0f, 0.0f, -10.0f}), 0.2f);
    const float inf = std::numeric_limits<float>::infinity();
    struct Stop {
        const char* what;
        bool green;
        float from;
        float expected;
    };
    // The stop point lies at 0.5. The third start rounds to about 0.50000012 as a float, a
    // rounding error beyond it, and must still give 0.5; 0.51 is a real step past and gives
    // infinity.
    const Stop stops[] = {
        {"red ahead", false, 0.1f, 0.5f},
        {"on the stop point", false, 0.5f, 0.5f},
        {"a hair past it still stops", false, 0.5f * (1.0f + 2e-7f), 0.5f},
        {"clearly past it", false, 0.51f, inf},
        {"all green", true, 0.1f, inf},
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.what);
        PlayerLight()->SetToGo(s.green);
        // The comparison is exact on purpose: EXPECT_FLOAT_EQ would also accept the start
        // 0.50000012 returned in place of the stop point.
        EXPECT_EQ(route->GetNextStoppedTrafficLightStopPosition(s.from), s.expected);
    }
}

TEST_F(RouteTest, LampsShowTheLightsState) {
    auto* go = engine::SceneObject::Create("Go");
    auto* stop = engine::SceneObject::Create("Stop");
    auto* light = engine::SceneObject::Create("Light")->AddComponent<TrafficLight>();
    light->goRenderers.emplace_back(go);
    light->stopRenderers.emplace_back(stop);
    // Go comes first and stop last, so each lamp is seen both on and off, and the toggle
    // afterwards starts from stop.
    for (bool state : {true, false}) {
        light->SetToGo(state);
        EXPECT_EQ(go->activeSelf(), state);
        EXPECT_EQ(stop->activeSelf(), !state);
    }
    light->ToggleState();
    EXPECT_TRUE(light->InGoState());
}

class RouteEar : public Quorvale::NotificationManagement::INotificationListener {};

TEST_F(RouteTest, AHandlerOfTheBaseMessageHearsNoneOfTheGamesMessages) {
    RouteEar ear;
    int heard = 0, launched = 0;
    // The ear is the key under which the handler is stored and later removed; the lambda does the
    // counting.
    initialiser->pool->Listen<Quorvale::BaseNotification>(
        &ear, std::function<void(const Quorvale::BaseNotification&)>([&](const Quorvale::BaseNotification&) { ++heard; }));
    RouteEar other;
    initialiser->pool->Listen<NotificationMiniGameLaunched>(
        &other, std::function<void(const NotificationMiniGameLaunched&)>([&](const NotificationMiniGameLaunched&) { ++launched; }));
    initialiser->pool->Trigger(NotificationMiniGameLaunched());
    initialiser->pool->Trigger(NotificationStopDriving());
    // The launched count of 1 shows that messages do get delivered, so the zero here is down to
    // type matching and not to a silent sender.
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(launched, 1);
    // The handlers capture local variables by reference, so they are removed before those go out
    // of scope.
    initialiser->pool->StopListener<Quorvale::BaseNotification>(&ear);
    initialiser->pool->StopListener<NotificationMiniGameLaunched>(&other);
}

}  // namespace
}  // namespace Fennmoor::JunctionTests
