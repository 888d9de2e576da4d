// The crash cameras: which camera the controller shows, frame by frame, for requests with times,
// priorities and positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera/camera.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/random.hpp"
#include "engine/physics/collider.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/camera/CrashCamera.hpp"
#include "game/junction/camera/CrashCameraController.hpp"
#include "game/junction/game/GameManager.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/game/junction/game_manager_initialiser.hpp"
#include "tests/support/source_dir.hpp"

namespace Fennmoor::MiniGame {
namespace {

using CrashCameraInitialiser = test_support::GameManagerInitialiser;

// What happens before the frame at a time: a request (damage goes through its notification), the
// screen covered or freed, or the controller switched off.
enum class Event { Request, Damage, Occlude, Free, Deactivate };

// Entries must stand in rising time order: the frame loop walks them with one index and stops at
// the first that is not yet due.
struct Happening {
    float time;
    Event event;
    // Read for Request alone. Damage brings its own priority, which the cases below take to be 1.0
    // when new, and the other events use neither priority nor point.
    float priority = 0.0f;
    sys::Vector3 point{};
};

// From its time on: the camera shown (empty: none), the current request's priority and whether
// West is at its rest pose, each checked when given.
struct Expect {
    // Checked once, in the first frame at or after this time. The list must be in rising order,
    // and a case ends with its last entry, so a happening placed later than that would not run.
    float time;
    // Compared with the result of Shown(), which joins the names of several active cameras with
    // "+". Two cameras on at once therefore fail against a single name.
    std::string shown;
    std::optional<float> priority{};
    std::optional<bool> westAtRest{};
};

// One run of a fresh controller over the same three boxes; nothing carries over from the case
// before.
struct Case {
    const char* name;
    std::vector<Happening> happenings;
    std::vector<Expect> expects;
};

// West and East boxes side by side; Middle overlaps East's near half.
constexpr sys::Vector3 west{-10.0f, 0.0f, 0.0f};
// Along x, West reaches from -15 to -5, Middle from -15 to 15 and East from 0 to 20. Middle covers
// all of West too, yet at x = -10 West's centre is 0 away and Middle's 10, so West is the one
// expected.
constexpr sys::Vector3 east{10.0f, 0.0f, 0.0f};
// In both Middle and East: 3 from Middle's centre at 0 and 7 from East's at 10.
constexpr sys::Vector3 nearMiddle{3.0f, 0.0f, 0.0f};
// The mirror case: still in both boxes, but 7 from Middle's centre and 3 from East's.
constexpr sys::Vector3 nearEast{7.0f, 0.0f, 0.0f};
// Beyond x = 20, where the last box ends, so no camera covers it.
constexpr sys::Vector3 nowhere{100.0f, 0.0f, 0.0f};

class CrashCameraTest : public Quorvale::testing::ExecutionTest {
protected:
    // The fixed seed makes draws from the shared random stream repeat from run to run. The game is
    // read after a Step because the initialiser needs a frame to create it.
    void SetUp() override {
        ExecutionTest::SetUp();
        sys::Random::InitState(38);
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<CrashCameraInitialiser>();
        Step();
        game = initialiser->game;
    }

    // A camera object looking along z from above its box, with a box collider of the given centre
    // and size on its own object.
    CrashCamera* Camera(const char* name, const sys::Vector3& centre, const sys::Vector3& size) {
        // The box has an object to itself because the drift moves the camera's transform and
        // hiding the camera switches its object off; the covered region must stay put through
        // both.
        auto* box = engine::SceneObject::Create((std::string(name) + " Box").c_str());
        auto* collider = box->AddComponent<engine::BoxCollider>();
        collider->SetCenter(centre);
        collider->SetSize(size);
        auto* object = engine::SceneObject::Create(name);
        object->transform().SetLocalPosition(centre + sys::Vector3{0.0f, 8.0f, -8.0f});
        auto* camera = object->AddComponent<CrashCamera>();
        camera->kilnCamera = object->AddComponent<engine::Camera>();
        // The drift test measures the zoom against this 50 and expects exactly 50 again after
        // deactivation.
        camera->kilnCamera->SetFieldOfView(50.0f);
        camera->focusCollider = collider;
        return camera;
    }

    // Walks the cameras in list order and joins the names of those whose own object is active,
    // giving "" for none. It dereferences raw pointers, so the cameras must still exist when it is
    // called.
    std::string Shown() const {
        std::string shown;
        for (CrashCamera* camera : cameras) {
            if (camera->sceneObject().activeSelf()) shown += (shown.empty() ? "" : "+") + camera->sceneObject().name();
        }
        return shown;
    }

    // Request and Deactivate call the controller directly. The other three go through the game's
    // notifications, so they also depend on the controller listening to the game that created it.
    void Happen(CrashCameraController& controller, const Happening& h) {
        switch (h.event) {
            case Event::Request: controller.AddRequest(h.point, h.priority); break;
            case Event::Damage: game->Trigger(NotificationVehicleDamage(nullptr, h.point)); break;
            case Event::Occlude: game->Trigger(Quorvale::Ui::ScreenHasBecomeOccludedByUiNotification()); break;
            case Event::Free: game->Trigger(Quorvale::Ui::ScreenHasStoppedBeingOccludedByUiNotification()); break;
            case Event::Deactivate: controller.Deactivate(); break;
        }
    }

    // Set by SetUp. It stays null in CrashCameraHandOverTest, which skips that SetUp and takes the
    // game from its own initialiser.
    GameManager* game = nullptr;
    // Each test fills this with the cameras it gives the controller. The first entry has to be
    // West in the case loop, where its pose is the one followed.
    std::vector<CrashCamera*> cameras;
};

TEST_F(CrashCameraTest, TheControllerShowsTheCoveringCameraByPriorityAndTime) {
    // The current request loses 0.5 a second. A collision at 2.0 stands at 2 - 0.5 * 2 = 1.0 after
    // 2 s, level with new damage, so West is still expected; at 2.06 s it is about 0.97 and East
    // takes over. In the edge case, damage 0.1 s old stands at 1 - 0.05 = 0.95. An explosion made
    // at 1.0 s is 1 s old when West's 2 s are up and still counts, while one made at 0.02 s has
    // timed out before it can be shown.
    const Case cases[] = {
        {"a collision no camera covers shows nothing",
         {{0.0f, Event::Request, 2.0f, nowhere}},
         {{0.1f, ""}, {3.0f, ""}}},
        {"a large explosion takes over once the collision camera has been on for 2 s",
         {{0.0f, Event::Request, 2.0f, west}, {1.0f, Event::Request, 5.0f, east}},
         {{0.1f, "West"}, {1.5f, "West"}, {1.98f, "West", std::nullopt, false}, {2.1f, "East", std::nullopt, true}}},
        {"an explosion older than 2 s when the collision camera may yield has been dropped",
         {{0.0f, Event::Request, 2.0f, west}, {0.02f, Event::Request, 5.0f, east}},
         {{0.1f, "West"}, {2.1f, "West"}, {4.0f, "West"}}},
        {"a collision has decayed to 1.0 after 2 s and damage replaces it once below 1",
         {{0.0f, Event::Request, 2.0f, west}, {1.5f, Event::Damage, 0.0f, east}},
         {{0.1f, "West"}, {2.0f, "West", 1.0f}, {2.02f, "West"}, {2.06f, "East"}}},
        {"damage at the edge of a camera's box lies inside it",
         {{0.0f, Event::Damage, 0.0f, sys::Vector3{-15.0f, 0.0f, 0.0f}}},
         {{0.1f, "West", 1.0f - 0.5f * 0.1f}}},
        {"of two covering cameras the nearer box centre wins",
         {{0.0f, Event::Request, 2.0f, nearMiddle}},
         {{0.1f, "Middle"}}},
        {"of two covering cameras the nearer box centre wins, whatever the list order",
         {{0.0f, Event::Request, 2.0f, nearEast}},
         {{0.1f, "East"}}},
        {"a covered screen switches the camera off and a free one back, still drifting",
         {{0.0f, Event::Request, 2.0f, west}, {0.5f, Event::Occlude}, {1.0f, Event::Free}},
         {{0.4f, "West", std::nullopt, false}, {0.6f, "", std::nullopt, false}, {1.1f, "West", std::nullopt, false}}},
        {"a second request for the shown camera leaves it running and times out",
         {{0.0f, Event::Request, 2.0f, west}, {0.5f, Event::Request, 3.0f, west}, {2.3f, Event::Request, 2.0f, east}},
         {{1.0f, "West", std::nullopt, false}, {2.4f, "West"}}},
        {"after Deactivate no request is taken and the shown camera stays on",
         {{0.0f, Event::Request, 2.0f, west}, {0.5f, Event::Deactivate}, {2.5f, Event::Request, 5.0f, east}},
         {{0.6f, "West"}, {3.0f, "West"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Middle stands before East on purpose: for the point at x = 7, picking the first covering
        // camera would give Middle, so East can win by distance alone. At x = 3 the winner is also
        // the first in the list.
        cameras = {Camera("West", west, {10.0f, 10.0f, 10.0f}), Camera("Middle", {0.0f, 0.0f, 0.0f}, {30.0f, 10.0f, 10.0f}),
                   Camera("East", east, {20.0f, 10.0f, 10.0f})};
        std::vector<engine::Ref<CrashCamera>> list(cameras.begin(), cameras.end());
        auto controller = game->CreateManagedObject<CrashCameraController>(list);
        controller->Initialise();
        // Objects are created active, so the empty result means that Initialise has switched all
        // three cameras off.
        EXPECT_EQ(Shown(), "");
        CrashCamera* westCamera = cameras.front();
        // Read before the first request, while nothing has moved the camera yet.
        const sys::Vector3 rest = westCamera->kilnCamera->sceneObject().transform().localPosition();
        // Zero stands for "not covered yet". West starts at (-10, 8, -8) and drifts a little from
        // there, so a real pose is not mistaken for it.
        sys::Vector3 occludedAt{};

        const double start = engine::Time::realtimeSinceStartup();
        size_t nextHappening = 0;
        size_t nextExpect = 0;
        while (nextExpect < c.expects.size()) {
            // The subtraction is done in double and narrowed afterwards, which keeps short times
            // exact however long the run has lasted. The added 1e-4 lets a frame that lands a
            // rounding error below 0.1 s count as 0.1 s; it is far below the frame length of 0.02
            // s.
            const float elapsed = static_cast<float>(engine::Time::realtimeSinceStartup() - start) + 1e-4f;
            // A loop, so that all happenings due in this frame take place in their listed order
            // before the camera is looked at.
            while (nextHappening < c.happenings.size() && c.happenings[nextHappening].time <= elapsed) {
                Happen(*controller, c.happenings[nextHappening++]);
            }
            const std::string shown = Shown();
            // At most one expectation is taken per frame; a second one with the same time would be
            // checked a frame later.
            if (c.expects[nextExpect].time <= elapsed) {
                const Expect& e = c.expects[nextExpect++];
                SCOPED_TRACE(testing::Message() << "at " << e.time << " s");
                EXPECT_EQ(shown, e.shown);
                if (e.priority) {
                    // An assertion that ends the test, since the next line dereferences the
                    // request.
                    ASSERT_NE(controller->CurrentRequest(), nullptr);
                    // One frame of decay is 0.5 * 0.02 = 0.01, ten times the tolerance, so a
                    // priority that is a single frame early or late fails.
                    EXPECT_NEAR(controller->CurrentRequest()->priority, *e.priority, 1e-3f);
                }
                const sys::Vector3 pose = westCamera->kilnCamera->sceneObject().transform().localPosition();
                if (e.westAtRest) {
                    // Exact comparison: a camera that has been switched away from must get its
                    // stored pose back, not come close to it by drifting.
                    EXPECT_EQ(pose == rest, *e.westAtRest);
                }
                // The drift stands still while covered and goes on from there afterwards.
                if (e.shown.empty() && e.westAtRest) occludedAt = pose;
                if (!e.shown.empty() && occludedAt != sys::Vector3{}) {
                    EXPECT_NE(pose, occludedAt);
                }
            }
            Step();
        }
        // Requests past their timeout are gone; only the current one may outlive it.
        for (const auto& request : controller->Requests()) {
            // The current request is exempt because a camera stays on while nothing replaces it:
            // in the third case West is still shown at 4.0 s, twice the timeout.
            if (request.get() != controller->CurrentRequest()) {
                EXPECT_LE(request->TimeSinceCreation(), 2.0f);
            }
        }
        // The controller goes first, while the cameras it refers to still exist.
        controller->Dispose();
        for (CrashCamera* camera : cameras) {
            // The box is reached through the camera and is not its child, so it is destroyed
            // separately and before it.
            engine::Destroy(&camera->focusCollider->sceneObject());
            engine::Destroy(&camera->sceneObject());
        }
        Step();
    }
}

// The id is matched exactly, case included: "large" and the empty id get 3.0, the same as "Small".
// All three ranks lie above a collision's 2.0 and damage's 1.0 as used in these tests.
TEST_F(CrashCameraTest, ExplosionIdsRankByTheirSize) {
    const std::pair<const char*, float> ids[] = {{"Small", 3.0f}, {"Medium", 4.0f}, {"Large", 5.0f}, {"large", 3.0f}, {"", 3.0f}};
    for (const auto& [id, priority] : ids) EXPECT_EQ(CrashCameraController::ExplosionPriority(id), priority) << id;
}

// A coverage box turned, moved and scaled through its parent, with its centre off its origin: the
// point test agrees with the box's own matrices inside, outside and on every face's side.
TEST_F(CrashCameraTest, ATurnedScaledCoverageBoxUnderAParentCoversWhatItsMatricesSay) {
    auto* parent = engine::SceneObject::Create("Coverage");
    parent->transform().SetPosition({10.0f, 1.0f, -4.0f});
    parent->transform().SetRotation(sys::Quaternion::Euler(0.0f, 90.0f, 30.0f));
    // Unequal scales above a child turned by 45 degrees shear the box, so its world shape cannot
    // be described by a position, a rotation and a size; the test has to go through the full
    // matrices.
    parent->transform().SetLocalScale({2.0f, 1.0f, 3.0f});
    auto* boxObject = engine::SceneObject::Create("Box");
    boxObject->transform().SetParent(&parent->transform(), false);
    boxObject->transform().SetLocalPosition({1.0f, 0.0f, 2.0f});
    boxObject->transform().SetLocalRotation(sys::Quaternion::Euler(0.0f, 45.0f, 0.0f));
    auto* box = boxObject->AddComponent<engine::BoxCollider>();
    box->SetSize({2.0f, 4.0f, 3.0f});
    box->SetCenter({0.5f, 0.0f, -1.0f});
    // No engine camera is attached: the point test needs the focus collider alone.
    auto* camera = engine::SceneObject::Create("Crash Camera")->AddComponent<CrashCamera>();
    camera->focusCollider = box;
    // Both matrices are taken before the parent is flattened further down and keep their values
    // after it.
    const sys::Matrix4x4 toWorld = boxObject->transform().localToWorldMatrix();
    const sys::Matrix4x4 toLocal = boxObject->transform().worldToLocalMatrix();
    int inside = 0;
    // Offsets from the box's centre. The half sizes are 1, 2 and 1.5, so the grid passes every
    // face by 1. Steps of 0.25 and 0.5 are exact in float, so the loops do reach their end values.
    for (float x = -2.0f; x <= 2.0f; x += 0.25f)
        for (float y = -3.0f; y <= 3.0f; y += 0.5f)
            for (float z = -2.5f; z <= 2.5f; z += 0.25f) {
                const sys::Vector3 local = sys::Vector3{x, y, z} + box->center();
                const sys::Vector3 world = toWorld.MultiplyPoint3x4(local);
                // Taken to the world and back, so that the expected answer carries the same kind
                // of rounding as the tested one.
                const sys::Vector3 back = toLocal.MultiplyPoint3x4(world) - box->center();
                // Points within rounding of a face say nothing about the test.
                const sys::Vector3 half = box->size() * 0.5f;
                // Distance to the nearest face in local units, negative outside. An offset of
                // (0.75, 0, 0) gives min(0.25, 2, 1.5) = 0.25; an offset of (2, 0, 0) gives -1.
                const float margin =
                    std::min({half.x - std::abs(back.x), half.y - std::abs(back.y), half.z - std::abs(back.z)});
                if (std::abs(margin) < 1e-3f) continue;
                float squared = 0.0f;
                EXPECT_EQ(camera->TestWorldPoint(world, squared), margin > 0.0f) << x << ", " << y << ", " << z;
                // The squared distance is in world units, with the parent's scale in it, and is
                // expected for points outside the box as well.
                EXPECT_NEAR(squared, (world - toWorld.MultiplyPoint3x4(box->center())).sqrMagnitude(), 1e-3f);
                inside += margin > 0.0f;
            }
    // Guards against a grid that misses the box and agrees trivially. Strictly inside lie 7 * 7 *
    // 11 = 539 points.
    EXPECT_GT(inside, 100);
    // Flattened to nothing, the box covers no point.
    parent->transform().SetLocalScale({2.0f, 0.0f, 3.0f});
    float squared = 0.0f;
    // The box's centre has y = 0 in the parent's space, so a y scale of 0 leaves its world
    // position where the old matrix puts it. Even this point, at distance 0, must not count as
    // covered.
    EXPECT_FALSE(camera->TestWorldPoint(toWorld.MultiplyPoint3x4(box->center()), squared));
}

TEST_F(CrashCameraTest, ACameraDriftsWithinItsBoundsAndReturnsToRest) {
    CrashCamera* camera = Camera("Solo", west, {10.0f, 10.0f, 10.0f});
    cameras = {camera};
    auto controller = game->CreateManagedObject<CrashCameraController>(std::vector<engine::Ref<CrashCamera>>{camera});
    controller->Initialise();
    engine::Transform& view = camera->kilnCamera->sceneObject().transform();
    const sys::Vector3 rest = view.localPosition();
    controller->AddRequest(west, 2.0f);
    Step(2);
    ASSERT_EQ(Shown(), "Solo");
    // A copy of the pan at the start, for comparison with the slowed pan later.
    const sys::Vector3 pan = camera->currentPanVector;
    EXPECT_LE(std::abs(pan.x), CrashCamera::maxPanSpeed);
    EXPECT_LE(std::abs(pan.y), CrashCamera::maxPanSpeed);
    EXPECT_LE(std::abs(camera->currentZoomMagnitude), CrashCamera::maxZoomSpeed);
    Step(1500);  // 30 s: the drift slows down once past its bounds
    EXPECT_LT(camera->currentPanVector.magnitude(), pan.magnitude());
    // The bound is where slowing begins, not a hard stop, so the drift may overshoot it; two
    // seconds at full speed are allowed on top. The zoom below gets the same allowance.
    EXPECT_LT((view.localPosition() - rest).magnitude(), CrashCamera::maxPanDelta + 2.0f * CrashCamera::maxPanSpeed);
    EXPECT_LT(std::abs(camera->kilnCamera->fieldOfView() - 50.0f), CrashCamera::maxZoomDelta + 2.0f * CrashCamera::maxZoomSpeed);
    camera->Deactivate();
    // Position and field of view are compared exactly, as both are restored from stored values.
    EXPECT_EQ(view.localPosition(), rest);
    EXPECT_EQ(camera->kilnCamera->fieldOfView(), 50.0f);
    EXPECT_FALSE(camera->sceneObject().activeSelf());
    EXPECT_TRUE(reports.empty());
}

TEST_F(CrashCameraTest, TheContentCamerasCoverTheJunctionAndStartOff) {
    const std::string file = "templates/prefab_crash_cameras.template.json";
    const std::string text = engine::files::ReadAllText(std::filesystem::path(fm_support::SourceDir()) / "content" / file);
    auto roots = engine::SceneFormat::BuildTemplates(engine::SceneFormat::Parse(text, file));
    ASSERT_EQ(roots.size(), 1u);
    auto* scenery = engine::Instantiate(roots[0]);
    std::vector<engine::Ref<CrashCamera>> list;
    // The argument includes inactive objects, so a camera saved switched off in the content is
    // found too.
    for (CrashCamera* camera : scenery->GetComponentsInChildren<CrashCamera>(true)) {
        ASSERT_TRUE(camera->kilnCamera && camera->focusCollider) << camera->sceneObject().name();
        cameras.push_back(camera);
        list.emplace_back(camera);
    }
    // A camera added to or removed from the content file has to be matched here and in the crash
    // list below.
    ASSERT_EQ(cameras.size(), 3u);
    auto controller = game->CreateManagedObject<CrashCameraController>(list);
    controller->Initialise();
    // A crash on the northern arm, one in the middle of the junction, one far off the roads.
    const std::pair<sys::Vector3, const char*> crashes[] = {
        {{1.0f, 0.5f, 20.0f}, "Crash Camera North"}, {{-2.0f, 0.5f, -15.0f}, "Crash Camera South"},
        {{3.0f, 0.5f, 1.0f}, "Crash Camera Centre"}, {{0.0f, 0.5f, 80.0f}, ""}};
    for (const auto& [point, name] : crashes) {
        SCOPED_TRACE(name);
        // A fresh controller for each crash: with the old one, the camera of the previous crash
        // would hold the screen for its 2 s and hide the answer for this one.
        controller->Dispose();
        controller = game->CreateManagedObject<CrashCameraController>(list);
        controller->Initialise();
        EXPECT_EQ(Shown(), "");
        controller->AddRequest(point, 2.0f);
        Step(2);
        EXPECT_EQ(Shown(), name);
    }
    EXPECT_TRUE(reports.empty());
}

// The game manager's own controller takes the crash cameras the map handed over (other components
// in the list are passed by) and shows them for the game's requests.
class CrashCameraHandOverTest : public CrashCameraTest {
protected:
    // Goes past CrashCameraTest's SetUp to its base, because the cameras must be handed over
    // before the initialiser's first frame creates the game.
    void SetUp() override { ExecutionTest::SetUp(); }
};

TEST_F(CrashCameraHandOverTest, TheGameShowsTheHandedOverCameras) {
    cameras = {Camera("West", west, {10.0f, 10.0f, 10.0f})};
    auto* object = engine::SceneObject::Create("Initialiser");
    auto* initialiser = object->AddComponent<CrashCameraInitialiser>();
    // The second entry is the engine camera on the same object, the component of another type that
    // has to be passed by.
    initialiser->handedOverCrashCameras = {engine::Ref<engine::Component>(cameras.front()),
                                              engine::Ref<engine::Component>(cameras.front()->kilnCamera.get())};
    Step();
    ASSERT_NE(initialiser->game, nullptr);
    EXPECT_EQ(Shown(), "");
    // Sent through the game, since this test has no controller of its own to call; the one at work
    // belongs to the game manager.
    initialiser->game->Trigger(NotificationVehicleDamage(nullptr, west));
    Step();
    Step();
    EXPECT_EQ(Shown(), "West");
}

}  // namespace
}  // namespace Fennmoor::MiniGame
