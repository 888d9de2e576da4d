#pragma once
// The map HUD under test: the town of the map tests (its camera and plots come from recorded
// asset loads) with the game UI manager, the HUD's and its popups' panels from content/, and a
// game session on the rules sample's data whose commands change the balances.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/services/prefs.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "game/common/IAchievementManager.hpp"
#include "game/common/IDailyChallengeManager.hpp"
#include "game/common/IEventFtueManager.hpp"
#include "game/common/IFennmoorSocialManager.hpp"
#include "game/common/IMissionManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/hud/MapHud.hpp"
#include "game/hud/MapHudPopups.hpp"
#include "game/session/GameCommandSession.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"
#include "tests/game/map/map_town_fixture.hpp"
#include "tests/game/session/rules_sample.hpp"
#include "tests/game/ui/ui_test_support.hpp"

namespace Fennmoor::HudTests {

namespace fs = std::filesystem;
using Hud = MapManager::MapHud;
using Section = Hud::Section;
using Common = GameSessionManager::GameSessionCommon;

class HudSession : public GameSessionManager::GameCommandSessionCommon {
public:
    std::int64_t CurrentTime() override { return now; }
    std::string EventId() const override { return ""; }
    void MigratePlayer() override {}
    // Scripted answers of the overlays' queries (the rules' own where none is set), and counts.
    int GetJunctionCapacity(int junctionId) override {
        ++capacityQueries;
        auto at = capacity.find(junctionId);
        return at != capacity.end() ? at->second : GameCommandSessionCommon::GetJunctionCapacity(junctionId);
    }
    int GetJunctionProduced(int junctionId, bool limitCapacity) override {
        ++producedQueries;
        auto at = produced.find(junctionId);
        return at != produced.end() ? at->second : GameCommandSessionCommon::GetJunctionProduced(junctionId, limitCapacity);
    }
    bool EventActive() override { return eventActive.value_or(GameCommandSessionCommon::EventActive()); }
    int GetEventJunctionSpeedUpCost() override { return speedUpCost; }
    int GetProductionFinishCost(const Profile::Building& building) override {
        return finishCost.value_or(GameCommandSessionCommon::GetProductionFinishCost(building));
    }
    std::int64_t now = SessionTests::SampleNow;
    std::map<int, int> capacity;
    std::map<int, int> produced;
    int capacityQueries = 0;
    int producedQueries = 0;
    std::optional<bool> eventActive;
    int speedUpCost = 0;
    std::optional<int> finishCost;
};

// A command whose processing runs the test's rule steps on the session.
class ScriptedCommand : public Quorvale::Networking::CommandSessionManager::CommandSession::Command {
public:
    std::function<void(HudSession&)> steps;
    void Process() override { steps(*std::dynamic_pointer_cast<HudSession>(Session())); }
    static void Describe(sys::TypeBuilder<ScriptedCommand>& t) {
        t.Named("Tests.HudScriptedCommand", "Tests")
            .Base<Quorvale::Networking::CommandSessionManager::CommandSession::Command>();
    }
};

// The game UI manager on a device that may ask for high-resolution sprites.
class HudUiManager : public engine::ComponentT<HudUiManager, GameUiManager> {
public:
    bool highResolution = false;
    bool HighResolution() const noexcept override { return highResolution; }
};

// The town's map with what the HUD asks of it recorded: production commands and icon taps.
class HudMap : public engine::ComponentT<HudMap, MapTownTests::TownMap> {
public:
    std::vector<std::string> calls;
    void StartProduction(const std::shared_ptr<Profile::Building>& b, const std::string& r) override {
        calls.push_back("start " + b->type + " " + r);
    }
    void FinishProduction(const std::shared_ptr<Profile::Building>& b) override { calls.push_back("finish " + b->type); }
    void OnProductionIconTouched(const std::shared_ptr<Profile::Building>& b) override {
        calls.push_back("touched " + b->type);
    }
    // Dresses each reward model before it arrives (a test gives it renderers, animations, effects).
    std::function<void(engine::SceneObject&)> dressReward;
    void RequestAsset(const std::string& name, bool clone, const std::shared_ptr<Quorvale::IAssetHandle>& parent,
                      AssetArrival arrival, std::function<void()> finaliseAction) override {
        if (dressReward && arrival && name.rfind("ObjectType=reward", 0) == 0)
            arrival = [this, inner = std::move(arrival)](engine::SceneObject* model) {
                if (model) dressReward(*model);
                inner(model);
            };
        TownMap::RequestAsset(name, clone, parent, std::move(arrival), std::move(finaliseAction));
    }
};

class HudInitialiser : public engine::ComponentT<HudInitialiser, UiTests::GameUiInitialiserBase>,
                       public ICommonInitialiser {
public:
    HudUiManager* ui = nullptr;
    GameSessionManager* sessions = nullptr;
    MapTownTests::TownMap* map = nullptr;
    MapTownTests::TownDecorations* decorations = nullptr;
    std::shared_ptr<GameSessionManager::IGameCommandSession> command;
    std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;
    bool guided = false;
    // The remote session's player id a test sets; empty: no remote session.
    std::string remoteId;

    const std::shared_ptr<GameSessionManager::IGameCommandSession>& CommandSession() const override { return command; }
    const std::shared_ptr<GameSessionManager::IGameSessionAccessor>& GameSession() const override { return accessor; }
    bool OnboardingGuided() const override { return guided; }
    Fennmoor::DataManager* DataManager() const noexcept override { return dataManager; }
    bool TryGetRemoteSessionIdentifier(std::string& id) const override {
        id = remoteId;
        return !id.empty();
    }

protected:
    void OnInitialise() override {
        GameUiInitialiserBase::OnInitialise();
        AcquireManager<Quorvale::Timing::TimingManager>();
        sessions = AcquireManager<GameSessionManager>();
        ui = AcquireManager<HudUiManager>(typeid(GameUiManager));
        map = AcquireManager<HudMap>(typeid(MapTownTests::TownMap));
        decorations = AcquireManager<MapTownTests::TownDecorations>();
        map->decorations = decorations;
        decorations->map = map;
        // The social manager and the event onboarding a test bound, if any.
        Quorvale::ManagerBinding<IFennmoorSocialManager>::Acquire(*this);
        // And the meta-game's doubles a test bound.
        Quorvale::ManagerBinding<IMissionManager>::Acquire(*this);
        Quorvale::ManagerBinding<IAchievementManager>::Acquire(*this);
        Quorvale::ManagerBinding<IDailyChallengeManager>::Acquire(*this);
        Quorvale::ManagerBinding<IEventFtueManager>::Acquire(*this);
    }
};

class HudTest : public UiTests::GameUiTest {
public:
    void SetUp() override {
        GameUiTest::SetUp();
        fs::copy_file(
            fs::path(fm_support::SourceDir()) / "tests/game/session/fixtures/rules_sample_metadata_storage.json",
            Content() / "Resources/Data/metadata_storage.json", fs::copy_options::overwrite_existing);
        EditData(Content() / "Resources/Data/metadata_storage.json");
        InstallUiContent();
        PatchData(Content() / "Resources/Data");
        InstallHudContent();
        // The sample's current offer was shown on an earlier arrival: the arrival chain opens
        // nothing in a test that does not ask for it.
        engine::Preferences::SetInt("seen_offer_starter", 1);
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<HudInitialiser>();
        Step();
        ASSERT_NE(initialiser->map, nullptr);
        Await(initialiser->dataManager->LoadAssets(nullptr));
        std::shared_ptr<Quorvale::Networking::CommandSessionManager::IApplicationCommandSession> created;
        std::shared_ptr<Quorvale::Networking::CommandSessionManager::ISessionAccessor> access;
        initialiser->sessions->Quorvale::Networking::CommandSessionManager::AcquireSession<HudSession>(&sender, created,
                                                                                                       access);
        session = std::dynamic_pointer_cast<HudSession>(created);
        ASSERT_TRUE(session);
        session->SetDataManager(initialiser->dataManager);
        town = SessionTests::SampleTown();
        session->SetOriginalPlayerProfile(town);
        initialiser->command = session;
        initialiser->accessor = session;
        map = initialiser->map;
        map->profile = town;
        // The sample's buildings carry no artwork levels; their card pictures need one per level.
        for (const auto& [id, row] : initialiser->dataManager->BuildingMap())
            if (row->artworkLevel.empty()) row->artworkLevel = {0, 1, 2, 3, 4, 5};
    }
    void TearDown() override {
        hud.reset();
        GameUiTest::TearDown();
    }
    // The copied data sheet before it loads: a derived fixture may add rows to it.
    virtual void EditData(const fs::path&) {}

    // A test's own rows, written into the installed data files before they load.
    virtual void PatchData(const fs::path& dataFolder) { (void)dataFolder; }

    // The HUD's panels and the popups' from content/, beside the game UI's fixtures.
    void InstallHudContent() {
        const fs::path source = fs::path(fm_support::SourceDir()) / "content";
        for (const auto& entry : fs::directory_iterator(source / "scenes")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("uiscene_", 0) == 0)
                fs::copy_file(entry.path(), Content() / "scenes" / name, fs::copy_options::overwrite_existing);
        }
        fs::create_directories(Content() / "Resources/Ui");
        for (const auto& entry : fs::directory_iterator(source / "Resources/Ui"))
            fs::copy_file(entry.path(), Content() / "Resources/Ui" / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        engine::Content::RegisterScenes();
    }

    // The town's load (camera, plots) with the HUD; frames until its panel is set up.
    void LoadTown() {
        map->CollectScene(MapTownTests::BuildMarkers({{0, {0, 1, 2, 3}}, {1, {0, 1, 2, 3}}}));
        map->LoadTownAssets(nullptr);
        hud = std::dynamic_pointer_cast<Hud>(
            std::shared_ptr<MapManager::IHud>(map->CurrentHud(), [](MapManager::IHud*) {}));
        ASSERT_TRUE(hud);
        StepUntil([&] { return hud->panelData != nullptr; });
        ASSERT_TRUE(hud->panelData);
    }
    // Frames until the HUD's fade-in has ended.
    void Arrive() {
        LoadTown();
        StepUntil([&] { return hud->Interactable(); });
    }
    // Frames, with the map's HUD refresh, until the condition holds (at most forty).
    template <class F>
    bool Frames(F condition) {
        for (int frame = 0; frame < 40; ++frame) {
            if (condition()) return true;
            Step();
            hud->Refresh();
        }
        return condition();
    }
    void Settle() {
        Frames([] { return false; });
    }

    template <class T>
    std::shared_ptr<T> Open() const {
        for (auto it = hud->panelList.rbegin(); it != hud->panelList.rend(); ++it)
            if (auto found = std::dynamic_pointer_cast<T>(*it)) return found;
        return nullptr;
    }
    void Send(std::function<void(HudSession&)> steps) {
        auto command = session->CreateCommand<ScriptedCommand>();
        command->steps = std::move(steps);
        session->SendMessage(command);
    }
    void SetBalance(const std::string& type, int amount) { town->AddCurrency(type, amount - town->GetCurrency(type)); }
    const Quorvale::Ui::UiDataStorageNodeNumberCountText& Counter(bool soft) const {
        auto& currencies = *hud->panelData->currenciesPanel;
        return soft ? *currencies.softCurrenyCountText : *currencies.hardCurrencyCountText;
    }

    session_test::FakeSender sender;
    session_test::ScopedPreferences preferences;
    HudInitialiser* initialiser = nullptr;
    MapTownTests::TownMap* map = nullptr;
    std::shared_ptr<HudSession> session;
    std::shared_ptr<Profile> town;
    // Not owning: the map holds the HUD.
    std::shared_ptr<Hud> hud;
};

}  // namespace Fennmoor::HudTests
