// The mission chain over the game's real remote session, answered once by the embedded backend and
// once by a backend on the loopback HTTPS server: from the counters' fetch through a placement,
// the idle check, the skip-ahead and two claims to the chain's end, each backend's request log
// shows the requests in the order the chain sends them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/content/files.hpp"
#include "engine/core/services/application.hpp"
#include "engine/lang/json.hpp"
#include "engine/net/http.hpp"
#include "framework/io/files/FileManager.hpp"
#include "framework/session/RizArozarSessionManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageCardPack.hpp"
#include "game/meta/EvaluatingManager.hpp"
#include "game/meta/MissionManager.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/GameSessionRizArozar.hpp"
#include "game/session/ICommonInitialiser.hpp"
#include "game/session/MetaNotifications.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/framework/network/backend_test_support.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/game/data/manager/test_support.hpp"
#include "tests/game/data/onboarding_double.hpp"
#include "tests/support/temp_folder.hpp"

namespace Fennmoor::MetaTests {
namespace {

using ::testing::ElementsAre;
using ChainJson = nlohmann::ordered_json;
using ChainState = Quorvale::Game::BaseSessionManager::State;
using ChainRest = Quorvale::Networking::CommandSessionManager::CommandSession::RestCommand;

// The parameter picks the session, the settings and the log that a run uses; the test body after
// that goes through interfaces that both runs share. SetUp patches the sheets, starts the session
// and notes where the log stands, then the test raises notifications on the mission manager and
// waits until the log has grown by the expected number of requests. The body asks for the
// parameter only once, to learn how many placements the backend already holds.
enum class ChainBackend { Embedded, Loopback };

// The embedded backend's session, logging each resource it answers, in order.
class LoggedEmbeddedSession : public GameSessionManager::GameSessionEmbedded {
public:
    // Static, so that the fixture can read it without a pointer to the concrete session, which is
    // handed out only behind its interfaces. It outlives a test, hence the clear in SetUp.
    static inline std::vector<std::string> log;
    void ProcessResource(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& message,
                         CompleteAction completeAction) override {
        auto command = std::dynamic_pointer_cast<ChainRest>(message);
        // Logged before the base class answers, so the order is that of arrival even if an answer
        // leads to another request. A message that isn't a REST command still takes a place, as
        // "?", and so upsets the comparison instead of vanishing.
        log.push_back(command ? command->Resource() : "?");
        GameSessionEmbedded::ProcessResource(message, std::move(completeAction));
    }
};

// The scene's sessions and data with the missions and the conditions they evaluate; the command
// session is the remote one the test starts.
class ChainInitialiser : public engine::ComponentT<ChainInitialiser, Quorvale::Initialiser>, public ICommonInitialiser {
public:
    Fennmoor::DataManager* data = nullptr;
    GameSessionManager* sessions = nullptr;
    MissionManager* missions = nullptr;
    // Both pointers stay null until SetUp fills them, once the session has reached Started; up to
    // then CommandSession() and GameSession() return empty pointers.
    std::shared_ptr<GameSessionManager::IGameCommandSession> command;
    std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;

    const std::shared_ptr<GameSessionManager::IGameCommandSession>& CommandSession() const override { return command; }
    const std::shared_ptr<GameSessionManager::IGameSessionAccessor>& GameSession() const override { return accessor; }
    // No guided flow runs in this scene, so whoever asks the initialiser is told that onboarding
    // isn't guiding the player.
    bool OnboardingGuided() const override { return false; }
    Fennmoor::DataManager* DataManager() const noexcept override { return data; }

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::Io::FileManager>();
        data = AcquireManager<Fennmoor::DataManager>();
        AcquireManager<DataTests::OnboardingManagerDouble>();
        sessions = AcquireManager<GameSessionManager>();
        AcquireManager<EvaluatingManager>();
        missions = AcquireManager<MissionManager>();
    }
};

// Adds nothing to the listener interface: its address is what identifies the subscription in
// Listen.
struct ChainEar : Quorvale::NotificationManagement::INotificationListener {};

class MissionChainBackendsTest : public DataManagerTests::DataManagerTest,
                                 public ::testing::WithParamInterface<ChainBackend> {
protected:
    // The order matters: sheets are patched before LoadAssets reads them, and settings and canned
    // replies are in place before the scene and session are created. A failed ASSERT here ends
    // SetUp, and GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override {
        DataManagerTest::SetUp();
        content.InstallMainSheets();
        // A new player's first mission counts placements; the next one is met at once by the city
        // level, so it is passed over; the last counts Gold chests.
        PatchSheet("metadata_storage", "Fennmoor.DataStorageMissions", R"([
            {"missionId": "buildings1", "rewardType": "soft", "rewardAmount": 200, "nextMissionId": "level"},
            {"missionId": "level", "rewardType": "hard", "rewardAmount": 10, "nextMissionId": "chest"},
            {"missionId": "chest", "rewardType": "soft", "rewardAmount": 50, "nextMissionId": ""}])");
        // The rows join the missions above by missionId. The loopback reply for the counters names
        // its counter "buildbuildingsany", which is leftType and leftVariant run together in lower
        // case, so a change to either here has to be made there too. The "level" row has no
        // counter and asks for at least 0.
        PatchSheet("data_application", "Fennmoor.DataStorageMissionsTriggers", R"([
            {"missionId": "buildings1", "counter": true, "leftType": "BuildBuildings", "leftVariant": "any", "condition": ">=", "constantValue": 3, "displayValue": 3},
            {"missionId": "level", "counter": false, "leftType": "CityLevel", "leftVariant": "citylevel", "condition": ">=", "constantValue": 0, "displayValue": 1},
            {"missionId": "chest", "counter": true, "leftType": "OpenChests", "leftVariant": "gold", "condition": ">=", "constantValue": 1, "displayValue": 1}])");
        auto& settings = engine::Settings::Current();
        settings.Set("data", folder.path().string());
        // Without this, entries of an earlier embedded run would still stand at the head of the
        // log.
        LoggedEmbeddedSession::log.clear();
        if (GetParam() == ChainBackend::Embedded) {
            settings.Set("device.id", "device-0001");
            settings.Set(GameEmbeddedBackendManager::BundleFolderSetting, bundles.path().string());
            engine::files::WriteAllText(bundles.path() / "Android.crc", "305419896\n");
        } else {
            // The loopback server speaks HTTPS with a test certificate, so its authority has to be
            // trusted before the first request goes out.
            engine::HttpSettings::SetTrustedCertificateFile(loopback::Certificates::Get().TrustedCaFile());
            settings.Set("device.id", network_test::DeviceId);
            settings.Set(Quorvale::Game::RizArozarSessionManager::CoreServicesUrlSetting, fake.AuthUrl());
            settings.Set(GameSessionManager::GameSessionRizArozar::BaseGameUrlSetting, fake.GameUrl());
            settings.Set(GameSessionManager::GameSessionRizArozar::PublicGameApiKeySetting, network_test::PublicKey);
            fake.SetReply("bootstrap", {200, R"({"manifest":"42","metadata":"rev-1"})", "application/json", "", false});
            // The mission named here is the one SetUp later asserts in the profile; it must be the
            // first of the patched chain.
            fake.SetReply("start", {200, R"({"version":1,"currentMissionId":"buildings1"})", "application/json", "", false});
            // Two placements were counted in an earlier run.
            fake.SetReply("counters/multi",
                          {200, R"({"items":[{"n":"buildbuildingsany","c":2}]})", "application/json", "", false});
        }
        scene = engine::SceneObject::Create("Initialiser")->AddComponent<ChainInitialiser>();
        // One frame lets the initialiser run, which is what fills the manager pointers checked
        // next.
        Step();
        ASSERT_NE(scene->sessions, nullptr);
        Await(scene->data->LoadAssets(nullptr));
        std::shared_ptr<GameSessionManager::IGameCommandSession> session;
        std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;
        // Both branches fill the same two interface pointers, so nothing below depends on which
        // backend answers.
        if (GetParam() == ChainBackend::Embedded)
            scene->sessions->AcquireSession<LoggedEmbeddedSession, GameEmbeddedBackendManager>(session, accessor);
        else
            scene->sessions->AcquireSession<GameSessionManager::GameSessionRizArozar,
                                            Quorvale::Game::RizArozarSessionManager>(session, accessor);
        ASSERT_TRUE(session);
        // Start is called only once the session reports StartReady, and the profile is read only
        // after Started.
        ASSERT_TRUE(RunUntil([&] { return session->State() == ChainState::StartReady; }));
        session->Start<Profile>({});
        ASSERT_TRUE(RunUntil([&] { return session->State() == ChainState::Started; }));
        scene->command = session;
        scene->accessor = accessor;
        ASSERT_TRUE(session->PlayerProfile());
        ASSERT_EQ(session->PlayerProfile()->currentMissionId, std::optional<std::string>("buildings1"));
        // Taken after the start, so whatever the session asked for while starting is left out of
        // Sent().
        firstRequest = Log().size();
        // Each completion is kept as "completed>next", for example "buildings1>chest"; the last
        // mission has an empty next id and gives "chest>".
        scene->missions->Listen<NotificationMissionComplete>(&ear, [this](const NotificationMissionComplete& n) {
            completions.push_back(n.completedId + ">" + n.nextId);
        });
    }
    // The runtime is reset first, while the certificate and service settings still stand. The
    // settings are shared by the whole process, so the three loopback ones are removed; the loop
    // runs after an embedded test too, where they were never set.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::HttpSettings::SetTrustedCertificateFile("");
        auto& settings = engine::Settings::Current();
        for (const char* key : {Quorvale::Game::RizArozarSessionManager::CoreServicesUrlSetting,
                                GameSessionManager::GameSessionRizArozar::BaseGameUrlSetting,
                                GameSessionManager::GameSessionRizArozar::PublicGameApiKeySetting})
            settings.Unset(key);
        DataManagerTest::TearDown();
    }

    // Replaces the value of the entry with this key, or appends an entry if there is none. It
    // edits the installed copy under the content root, and has an effect only before the data is
    // loaded. Rows that aren't valid JSON throw from the parser.
    void PatchSheet(const std::string& file, const std::string& key, const char* rows) {
        const auto path = content.root() / ("content/Resources/Data/" + file + ".json");
        ChainJson sheet = ChainJson::parse(engine::files::ReadAllText(path));
        for (auto& entry : sheet["mapEntryList"]) {
            if (entry["key"] == key) {
                entry["value"] = ChainJson::parse(rows);
                engine::files::WriteAllText(path, sheet.dump());
                return;
            }
        }
        sheet["mapEntryList"].push_back(ChainJson{{"key", key}, {"value", ChainJson::parse(rows)}});
        engine::files::WriteAllText(path, sheet.dump());
    }
    // The backend's request log: the resources it answered (embedded) or the game paths it was
    // asked for (loopback), from the start on.
    std::vector<std::string> Log() {
        std::vector<std::string> out;
        if (GetParam() == ChainBackend::Embedded) return LoggedEmbeddedSession::log;
        // Cuts the six characters of "/game/", so "/game/counters/multi" becomes "counters/multi",
        // the form in which the embedded log holds it. That lets one expected list serve both
        // runs. Requests to other paths are dropped.
        for (const auto& seen : fake.Requests())
            if (seen.path.starts_with("/game/")) out.push_back(seen.path.substr(6));
        return out;
    }
    // The requests since the session started.
    std::vector<std::string> Sent() {
        // A single copy is kept because both iterators below must come from the same vector, and
        // Log() returns a new one at each call. The min gives an empty result if the log is
        // shorter than the starting mark.
        auto all = Log();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(firstRequest, all.size())), all.end()};
    }
    // Frames (real time, for the transfers) until the backend has seen this many requests.
    bool Reached(std::size_t count) {
        // Passes on more requests than asked for as well; surplus ones are caught by the exact
        // comparison at the end of the test.
        return RunUntil([&] { return Sent().size() >= count; });
    }
    template <class TNotification>
    void Raise(const TNotification& notification) {
        scene->missions->Trigger(notification);
    }
    // Idle on the map until the check has announced the given number of completions.
    bool IdleUntilCompleted(std::size_t count) {
        // The count is the total since SetUp, not the number of new completions, so the second
        // mission waits for 2. The frame limit turns a completion that never comes into a failure
        // instead of a hang.
        Raise(NotificationPlayerInteracting(false));
        for (int frame = 0; frame < 300 && completions.size() < count; ++frame) Step();
        return completions.size() == count;
    }

    session_test::ScopedPreferences preferences;
    test_support::TempFolder folder{"fm-chain-data"};
    test_support::TempFolder bundles{"fm-chain-bundles"};
    // Built in both runs, but only the loopback one points the session's settings at it.
    network_test::FakeBackend fake;
    ChainInitialiser* scene = nullptr;
    std::size_t firstRequest = 0;
    std::vector<std::string> completions;
    ChainEar ear;
};

TEST_P(MissionChainBackendsTest, TheChainsRequestsReachTheBackendInOrder) {
    const bool embedded = GetParam() == ChainBackend::Embedded;
    auto& missions = *scene->missions;
    // Setup comes after the session has started, as it fetches the counters from the backend;
    // Ready() turns true later, so the test has to keep frames running.
    missions.Setup();
    ASSERT_TRUE(RunUntil([&] { return missions.Ready(); }));
    EXPECT_THAT(Sent(), ElementsAre("counters/multi"));
    // The embedded backend has counted nothing yet; the loopback one reports two placements.
    const int placed = embedded ? 0 : 2;
    EXPECT_EQ(missions.GetCurrentMissionAmountCollected("buildings1"), placed);

    // Only the missing placements are raised: three for the embedded backend, one for the loopback
    // one, which starts from 2. Each sends one "counters" request, so with the first fetch the log
    // reaches 4 or 2 entries.
    for (int n = placed; n < 3; ++n) Raise(NotificationBuildingBuilt("bakery"));
    ASSERT_TRUE(Reached(1 + static_cast<std::size_t>(3 - placed)));
    EXPECT_EQ(missions.GetCurrentMissionAmountCollected("buildings1"), 3);
    ASSERT_TRUE(IdleUntilCompleted(1));
    EXPECT_THAT(completions, ElementsAre("buildings1>chest")) << "the met mission after it is passed over";

    Raise(NotificationClaimMissionRewardButtonPressed("buildings1", "chest"));
    // The fetch, the placements and the two requests of a claim, "counters/delete-multi" and
    // "missions/complete": 1 + 3 + 2 = 6 embedded, 1 + 1 + 2 = 4 loopback. The completion itself
    // and the passing over of "level" add none.
    const std::size_t afterFirstClaim = 1 + static_cast<std::size_t>(3 - placed) + 2;
    ASSERT_TRUE(Reached(afterFirstClaim));
    EXPECT_EQ(scene->command->PlayerProfile()->currentMissionId, std::optional<std::string>("chest"));

    // The rank has to match the "gold" variant of the chest trigger; one such chest meets its
    // target of 1.
    Raise(NotificationChestUnlockWaited(DataStorageCardPack::Rank::Gold));
    ASSERT_TRUE(Reached(afterFirstClaim + 1));
    ASSERT_TRUE(IdleUntilCompleted(2));
    EXPECT_EQ(completions.back(), "chest>");
    Raise(NotificationClaimMissionRewardButtonPressed("chest", ""));
    ASSERT_TRUE(Reached(afterFirstClaim + 3));
    // Leaves time for a late or repeated request to arrive, which waiting for a minimum count
    // would miss.
    RunFor(std::chrono::milliseconds(100));

    // The full list has 9 entries for the embedded backend and 7 for the loopback one, differing
    // only in the number of placement counters.
    std::vector<std::string> expected{"counters/multi"};
    for (int n = placed; n < 3; ++n) expected.push_back("counters");
    for (const char* request : {"counters/delete-multi", "missions/complete", "counters", "counters/delete-multi",
                                "missions/complete"})
        expected.push_back(request);
    EXPECT_EQ(Sent(), expected);
    // Claiming with an empty next id leaves this marker in the profile instead of an empty id, and
    // the mission system then reports itself inactive.
    EXPECT_EQ(scene->command->PlayerProfile()->currentMissionId, std::optional<std::string>("endmissions"));
    EXPECT_FALSE(missions.MissionsSystemActive());
}

// The name generator makes the runs show up as Embedded and Loopback rather than as 0 and 1.
INSTANTIATE_TEST_SUITE_P(Backends, MissionChainBackendsTest,
                         ::testing::Values(ChainBackend::Embedded, ChainBackend::Loopback),
                         [](const auto& info) { return info.param == ChainBackend::Embedded ? "Embedded" : "Loopback"; });

}  // namespace
}  // namespace Fennmoor::MetaTests
