/*
 * Starts a local session on a copied metadata file and puts the map on the profile that session
 * plays with, so a command sent by the map changes the same profile a test inspects. SetUp does
 * this in strict order: content files and settings, then the managers, then the loaded data, then
 * the session, and the HUD and listeners last. A test calls LoadTown before it touches plots or
 * models, acts through the map, and then reads the HUD's call log, the overlay requests and the
 * analytics events. Popup completions, overlay handles and deferred asset arrivals are kept until
 * the test answers, releases or delivers them, so states in the middle of a load or a popup can be
 * checked.
 */
#pragma once
// The town with its session: the map of the map tests (recorded asset loads, markers built in
// code) over the emulated game server's local session on a data set of its own
// (fixtures/map_rules_metadata_storage.json), a HUD that records what the map asks of it, a
// currency overlay stand-in that holds the handles it is given, and counted input blocks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content/files.hpp"
#include "engine/core/services/application.hpp"
#include "engine/lang/enum.hpp"
#include "framework/core/time/TimingManager.hpp"
#include "framework/io/files/FileManager.hpp"
#include "game/junction/shared/SharedNotifications.hpp"
#include "game/junction/vfx/MapVfxManager.hpp"
#include "game/map/BuildingHighlightAccessor.hpp"
#include "game/map/JunctionAnimation.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapManager.hpp"
#include "game/session/GameLocalSessionManager.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/game/map/map_town_fixture.hpp"
#include "tests/game/session/rules_sample.hpp"
#include "tests/support/source_dir.hpp"
#include "tests/support/temp_folder.hpp"

namespace Fennmoor::MapSessionTests {

namespace fs = std::filesystem;
using Local = GameSessionManager::GameSessionLocal;
using C = GameSessionManager::GameSessionCommon;

// Every call the map makes on its HUD, as text; the popups' completions are kept to be answered.
class RecordingHud : public MapManager::IHud {
public:
    // One entry per recorded call in call order: the method's name, then its recorded arguments
    // separated by spaces, such as "ShowHud Quick". Tests compare whole entries, so a change of
    // wording here breaks their expectations.
    std::vector<std::string> calls;
    // Empty until the matching popup has been opened, and replaced when it is opened again.
    // Calling an empty one throws, so tests assert on it first.
    std::function<void()> destroyConfirm;
    std::function<void(std::string, MapManager::BuildMenuCompletionMode)> buildMenuCompletion;
    std::function<void(std::string, MapManager::BuildMenuCompletionMode)> infoCompletion;
    std::function<void(MapManager::SpendPanelResult)> spendCompletion;
    // Level-ups are kept in a list and not in a single slot, so a second one does not overwrite
    // the callbacks of the first.
    struct LevelUp {
        int level;
        std::function<void()> displayed;
        std::function<void()> completion;
    };
    std::vector<LevelUp> levelUps;
    // Answers the map gets from the two queries below; a test sets them before the action that
    // asks.
    bool decorationRadial = false;
    bool productionClosing = false;

    void Refresh() override {}
    void OnClose() override {}
    float EventInfoYPosition() const override { return 0.0f; }
    sys::Vector3 GetJunctionRingScreenPosition(int) const override { return {}; }
    sys::Vector3 GetEventRingScreenPosition() const override { return {}; }
    sys::Vector3 GetBuildMenuScreenPosition() const override { return {}; }
    bool Interactable() const override { return true; }
    bool BuildingRadialInteractable() const override { return true; }

    void ShowHud(MapHudHideMode mode) override { calls.push_back("ShowHud " + sys::EnumToString(mode)); }
    void HideHud(MapHudHideMode mode) override { calls.push_back("HideHud " + sys::EnumToString(mode)); }
    void OpenBuildMenu(std::function<void(std::string, MapManager::BuildMenuCompletionMode)> completion) override {
        calls.push_back("OpenBuildMenu");
        buildMenuCompletion = std::move(completion);
    }
    // Only the id and the first completion are kept. The mode, the panel data and the last
    // callback are dropped, so a test cannot tell from the log which mode was asked for.
    void OpenInfoPanel(const std::string& id, MapManager::BuildMenuCompletionMode, std::shared_ptr<UiDataPanelBuildMenu>,
                       std::function<void(std::string, MapManager::BuildMenuCompletionMode)> completion, std::function<void()>) override {
        calls.push_back("OpenInfoPanel " + id);
        infoCompletion = std::move(completion);
    }
    void OpenDestroyBuilding(std::function<void()> completion, MapManager::DestroyBuildingMode mode) override {
        calls.push_back("OpenDestroyBuilding " + sys::EnumToString(mode));
        destroyConfirm = std::move(completion);
    }
    // Of the many numbers only the soft cost is logged, between the reason and the id: an upgrade
    // costing 400 gives "OpenPopupSpend Upgrading 400 bakery". The store callback is dropped, so a
    // test can answer the popup only through spendCompletion.
    void OpenPopupSpend(ReasonsForPurchasing reason, MapManager::SpendPanelMode, int, int soft, int, int, int, const std::string&,
                        const std::string&, const std::string&, std::function<void(MapManager::SpendPanelResult)> completion,
                        std::function<void(MapManager::StoreSection)>, int, const std::string&, const std::string& id) override {
        calls.push_back("OpenPopupSpend " + sys::EnumToString(reason) + " " + std::to_string(soft) + " " + id);
        spendCompletion = std::move(completion);
    }
    void OpenLevelUp(int level, std::function<void()> displayed, std::function<void()> completion) override {
        calls.push_back("OpenLevelUp " + std::to_string(level));
        levelUps.push_back({level, std::move(displayed), std::move(completion)});
    }
    void SetCanUpdateCityLevel(bool value) override { calls.push_back(std::string("CanUpdateCityLevel ") + (value ? "true" : "false")); }
    bool DecorationRadialInteractable() const override { return decorationRadial; }
    // The entry holds the type and not the plot, so two buildings of one type give equal entries.
    // The building is dereferenced and must not be null.
    void DisplayBuildingRadial(const std::shared_ptr<Profile::Building>& building, Rarity) override {
        calls.push_back("DisplayBuildingRadial " + building->type);
    }
    void HideBuildingRadial() override { calls.push_back("HideBuildingRadial"); }
    void DisplayDecorationRadial(const std::shared_ptr<Profile::Decoration>& decoration) override {
        calls.push_back("DisplayDecorationRadial " + decoration->decorationId);
    }
    void HideDecorationRadial() override { calls.push_back("HideDecorationRadial"); }
    void OpenProduction(const std::shared_ptr<Profile::Building>& building) override { calls.push_back("OpenProduction " + building->type); }
    void CloseProduction() override { calls.push_back("CloseProduction"); }
    bool ProductionPanelClosing() const override { return productionClosing; }
    void AddProductionIcon(const std::shared_ptr<Profile::Building>& building, const std::string& id) override {
        calls.push_back("AddProductionIcon " + building->type + " " + id);
    }
    void RemoveProductionIcon(const std::shared_ptr<Profile::Building>& building) override {
        calls.push_back("RemoveProductionIcon " + building->type);
    }
    void AddJunctionRing(int junctionId) override { calls.push_back("AddJunctionRing " + std::to_string(junctionId)); }

    // Matches a whole entry, so "OpenInfoPanel" alone does not find "OpenInfoPanel bakery". It
    // says nothing about order or number; clear calls first to ask about one step only.
    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
};

// The town map whose input blocks are counted, whose effects are recorded by type and whose
// pressure touches name their building.
class SessionMap : public engine::ComponentT<SessionMap, MapTownTests::TownMap> {
public:
    // The number of input blocks now held: BlockUiInput raises it and the first release of a
    // handle lowers it, so 0 means that no block is left.
    int inputHolds = 0;
    std::vector<std::string> effects;
    // Returned for every pressure touch whatever its position, so it must be filled before the
    // touch is triggered.
    std::vector<MapBuilding*> pressed;
    bool guided = false;

    // While deferring, building models wait in `waiting` until ArriveAll.
    bool deferBuildings = false;
    // The unlock sequence's animation: held until ArriveAll, or failing.
    bool deferSequence = false;
    // Read when the animation arrives and not when it is requested, so with deferSequence a test
    // can still change it before ArriveAll.
    bool failSequence = false;
    std::vector<std::function<void()>> waiting;
    // Picks a branch by the asset's name. Each special branch returns, since falling through to
    // TownMap would load the asset a second time and run its callbacks twice.
    void RequestAsset(const std::string& name, bool clone, const std::shared_ptr<Quorvale::IAssetHandle>& parent, AssetArrival arrival,
                      std::function<void()> finaliseAction) override {
        if (name.find("Sequence=unlockjunction") != std::string::npos) {
            // Recorded here because this branch does not go through TownMap::RequestAsset, which
            // records the other names.
            requested.push_back(name);
            // Captures copies, because a deferred arrival runs after this call's arguments are
            // gone.
            auto arrive = [this, name, arrival, finaliseAction]() {
                // The finalise action below runs after a failure too, unlike for the names in
                // TownMap's failing set, where neither callback runs.
                if (failSequence) ReportAssetFailure(name);
                else if (arrival) {
                    engine::SceneObject* object = engine::SceneObject::Create(name);
                    // The component and its duration are in place before the object is handed
                    // over, so the receiver finds a complete animation.
                    object->AddComponent<JunctionAnimation>()->duration = 0.5f;
                    arrival(object);
                }
                if (finaliseAction) finaliseAction();
            };
            if (deferSequence) waiting.push_back(arrive);
            else arrive();
            return;
        }
        if (name == CameraAsset) {
            // Wraps the arrival so that the camera built by TownMap gains its glide component
            // before the map receives it. The wrapper calls the inner arrival unchecked, so a
            // camera request must bring one.
            TownMap::RequestAsset(name, clone, parent, [arrival](engine::SceneObject* object) {
                auto* glides = object->AddComponent<MapCameraInterpolator>();
                // The targets lie at x = 0, 100 and 200, the positions BuildMarkers gives the
                // roots of junctions 0, 1 and 2.
                for (int j = 0; j < 3; ++j) glides->targetList.push_back(MapCameraTarget{{100.0f * j, 0.0f, 0.0f}, 0.0f, 45.0f, 120.0f});
                arrival(object);
            }, std::move(finaliseAction));
            return;
        }
        if (name.rfind("prefab_building_selection", 0) == 0) {
            // A junction's four plot highlights.
            engine::SceneObject* object = engine::SceneObject::Create(name);
            auto* accessor = object->AddComponent<BuildingHighlightAccessor>();
            // The index in the list is the plot's number: touching highlight 3 of junction 1
            // builds on plot 3 of that junction.
            for (int i = 0; i < 4; ++i) {
                engine::SceneObject* highlight = engine::SceneObject::Create("highlight" + std::to_string(i));
                highlight->transform().SetParent(&object->transform(), false);
                accessor->highlights.emplace_back(highlight);
            }
            // Highlights arrive at once even while buildings are deferred, and their names are not
            // added to requested.
            if (arrival) arrival(object);
            if (finaliseAction) finaliseAction();
            return;
        }
        if (deferBuildings && name.rfind("ObjectType=building", 0) == 0) {
            // The name enters requested only when the wait ends, since TownMap adds it. A test
            // that counts requests while deferring will not find these yet.
            waiting.push_back([this, name, clone, parent, arrival, finaliseAction]() {
                // Named with its class on purpose: a virtual call would come back to the deferring
                // branch and queue the building again while deferBuildings is set.
                TownMap::RequestAsset(name, clone, parent, arrival, finaliseAction);
            });
            return;
        }
        TownMap::RequestAsset(name, clone, parent, std::move(arrival), std::move(finaliseAction));
    }
    void ArriveAll() {
        // The list is taken out before it is run. An arrival may request further assets that are
        // deferred in turn, and adding those to the vector being walked would invalidate the loop;
        // they wait for the next ArriveAll instead.
        auto pending = std::move(waiting);
        waiting.clear();
        for (auto& arrive : pending) arrive();
    }

    std::shared_ptr<Quorvale::IHandle> BlockUiInput() override {
        // Counts one block. It points into the map's counter, so it must be released while the map
        // still exists.
        struct Hold : Quorvale::IHandle {
            int* count;
            bool held = true;
            explicit Hold(int* c) : count(c) { ++*count; }
            // Dropping the last reference releases the block too, so a forgotten Cancel does not
            // leave the count raised for good.
            ~Hold() override { Cancel(); }
            bool Cancel() override {
                // Only the first release counts. With two holds the count is 2; cancelling one
                // gives 1, and destroying that same one later leaves it at 1.
                if (!held) return false;
                held = false;
                --*count;
                return true;
            }
        };
        return std::make_shared<Hold>(&inputHolds);
    }
    engine::SceneObject* VfxInstance(const std::optional<MapVfxType>& type) override {
        // A call without a type is logged as "none", so that it still shows in the count and order
        // of effects.
        effects.push_back(type ? sys::EnumToString(*type) : "none");
        // The map gets no effect object, so tests can check which effects were asked for but not
        // how they behave.
        return nullptr;
    }

protected:
    std::vector<MapBuilding*> PressureTouchedBuildings(const Quorvale::NotificationSinglePressureTouch&) override { return pressed; }
    bool OnboardingGuided() const override { return guided; }
};

// Doubles as the common initialiser, so code that asks for the session or the data manager gets
// the ones acquired here. The command and accessor stay empty until the fixture's SetUp acquires
// the session.
class SessionInitialiser : public engine::ComponentT<SessionInitialiser, Quorvale::Initialiser>, public ICommonInitialiser {
public:
    Fennmoor::DataManager* data = nullptr;
    GameSessionManager* sessions = nullptr;
    SessionMap* map = nullptr;
    MapTownTests::TownDecorations* decorations = nullptr;
    std::shared_ptr<GameSessionManager::IGameCommandSession> command;
    std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;

    const std::shared_ptr<GameSessionManager::IGameCommandSession>& CommandSession() const override { return command; }
    const std::shared_ptr<GameSessionManager::IGameSessionAccessor>& GameSession() const override { return accessor; }
    bool OnboardingGuided() const override { return false; }
    Fennmoor::DataManager* DataManager() const noexcept override { return data; }

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        data = AcquireManager<Fennmoor::DataManager>();
        AcquireManager<DataTests::OnboardingManagerDouble>();
        sessions = AcquireManager<GameSessionManager>();
        AcquireManager<Quorvale::Io::FileManager>();
        AcquireManager<Quorvale::Timing::TimingManager>();
        map = AcquireManager<SessionMap>(typeid(MapManager));
        decorations = AcquireManager<MapTownTests::TownDecorations>();
        // The two managers reach each other only through these pointers, which can be set once
        // both exist. Without them Decorations() and Map() return null.
        map->decorations = decorations;
        decorations->map = map;
    }
};

// What the currency overlay was asked to animate; it holds the handles until Finish.
struct OverlayRequest {
    // The shared handles keep level-ups and input blocked for as long as an entry lives, as a
    // running animation would.
    std::string type;
    int count = 0;
    std::shared_ptr<Quorvale::IHandle> levelUp;
    std::shared_ptr<Quorvale::IHandle> input;
};

// Carries no state; it only gives the fixture's subscriptions an owner.
struct Ear : Quorvale::NotificationManagement::INotificationListener {};

class MapSessionTest : public DataManagerTests::DataManagerTest {
public:
    void SetUp() override {
        DataManagerTest::SetUp();
        content.InstallMainSheets();
        // Must follow InstallMainSheets, whose metadata file it may overwrite, and precede
        // LoadAssets, which should read the replaced one.
        fs::copy_file(fs::path(fm_support::SourceDir()) / "tests/game/map/fixtures/map_rules_metadata_storage.json",
                      content.root() / "content/Resources/Data/metadata_storage.json", fs::copy_options::overwrite_existing);
        auto& settings = engine::Settings::Current();
        // Set before the initialiser is created, so managers acquired during its start already
        // find the temporary folder and the device id.
        settings.Set("data", folder.path().string());
        settings.Set("device.id", "device-0001");
        scene = engine::SceneObject::Create("Initialiser")->AddComponent<SessionInitialiser>();
        // The manager pointers are filled by OnInitialise. The assertion after this frame ends the
        // set-up if that has not happened.
        Step();
        ASSERT_NE(scene->map, nullptr);
        map = scene->map;
        // The data is loaded before the session is acquired.
        Await(scene->data->LoadAssets(nullptr));
        scene->sessions->AcquireSession<Local, GameLocalSessionManager>(scene->command, scene->accessor);
        // The command interface is narrowed to the local session, because the state, the original
        // profile and Start are used through that type.
        local = std::dynamic_pointer_cast<Local>(scene->command);
        ASSERT_TRUE(local);
        ASSERT_TRUE(Pump([&] { return local->State() == Quorvale::Game::BaseSessionManager::State::StartReady; }));
        town = SessionTests::SampleTown();
        town->AddCurrency("soft", 900);
        town->AddCurrency("park", 3);
        town->AddCurrency("monument", 2);
        // The profile is handed over between StartReady and Start, so the balances added above are
        // part of what the session starts with.
        local->SetOriginalPlayerProfile(town);
        local->Start<Profile>({});
        ASSERT_TRUE(Pump([&] { return local->State() == Quorvale::Game::BaseSessionManager::State::Started; }));
        // Read again after the start, because the profile the session plays on need not be the
        // object handed in. Checks against the old pointer could miss the effects of commands.
        town = local->PlayerProfile();
        map->profile = town;
        analytics.clear();
        overlay.clear();
        hud = std::make_shared<RecordingHud>();
        map->SetMapHud(hud);
        // The listeners are added after the session has started, so its start-up notifications do
        // not appear in the two lists.
        map->Listen<NotificationCurrencyAnimateToTarget>(
            &ear, std::function<void(const NotificationCurrencyAnimateToTarget&)>([this](const NotificationCurrencyAnimateToTarget& n) {
                overlay.push_back({n.currencyType, n.numberToSpawn, n.levelUpBlocker, n.inputBlocker});
            }));
        map->Listen<NotificationSendCustomAnalyticsEvent>(
            &ear, std::function<void(const NotificationSendCustomAnalyticsEvent&)>(
                      [this](const NotificationSendCustomAnalyticsEvent& n) { analytics.push_back(n); }));
    }
    void TearDown() override {
        // The checks are needed because TearDown also runs after a SetUp that stopped at a failed
        // assertion.
        if (scene && scene->sessions) scene->sessions->SetCommandErrorHandler(nullptr);
        // Clearing the list lets its handles go while the map is still there, since a Hold writes
        // to the map's counter when it is destroyed.
        overlay.clear();
        hud.reset();
        local.reset();
        DataManagerTest::TearDown();
    }

    // Runs frames until the condition holds. The result must be asserted, since false means it was
    // not met.
    bool Pump(const std::function<bool()>& done) {
        return session_test::PumpUntil([this] { Step(); }, done);
    }
    // The town on three junctions' markers (the profile unlocks the first two), loaded and placed.
    void LoadTown(int junctions = 3) {
        std::vector<MapTownTests::PlotSpec> specs;
        // Each junction gets all four plots. With the default of 3, junctions 0 and 1 are unlocked
        // and junction 2 is locked, which gives tests both kinds.
        for (int j = 0; j < junctions; ++j) specs.push_back({j, {0, 1, 2, 3}});
        // The markers have to be collected before assets are requested, as the models are placed
        // on them. Assets arrive during the next call unless a defer flag was set beforehand.
        map->CollectScene(MapTownTests::BuildMarkers(specs));
        map->LoadTownAssets(nullptr);
        map->CompleteLoading();
        Step();
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(map->SessionActionsRegistered());
    }
    // The currency overlay's animations end: it releases every handle it holds.
    void FinishOverlay() {
        // The entries stay in the list with their handles cancelled, so a test can still read
        // types and counts afterwards.
        for (auto& request : overlay) {
            if (request.levelUp) request.levelUp->Cancel();
            if (request.input) request.input->Cancel();
        }
    }
    // Dereferences the lookup, so the junction and plot must be among the loaded markers.
    BuildingLocator& Plot(int junction, int location) { return *map->GetBuildingLocator(junction, location); }
    // Asks the plot anew at each call. After a move the same coordinates can give a different
    // model, so keep no result across one.
    MapBuilding* ModelAt(int junction, int location) { return Plot(junction, location).mapBuilding.get(); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics) names.push_back(event.eventName());
        return names;
    }
    // Gives the first event of that name, or null. The pointer goes into the analytics vector and
    // is invalid once another event is recorded.
    const NotificationSendCustomAnalyticsEvent* Event(const std::string& name) const {
        for (const auto& event : analytics)
            if (event.eventName() == name) return &event;
        return nullptr;
    }
    static int IntOf(const NotificationSendCustomAnalyticsEvent& event, const std::string& key) {
        sys::Any value;
        // A missing key gives -1, which cannot be told from a stored -1. The value itself has to
        // be an int.
        if (!event.parameters().TryGetValue(key, value)) return -1;
        return value.Get<int>();
    }

    // Declared first and so destroyed last of these members, after those that may still refer to
    // its files.
    test_support::TempFolder folder{"map-session"};
    session_test::ScopedPreferences preferences;
    SessionInitialiser* scene = nullptr;
    SessionMap* map = nullptr;
    std::shared_ptr<Local> local;
    std::shared_ptr<Profile> town;
    std::shared_ptr<RecordingHud> hud;
    Ear ear;
    std::vector<OverlayRequest> overlay;
    std::vector<NotificationSendCustomAnalyticsEvent> analytics;
};

}  // namespace Fennmoor::MapSessionTests
