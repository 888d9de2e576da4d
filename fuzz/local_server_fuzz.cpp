// The local emulated server's start over a stored profile file as a damaged disk or an older
// program may leave it: the server bootstraps and starts a session over the file, read as the
// game's profile. A file it refuses keeps its bytes: moved aside whole ("<file>.damaged"), or left
// where it is when the start fails; nothing is written over it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "tests/support/source_dir.hpp"
#include "engine/core/content/files.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/data/sheets/SharedDefaultData.hpp"
#include "framework/io/files/FileManager.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "framework/session/LocalSessionManager.hpp"
#include "fuzz/fuzz_support.hpp"
#include "game/common/Profile.hpp"
#include "game/session/ResponseRecords.hpp"

namespace {

using Quorvale::Game::BaseSessionManager;
using Quorvale::Game::LocalSessionManager;
using Common = BaseSessionManager::BaseSessionCommon;
using State = BaseSessionManager::State;

// Gives the server a defaults object with an empty balance, so no data sheet has to be loaded for
// a start.
class NoDefaults : public Quorvale::Data::ISharedDefaultData {
public:
    Quorvale::Collections::Generic::List<Quorvale::Game::Currency> GetDefaultBalance() override { return {}; }
};

// The framework's server over the game's profile, as the game's server reads the file.
class FuzzLocalServer : public engine::ComponentT<FuzzLocalServer, LocalSessionManager> {
public:
    // Set by the entry point once the session is acquired, and released by it before the runtime
    // is reset. Until then the state model is null.
    std::shared_ptr<Common> session;
    // Raised by HandleError. A count above zero is how the entry point learns that a start was
    // answered with a failure.
    int errors = 0;

protected:
    StartModel GetCurrentStateDataModel() override { return session ? session->BasePlayerProfile() : nullptr; }
    void HandleError(const std::shared_ptr<Quorvale::Networking::ISessionMessage>&, const Transport&) override {
        ++errors;
    }
    std::shared_ptr<Common::BaseBootstrapResponse> CreateBootstrapModel() override {
        return std::make_shared<Fennmoor::BootstrapResponse>();
    }
    std::shared_ptr<Quorvale::Data::ISharedDefaultData> CreateDefaultData(
        Quorvale::DataManagement::BaseDataManager*) override {
        return std::make_shared<NoDefaults>();
    }
    // The stored file enters here, read as Fennmoor::Profile. CreateStartSessionModel builds the
    // same type and the entry point asks Start for it, so the three have to change together.
    void InitiateStartResponseModelCreation(CompleteAction completeAction) override {
        LoadStartResponseModel<Fennmoor::Profile>(std::move(completeAction));
    }
    StartModel CreateStartSessionModel() override { return std::make_shared<Fennmoor::Profile>(); }
    // Calls completeAction at once with a null first argument and status 200, so such a command is
    // answered without touching the profile.
    void ProcessUnhandledRemoteCommand(const std::shared_ptr<Quorvale::Networking::ISessionMessage>&,
                                       CompleteAction completeAction) override {
        completeAction(nullptr, std::make_shared<Quorvale::Networking::DummyTransportResponse>(200));
    }
};

class FuzzSessionManager : public engine::ComponentT<FuzzSessionManager, BaseSessionManager> {
protected:
    std::string ReadDeviceIdentity() const override { return "fuzz-device"; }
};

class FuzzSession : public Common {
public:
    // A fixed time keeps the outcome for one input from depending on when it is run.
    std::int64_t CurrentTime() override { return 0; }
    std::string EventId() const override { return ""; }
};

class FuzzInitialiser : public engine::ComponentT<FuzzInitialiser, Quorvale::Initialiser> {
public:
    FuzzSessionManager* sessions = nullptr;
    FuzzLocalServer* server = nullptr;

protected:
    // The base class is initialised before any manager is acquired. sessions and server stay null
    // until this has run, which is why the entry point steps a frame and then tests server.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        AcquireManager<Quorvale::Io::FileManager>();
        sessions = AcquireManager<FuzzSessionManager>();
        server = AcquireManager<FuzzLocalServer>();
    }
};

// Frames until the condition holds; the file manager's worker finishes in its own time.
template <class F>
bool Pump(engine::HeadlessDriver& driver, F done) {
    // The limit is five seconds of real time, whatever time the driver simulates. With a sleep of
    // 200 microseconds after each failed test, that is at most about 25000 frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        // The step comes before the test, so at least one frame normally runs even if the
        // condition already holds.
        driver.Step();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// The sessions read the build's platform from the application's configuration.
const fuzz::Surroundings& WithAppConfig(const fuzz::Surroundings& surroundings) {
    const fuzz::fs::path folder = surroundings.ContentFolder() / "Resources" / "Configuration";
    fuzz::fs::create_directories(folder);
    fuzz::fs::copy_file(fuzz::fs::path(fm_support::SourceDir()) / "content/Resources/Configuration/AppConfig.json",
                        folder / "AppConfig.json", fuzz::fs::copy_options::overwrite_existing);
    return surroundings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::Surroundings surroundings;
    static const fuzz::Surroundings& configured = WithAppConfig(surroundings);
    (void)configured;
    const std::string input(fuzz::Text(data, size));
    // The checks at the end judge the outcome by which files exist, so a ".damaged" file from an
    // earlier input must not be found here.
    const fuzz::fs::path folder = surroundings.scratch().Fresh("data/profiles");
    const fuzz::fs::path file = folder / "fuzz-device.json";
    const fuzz::fs::path aside = folder / "fuzz-device.json.damaged";
    engine::files::WriteAllText(file, input);

    engine::Runtime::Reset();
    {
        engine::HeadlessDriver driver(0.02);
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        driver.Step();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<FuzzInitialiser>();
        driver.Step();
        if (!initialiser->server) fuzz::Fail("the managers were not acquired");
        FuzzLocalServer& server = *initialiser->server;
        server.Initialise(nullptr, "profiles/fuzz-device.json");
        auto session = initialiser->sessions->AcquireSession<FuzzSession>(&server);
        // The server reads its current state through this pointer, so it is set before the first
        // request goes out.
        server.session = session;
        session->Bootstrap<Fennmoor::BootstrapResponse>();
        if (!Pump(driver, [&] { return session->State() == State::StartReady; }))
            fuzz::Fail("the bootstrap was not answered");
        fuzz::Expect([&] { session->Start<Fennmoor::Profile>({}); });
        const bool answered = Pump(driver, [&] {
            // An answer alone isn't enough: the files are compared next, so the server must also
            // have finished writing and emptied its queue, or a half-written file could be read.
            return (session->State() == State::Started || server.errors > 0) && !server.Writing() &&
                   server.QueuedAnswers() == 0;
        });
        if (!answered) fuzz::Fail("the start over the stored profile was never answered");

        // FM_FUZZ_VERBOSE=1: say how each start ended (to see how far the seeds get).
        if (std::getenv("FM_FUZZ_VERBOSE")) {
            const char* ending = engine::files::FileExists(aside)     ? "refused, kept aside"
                                 : session->State() != State::Started ? "failed, left in place"
                                                                      : "started";
            std::fprintf(stderr, "start: %s\n", ending);
        }
        // The copy set aside is looked for first, whatever state the session reached, as a session
        // may have started after its file was refused. For the input "{" that copy must hold
        // exactly that one byte; a new file at the old path is not examined.
        if (engine::files::FileExists(aside)) {
            if (engine::files::ReadAllText(aside) != input)
                fuzz::Fail("a refused profile file was not kept byte for byte");
        } else if (session->State() != State::Started) {
            // A missing file counts as changed, and testing for it first avoids reading a path
            // that isn't there.
            if (!engine::files::FileExists(file) || engine::files::ReadAllText(file) != input)
                fuzz::Fail("a profile file the start failed over was changed");
        } else if (!session->BasePlayerProfile()) {
            fuzz::Fail("a start was answered without a profile");
        }
        // Both references are dropped while the driver and the scene still exist; server refers to
        // a component of that scene and must not be used after the reset below.
        server.session.reset();
        session.reset();
    }
    engine::Runtime::Reset();
    return 0;
}
