// The emulated server: bootstrap and start answered on the device, every answer delivered one at a
// time after its own whole rewrite of the profile file, the wait when there is nothing to write,
// failures and the command's own error handling, and a damaged profile file moved aside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/services/application.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/io/files/FileManager.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "framework/session/LocalSessionManager.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/support/log_capture.hpp"

namespace local_session_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Quorvale::Game::BaseSessionManager;
using Quorvale::Game::LocalSessionManager;
using Quorvale::Io::FileManager;
using session_test::ISessionMessage;
using session_test::ITransportResponse;
using session_test::SessionResponseOperation;
using ::testing::ElementsAre;
using State = BaseSessionManager::State;
using Common = BaseSessionManager::BaseSessionCommon;

// Uses LocalSessionManager as the sender of a session and pumps frames until its answers arrive.
// The fixture gives the server a profile path in a temporary folder and a state callback that
// returns the session's live profile, which the server writes to disk. Build prepares a command
// with a traced operation and SendPending sends it; the test server then adds the command's name
// to the profile's town. The replaced counter, raised by a FileManager observer, counts finished
// file replacements. Each trace line holds that counter and the town found on disk, which shows
// which write came before which answer.
class LocalBootstrap : public Common::BaseBootstrapResponse {
public:
    static void Describe(sys::TypeBuilder<LocalBootstrap>& t) {
        t.Named("Tests.Local.Bootstrap", "Tests").Base<Common::BaseBootstrapResponse>();
    }
};

class LocalProfile : public Quorvale::Game::Session::BaseStartSessionResponseModel {
public:
    // "new" marks a profile made from scratch; the tests tell it from a loaded one by this value.
    std::string town = "new";
    static void Describe(sys::TypeBuilder<LocalProfile>& t) {
        t.Named("Tests.Local.Profile", "Tests").Base<BaseStartSessionResponseModel>();
        // The registered name is the key in the profile file, and FileTown searches for it.
        t.Field("town", &LocalProfile::town).Include();
    }
};

class Defaults : public Quorvale::Data::ISharedDefaultData {
public:
    // Source of the 100 "soft" that a new player's wallet is checked for; a profile read from a
    // file keeps its own amounts.
    Quorvale::Collections::Generic::List<Quorvale::Game::Currency> GetDefaultBalance() override {
        Quorvale::Collections::Generic::List<Quorvale::Game::Currency> balance;
        balance.Add(Quorvale::Game::Currency("soft", 100));
        return balance;
    }
};

// Changes the town when sent; the server answers it with the status it is told.
class BuildCommand : public Common::BaseSessionCommand {
public:
    std::string name;
    // Read when the server processes the command, so tests may still change it between Build and
    // SendPending.
    int status = 200;
    bool claimFailures = false;

    // Nothing changes on the session's side; the town is changed by the server's
    // ProcessUnhandledRemoteCommand.
    void Process() override {}
    std::string Resource() const override { return "build"; }
    Quorvale::Networking::RequestMethod Method() const override { return Quorvale::Networking::RequestMethod::Put; }
    // Leaves the callback alone, because the answer to this command comes from
    // ProcessUnhandledRemoteCommand.
    void CreateLocalResponse(const LocalCompleteAction&) override {}
    // Gives the same verdict as the error handler that Build subscribes, so a failure is claimed
    // or not regardless of which of the two is asked.
    bool HandleFailedResponse(const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>&) override {
        return claimFailures;
    }
    static void Describe(sys::TypeBuilder<BuildCommand>& t) {
        t.Named("Tests.Local.BuildCommand", "Tests").Base<BaseSessionCommand>();
    }
};

// Carries no REST information, which makes it the message the server has to refuse.
class NotARestMessage : public ISessionMessage {};

class TestLocalServer : public engine::ComponentT<TestLocalServer, LocalSessionManager> {
public:
    std::function<StartModel()> state;
    std::vector<std::string> errors;

protected:
    // Returns null while no callback is set.
    StartModel GetCurrentStateDataModel() override { return state ? state() : nullptr; }
    // Reached for failures that nobody claimed. The line holds the resource and the status, as in
    // "build 409", with "?" for a message that is not a REST command.
    void HandleError(const std::shared_ptr<ISessionMessage>& message, const Transport& transport) override {
        auto* rest = dynamic_cast<Quorvale::Networking::CommandSessionManager::CommandSession::RestCommand*>(message.get());
        errors.push_back((rest ? rest->Resource() : "?") + " " + std::to_string(transport->StatusCodeValue()));
    }
    std::shared_ptr<Common::BaseBootstrapResponse> CreateBootstrapModel() override { return std::make_shared<LocalBootstrap>(); }
    std::shared_ptr<Quorvale::Data::ISharedDefaultData> CreateDefaultData(Quorvale::DataManagement::BaseDataManager*) override {
        return std::make_shared<Defaults>();
    }
    // Names the concrete type to read the stored profile into; CreateStartSessionModel supplies
    // the same type for a player without a usable file.
    void InitiateStartResponseModelCreation(CompleteAction completeAction) override {
        LoadStartResponseModel<LocalProfile>(std::move(completeAction));
    }
    StartModel CreateStartSessionModel() override { return std::make_shared<LocalProfile>(); }
    void ProcessUnhandledRemoteCommand(const std::shared_ptr<ISessionMessage>& message, CompleteAction completeAction) override {
        // The cast to a reference throws for another command type instead of giving null.
        auto& build = dynamic_cast<BuildCommand&>(*message);
        // The town changes while the command is being sent, not when its answer is delivered, so a
        // write that starts later can already hold the changes of commands still waiting. The
        // status plays no part: a command answered with 409 leaves its name in the town too.
        if (auto profile = std::dynamic_pointer_cast<LocalProfile>(state ? state() : nullptr)) profile->town += "+" + build.name;
        completeAction(nullptr, std::make_shared<Quorvale::Networking::DummyTransportResponse>(build.status));
    }
};

class TestSessionManager : public engine::ComponentT<TestSessionManager, BaseSessionManager> {
protected:
    // A fixed identity that matches the profile's file name, so a test can search the log for it.
    std::string ReadDeviceIdentity() const override { return "device-0001"; }
};

class GameSession : public Common {
public:
    std::int64_t CurrentTime() override { return 0; }
    std::string EventId() const override { return ""; }
};

class TwoManagers : public engine::ComponentT<TwoManagers, Quorvale::Initialiser> {
public:
    TestSessionManager* sessions = nullptr;
    TestLocalServer* server = nullptr;
    FileManager* files = nullptr;

protected:
    // Runs the base initialisation first, then acquires the file manager ahead of the server,
    // whose writes the fixture observes through it.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        files = AcquireManager<FileManager>();
        sessions = AcquireManager<TestSessionManager>();
        server = AcquireManager<TestLocalServer>();
    }
};

class LocalSessionTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        // Set before the managers are created, so they find the temporary folder as their data
        // folder from the start.
        settings->Set("data", folder.path().string());
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<TwoManagers>();
        Step();
        ASSERT_NE(initialiser->server, nullptr);
        server = initialiser->server;
        sessions = initialiser->sessions;
        files = initialiser->files;
        // A write still on a worker when the test ends keeps its counter alive.
        files->SetStepObserver([replaced = replacedCount](FileManager::WorkStep step) {
            // Counts the moment when the finished file takes the place of the old one, not the
            // start of a write, so the number stands for whole files on disk.
            if (step == FileManager::WorkStep::Replaced) ++*replaced;
        });
        // The path is relative to the data folder and names the same file as ProfileFile(). The
        // server is initialised before the session is given to it as its sender.
        server->Initialise(nullptr, "profiles/device-0001.json");
        session = initialiser->sessions->AcquireSession<GameSession>(server);
        // Reads the session member at each call, so it follows a test that swaps the session and
        // returns null once the session has been released.
        server->state = [this]() -> TestLocalServer::StartModel { return session ? session->BasePlayerProfile() : nullptr; };
    }
    // Releases the session before the base class shuts down, so the state callback returns null
    // from then on.
    void TearDown() override {
        session.reset();
        ExecutionTest::TearDown();
    }
    bool PumpUntil(const std::function<bool()>& done) {
        return session_test::PumpUntil([this] { Step(); }, done);
    }
    fs::path ProfileFile() const { return folder.path() / "profiles" / "device-0001.json"; }
    std::string FileText() const { return fs::exists(ProfileFile()) ? engine::files::ReadAllText(ProfileFile()) : "(none)"; }
    std::shared_ptr<LocalProfile> Profile() const { return std::dynamic_pointer_cast<LocalProfile>(session->BasePlayerProfile()); }
    // Brings the session to Started and also waits out the write that follows the start answer.
    // Tests can then take the replacement count and the file text as a steady baseline.
    void Started() {
        session->Bootstrap<LocalBootstrap>();
        ASSERT_TRUE(PumpUntil([&] { return session->State() == State::StartReady; }));
        session->Start<LocalProfile>({});
        ASSERT_TRUE(PumpUntil([&] { return session->State() == State::Started && !server->Writing(); }));
    }
    // Prepares the command without sending it, so a test can still set its status or queue several
    // and send them back to back. The callbacks hold trace by reference, so the vector has to live
    // until the answers have arrived.
    std::shared_ptr<BuildCommand> Build(const std::string& name, std::vector<std::string>& trace) {
        auto command = session->CreateCommand<BuildCommand>();
        command->name = name;
        auto operation = std::make_shared<SessionResponseOperation>();
        operation->completeAction.Subscribe(
            [this, name, &trace](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& transport) {
                // Count and town are read at the moment of delivery, giving for example "a 200
                // after write 2 town new+a".
                trace.push_back(name + " " + std::to_string(transport->StatusCodeValue()) + " after write " +
                                std::to_string(replaced.load()) + " town " + FileTown());
            });
        // A raw pointer: the command holds no reference back to its own operation.
        BuildCommand* raw = command.get();
        operation->errorHandler.Subscribe(
            [raw, name, &trace](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& transport) {
                trace.push_back(name + " failed " + std::to_string(transport->StatusCodeValue()));
                // Read when the failure arrives, so the value a test sets after Build counts.
                return raw->claimFailures;
            });
        pending.push_back({command, operation});
        return command;
    }
    void SendPending() {
        // Sends all prepared commands without a frame in between, so the later ones are queued
        // while the first one's write is still going on.
        for (auto& [command, operation] : pending) session->SendMessage(command, operation);
        pending.clear();
    }
    // Takes the town straight from the file's text, without the profile's own reader, so it shows
    // what is really on disk.
    std::string FileTown() const {
        auto text = FileText();
        auto at = text.find("\"town\":\"");
        if (at == std::string::npos) return "(none)";
        // Skips the 8 characters of the search text itself; from "town":"new+a" the part up to the
        // next quote is new+a.
        at += 8;
        return text.substr(at, text.find('"', at) - at);
    }

    test_support::TempFolder folder{"local-session"};
    std::shared_ptr<engine::Settings> settings =
        std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    // Declared after settings, because members are initialised in the order of their declaration
    // and this one needs the finished object.
    engine::ScopedSettings scopedSettings{settings};
    session_test::ScopedPreferences preferences;
    TestLocalServer* server = nullptr;
    TestSessionManager* sessions = nullptr;
    FileManager* files = nullptr;
    std::shared_ptr<GameSession> session;
    // Shared with the step observer, which keeps a copy of the pointer; the reference below merely
    // shortens its use.
    std::shared_ptr<std::atomic<int>> replacedCount = std::make_shared<std::atomic<int>>(0);
    std::atomic<int>& replaced = *replacedCount;
    std::vector<std::pair<std::shared_ptr<BuildCommand>, std::shared_ptr<SessionResponseOperation>>> pending;
};

TEST_F(LocalSessionTest, BootstrapAndANewPlayersStartAreAnsweredAfterTheWaitAndThenStored) {
    session->Bootstrap<LocalBootstrap>();
    EXPECT_EQ(session->State(), State::Bootstrap) << "never answered within the send call";
    // Nothing to write yet: the answer waits half a second (25 frames of 0.02 s).
    Step(20);
    // 20 frames are 0.4 s, still short of the half second.
    EXPECT_EQ(session->State(), State::Bootstrap);
    // 30 frames in all make 0.6 s, which is past the wait.
    Step(10);
    EXPECT_EQ(session->State(), State::StartReady);
    EXPECT_EQ(session->ManifestCrc(), 0u);
    EXPECT_EQ(session->DataRevision(), "0");

    session->Start<LocalProfile>({});
    ASSERT_TRUE(PumpUntil([&] { return session->State() == State::Started; }));
    ASSERT_NE(Profile(), nullptr);
    EXPECT_EQ(Profile()->town, "new");
    // The amount comes from Defaults, since there was no profile file to read.
    EXPECT_EQ(Profile()->Wallet()->balance.Item("soft"), 100);

    // The write after the last answer stores what the answer handling made.
    ASSERT_TRUE(PumpUntil([&] { return !server->Writing() && fs::exists(ProfileFile()); }));
    EXPECT_EQ(FileText(), FileManager::Serialise(session->BasePlayerProfile()));
    // Bootstrap and start together cost a single write, the one after the last answer; before that
    // there was no profile to store.
    EXPECT_EQ(replaced.load(), 1);
}

TEST_F(LocalSessionTest, AnswersArriveInOrderEachAfterItsOwnWholeWrite) {
    Started();
    // Started has already written the profile, so the counts below are relative to this value.
    const int before = replaced.load();
    std::vector<std::string> trace;
    Build("a", trace);
    Build("b", trace);
    Build("c", trace);
    SendPending();
    // Sending queues the answers and returns; delivery needs frames.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(server->QueuedAnswers(), 3u);
    ASSERT_TRUE(PumpUntil([&] { return trace.size() == 3 && !server->Writing(); }));
    // The first write began before b and c were made; each later one after the answer before it.
    EXPECT_THAT(trace, ElementsAre("a 200 after write " + std::to_string(before + 1) + " town new+a",
                                   "b 200 after write " + std::to_string(before + 2) + " town new+a+b+c",
                                   "c 200 after write " + std::to_string(before + 3) + " town new+a+b+c"));
    // Three answers take a write each and a last one follows, so with 1 write before, the count
    // ends at 5.
    EXPECT_EQ(replaced.load(), before + 4) << "one more write after the last answer";
}

TEST_F(LocalSessionTest, FailedAnswersGoToTheCommandFirstThenToHandleError) {
    Started();
    std::vector<std::string> trace;
    auto claimed = Build("claimed", trace);
    // Set after Build and before SendPending, because the server reads the status while the
    // command is being sent.
    claimed->status = 404;
    claimed->claimFailures = true;
    auto unclaimed = Build("unclaimed", trace);
    unclaimed->status = 409;
    SendPending();
    // A command without an operation takes its turn; nobody waits for its answer, but a failure
    // still reaches the error handling.
    auto silent = session->CreateCommand<BuildCommand>();
    silent->name = "silent";
    session->SendMessage(silent);
    auto unheard = session->CreateCommand<BuildCommand>();
    unheard->name = "unheard";
    unheard->status = 504;
    session->SendMessage(unheard);
    Build("last", trace);
    SendPending();
    // Five commands are sent but three lines are expected: the two sent without an operation have
    // nothing that could trace them.
    ASSERT_TRUE(PumpUntil([&] { return trace.size() == 3 && !server->Writing(); }));
    // Minus one, because the write that follows the last answer has been counted by now. The town
    // lists all five names in the order of sending, the failed ones included.
    EXPECT_THAT(trace, ElementsAre("claimed failed 404", "unclaimed failed 409",
                                   "last 200 after write " + std::to_string(replaced.load() - 1) +
                                       " town new+claimed+unclaimed+silent+unheard+last"));
    // The claimed 404 is missing, and the 504 is there although its command had no operation to
    // report to.
    EXPECT_THAT(server->errors, ElementsAre("build 409", "build 504"));
}

TEST_F(LocalSessionTest, StartReadsAnExistingProfileFile) {
    fs::create_directories(ProfileFile().parent_path());
    // Written before Started, since the start step reads the file. Both the amount and the town
    // differ from the defaults, so a profile made from scratch would not pass.
    engine::files::WriteAllText(ProfileFile(), R"({"currencyList":[{"currencyId":"soft","amount":7}],"town":"Fenn"})");
    Started();
    ASSERT_NE(Profile(), nullptr);
    EXPECT_EQ(Profile()->town, "Fenn");
    // The stored list is taken as it is; no default currency is added to it.
    EXPECT_EQ(Profile()->CurrencyList().Count(), 1);
    EXPECT_TRUE(server->errors.empty());
}

TEST_F(LocalSessionTest, ADamagedProfileFileIsMovedAsideAndANewPlayerStarts) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Text cut off before its closing brace, valid JSON without a profile in it, and valid JSON
    // that names a type the wallet cannot take.
    const Case cases[] = {
        {"not JSON", "{\"town\":\"secret-town\""},
        {"null", "null"},
        {"a type the profile may not hold", R"({"wallet":{"objectTypeJsonParser":"Tests.Nothing, Tests"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the ".damaged" file of the round before, so each round checks its own.
        fs::remove_all(folder.path() / "profiles");
        fs::create_directories(ProfileFile().parent_path());
        engine::files::WriteAllText(ProfileFile(), c.text);
        // The old session is closed first, so that AcquireSession makes a new one that can go
        // through bootstrap and start again.
        session->Close();
        session = sessions->AcquireSession<GameSession>(server);
        // Created anew in each round, so a message from an earlier round cannot satisfy the
        // checks.
        test_support::LogCapture log;
        Started();
        ASSERT_NE(Profile(), nullptr);
        EXPECT_EQ(Profile()->town, "new");
        // The damaged text survives unchanged under the new name, which keeps it available for
        // recovery.
        EXPECT_EQ(engine::files::ReadAllText(fs::path(ProfileFile().string() + ".damaged")), c.text);
        EXPECT_EQ(FileText(), FileManager::Serialise(session->BasePlayerProfile()));
        EXPECT_TRUE(log.Contains("The profile file is damaged; it was moved aside and a new profile starts"));
        // The warning must give away neither the file's content nor, through its path, the device
        // identity.
        EXPECT_FALSE(log.Contains("secret-town"));
        EXPECT_FALSE(log.Contains("device-0001"));
    }
}

TEST_F(LocalSessionTest, AShutdownDuringAWriteDeliversNothingAndLeavesAWholeFile) {
    Started();
    const std::string before = FileText();
    std::vector<std::string> trace;
    Build("a", trace);
    Build("b", trace);
    SendPending();
    // The first write starts within the send call, so no frame is needed before it can be
    // interrupted.
    ASSERT_TRUE(server->Writing());
    // Tears the runtime down while the write is still on its worker and both answers are waiting.
    engine::Runtime::Reset();
    // The worker may still finish the write it had begun; give it a moment.
    for (int i = 0; i < 200 && fs::exists(ProfileFile().string() + ".tmp"); ++i) std::this_thread::sleep_for(1ms);
    // The temporary file vanishes at the replacement; the extra time lets the worker finish what
    // follows it.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(trace.empty());
    const std::string after = FileText();
    // Either the old file or the complete new one is right, depending on how far the worker got.
    // The new one holds "new+a" without b, because its write began before b was sent.
    EXPECT_TRUE(after == before || after.find("\"town\":\"new+a\"") != std::string::npos) << after;
    session.reset();
}

// Two programs over one data folder: the one holding the folder's lock (the preferences') is the
// only writer of the profile; the other reads it, answers as usual, and says once that it does not save.
TEST_F(LocalSessionTest, ASecondInstanceOverTheFolderAnswersButNeverWritesTheProfile) {
    Started();
    const std::string stored = FileText();
    test_support::TempFolder shared{"local-session-shared"};
    // Opened first, so this store takes the folder's lock and the one opened next over the same
    // folder is locked out.
    auto holder = std::make_shared<engine::PreferenceStore>(shared.path());
    ASSERT_FALSE(holder->LockedOut());
    // Replaces the current preference store for the rest of the test. The profile written by
    // Started was saved before this, under the fixture's own store.
    engine::ScopedPreferenceStore second{std::make_shared<engine::PreferenceStore>(shared.path())};
    const int before = replaced.load();
    test_support::LogCapture log;
    std::vector<std::string> trace;
    Build("a", trace);
    Build("b", trace);
    SendPending();
    ASSERT_TRUE(PumpUntil([&] { return trace.size() == 2 && !server->Writing(); }));
    // Compares the name and status alone, since the rest of the line depends on writes that do not
    // happen here.
    EXPECT_EQ(trace[0].substr(0, 5), "a 200");
    EXPECT_EQ(trace[1].substr(0, 5), "b 200");
    // The commands still take effect in memory; the file and the replacement count below stay as
    // they were.
    EXPECT_EQ(Profile()->town, "new+a+b");
    EXPECT_EQ(FileText(), stored);
    EXPECT_EQ(replaced.load(), before);
    // Two commands were sent, yet the warning appears once and is not repeated for each skipped
    // write.
    EXPECT_EQ(log.Count(engine::LogType::Warning,
                        "The profile is in use by another running instance; changes made here will not be saved."),
              1u);
}

TEST_F(LocalSessionTest, OnlyRestCommandsAreAnswered) {
    // The message is refused in the send call itself, before it is queued, as the empty queue
    // below confirms.
    EXPECT_THROW(server->SendMessage(std::make_shared<NotARestMessage>()), sys::InvalidCastException);
    EXPECT_EQ(server->QueuedAnswers(), 0u);
}

}  // namespace
}  // namespace local_session_test
