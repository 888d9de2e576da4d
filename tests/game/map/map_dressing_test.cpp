// The junctions' dressing: the traffic-light object's looks and its light on the horizontal road,
// the waiting queues that follow production out of the player's sight, the unlock animation and the
// coin-drop listener.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/animation/animation.hpp"
#include "engine/core/animation/animator.hpp"
#include "engine/core/animation/particles.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/lang/methods.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "game/junction/roads/TrafficLight.hpp"
#include "game/map/JunctionAnimation.hpp"
#include "game/map/JunctionCoinDropAnimationListener.hpp"
#include "game/map/MapJunctionTrafficLights.hpp"
#include "game/map/MapWaitingTraffic.hpp"
#include "game/map/RoadManagerMap.hpp"
#include "tests/game/map/map_town_fixture.hpp"
#include "tests/support/near.hpp"

namespace Fennmoor::MapDressingTests {
namespace {

using namespace MapTownTests;
using Stage = int;
using Lights = MapJunctionTrafficLights;

// The number after "key=" in an asset name of the town fixture ("...;Group=1;Stage=3").
int ParameterOf(const std::string& name, const std::string& key) {
    // The number starts one past the '=' and std::stoi stops at the first character that is not a
    // digit, so "Stage=3" gives 3 even when another ";Key=" follows. A missing key gives -1.
    const auto at = name.find(key + "=");
    return at == std::string::npos ? -1 : std::stoi(name.substr(at + key.size() + 1));
}

// The town with the dressing's templates: a queue per group and stage whose one marker stands
// 10 x (stage + 1) units ahead of it, the honking effect facing +x, and the light object.
class DressedTown : public engine::ComponentT<DressedTown, TownMap> {
public:
    // For the dressing's names the answer comes inside the call: arrival runs, or the failure is
    // reported, before RequestAsset returns. The tests rely on this, as they look at the queues
    // straight after asking for the prefabs.
    void RequestAsset(const std::string& name, bool clone, const std::shared_ptr<Quorvale::IAssetHandle>& parent, AssetArrival arrival,
                      std::function<void()> finaliseAction) override {
        // Anything that is neither a traffic queue, the honking effect nor the light object goes
        // on to the town fixture unchanged.
        if (name.find("ObjectType=traffic") == std::string::npos && name != MapWaitingTrafficController::HonkingAsset &&
            name != TrafficLightsAsset) {
            TownMap::RequestAsset(name, clone, parent, std::move(arrival), std::move(finaliseAction));
            return;
        }
        // Recorded before the failure check, so a request that fails still counts in the number of
        // assets asked for.
        requested.push_back(name);
        // A failing name is reported and its arrival is not called, so whoever waits for it sees
        // one template too few.
        if (failing.count(name)) {
            ReportAssetFailure(name);
            return;
        }
        engine::SceneObject* object = engine::SceneObject::Create(name);
        if (name == MapWaitingTrafficController::HonkingAsset) {
            // A quarter turn about y swings the object's forward from +z to +x. A shift along its
            // own forward then shows up in x and can't be mistaken for one along the world's z.
            object->transform().SetRotation(sys::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        } else if (name == TrafficLightsAsset) {
            auto* lights = object->AddComponent<Lights>();
            lights->workingLights = Child(*object, "working");
            lights->damagedLights = Child(*object, "damaged");
            lights->flowingTrafficRouteLight = Child(*object, "flowing")->AddComponent<TrafficLight>();
            lights->trafficJamRouteLight = Child(*object, "jam")->AddComponent<TrafficLight>();
        } else {
            // The stage is taken from the name alone and the group is left unread, so the
            // templates of one stage are alike in every group.
            const int stage = ParameterOf(name, "Stage");
            auto* queue = object->AddComponent<MapWaitingTraffic>();
            queue->waitingTrafficStage = stage;
            engine::SceneObject* markers = Child(*object, "markers");
            queue->visibleMarkersParent = &markers->transform();
            // The distance tells the stages apart: stage 2's marker is at z = 10 x 3 = 30 and
            // stage 3's at 40. A test that sees a point handed to IsOnScreen knows from it which
            // queue was asked about.
            Child(*markers, "point")->transform().SetLocalPosition({0.0f, 0.0f, 10.0f * static_cast<float>(stage + 1)});
        }
        if (arrival) arrival(object);
    }
    static engine::SceneObject* Child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject* child = engine::SceneObject::Create(name);
        child->transform().SetParent(&parent.transform(), false);
        return child;
    }

protected:
    // Both handlers are called by qualified name, the fixture's first, so MapManager's own
    // handling of a new light object runs here whatever the fixture's override does with it.
    void OnTrafficLightsCreated(int junctionId, engine::SceneObject& lights) override {
        TownMap::OnTrafficLightsCreated(junctionId, lights);
        MapManager::OnTrafficLightsCreated(junctionId, lights);
    }
};

// Hands the acquired managers to the test through two plain pointers. They stay null until
// OnInitialise has run, so they may be read only after that.
class DressingInitialiser : public engine::ComponentT<DressingInitialiser, Quorvale::Initialiser> {
public:
    DressedTown* map = nullptr;
    RoadManagerMap* roads = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::Timing::TimingManager>();
        map = AcquireManager<DressedTown>();
        roads = AcquireManager<RoadManagerMap>();
    }
};

// Production and visibility as the test sets them; two junctions of the profile.
class TestWaitingTraffic : public MapWaitingTrafficController {
public:
    // at() throws for a junction without an entry, so a controller that asked about a junction
    // beyond the two would fail the test instead of quietly reading 0.
    int JunctionProductionPercentage(int junction) const override { return production.at(junction); }
    // With no function set nothing is on screen, which leaves the queues free to change; a test
    // sets visible when it wants to hold one back.
    bool IsOnScreen(const sys::Vector3& point) const override { return visible && visible(point); }
    int JunctionsAvailable() const override { return 2; }

    std::map<int, int> production{{0, 0}, {1, 0}};
    std::function<bool(const sys::Vector3&)> visible;
};

// Holds a two-junction town with its scene collected. The waiting traffic is left out of SetUp and
// made by Queues, because each test needs its own production in place before the prefabs load.
class MapDressingTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<DressingInitialiser>();
        // Lets the initialiser run; without this step the two pointers copied next could still be
        // null.
        Step();
        map = initialiser->map;
        roads = initialiser->roads;
        map->profile = TownProfile(2);
        // Junction 0 at the origin, junction 1 at (100, 0, 0).
        map->CollectScene(BuildMarkers({{0, {0, 1, 2, 3}}, {1, {0, 1, 2, 3}}}, {}));
    }
    // The queues, loaded and set up at the given production of junction 0.
    TestWaitingTraffic& Queues(int production0, int production1 = 0) {
        // Every call makes a new controller and drops this fixture's reference to the previous
        // one, so a test that calls it in a loop disposes of the old controller first.
        traffic = std::make_shared<TestWaitingTraffic>();
        // Set before the load: the templates arrive during LoadRequiredPrefabs and the first
        // queues are chosen from the production found at that moment.
        traffic->production = {{0, production0}, {1, production1}};
        map->RegisterManagedObject(traffic);
        traffic->LoadRequiredPrefabs(nullptr);
        return *traffic;
    }
    // -1 stands for no queue, the same value StageForProduction gives below 20, so the two can be
    // compared with one expected stage.
    int ShownStage(int junction) const {
        MapWaitingTraffic* queue = traffic->JunctionQueue(junction);
        return queue ? queue->WaitingTrafficStage() : -1;
    }

    DressedTown* map = nullptr;
    RoadManagerMap* roads = nullptr;
    std::shared_ptr<TestWaitingTraffic> traffic;
};

TEST_F(MapDressingTest, TheQueueAtLoadFollowsTheProductionWithHonkingAtTheTopStages) {
    struct Case {
        int production;
        Stage stage;  // -1: none
    };
    // The cases stand on both sides of each border. Stages are 20 % wide from 20 upwards: 79 is
    // still stage 2 and 80 is stage 3, 19 has no queue and 20 has stage 0. From 100 on the stage
    // stays at 4, as 150 shows.
    const Case cases[] = {{100, 4}, {150, 4}, {99, 3}, {80, 3}, {79, 2}, {60, 2}, {59, 1}, {40, 1}, {39, 0}, {20, 0}, {19, -1}, {0, -1}};
    for (const Case& c : cases) {
        TestWaitingTraffic& queues = Queues(c.production);
        ASSERT_TRUE(queues.IsReadyToRefresh()) << c.production;
        EXPECT_EQ(ShownStage(0), c.stage) << c.production;
        // The static rule and the queue really put up must agree; checking both tells a wrong
        // border from a wrong set-up.
        EXPECT_EQ(MapWaitingTrafficController::StageForProduction(c.production), c.stage) << c.production;
        // Null for 19 and 0, where having no queue is the expected result.
        if (MapWaitingTraffic* queue = queues.JunctionQueue(0)) {
            EXPECT_TRUE(queue->sceneObject().activeSelf());
            EXPECT_TRUE(test_support::Near(queue->transform().position(), sys::Vector3{0, 0, 0})) << c.production;
        }
        engine::SceneObject* honking = queues.JunctionHonking(0);
        // Honking begins with stage 3, so 80 has it and 79 does not.
        EXPECT_EQ(honking != nullptr, c.stage >= 3) << c.production;
        // 25 units backwards along its own forward (+x).
        if (honking) {
            // The tolerance takes up the rounding that the 90 degree rotation leaves in the
            // forward vector.
            EXPECT_TRUE(test_support::Near(honking->transform().position(), sys::Vector3{-25, 0, 0}, 1e-3f));
        }
        // Ends this case's controller before the next one is registered with the same map.
        queues.Dispose();
    }
}

TEST_F(MapDressingTest, EveryGroupAndStageIsAskedForAndTheGroupsAreTheFirstFour) {
    TestWaitingTraffic& queues = Queues(60);
    int traffic = 0;
    for (const std::string& name : map->requested) traffic += name.find("ObjectType=traffic") != std::string::npos;
    // Five groups times five stages. The loop above counts only the traffic names, so the honking
    // effect and the light object don't add to it.
    EXPECT_EQ(traffic, 25);
    EXPECT_EQ(queues.trafficStagePrefabInfos.size(), 5u);
    ASSERT_EQ(queues.trafficVariantsByJunction.size(), 2u);
    // The junctions' groups are held to a range and not to fixed values. Group 4 must not turn up,
    // although its templates are among the 25 requested.
    for (int group : queues.trafficVariantsByJunction) EXPECT_TRUE(group >= 0 && group < 4) << group;
    // Group and stage are given different numbers so that swapping the two arguments would show in
    // the result below.
    const auto parameters = MapWaitingTrafficController::GetAssetParameters(3, 2);
    std::string type, group, stage;
    parameters.TryGetValue("ObjectType", type);
    parameters.TryGetValue("Group", group);
    parameters.TryGetValue("Stage", stage);
    EXPECT_EQ(type + " " + group + " " + stage, "traffic 3 2");
}

// Follows one queue through its possible answers to a refresh: no stage wanted, markers in sight,
// markers out of sight, and a step back down. Comparing the pointer with stage2 proves that the
// object itself was kept and not rebuilt at the same stage.
TEST_F(MapDressingTest, AQueueChangesOnlyWhileItsOwnMarkersAreOffScreen) {
    TestWaitingTraffic& queues = Queues(60, 60);
    ASSERT_EQ(ShownStage(0), 2);
    MapWaitingTraffic* stage2 = queues.JunctionQueue(0);

    // 19 % asks for no change.
    queues.production[0] = 19;
    queues.RefreshWaitingTraffic();
    EXPECT_EQ(queues.JunctionQueue(0), stage2);

    // Junction 0's stage-2 marker (30 ahead of it) is in sight: it keeps its queue; junction 1's
    // markers are not, so it changes although it shares the group's templates.
    queues.visible = [](const sys::Vector3& p) { return p.x < 50.0f; };
    // The junctions stand at x = 0 and x = 100, so the limit of 50 puts all of junction 0's
    // markers in sight and all of junction 1's out of it. Both now want stage 3.
    queues.production = {{0, 80}, {1, 80}};
    // Repeated to show that the hold does not wear off after a refresh or two.
    for (int i = 0; i < 3; ++i) queues.RefreshWaitingTraffic();
    EXPECT_EQ(queues.JunctionQueue(0), stage2);
    // The honking goes with the queue that is shown, still stage 2, and not with the 80 % already
    // reached.
    EXPECT_EQ(queues.JunctionHonking(0), nullptr);
    EXPECT_EQ(ShownStage(1), 3);
    EXPECT_NE(queues.JunctionHonking(1), nullptr);

    // The points tested are the junction's own, at its position.
    std::vector<sys::Vector3> tested;
    // Notes each point asked about and answers that it is off screen, so the held change can go
    // through in the same refresh.
    queues.visible = [&tested](const sys::Vector3& p) {
        tested.push_back(p);
        return false;
    };
    queues.RefreshWaitingTraffic();
    // 30 is the marker of the stage 2 queue being shown and 40 that of the stage 3 queue due to
    // replace it: both must be out of sight. Junction 1 already has stage 3 and wants no other, so
    // it adds no points.
    EXPECT_EQ(tested, (std::vector<sys::Vector3>{{0, 0, 30}, {0, 0, 40}}));
    EXPECT_EQ(ShownStage(0), 3);
    EXPECT_NE(queues.JunctionHonking(0), nullptr);

    // Going down works like going up, and leaving stage 3 takes the honking away with the old
    // queue.
    queues.production[0] = 60;
    queues.RefreshWaitingTraffic();
    EXPECT_EQ(ShownStage(0), 2);
    EXPECT_EQ(queues.JunctionHonking(0), nullptr);
}

TEST_F(MapDressingTest, AQueueIsNotSetUpUntilEveryTemplateHasArrived) {
    // Group 4, stage 4 has the highest numbers of the 25, so with it failing the other 24
    // templates are there and the controller must still hold back.
    const std::string last = TownMap::Text(MapWaitingTrafficController::GetAssetParameters(4, 4));
    const std::string unmapped = TownMap::Text(MapWaitingTrafficController::GetAssetParameters(2, 1));
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string reported;
    };
    // The two cases are reported differently: a failed load under the asset's own name, a missing
    // mapping under a description of the group and stage, since there is no asset to name.
    const Case cases[] = {
        {"failed load", [&] { map->failing.insert(last); }, last},
        {"no mapping", [&] { map->unmapped.insert(unmapped); }, "traffic group 2 stage 1"},
    };
    for (const Case& c : cases) {
        // Both cases use one map, so the first one's failure has to be cleared or it would hold
        // back the second as well.
        map->failing.clear();
        map->unmapped.clear();
        c.arrange();
        // 100 % asks for stage 4 at both junctions, so an empty junction can only come from the
        // missing template and not from low production.
        TestWaitingTraffic& queues = Queues(100, 100);
        EXPECT_FALSE(queues.IsReadyToRefresh()) << c.name;
        queues.RefreshWaitingTraffic();
        EXPECT_EQ(queues.JunctionQueue(0), nullptr) << c.name;
        EXPECT_NE(std::find(map->FailedAssets().begin(), map->FailedAssets().end(), c.reported), map->FailedAssets().end()) << c.name;
        queues.Dispose();
    }
}

TEST_F(MapDressingTest, TheLightObjectShowsOneLookAndHoldsDisabledWhileLocked) {
    auto* object = engine::SceneObject::Create("lights");
    auto* lights = object->AddComponent<Lights>();
    lights->workingLights = DressedTown::Child(*object, "working");
    lights->damagedLights = DressedTown::Child(*object, "damaged");
    lights->flowingTrafficRouteLight = DressedTown::Child(*object, "flowing")->AddComponent<TrafficLight>();
    lights->trafficJamRouteLight = DressedTown::Child(*object, "jam")->AddComponent<TrafficLight>();
    // Reads both looks together, so that a state which left the previous look switched on would
    // fail.
    auto looks = [&] { return std::make_pair(lights->workingLights->activeSelf(), lights->damagedLights->activeSelf()); };

    struct Case {
        Lights::State state;
        bool working, damaged;
    };
    for (const Case& c : {Case{Lights::State::Working, true, false}, Case{Lights::State::Damaged, false, true},
                          Case{Lights::State::Disabled, false, false}}) {
        lights->SetState(c.state);
        EXPECT_EQ(lights->CurrentState(), c.state);
        EXPECT_EQ(looks(), std::make_pair(c.working, c.damaged)) << sys::EnumToString(c.state);
    }
    lights->SetState(Lights::State::Damaged);
    // Locking acts at once: the damaged look set just before goes dark without another SetState.
    lights->LockToDisabled(true);
    EXPECT_EQ(lights->CurrentState(), Lights::State::Disabled);
    EXPECT_EQ(looks(), std::make_pair(false, false));
    // While locked a new state is ignored, and CurrentState goes on answering Disabled.
    lights->SetState(Lights::State::Working);
    EXPECT_EQ(lights->CurrentState(), Lights::State::Disabled);
    // The state is set again after unlocking; the test does not count on an earlier one coming
    // back by itself.
    lights->LockToDisabled(false);
    lights->SetState(Lights::State::Working);
    EXPECT_EQ(looks(), std::make_pair(true, false));

    EXPECT_EQ(lights->GetTrafficLight(Lights::LightRoute::TrafficJamRoute), lights->trafficJamRouteLight.get());
    EXPECT_EQ(lights->GetTrafficLight(Lights::LightRoute::Flowing), lights->flowingTrafficRouteLight.get());
}

TEST_F(MapDressingTest, EachJunctionsLightStopsTheCarsOfItsHorizontalRoadAndWorksEveryFrame) {
    // Junction 0 crosses HorizontalBottom, junction 1 HorizontalCenter (the default).
    map->JunctionLocatorList()[0]->intersectingRoads = {RoadManagerMap::RoadId::VerticalLeft, RoadManagerMap::RoadId::HorizontalBottom};
    std::map<RoadManagerMap::RoadId, RoadControllerMap*> roadOf;
    for (auto id : {RoadManagerMap::RoadId::HorizontalBottom, RoadManagerMap::RoadId::HorizontalCenter}) {
        auto* road = engine::SceneObject::Create("road")->AddComponent<RoadControllerMap>();
        road->roadId = id;
        // Two lanes, so that a light handed to just one lane of the road would be noticed.
        for (int lane = 0; lane < 2; ++lane) {
            auto* laneObject = DressedTown::Child(road->sceneObject(), "lane");
            auto* route = laneObject->AddComponent<VehicleRouteMap>();
            // A straight run of 100 units along z, with points at its start, middle and end and
            // the matching fractions 0, 0.5 and 1.
            route->SetSpline({{{0, 0, 0}, {0, 0, 10}, 0.0f}, {{0, 0, 50}, {0, 0, 10}, 0.5f}, {{0, 0, 100}, {0, 0, 10}, 1.0f}}, 100.0f);
            auto* controller = laneObject->AddComponent<LaneControllerMap>();
            controller->vehicleRoute = route;
            road->laneControllers.emplace_back(controller);
        }
        // The roads must be known to the manager before the town's assets load, because the new
        // lights are linked to these roads' lanes during loading.
        roads->flowingTrafficRoadControllers.emplace_back(road);
        roadOf[id] = road;
    }
    map->LoadTownAssets(nullptr);
    map->CompleteLoading();
    ASSERT_EQ(map->TrafficLights().size(), 2u);
    for (int j = 0; j < 2; ++j) {
        auto* lights = map->TrafficLights()[static_cast<std::size_t>(j)]->GetComponent<Lights>();
        ASSERT_NE(lights, nullptr);
        EXPECT_TRUE(lights->flowingTrafficRouteLight->InGoState());
        RoadControllerMap* road = roadOf[j == 0 ? RoadManagerMap::RoadId::HorizontalBottom : RoadManagerMap::RoadId::HorizontalCenter];
        for (const auto& lane : road->laneControllers) {
            // Both roads are registered, so a light that was linked to each horizontal road, and
            // not just its junction's own, would make this 2.
            ASSERT_EQ(lane->VehicleRoute()->trafficLights.size(), 1u) << j;
            // It is the flowing route's light that the cars obey; the jam route's light must not
            // be linked here.
            EXPECT_EQ(lane->VehicleRoute()->trafficLights.front().get(), lights->flowingTrafficRouteLight.get());
            EXPECT_EQ(lane->VehicleRoute()->trafficLightRouteInfos.size(), 1u);
        }
    }
    // Locking one light before the frame checks both sides of the per-frame update: it sets
    // junction 0 to Working and can't wake the locked light at junction 1.
    auto* locked = map->TrafficLights()[1]->GetComponent<Lights>();
    locked->LockToDisabled(true);
    Step();
    EXPECT_EQ(map->TrafficLights()[0]->GetComponent<Lights>()->CurrentState(), Lights::State::Working);
    EXPECT_TRUE(map->TrafficLights()[0]->GetComponent<Lights>()->workingLights->activeSelf());
    EXPECT_EQ(locked->CurrentState(), Lights::State::Disabled);
    EXPECT_FALSE(locked->workingLights->activeSelf());
}

class JunctionAnimationTest : public Quorvale::testing::ExecutionTest {
protected:
    // The parts are put together on a template and the copy is activated last, so startPaused,
    // duration and the three lists are already filled in when the animation wakes.
    JunctionAnimation* Make(bool startPaused, float duration) {
        auto* object = engine::SceneObject::CreateTemplate("unlock");
        auto* animation = object->AddComponent<JunctionAnimation>();
        animation->startPaused = startPaused;
        animation->duration = duration;
        auto* clipObject = DressedTown::Child(*object, "clip");
        auto* clip = clipObject->AddComponent<engine::Animation>();
        clip->AddClip(std::make_shared<engine::AnimationClip>(), "drop");
        animation->animationList.emplace_back(clip);
        animation->animatorList.emplace_back(DressedTown::Child(*object, "animator")->AddComponent<engine::Animator>());
        animation->particleSystemList.emplace_back(DressedTown::Child(*object, "dust")->AddComponent<engine::ParticleSystem>());
        JunctionAnimation* copy = engine::Instantiate(animation);
        copy->sceneObject().SetActive(true);
        return copy;
    }
    static float ClipSpeed(JunctionAnimation& a) { return a.animationList.front()->states().front()->speed(); }
};

TEST_F(JunctionAnimationTest, APausedAnimationStandsStillUntilPlayed) {
    JunctionAnimation* paused = Make(true, 1.0f);
    // Checked before any frame has passed: the pause is in force as soon as the object is active.
    EXPECT_EQ(ClipSpeed(*paused), 0.0f);
    EXPECT_EQ(paused->animatorList.front()->speed(), 0.0f);
    Step();
    EXPECT_FALSE(paused->particleSystemList.front()->isPlaying());
    paused->Play(nullptr);
    EXPECT_EQ(ClipSpeed(*paused), 1.0f);
    EXPECT_EQ(paused->animatorList.front()->speed(), 1.0f);
    EXPECT_TRUE(paused->particleSystemList.front()->isPlaying());
    // Without a completion it never counts its frames.
    EXPECT_FALSE(paused->IsRegisteredForUpdate(Quorvale::Execution::UpdateType::Update));

    // Without startPaused it runs by itself; Play is not called here.
    JunctionAnimation* running = Make(false, 1.0f);
    Step();
    EXPECT_EQ(ClipSpeed(*running), 1.0f);
    EXPECT_TRUE(running->particleSystemList.front()->isPlaying());
}

TEST_F(JunctionAnimationTest, TheCompletionRunsOnceAfterTheDurationAndASecondPlayReplacesIt) {
    JunctionAnimation* animation = Make(false, 1.0f);
    std::vector<std::string> completions;
    animation->Play([&] { completions.push_back("first"); });
    Step(30);  // 0.6 s
    animation->Play([&] { completions.push_back("second"); });
    // Now 1.5 s after the first play. Had the second play not replaced it, "first" would have run
    // at 1.0 s.
    Step(45);  // 0.9 s since the second play
    EXPECT_TRUE(completions.empty());
    // 55 frames make 1.1 s since the second play, past the duration of 1.0 s.
    Step(10);
    EXPECT_EQ(completions, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(animation->IsRegisteredForUpdate(Quorvale::Execution::UpdateType::Update));
    // Another 1.2 s, longer than a whole duration, so a completion that repeated would be seen.
    Step(60);
    EXPECT_EQ(completions.size(), 1u);

    // No duration: the completion is kept but never run.
    JunctionAnimation* instant = Make(false, 0.0f);
    instant->Play([&] { completions.push_back("instant"); });
    Step(10);
    // The list is shared with the first animation, so the 1 is still "second"; running "instant"
    // would make it 2.
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(MapDressingTest, ACoinLandingAnnouncesItsJunctionAndPlot) {
    auto* listener = engine::SceneObject::Create("coins")->AddComponent<JunctionCoinDropAnimationListener>();
    auto node = std::make_shared<UiDataStorageNodeJunctionCoinDropAnimationUpdate>();
    node->junctionId = 1;
    std::vector<std::pair<int, int>> announced;
    node->AnimationUpdated.Subscribe([&](const auto& info) { announced.emplace_back(info.junctionId, info.buildingLocatorIndex); });
    listener->Register(node);
    EXPECT_EQ(listener->Node(), node.get());
    // The coin-drop clip's event reaches the listener by name.
    ASSERT_TRUE(sys::Methods::Invoke(sys::TypeOf<JunctionCoinDropAnimationListener>(), listener, "TimeForCoin", {2, 0.0f, ""}));
    // The 1 is the node's junctionId and the 2 is the integer carried by the clip's event.
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{1, 2}}));

    // A node of another type is not taken, and it also clears the one held before, so the coin
    // that follows has nobody to announce it.
    listener->Register(std::make_shared<Quorvale::Ui::UiDataStorageNodeText>());
    EXPECT_EQ(listener->Node(), nullptr);
    listener->TimeForCoin(3);
    EXPECT_EQ(announced.size(), 1u);
}

}  // namespace
}  // namespace Fennmoor::MapDressingTests
