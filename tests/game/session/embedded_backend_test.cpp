// The embedded backend and the remote session on it: the bootstrap from the build's manifest
// checksum, the start from its own file, the counters file, and what each resource is answered.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/content/files.hpp"
#include "framework/io/files/FileManager.hpp"
#include "game/session/GameEmbeddedBackendManager.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/session/manager_fixture.hpp"
#include "tests/support/source_dir.hpp"
#include "tests/support/temp_folder.hpp"

namespace Fennmoor::EmbeddedBackendTests {
namespace {

namespace fs = std::filesystem;
using Quorvale::Game::BaseSessionManager;
using Quorvale::Networking::ISessionMessage;
using Quorvale::Networking::ISessionMessageResponse;
using Quorvale::Networking::ITransportResponse;
using Quorvale::Networking::SessionResponseOperation;
using Embedded = GameSessionManager::GameSessionEmbedded;
using C = GameSessionManager::GameSessionCommon;
using Counters = std::map<std::string, int>;

// Adds the file manager to what the session tests already start. The base runs first, so its
// managers are acquired before this one.
class EmbeddedInitialiser : public engine::ComponentT<EmbeddedInitialiser, SessionTests::GameSessionInitialiser> {
protected:
    void OnInitialise() override {
        GameSessionInitialiser::OnInitialise();
        AcquireManager<Quorvale::Io::FileManager>();
    }
};

// What came back for one command. The answer stays null when the command ended through the
// completion or error path, which carry a status but no response object.
struct Delivered {
    int status = 0;
    std::shared_ptr<ISessionMessageResponse> answer;
};

// Runs the remote session against the embedded backend, with its data files and the build's bundle
// folder in temporary folders. SetUp only prepares files and settings; a test calls Started to
// bring the managers up, which leaves it time to put its own files in place first.
class EmbeddedBackendTest : public DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        content.InstallMainSheets();
        // Copied after the main sheets and allowed to overwrite, so this fixture is the storage
        // that gets loaded even if the sheets brought one of their own.
        fs::copy_file(fs::path(fm_support::SourceDir()) / "tests/game/session/fixtures/local_server_metadata_storage.json",
                      content.root() / "content/Resources/Data/metadata_storage.json", fs::copy_options::overwrite_existing);
        auto& settings = engine::Settings::Current();
        settings.Set("data", folder.path().string());
        settings.Set("device.id", "device-0001");
        settings.Set(GameEmbeddedBackendManager::BundleFolderSetting, bundles.path().string());
        settings.Set(GameEmbeddedBackendManager::DataRevisionSetting, "r42");
        // The trailing line break is deliberate: a checksum file that ends in one must still be
        // read as a number.
        WriteCrc("305419896\n");
    }
    // The session manager holds a plain pointer to the handler, which is a member of this fixture,
    // so it is detached before the fixture goes away. The check covers a test that ended before
    // Open found the manager.
    void TearDown() override {
        if (sessions) sessions->SetCommandErrorHandler(nullptr);
        embedded.reset();
        DataManagerTest::TearDown();
    }
    void WriteCrc(const std::string& text) const { engine::files::WriteAllText(bundles.path() / "Android.crc", text); }
    bool PumpUntil(const std::function<bool()>& done) {
        return ::session_test::PumpUntil([this] { Step(); }, done);
    }
    // The order matters: the component is created, one step lets it initialise and fill in its
    // managers, and the data is loaded before the session is acquired. The session arrives as an
    // interface and is cast to the embedded type, whose state and command factory the tests need.
    void Open() {
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<EmbeddedInitialiser>();
        Step();
        sessions = initialiser->sessions;
        ASSERT_NE(sessions, nullptr);
        sessions->SetCommandErrorHandler(&handler);
        Await(initialiser->dataManager->LoadAssets(nullptr));
        backend = sessions->GetSessionManager<GameEmbeddedBackendManager>();
        ASSERT_NE(backend, nullptr);
        std::shared_ptr<GameSessionManager::IGameCommandSession> session;
        std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;
        sessions->AcquireSession<Embedded, GameEmbeddedBackendManager>(session, accessor);
        embedded = std::dynamic_pointer_cast<Embedded>(session);
        ASSERT_TRUE(embedded);
    }
    // Start is called once the session reports StartReady. Waiting for the write to end as well
    // lets a test look at the backend's file straight afterwards.
    void Started() {
        Open();
        ASSERT_TRUE(PumpUntil([&] { return embedded->State() == BaseSessionManager::State::StartReady; }));
        embedded->Start<Profile>({});
        ASSERT_TRUE(PumpUntil([&] { return embedded->State() == BaseSessionManager::State::Started && !backend->Writing(); }));
    }
    // Sends one command and pumps until it has ended in one of three ways: completed, answered or
    // failed. It also waits for both kinds of write, so the files on disk match the answer when
    // this returns. The callbacks write to locals of this call, which is why it waits for them
    // here instead of handing the operation back.
    Delivered Answer(const std::shared_ptr<ISessionMessage>& command) {
        Delivered out;
        bool done = false;
        auto operation = std::make_shared<SessionResponseOperation>();
        operation->completeAction.Subscribe([&](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& transport) {
            out.status = transport->StatusCodeValue();
            done = true;
        });
        operation->responseAction.Subscribe([&](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& transport,
                                                const std::shared_ptr<ISessionMessageResponse>& answer) {
            out.status = transport->StatusCodeValue();
            out.answer = answer;
            done = true;
        });
        operation->errorHandler.Subscribe([&](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& transport) {
            out.status = transport->StatusCodeValue();
            done = true;
            return true;
        });
        backend->SendMessage(command, operation);
        // Checked before any pumping. A backend that answered inside SendMessage would run the
        // callbacks before the caller had finished sending.
        EXPECT_FALSE(done) << "never within the send call";
        EXPECT_TRUE(PumpUntil([&] { return done && !backend->Writing() && !backend->WritingCounters(); }));
        return out;
    }
    std::shared_ptr<ISessionMessage> Add(const std::string& name, int amount) {
        auto command = embedded->CreateCommand<C::IncrementPlayerCounterCommand>();
        command->name = name;
        command->amount = amount;
        return command;
    }
    std::shared_ptr<ISessionMessage> Subtract(const std::string& name, int amount) {
        auto command = embedded->CreateCommand<C::DecrementPlayerCounterCommand>();
        command->name = name;
        command->amount = amount;
        return command;
    }
    // Adds one "name" parameter per counter, so the same key is repeated and the parameter list
    // has to keep duplicates.
    template <class TCommand>
    std::shared_ptr<ISessionMessage> Named(const std::vector<std::string>& names) {
        auto command = embedded->CreateCommand<TCommand>();
        for (const auto& name : names) command->counterParameters.Add({"name", name});
        return command;
    }
    // Gives an empty map for any other kind of answer, or for none, so a wrong response type shows
    // up as a mismatch with the expected counters instead of a crash.
    Counters Values(const Delivered& delivered) const {
        Counters out;
        if (auto counters = std::dynamic_pointer_cast<C::MultipleCountersResponse>(delivered.answer)) {
            for (const auto& entry : counters->Counters()) out[entry.Key] = entry.Value;
        }
        return out;
    }
    // Built from the device id given in SetUp; the two must change together.
    fs::path CountersFile() const { return folder.path() / ("device-0001" + std::string(GameEmbeddedBackendManager::CountersSuffix)); }

    test_support::TempFolder folder{"embedded-backend"};
    test_support::TempFolder bundles{"embedded-backend-bundles"};
    ::session_test::ScopedPreferences preferences;
    SessionTests::RecordingErrorHandler handler;
    GameSessionManager* sessions = nullptr;
    GameEmbeddedBackendManager* backend = nullptr;
    std::shared_ptr<Embedded> embedded;
};

TEST_F(EmbeddedBackendTest, TheBootstrapGivesTheBuildsManifestChecksumAndRevision) {
    Started();
    EXPECT_EQ(embedded->ManifestCrc(), 305419896u);
    EXPECT_EQ(embedded->DataRevision(), "r42");
    const std::string id = embedded->PlayerIdentity();
    // Checked first because all_of is true for an empty string, which would pass the digits test
    // below.
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) << id;
    EXPECT_GT(std::stoull(id), 0u);
    struct Case {
        std::optional<std::string> crc;  // none: no file
        int status;
    };
    // The checksum must fit 32 unsigned bits: 4294967296 is one more than the largest such value
    // and is refused like text or a missing file, with 503. The session has already started by
    // now, so these rows also show that the file is read again for each bootstrap request.
    for (const Case& c : {Case{"12\n", 200}, Case{"4294967296", 503}, Case{"twelve", 503}, Case{std::nullopt, 503}}) {
        SCOPED_TRACE(c.crc.value_or("no file"));
        if (c.crc) {
            WriteCrc(*c.crc);
        } else {
            fs::remove(bundles.path() / "Android.crc");
        }
        Delivered got = Answer(embedded->CreateCommand<BaseSessionManager::BaseSessionCommon::BootstrapCommand>());
        EXPECT_EQ(got.status, c.status);
    }
}

TEST_F(EmbeddedBackendTest, TheSecondStartReadsBackTheFirstsFile) {
    Started();
    EXPECT_TRUE(fs::exists(folder.path() / "device-0001.backend.json"));
    EXPECT_FALSE(fs::exists(folder.path() / "device-0001.json")) << "not the local server's file";
    // Changes the profile in memory without a command. The junction command that follows gets it
    // written, and the second start has to bring it back from the file.
    embedded->OwnProfile()->currentMissionId = "mission-42";
    Answer(embedded->CreateCommand<C::AddJunctionCommand>());  // every answer follows a whole write
    Delivered second = Answer(embedded->CreateCommand<BaseSessionManager::BaseSessionCommon::StartCommand>());
    auto profile = std::dynamic_pointer_cast<Profile>(second.answer);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->currentMissionId, std::optional<std::string>("mission-42"));
}

// The rows build on each other and must keep their order. Visits goes 5 + 3 = 8, and likes, never
// set before, goes to -2. Adding 2147483647 to 8 would pass the 32-bit maximum, so it is refused
// with 400 and the next row still reads 8. Subtracting 8 leaves the zero that the delete row then
// removes.
TEST_F(EmbeddedBackendTest, ResourcesGetTheirAnswers) {
    Started();
    struct Case {
        const char* what;
        std::shared_ptr<ISessionMessage> command;
        int status;
        // Left empty where a row checks just the status.
        std::optional<Counters> counters;  // the multi answer
    };
    const std::vector<Case> cases{
        {"add", Add("visits", 5), 200, std::nullopt},
        {"add again", Add("visits", 3), 200, std::nullopt},
        {"subtract", Subtract("likes", 2), 200, std::nullopt},
        {"read", Named<C::GetMultiplePlayerCountersCommand>({"visits", "likes", "never"}), 200,
         Counters{{"visits", 8}, {"likes", -2}, {"never", 0}}},
        {"beyond 32 bits", Add("visits", 2147483647), 400, std::nullopt},
        {"unchanged by the refusal", Named<C::GetMultiplePlayerCountersCommand>({"visits"}), 200, Counters{{"visits", 8}}},
        {"back to zero", Subtract("visits", 8), 200, std::nullopt},
        {"delete the zero ones", Named<C::DeleteZeroMultiplePlayerCounters>({"visits", "likes"}), 200, std::nullopt},
        {"league", embedded->CreateCommand<C::GetLeagueCommand>(), 204, std::nullopt},
        {"global leaderboard", embedded->CreateCommand<C::GetGlobalLeagueCommand>(), 204, std::nullopt},
        {"a game resource as the local server", embedded->CreateCommand<C::JunctionGameStartCommand>(), 200, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Delivered got = Answer(c.command);
        EXPECT_EQ(got.status, c.status);
        if (c.counters) {
            EXPECT_EQ(Values(got), *c.counters);
        }
    }
    // The file holds what is left: the zero counter went, the negative one stayed.
    EXPECT_EQ(engine::files::ReadAllText(CountersFile()), R"({"likes":-2})");
}

// The first file is written before the start, so its 4 can come from nowhere but the disk. The
// second is written after the runtime is reset, so the new backend meets the damaged text at its
// own start. It keeps that text under another name and begins with no counters, which reads as 0.
TEST_F(EmbeddedBackendTest, CountersSurviveTheSessionAndADamagedFileIsMovedAside) {
    engine::files::WriteAllText(CountersFile(), R"({"visits":4})");
    Started();
    EXPECT_EQ(Values(Answer(Named<C::GetMultiplePlayerCountersCommand>({"visits"}))), (Counters{{"visits", 4}}));
    engine::Runtime::Reset();
    embedded.reset();
    engine::files::WriteAllText(CountersFile(), "not json");
    Started();
    EXPECT_TRUE(fs::exists(CountersFile().string() + ".damaged"));
    EXPECT_EQ(Values(Answer(Named<C::GetMultiplePlayerCountersCommand>({"visits"}))), (Counters{{"visits", 0}}));
}

}  // namespace
}  // namespace Fennmoor::EmbeddedBackendTests
