// The emulated game server and the local game session on it, on a data set of their own
// (fixtures/local_server_metadata_storage.json) and a profile file in a temporary folder: what
// each game resource is answered, how a chest is invented from a seeded generator, and the
// profile file rewritten before every answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "tests/support/source_dir.hpp"
#include "engine/core/content/files.hpp"
#include "framework/io/files/FileManager.hpp"
#include "game/session/GameLocalSessionManager.hpp"
#include "game/session/ResponseRecords.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/session/manager_fixture.hpp"
#include "tests/support/error_capture.hpp"
#include "tests/support/temp_folder.hpp"

namespace Fennmoor::SessionTests {
namespace {

namespace fs = std::filesystem;
using Quorvale::Game::BaseSessionManager;
using Quorvale::Io::FileManager;
using Quorvale::Networking::ISessionMessage;
using Quorvale::Networking::ISessionMessageResponse;
using Quorvale::Networking::ITransportResponse;
using Quorvale::Networking::SessionResponseOperation;
using Local = GameSessionManager::GameSessionLocal;
using C = GameSessionManager::GameSessionCommon;

// The buildings a random group of common cards may land on at this fixture's city level. The set
// has to agree with the storage sheet copied in SetUp. "tower" is left out, which lets the tests
// tell a named card from a drawn one.
const std::set<std::string> CommonBuildings{"bakery", "park", "ruin"};

// Extends the shared initialiser with the file manager, as the emulated server in this fixture
// keeps its profile in a file.
class LocalInitialiser : public engine::ComponentT<LocalInitialiser, GameSessionInitialiser> {
public:
    FileManager* files = nullptr;

protected:
    void OnInitialise() override {
        // The base step acquires the data and session managers, which SetUp reads from this
        // component afterwards.
        GameSessionInitialiser::OnInitialise();
        files = AcquireManager<FileManager>();
    }
};

// What one answer delivered: its status, the answer's kind and, for a chest, its pack and cards.
struct Delivered {
    // Remains 0 until a callback reports, so it cannot be mistaken for a real status.
    int status = 0;
    // Remains "none" when the answer came without an object, as with a claimed failure.
    std::string kind = "none";
    std::string pack;
    std::map<std::string, int> cards;
    // The profile file's text read inside the callback, which is what shows that writing came
    // before delivery.
    std::string fileAtDelivery;
};

// Runs the real session manager and emulated server on fixed data. SetUp prepares the managers and
// the seed but no session; a test calls Started first, and Answer, Generate, Finished and
// ProfileFile depend on the session it stores.
class LocalGameServerTest : public DataManagerTests::DataManagerTest {
protected:
    void SetUp() override {
        DataManagerTest::SetUp();
        content.InstallMainSheets();
        // Replaces the storage sheet installed just above, and has to happen before LoadAssets
        // reads the sheets.
        fs::copy_file(fs::path(fm_support::SourceDir()) / "tests/game/session/fixtures/local_server_metadata_storage.json",
                      content.root() / "content/Resources/Data/metadata_storage.json", fs::copy_options::overwrite_existing);
        auto& settings = engine::Settings::Current();
        // Both settings are made before the managers exist. Together they decide the profile path:
        // the temporary folder plus the device id, giving device-0001.json.
        settings.Set("data", folder.path().string());
        settings.Set("device.id", "device-0001");
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<LocalInitialiser>();
        Step();
        sessions = initialiser->sessions;
        ASSERT_NE(sessions, nullptr);
        data = initialiser->dataManager;
        Await(data->LoadAssets(nullptr));
        server = sessions->GetSessionManager<GameLocalSessionManager>();
        ASSERT_NE(server, nullptr);
        // A fixed seed makes a failing draw repeatable; a test that compares whole runs sets its
        // own.
        server->SetRandomSeed(7);
    }
    void TearDown() override {
        // The handler is a member of this fixture, so the manager has to let go of its pointer
        // before the fixture is gone.
        sessions->SetCommandErrorHandler(nullptr);
        local.reset();
        DataManagerTest::TearDown();
    }
    bool PumpUntil(const std::function<bool()>& done) {
        return session_test::PumpUntil([this] { Step(); }, done);
    }
    // The file is named after the session's identity, so this is valid only once Started has set
    // the session.
    fs::path ProfileFile() const { return folder.path() / (local->SessionIdentity() + ".json"); }
    // The marker keeps a missing file apart from an empty one.
    std::string FileText() const { return fs::exists(ProfileFile()) ? engine::files::ReadAllText(ProfileFile()) : "(none)"; }

    // Brings a session up in two stages: it may be started only after it reports StartReady, and
    // is ready for use once it reports Started.
    void Started() {
        std::shared_ptr<GameSessionManager::IGameCommandSession> session;
        std::shared_ptr<GameSessionManager::IGameSessionAccessor> accessor;
        sessions->AcquireSession<Local, GameLocalSessionManager>(session, accessor);
        local = std::dynamic_pointer_cast<Local>(session);
        ASSERT_TRUE(local);
        ASSERT_TRUE(PumpUntil([&] { return local->State() == BaseSessionManager::State::StartReady; }));
        local->Start<Profile>({});
        // Also waits for the server to finish writing, so that a test reading the file straight
        // afterwards sees the complete first profile.
        ASSERT_TRUE(PumpUntil([&] { return local->State() == BaseSessionManager::State::Started && !server->Writing(); }));
        ASSERT_TRUE(local->OwnProfile());
    }

    // Sends the command to the server and waits for its one answer; claimFailures says
    // whether the command's error handler claims a failed status.
    Delivered Answer(const std::shared_ptr<ISessionMessage>& command, bool claimFailures = true) {
        Delivered out;
        bool done = false;
        auto operation = std::make_shared<SessionResponseOperation>();
        // Shared by the three callbacks below, whichever of them the server picks. The file is
        // read here and not after the wait, since by then a late write would look the same as an
        // early one.
        auto record = [&](const std::shared_ptr<ITransportResponse>& transport) {
            out.status = transport->StatusCodeValue();
            out.fileAtDelivery = FileText();
            done = true;
        };
        // Taken for an answer without an object; the kind stays "none".
        operation->completeAction.Subscribe(
            [&](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& transport) { record(transport); });
        operation->responseAction.Subscribe([&](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& transport,
                                                const std::shared_ptr<ISessionMessageResponse>& answer) {
            record(transport);
            Describe(answer, out);
        });
        // The returned value decides what follows a failure: true keeps it with the command, false
        // lets it go on to the shell's error dialog.
        operation->errorHandler.Subscribe(
            [&, claimFailures](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& transport) {
                record(transport);
                return claimFailures;
            });
        // Straight to the server: the rules have nothing to apply here.
        server->SendMessage(command, operation);
        EXPECT_FALSE(done) << "an answer arrives only after the profile file is written";
        // Waiting for the writer as well means the next command does not start while this one's
        // file is still being written.
        EXPECT_TRUE(PumpUntil([&] { return done && !server->Writing(); }));
        return out;
    }
    // Reduces an answer to plain values that a table can compare. The first matching type wins, a
    // null answer leaves the defaults, and an object of no known type becomes "other" so that it
    // cannot pass for a missing one.
    static void Describe(const std::shared_ptr<ISessionMessageResponse>& answer, Delivered& out) {
        if (auto chest = std::dynamic_pointer_cast<C::ChestResponse>(answer)) {
            out.kind = "chest";
            out.pack = chest->packId;
            // A chest may come without a card map; its cards then stay empty.
            if (chest->cardMap) {
                for (const auto& [id, count] : *chest->cardMap) out.cards[id] = count;
            }
        } else if (std::dynamic_pointer_cast<C::EventChestResponse>(answer)) {
            out.kind = "event chest";
        } else if (std::dynamic_pointer_cast<Profile>(answer)) {
            out.kind = "profile";
        } else if (answer) {
            out.kind = "other";
        }
    }
    // The chest the emulation makes for a message, with the status it sets.
    Delivered Generate(const std::shared_ptr<ISessionMessage>& message, const std::optional<std::string>& overridePack) {
        // Calls the emulation directly, without server, file or waiting. The transport starts at
        // 200 and the emulation changes it to 204 when there is no chest, so the status is read
        // only after the call. Without an override the pack follows from the command's percentage.
        Local::Transport transport = std::make_shared<Quorvale::Networking::DummyTransportResponse>(200);
        Delivered out;
        Describe(local->EmulateGenerateChest(message, transport, overridePack), out);
        out.status = transport->StatusCodeValue();
        return out;
    }
    // The percentage is passed on unchecked, which lets a test use 101 to fall outside every rank.
    std::shared_ptr<C::GameCompleteCommand> Finished(int percentage) {
        auto command = local->CreateCommand<C::GameCompleteCommand>();
        command->collectedPercentage = percentage;
        return command;
    }

    test_support::TempFolder folder{"local-game-server"};
    session_test::ScopedPreferences preferences;
    RecordingErrorHandler handler;
    GameSessionManager* sessions = nullptr;
    DataManager* data = nullptr;
    GameLocalSessionManager* server = nullptr;
    std::shared_ptr<Local> local;
};

TEST_F(LocalGameServerTest, ANewPlayerBootstrapsWithZeroesAndStartsFromTheDefaultProfileStoredInTheFile) {
    Started();
    EXPECT_EQ(local->ManifestCrc(), 0u);
    EXPECT_EQ(local->DataRevision(), "0");
    // Compares pointers: a new player's profile is the base profile object itself, not an equal
    // copy.
    EXPECT_EQ(local->OwnProfile(), local->BasePlayerProfile());
    EXPECT_EQ(FileText(), FileManager::Serialise(local->BasePlayerProfile()));
}

TEST_F(LocalGameServerTest, AnExistingProfileFileIsTheStartAnswer) {
    auto stored = std::make_shared<Profile>();
    stored->Version = 42;
    // Written before the session exists, under the name that the device id from SetUp leads to.
    // The path check after Started confirms that this was the file looked up.
    engine::files::WriteAllText(folder.path() / "device-0001.json", FileManager::Serialise(stored));
    Started();
    ASSERT_EQ(ProfileFile(), folder.path() / "device-0001.json");
    EXPECT_EQ(local->OwnProfile()->Version, 42);
}

TEST_F(LocalGameServerTest, EachResourceGetsItsEmulatedAnswer) {
    Started();
    // Pack and card count are chosen so that a generated chest could not be confused with this
    // one.
    auto ownChest = std::make_shared<Profile::Chest>(std::make_shared<Profile::CardCounts>(), "pack_gold", 900);
    ownChest->cardMap->SetItem("mill", 4);
    ownChest->openTime = 77;
    auto withChest = local->CreateCommand<C::ExtendedGameCompleteCommand>();
    withChest->chest = ownChest;
    auto withoutChest = local->CreateCommand<C::ExtendedGameCompleteCommand>();
    auto generated = Finished(30);
    struct Case {
        std::string name;
        std::shared_ptr<ISessionMessage> command;
        int status;
        std::string kind;
        std::string pack;
    };
    // Only the chest sent with the command and the plain result depend on what the command
    // carries. The gift and the purchase both take the "friend0" pack, and the store purchase
    // fails with 504, which Answer claims by default.
    const std::vector<Case> cases{
        {"the junction game's own chest", withChest, 200, "chest", "pack_gold"},
        {"a junction game without a chest", withoutChest, 204, "none", ""},
        {"a plain game result", generated, 200, "chest", "pack_bronze"},
        {"an event game result", local->CreateCommand<C::EventGameCompleteCommand>(), 204, "none", ""},
        {"a friend's gift", local->CreateCommand<C::ReceivedGiftCommand>(), 200, "chest", "friend0"},
        {"a chest purchase", local->CreateCommand<C::PurchaseChestCommand>(), 200, "chest", "friend0"},
        {"a store purchase", local->CreateCommand<C::PurchaseIapCommand>(), 504, "none", ""},
        {"a visit", local->CreateCommand<C::VisitFriendCommand>(), Local::VisitUnavailableStatus, "none", ""},
        {"any other resource", local->CreateCommand<C::AddJunctionCommand>(), 200, "none", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Delivered got = Answer(c.command);
        EXPECT_EQ(got.status, c.status);
        // 204 answers carry an empty record, which the delivery passes on as an answer object.
        if (c.status != 204) {
            EXPECT_EQ(got.kind, c.kind);
        }
        EXPECT_EQ(got.pack, c.pack);
    }
    // The table compares only the pack, so the chest is sent once more to check that its cards
    // come back unchanged.
    Delivered own = Answer(withChest);
    EXPECT_EQ(own.cards, (std::map<std::string, int>{{"mill", 4}}));
}

TEST_F(LocalGameServerTest, AnUnclaimedFailureShowsTheEmulatedServerError) {
    Started();
    sessions->SetCommandErrorHandler(&handler);
    // Passing false makes the command decline the failure, which is the only difference from the
    // store purchase in the table of resources.
    Delivered got = Answer(local->CreateCommand<C::PurchaseIapCommand>(), false);
    EXPECT_EQ(got.status, 504);
    ASSERT_EQ(handler.dialogs.size(), 1u);
    // This is the key DialogOf gives when there is no row.
    EXPECT_EQ(handler.dialogs[0].message, "network_general");
}

TEST_F(LocalGameServerTest, TheProfileFileIsRewrittenWholeBeforeEveryAnswer) {
    Started();
    std::string previous = FileText();
    for (int version = 1; version <= 3; ++version) {
        SCOPED_TRACE(version);
        // Changes the profile in memory only. The new number makes each round's text differ, so an
        // answer delivered before the rewrite would show the previous text and fail both
        // comparisons.
        local->OwnProfile()->Version = version;
        Delivered got = Answer(local->CreateCommand<C::AddJunctionCommand>());
        EXPECT_EQ(got.fileAtDelivery, FileManager::Serialise(local->OwnProfile()));
        EXPECT_NE(got.fileAtDelivery, previous);
        previous = got.fileAtDelivery;
    }
}

// Follows the path from percentage to rank to pack, and the override that names a pack directly.
// Every dead end, be it a missing rank, a missing pack or a pack without cards, gives 204 and no
// chest instead of an error.
TEST_F(LocalGameServerTest, GeneratedChestsFollowTheTables) {
    Started();
    struct Case {
        std::string name;
        int percentage;
        std::optional<std::string> overridePack;
        int status;
        std::string pack;
    };
    const std::vector<Case> cases{
        {"bronze rank", 30, std::nullopt, 200, "pack_bronze"},
        {"silver rank", 60, std::nullopt, 200, "pack_silver"},
        {"gold rank has no pack at this city level", 95, std::nullopt, 204, ""},
        {"no rank row covers the percentage", 101, std::nullopt, 204, ""},
        {"the friend pack", 0, std::string("friend0"), 200, "friend0"},
        {"a pack of no cards stays out of the profile", 0, std::string("pack_empty"), 204, ""},
        {"an unknown pack", 0, std::string("pack_missing"), 204, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Delivered got = Generate(Finished(c.percentage), c.overridePack);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.pack, c.pack);
        if (c.status == 204) {
            EXPECT_TRUE(got.cards.empty());
        }
    }
}

// The generator runs on from round to round, so the checks state what must hold for any draw: 30
// percent gives 3 cards on one common building, while 60 percent gives 2 on "tower" and 5 on one
// common building.
TEST_F(LocalGameServerTest, RandomGroupsDrawFromThePoolOfTheirRarityAndMerge) {
    Started();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // One random group of 3: three cards of one common building at or below the city level.
        Delivered bronze = Generate(Finished(30), std::nullopt);
        ASSERT_EQ(bronze.cards.size(), 1u);
        EXPECT_TRUE(CommonBuildings.count(bronze.cards.begin()->first));
        EXPECT_EQ(bronze.cards.begin()->second, 3);
        // A named building counts even above the city level; two random groups of one rarity go
        // to one building together.
        Delivered silver = Generate(Finished(60), std::nullopt);
        // Checked before the lookup by key below, which would itself add a missing "tower" to the
        // map.
        ASSERT_EQ(silver.cards.size(), 2u);
        EXPECT_EQ(silver.cards["tower"], 2);
        // With the named card removed, the first entry is the drawn building.
        silver.cards.erase("tower");
        EXPECT_TRUE(CommonBuildings.count(silver.cards.begin()->first));
        EXPECT_EQ(silver.cards.begin()->second, 5);
    }
}

TEST_F(LocalGameServerTest, FullChestSlotsGiveNoChest) {
    Started();
    // A reference, so that filling the list changes the profile the emulation looks at.
    auto& chests = local->OwnProfile()->ChestList;
    if (!chests) chests = NewRecordList<Profile::Chest>();
    chests->clear();
    // The limit comes from the loaded data, so the test still fills exactly all slots if the sheet
    // changes.
    for (int i = 0; i < data->Globals()->maximumChestCount; ++i) chests->push_back(std::make_shared<Profile::Chest>("pack_bronze"));
    EXPECT_EQ(Generate(Finished(30), std::nullopt).status, 204);
    // A pack named by override is held to the same limit as one found by rank.
    EXPECT_EQ(Generate(Finished(0), std::string("friend0")).status, 204);
    chests->pop_back();
    // One free slot is enough, which shows that the 204 answers came from the full list and not
    // from the pack.
    EXPECT_EQ(Generate(Finished(30), std::nullopt).status, 200);
}

TEST_F(LocalGameServerTest, TheSameSeedGivesTheSameChests) {
    Started();
    auto run = [&](int seed) {
        // Seeding at the start of each run makes it independent of any draws before it.
        server->SetRandomSeed(seed);
        std::vector<std::map<std::string, int>> chests;
        // Starts with 60 percent and alternates with 30, so both kinds of pack take part in the
        // sequence.
        for (int i = 0; i < 12; ++i) chests.push_back(Generate(Finished(i % 2 ? 30 : 60), std::nullopt).cards);
        return chests;
    };
    auto first = run(11);
    EXPECT_EQ(run(11), first);
    std::set<std::string> drawn;
    for (const auto& chest : first) {
        for (const auto& [id, count] : chest) drawn.insert(id);
    }
    // "tower" is in every 60 percent chest and counts as one, so more than two names means at
    // least two different buildings were drawn.
    EXPECT_GT(drawn.size(), 2u) << "the draws come from the generator, not a fixed building";
}

TEST_F(LocalGameServerTest, TheLocalSessionKeepsDeviceTimeAndRefusesMigration) {
    Started();
    // The session adds no offset of its own to the manager's clock.
    EXPECT_EQ(local->CurrentTime(), sessions->UtcTime());
    // Migration is refused with an exception whose text is part of what is checked.
    EXPECT_EQ(test_support::ErrorTextOf<sys::NotImplementedException>([&] { local->MigratePlayer(); }),
              "Local session does not support player migration");
}

}  // namespace
}  // namespace Fennmoor::SessionTests
