/*
 * Builds a small, repeatable crossroads for the junction tests and records what happens on it.
 * SetUp resets the runtime, refills the shared tuning and record tables, and creates an
 * initialiser that acquires the managers; the manager subclasses answer data lookups from those
 * tables. A test then calls MakeTemplates and Build, in which GameCrossroads writes scene text,
 * the scene format turns it into objects, and the road manager is wired to them. Place puts
 * vehicles on lanes and Step advances frames. Messages on the notification bus end up in the
 * recorder's log and reported exceptions in reports, where tests check them.
 */
#pragma once
// Fixture of the junction game's physics rules: the game's own roads, lanes and routes built from
// scene text (n player lanes with the player's light, m crossing lanes with the crossing light,
// one physics region over the junction), a game pool whose vehicles carry a body and a damage
// component, the explosion manager with records of its own, the effect pools and a plain owner
// for the scene components. HeadlessDriver(0.02), fixed step 0.02 s, seeded draws.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/core/services/exception_report.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/notifications/NotificationManager.hpp"
#include "framework/core/touch/TouchManager.hpp"
#include "game/data/records/town/DataStorageExplosion.hpp"
#include "game/data/records/town/DataStorageMiniGameNode.hpp"
#include "game/data/records/town/DataStorageVehicle.hpp"
#include "game/junction/MiniGameSceneSoundController.hpp"
#include "game/junction/TrafficNotifications.hpp"
#include "game/junction/damage/MiniGameObjectDamage.hpp"
#include "game/junction/game/ExplosionManager.hpp"
#include "game/junction/game/GameRoadsAndPool.hpp"
#include "game/junction/roads/TrafficLight.hpp"
#include "game/junction/vehicles/VehicleMiniGame.hpp"
#include "game/junction/vfx/MiniGameVfxManager.hpp"
#include "game/junction/vfx/VehicleVfxManager.hpp"

namespace Fennmoor::GameRulesTests {

// The blank vehicle and its models both go on this layer, while the junction region has its own.
constexpr int kVehicleLayer = 9;
constexpr int kRegionLayer = 2;

// The function-local static is one object for the whole test program and outlives each test. The
// pool and the road manager both hand out its address, so a test can change a value after SetUp
// and both see it.
inline DataStorageMiniGameNode& GameTuning() {
    static DataStorageMiniGameNode tuning;
    return tuning;
}

// Keyed by vehicle id. SetUp clears and refills it, so rows added by one test do not reach the
// next.
inline std::map<std::string, std::shared_ptr<DataStorageVehicle>>& VehicleRows() {
    static std::map<std::string, std::shared_ptr<DataStorageVehicle>> rows;
    return rows;
}

inline std::map<std::string, std::shared_ptr<DataStorageExplosion>>& ExplosionRows() {
    static std::map<std::string, std::shared_ptr<DataStorageExplosion>> rows;
    return rows;
}

// The pool under test with its data lookups redirected to the tables above, so no application data
// has to be loaded.
class GamePool : public engine::ComponentT<GamePool, VehiclePoolManagerGame> {
public:
    GamePool() = default;
    // The listener is a virtual base, which the most derived class must construct itself. It is
    // default-constructed here, so a copy does not take over the source's listener state.
    GamePool(const GamePool& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    int DifficultyLevel() const override { return level; }
    const DataStorageMiniGameNode* MiniGameData() const override { return &GameTuning(); }
    // An id without a row gives null. SetUp supplies "compact", "cashvan" and "truck"; a test that
    // needs another type must add its row first.
    std::shared_ptr<DataStorageVehicle> VehicleRecord(const std::string& id) const override {
        auto found = VehicleRows().find(id);
        return found == VehicleRows().end() ? nullptr : found->second;
    }
    // Tests may raise this; the tuning filled in by SetUp holds a single difficulty row.
    int level = 0;
};

class GameRoads : public engine::ComponentT<GameRoads, RoadManagerGame> {
public:
    GameRoads() = default;
    GameRoads(const GameRoads& other) : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}
    // The method has the same name as the pool's class and hides it inside this class, so the type
    // has to be written with its namespace.
    Fennmoor::VehiclePoolManager* VehiclePoolManager() const override { return pool; }
    const DataStorageMiniGameNode* MiniGameData() const override { return &GameTuning(); }
    // Not owned. It stays null until the initialiser connects the two managers.
    Fennmoor::VehiclePoolManager* pool = nullptr;
};

class GameExplosions : public engine::ComponentT<GameExplosions, ExplosionManager> {
public:
    GameExplosions() = default;
    GameExplosions(const GameExplosions& other)
        : Quorvale::NotificationManagement::INotificationListener(), ComponentT(other) {}

protected:
    // Gives null for an id without a row, as the vehicle lookup does.
    std::shared_ptr<DataStorageExplosion> ExplosionRecord(const std::string& id) const override {
        auto found = ExplosionRows().find(id);
        return found == ExplosionRows().end() ? nullptr : found->second;
    }
};

// Owns the scene components (lights, jam timer, horns, damage of scenery).
class SceneOwner : public engine::ComponentT<SceneOwner, CommonManager> {};

// Acquires the managers the junction needs and keeps plain pointers to them, so that tests can
// reach each one directly. The pointers are null until OnInitialise has run.
class GameRulesInitialiser : public engine::ComponentT<GameRulesInitialiser, Quorvale::Initialiser> {
public:
    GamePool* pool = nullptr;
    GameRoads* roads = nullptr;
    GameExplosions* explosions = nullptr;
    VehicleVfxManager* vehicleVfx = nullptr;
    MiniGame::MiniGameVfxManager* gameVfx = nullptr;
    SceneOwner* owner = nullptr;
    Quorvale::TouchManager* touch = nullptr;

protected:
    void OnInitialise() override {
        // The base class does its own set-up before any manager is acquired.
        Quorvale::Initialiser::OnInitialise();
        vehicleVfx = AcquireManager<VehicleVfxManager>();
        gameVfx = AcquireManager<MiniGame::MiniGameVfxManager>();
        pool = AcquireManager<GamePool>();
        roads = AcquireManager<GameRoads>();
        // The pool has to be acquired before this line, because the road manager hands this
        // pointer out from its VehiclePoolManager override.
        roads->pool = pool;
        explosions = AcquireManager<GameExplosions>();
        owner = AcquireManager<SceneOwner>();
        touch = AcquireManager<Quorvale::TouchManager>();
    }
};

// Records every message of the junction's physics rules, in order, as short texts.
class RuleRecorder : public Quorvale::NotificationManagement::INotificationListener {
public:
    std::vector<std::string> log;

    // The handlers capture this recorder by pointer, so it must stay alive and in place while the
    // bus can still send. Messages with a payload add it after a space, for example "Green 2" for
    // the second switch to green or "Hit 3" for three bodies.
    void Attach(Quorvale::NotificationManagement::NotificationManager& bus) {
        using namespace MiniGame;
        bus.Listen<NotificationLaneFull>(this, [this](const auto&) { log.push_back("LaneFull"); });
        bus.Listen<NotificationTrafficLightGreen>(this, [this](const NotificationTrafficLightGreen& n) {
            log.push_back("Green " + std::to_string(n.totalTimesSetToGreen));
        });
        bus.Listen<NotificationTrafficLightRed>(this, [this](const auto&) { log.push_back("Red"); });
        bus.Listen<NotificationVehicleCollision>(this, [this](const NotificationVehicleCollision& n) {
            // Uses the scene object's name, so tests that tell vehicles apart depend on the names
            // those objects carry.
            log.push_back("Collision " + n.GameVehicle->sceneObject().name());
        });
        bus.Listen<NotificationVehiclePassedJunction>(this, [this](const NotificationVehiclePassedJunction& n) {
            log.push_back("Passed " + n.GameVehicle->sceneObject().name());
        });
        bus.Listen<NotificationVehicleDamage>(this, [this](const auto&) { log.push_back("VehicleDamage"); });
        bus.Listen<NotificationMiniGameVehicleExploded>(this,
                                                        [this](const auto&) { log.push_back("VehicleExploded"); });
        bus.Listen<NotificationExplosion>(
            this, [this](const NotificationExplosion& n) { log.push_back("Explosion " + n.ExplosionId); });
        bus.Listen<NotificationRigidbodiesHitByExplosion>(this, [this](const NotificationRigidbodiesHitByExplosion& n) {
            log.push_back("Hit " + std::to_string(n.AffectedRigidbodies.size()));
        });
        bus.Listen<NotificationPlayMiniGameSceneSound>(this, [this](const NotificationPlayMiniGameSceneSound& n) {
            log.push_back(std::string("Sound ") + std::string(sys::EnumName(n.sound)));
        });
    }
    // Compares whole lines: "Green" does not match "Green 1".
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
};

// A plain aggregate, so Build({2, 1}) means two player lanes and one crossing lane with the
// default length and stop point. Distances are world units.
struct GameCrossroads {
    int playerLanes = 1;
    int crossingLanes = 1;
    float length = 60.0f;
    // The player's stop point, from the player lanes' start.
    float lightAt = 24.0f;

    std::string SceneText() const;
};

// Base for the junction suites. After SetUp the managers exist but there is no road and no vehicle
// model yet: call MakeTemplates and Build before using Lanes, Road, Light or Place.
class GameRulesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { engine::Runtime::Reset(); }
    // The scene's initialiser (a test may acquire more managers).
    virtual GameRulesInitialiser* AddInitialiser(engine::SceneObject* object) {
        return object->AddComponent<GameRulesInitialiser>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }
    // The blank vehicle (body, damage, game vehicle) and one model per type.
    void MakeTemplates(const std::vector<std::string>& types, float modelLength = 4.0f);
    void Build(const GameCrossroads& crossroads);
    // A template per game effect type, copied into the pool.
    void MakeGameVfx() {
        for (const auto& entry : sys::EnumEntries<MiniGame::MiniGameVfxType>())
            initialiser->gameVfx->SetVfxTemplate(entry.value, engine::SceneObject::CreateTemplate("vfx"));
        // Runs after the loop so that each effect type already has its template when the copies
        // are made.
        initialiser->gameVfx->CacheCopies();
    }
    // A parked car (body, box, parked damage) reporting to the scene's bus.
    MiniGame::MiniGameParkedVehicleDamage* Parked(const sys::Vector3& at, float mass = 1.0f) {
        engine::SceneObject* car = engine::SceneObject::Create("Parked");
        car->transform().SetPosition(at);
        car->AddComponent<engine::BoxCollider>();
        auto* body = car->AddComponent<engine::Rigidbody>();
        // The scene has no ground, so with gravity on the car would fall away during the steps.
        body->SetUseGravity(false);
        body->SetMass(mass);
        // Added after the body and the box, so both are already on the car when the damage
        // component arrives.
        auto* damage = car->AddComponent<MiniGame::MiniGameParkedVehicleDamage>();
        // The owner is the manager through which the damage reaches the notification bus, and so
        // the recorder.
        damage->notifier = initialiser->owner;
        damage->SetManagers(initialiser->gameVfx, initialiser->vehicleVfx);
        return damage;
    }
    std::vector<GameLaneController*> Lanes(bool playerRoad) const;
    RoadControllerGame* Road(bool playerRoad) const;
    // Gives the first light of the wanted kind in the built scene, or null before Build.
    TrafficLight* Light(bool userControlled) const;
    // A vehicle from the pool driving on the lane, its front at the world distance from the start.
    VehicleMiniGame* Place(GameLaneController* lane, float frontDistance, float speedFraction);
    // Dereferences the initialiser, so it is for use once SetUp has created it.
    Quorvale::NotificationManagement::NotificationManager& Bus() const { return *initialiser->NotificationManager(); }

    engine::HeadlessDriver driver{0.02};
    GameRulesInitialiser* initialiser = nullptr;
    std::vector<engine::SceneObject*> roots;
    RuleRecorder recorder;
    std::vector<std::string> reports;
    // The sink is a member, so it already catches exceptions reported during SetUp. It must stay
    // declared after reports: members are destroyed in reverse order, so the list it writes to
    // outlives it.
    engine::ScopedExceptionSink sink{[this](const std::string&, std::exception_ptr e, const engine::Object*) {
        reports.push_back(engine::DescribeException(e));
    }};
};

// Writes the scene as JSON text. Player lanes run along z, 4 units apart in x; crossing lanes run
// along x at half the length, 4 units apart in z. Objects refer to each other by id, so an id
// changed in one place must change in the "$ref" entries too.
inline std::string GameCrossroads::SceneText() const {
    auto n = [](float v) { return std::to_string(v); };
    const float junction = length * 0.5f;
    auto lane = [&](bool player, int i) {
        const std::string name = std::string(player ? "Player" : "Crossing") + "Lane" + std::to_string(i);
        float x0, z0, x1, z1, px, pz;
        if (player) {
            x0 = x1 = 4.0f * static_cast<float>(i);
            z0 = 0.0f;
            z1 = length;
            px = x0;
            // The passed point lies 2 units beyond the space given to the crossing lanes: with
            // length 60 and one crossing lane it is 30 + 4 + 2 = 36.
            pz = junction + 4.0f * static_cast<float>(crossingLanes) + 2.0f;
        } else {
            z0 = z1 = junction + 4.0f * static_cast<float>(i);
            x0 = -junction;
            x1 = junction;
            // The same rule for the other direction: two player lanes put the passed point at x =
            // 10.
            px = 4.0f * static_cast<float>(playerLanes) + 2.0f;
            pz = z0;
        }
        // These strings carry their own "#", unlike the lane names below, where it is written in
        // front of the name.
        const std::string light = player ? "#playerLight" : "#crossingLight";
        // Each id is the lane's name plus a suffix, such as "PlayerLane0Route", which keeps ids
        // distinct between lanes. The lane id is the index for player lanes and 100 plus the index
        // for crossing lanes, so the two ranges stay apart for up to 100 player lanes.
        return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "components": [
              {"type": "Fennmoor.GameLaneController", "values": {"vehicleRoute": {"$ref": "#)" +
               name + R"(Route"}, "laneId": )" + std::to_string(player ? i : 100 + i) + R"(}}],
            "children": [
              {"name": "Route", "id": ")" +
               name + R"(Route", "components": [
                {"type": "Fennmoor.VehicleRouteMiniGame", "values": {"trafficLights": [{"$ref": ")" +
               light + R"("}],
                 "routeStart": {"$ref": "#)" +
               name + R"(Start"}, "routeEnd": {"$ref": "#)" + name + R"(End"},
                 "passedJunctionTransform": {"$ref": "#)" +
               name + R"(Passed"}}}],
               "children": [
                 {"name": "Start", "id": ")" +
               name + R"(Start", "transform": {"position": [)" + n(x0) + ", 0, " + n(z0) + R"(]}},
                 {"name": "End", "id": ")" +
               name + R"(End", "transform": {"position": [)" + n(x1) + ", 0, " + n(z1) + R"(]}},
                 {"name": "Passed", "id": ")" +
               name + R"(Passed", "transform": {"position": [)" + n(px) + ", 0, " + n(pz) + R"(]}}]}]})";
    };
    auto road = [&](bool player, int count) {
        // Two lists grow side by side: lanes holds the child objects themselves, refs the
        // references the road controller uses to find them in the same order.
        std::string lanes, refs;
        for (int i = 0; i < count; ++i) {
            if (i) {
                lanes += ",";
                refs += ",";
            }
            lanes += lane(player, i);
            refs +=
                R"({"$ref": "#)" + std::string(player ? "Player" : "Crossing") + "Lane" + std::to_string(i) + R"("})";
        }
        return R"({"name": ")" + std::string(player ? "PlayerRoad" : "CrossingRoad") + R"(", "components": [
            {"type": "Fennmoor.RoadControllerGame", "values": {"isPlayerRoad": )" +
               (player ? "true" : "false") + R"(, "laneControllers": [)" + refs +
               R"(], "activePhysicsRegion": {"$ref": "#region"}}}],
            "children": [)" +
               lanes + "]}";
    };
    std::string objects = road(true, playerLanes);
    // With no crossing lanes the crossing road is left out entirely, so Road(false) gives null.
    // The crossing light and the region are still written.
    if (crossingLanes > 0) objects += "," + road(false, crossingLanes);
    // The player's stop point is at z = lightAt. The crossing one is 10 units from the start of
    // its lanes: x = -20 for a length of 60.
    objects += R"(, {"name": "PlayerLight", "id": "playerLight", "components": [
            {"type": "Fennmoor.TrafficLight", "values": {"isUserControlled": true, "stopTransform": {"$ref": "#stop"}}}],
          "children": [{"name": "Stop", "id": "stop", "transform": {"position": [0, 0, )" +
               n(lightAt) + R"(]}}]},
        {"name": "CrossingLight", "id": "crossingLight", "components": [
            {"type": "Fennmoor.TrafficLight", "values": {"stopTransform": {"$ref": "#crossingStop"}}}],
          "children": [{"name": "CrossingStop", "id": "crossingStop", "transform": {"position": [)" +
               n(-junction + 10.0f) +
               R"(, 0, 0]}}]},
        {"name": "Region", "id": "region", "layer": )" +
               std::to_string(kRegionLayer) + R"(, "transform": {"position": [0, 0, )" + n(junction) + R"(]},
          "components": [{"type": "Engine.BoxCollider", "values": {"isTrigger": true}}]})";
    return R"({"format": 1, "objects": [)" + objects + "]}";
}

// Can also be called again within a test to start over, because it resets the runtime and
// overwrites the tuning it uses.
inline void GameRulesTest::SetUp() {
    // Comes first, so that everything below is created in a fresh runtime.
    engine::Runtime::Reset();
    engine::Time::SetFixedDeltaTime(0.02);
    auto& tuning = GameTuning();
    tuning.nearMissProximity = 0.0f;
    tuning.vehicleAccelerationTimeToReachTopSpeed = 2.0f;
    tuning.vehicleBrakeTimeToComeToHaltFromTopSpeed = 1.0f;
    tuning.vehicleMinDistanceFromVehicleInFront = 1.0f;
    tuning.spawnVehicleRequiredWorldSpace = 2.0f;
    tuning.nearMissProximity = 1.0f;
    DataStorageMiniGameNode::MiniGameDifficulty row;
    row.vehicleTopSpeed = 10.0f;
    // Both roads get the same spawn times and ramp, so an expected number holds for a player lane
    // and a crossing lane alike.
    row.playerMinSpawnTime = row.enemyMinSpawnTime = 1.0f;
    row.playerMaxSpawnTime = row.enemyMaxSpawnTime = 3.0f;
    row.playerTimeToMaxDifficulty = row.enemyTimeToMaxDifficulty = 60.0f;
    row.playerAdditionalSpawnTimeMultiplier = row.enemyAdditionalSpawnTimeMultiplier = 2.0f;
    tuning.miniGameDifficultyLevels = {row};
    // The tables are static, so rows from an earlier test are still there until they are cleared.
    VehicleRows().clear();
    for (const char* id : {"compact", "cashvan", "truck"}) {
        auto vehicle = std::make_shared<DataStorageVehicle>();
        vehicle->explosionId = "Small";
        vehicle->armour = 10.0f;
        // The truck is 40 times as heavy as the others, which gives tests a clear contrast in
        // mass.
        vehicle->mass = std::string(id) == "truck" ? 40 : 1;
        vehicle->value = 5;
        VehicleRows()[id] = vehicle;
    }
    ExplosionRows().clear();
    // The same four ids as the game's content. Radius and force rise from Small to Large, and the
    // tap explosion equals Small.
    for (const auto& [id, radius, force] : {std::tuple{"Small", 4.0f, 10.0f}, std::tuple{"Medium", 6.0f, 20.0f},
                                            std::tuple{"Large", 8.0f, 40.0f}, std::tuple{"Tapsplosion", 4.0f, 10.0f}}) {
        auto record = std::make_shared<DataStorageExplosion>();
        record->explosionId = id;
        record->radius = radius;
        record->force = force;
        ExplosionRows()[id] = record;
    }
    (void)Quorvale::KilnAsyncExecution::OfRoot();
    initialiser = AddInitialiser(engine::SceneObject::Create("Initialiser"));
    // One frame runs before the managers are used, since their pointers are filled in by
    // OnInitialise.
    Step();
    // The fixed seed makes the pool's random choices the same in each run.
    initialiser->pool->SetRandom(std::make_shared<sys::RandomGenerator>(7));
    // Drops what earlier runs and the start-up frame left behind, so a test sees only its own
    // messages and exceptions. The recorder is attached after this, to the bus of the new
    // initialiser.
    recorder.log.clear();
    reports.clear();
    recorder.Attach(Bus());
}

// The blank vehicle (body, damage, game vehicle) and one box model per type, into the pool.
inline void MakeVehicleTemplates(VehiclePoolManager& pool, const std::vector<std::string>& types, float modelLength = 4.0f) {
    auto* blank = engine::SceneObject::CreateTemplate("MiniGameVehicle");
    blank->SetLayer(kVehicleLayer);
    auto* body = blank->AddComponent<engine::Rigidbody>();
    // Without a ground to rest on, vehicles must not be pulled down while they drive.
    body->SetUseGravity(false);
    blank->AddComponent<MiniGame::MiniGameVehicleDamage>();
    blank->AddComponent<VehicleMiniGame>();
    pool.vehicleBlankTemplate = blank;
    for (const auto& type : types) {
        auto* model = engine::SceneObject::CreateTemplate("model_" + type);
        model->SetLayer(kVehicleLayer);
        auto* box = model->AddComponent<engine::BoxCollider>();
        // Length lies along z, so the default model is 2 wide, 1 high and 4 long. Tests that place
        // vehicles by their front rely on it.
        box->SetSize({2.0f, 1.0f, modelLength});
        auto* vehicleModel = model->AddComponent<VehicleModelMiniGame>();
        // The same box is both the main collider and the single entry of the collider list.
        vehicleModel->mainCollider = box;
        vehicleModel->colliders.emplace_back(box);
        pool.vehicleModelObjects[type] = model;
    }
}

// The crossroads' objects in the active scene, the physics region sized over the crossing lanes.
inline std::vector<engine::SceneObject*> BuildCrossroads(const GameCrossroads& crossroads) {
    // The text passed beside the scene is a label in place of a file name. With the default
    // crossroads the region becomes 60 by 4 by 12: 4 for the one crossing lane plus 8 extra.
    auto roots = engine::SceneFormat::Build(engine::SceneFormat::Parse(crossroads.SceneText(), "game crossroads"),
                                            engine::Scenes::GetActiveScene());
    for (engine::SceneObject* root : roots)
        if (root->name() == "Region")
            root->GetComponent<engine::BoxCollider>()->SetSize(
                {crossroads.length, 4.0f, 4.0f * static_cast<float>(crossroads.crossingLanes) + 8.0f});
    return roots;
}

inline void GameRulesTest::MakeTemplates(const std::vector<std::string>& types, float modelLength) {
    MakeVehicleTemplates(*initialiser->pool, types, modelLength);
}

// The frame between building and wiring gives the new components their start-up before the road
// manager collects them from the roots. InitialiseComponents comes last, as it works on the
// references just established.
inline void GameRulesTest::Build(const GameCrossroads& crossroads) {
    roots = BuildCrossroads(crossroads);
    Step();
    initialiser->roads->EstablishReferences(roots, nullptr);
    initialiser->roads->InitialiseComponents();
}

// Gives an empty list when the road does not exist. The order is that of the road's controllers,
// so index 0 is the lane written first.
inline std::vector<GameLaneController*> GameRulesTest::Lanes(bool playerRoad) const {
    std::vector<GameLaneController*> lanes;
    if (RoadControllerGame* road = Road(playerRoad))
        for (const auto& lane : road->LaneControllers()) lanes.push_back(lane.get());
    return lanes;
}

// Skips empty entries and gives null when there is no road of that kind, as after a build without
// crossing lanes.
inline RoadControllerGame* GameRulesTest::Road(bool playerRoad) const {
    for (const auto& road : initialiser->roads->roadControllers)
        if (road && road->IsPlayerRoad() == playerRoad) return road.get();
    return nullptr;
}

inline TrafficLight* GameRulesTest::Light(bool userControlled) const {
    for (engine::SceneObject* root : roots)
        for (TrafficLight* light : root->GetComponentsInChildren<TrafficLight>(true))
            if (light->IsUserControlled() == userControlled) return light;
    return nullptr;
}

// Always takes a "compact", so that type needs a template first; the pool's result is not checked
// for null. speedFraction is a share of top speed: 0 stands still, 1 is full speed.
inline VehicleMiniGame* GameRulesTest::Place(GameLaneController* lane, float frontDistance, float speedFraction) {
    auto* vehicle = dynamic_cast<VehicleMiniGame*>(initialiser->pool->GetVehicle("compact"));
    vehicle->ActivateVehicle(true);
    // The vehicle must be on the lane before it is positioned, because the offsets below are
    // shares of that lane's route.
    lane->SpawnVehicle(static_cast<Vehicle*>(vehicle));
    VehicleDriveMiniGame* drive = vehicle->GameDrive();
    const float length = lane->vehicleRoute->RouteLength();
    // The drive stores the vehicle's own position, not its front, so the distance to the front is
    // taken off. A front at 3 on a route of 60 lies at 0.05, and the stored fraction is that much
    // less the front offset.
    drive->SetFractionAlongRoute(frontDistance / length - drive->vehiclePositionToFrontLengthAsFractionOfRoute);
    drive->CurrentSpeed = drive->TopSpeed() * speedFraction;
    // Moves the object to the new fraction at once, so a test can use its position without running
    // a frame.
    drive->UpdateVehicleTransform();
    return vehicle;
}

}  // namespace Fennmoor::GameRulesTests
