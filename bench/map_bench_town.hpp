/*
 * Builds in code a town that a benchmark can use at once, with no scene file and no loading
 * screen. Town creates the initialiser and steps one frame, fills the profile and the scene
 * objects with matching ids, puts the session into the initialiser, and only then lets the map
 * collect the markers. Destroying a Town resets the global runtime, so two of them must not be
 * alive together.
 */
#pragma once
// The map benchmarks' town: a map manager over a game session of plain rules (no data), with
// junctions of four plots each built in code and a profile naming them.
#include <memory>
#include <vector>

#include "engine/core/registration.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapManager.hpp"
#include "game/map/MapRegistration.hpp"
#include "game/session/GameCommandSession.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor::MapBench {

// The clock stands still at 0, so rules that read it answer the same however long a benchmark
// runs.
class Session : public GameSessionManager::GameCommandSessionCommon {
public:
    std::int64_t CurrentTime() override { return 0; }
    std::string EventId() const override { return ""; }
    void MigratePlayer() override {}
};

class Map : public engine::ComponentT<Map, MapManager> {
protected:
    bool Visiting() const override { return false; }
    void HideLoadingScreen() override {}
};

// The session pointers stay null until Town assigns them. The getters return references to these
// members, so the later assignment shows through them.
class Initialiser : public engine::ComponentT<Initialiser, Quorvale::Initialiser>, public ICommonInitialiser {
public:
    Map* map = nullptr;
    std::shared_ptr<GameSessionManager::IGameCommandSession> command;
    std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;
    const std::shared_ptr<GameSessionManager::IGameCommandSession>& CommandSession() const override { return command; }
    const std::shared_ptr<GameSessionManager::IGameSessionAccessor>& GameSession() const override { return accessor; }
    bool OnboardingGuided() const override { return false; }
    Fennmoor::DataManager* DataManager() const noexcept override { return nullptr; }

protected:
    // The map pointer is null until this has run, and the timing manager is acquired before the
    // map manager.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::Timing::TimingManager>();
        map = AcquireManager<Map>();
    }
};

// The scene (engine types registered once), the session and the junctions' markers; every plot of
// the profile holds a "house".
struct Town {
    explicit Town(int junctions) : driver(0.02) {
        static const bool registered = (engine::RegisterCoreTypes(), RegisterMapTypes(), true);
        (void)registered;
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<Initialiser>();
        driver.Step();
        profile = std::make_shared<Profile>();
        profile->JunctionList = NewRecordList<Profile::Junction>();
        profile->BuildingList = NewRecordList<Profile::Building>();
        std::vector<engine::SceneObject*> roots;
        for (int j = 0; j < junctions; ++j) {
            profile->JunctionList->push_back(std::make_shared<Profile::Junction>(j));
            engine::SceneObject* root = engine::SceneObject::Create("junction");
            root->AddComponent<JunctionLocator>()->id = j;
            for (int p = 0; p < 4; ++p) {
                // The record and the markers must agree: j is the id on the root, p the one on its
                // child. Town(2) makes 8 buildings, the last at junction 1, plot 3.
                profile->BuildingList->push_back(std::make_shared<Profile::Building>("house", j, p, 0));
                engine::SceneObject* plot = engine::SceneObject::Create("plot");
                plot->transform().SetParent(&root->transform(), false);
                plot->AddComponent<BuildingLocator>()->buildingId = p;
            }
            roots.push_back(root);
        }
        session = std::make_shared<Session>();
        session->SetOriginalPlayerProfile(profile);
        initialiser->command = session;
        initialiser->accessor = session;
        initialiser->map->CollectJunctionAndBuildingLocators(roots);
    }
    // The body runs before the members are destroyed, so the session and the profile are still
    // held during the reset.
    ~Town() { engine::Runtime::Reset(); }

    engine::HeadlessDriver driver;
    Initialiser* initialiser = nullptr;
    std::shared_ptr<Session> session;
    std::shared_ptr<Profile> profile;
};

}  // namespace Fennmoor::MapBench
