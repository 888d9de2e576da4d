// The framework's start-up sequence end to end: authentication hands over the controller, the
// bootstrap answer gives the manifest checksum and data revision, the bundle manager is set up
// against the loopback HTTPS server's bundle folder, the start answer ends the sequence; then a
// data sheet and a template load through the bundle manager.
#include "framework/session/BootSequence.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_bundle.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/session/DummyTransportResponse.hpp"
#include "tests/framework/assets/bundle_test_support.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/support/error_capture.hpp"

// Plays the server for a controller whose start-up steps are captured instead of sent.
// StartupInitialiser creates both managers, StartupManager hands over a TestController as its
// authentication result, and the base class then gives that controller one operation for each
// step. A test pumps frames until the captured operation is non-null, answers it through
// OnResponse and checks the state that follows. Authenticate has to come first, since it creates
// the controller and sets the address the bundles are fetched from.
ENGINE_REGISTER_COMPONENT(bundle_test::Marker)

namespace boot_sequence_test {
namespace {

using bundle_test::BundleServer;
using bundle_test::Marker;
using bundle_test::Recorder;
using Quorvale::AssetManagement::AssetBundleManager;
using Quorvale::Game::AbstractSessionManager;
using Quorvale::Game::BaseSessionBootSequenceController;
using Quorvale::Networking::DummyTransportResponse;
using Quorvale::Networking::ISessionMessageResponse;
using Quorvale::Networking::ITransportResponse;
using Quorvale::Networking::SessionResponseOperation;
using SessionState = BaseSessionBootSequenceController::SessionState;

class TestController : public BaseSessionBootSequenceController {
public:
    std::string root;
    // Null until the base class initiates the step, so the tests wait on these pointers to learn
    // how far the sequence has come. With the bootstrap skipped, the first one stays null.
    std::shared_ptr<SessionResponseOperation> bootstrap, start;
    std::vector<std::string> handled;

    std::string EventId() const override { return ""; }
    using BaseSessionBootSequenceController::AssetBundles;

protected:
    void InitiateBootstrap(std::shared_ptr<SessionResponseOperation> operation) override { bootstrap = operation; }
    // Records the call and stores nothing else. The checksum and revision that the first test
    // reads from the controller are therefore set by the base class.
    void HandleBootstrapResponse(const std::shared_ptr<BaseBootstrapResponse>& answer,
                                 const std::shared_ptr<ITransportResponse>&) override {
        handled.push_back("bootstrap " + answer->metadata);
    }
    void InitiateStart(std::shared_ptr<SessionResponseOperation> operation) override { start = operation; }
    // The answer is left untouched because the first test passes null for it.
    void HandleStartResponse(const std::shared_ptr<ISessionMessageResponse>&, const std::shared_ptr<ITransportResponse>&) override {
        handled.push_back("start");
    }
    // Becomes the first folder of the requested paths: with revision "rev7" the server sees
    // "/bundles/rev7/Android/Android".
    std::string GetStorageBucketName() const override { return "bundles"; }
    std::string StorageRoot() const override { return root; }
};

class StartupManager : public engine::ComponentT<StartupManager, AbstractSessionManager> {
public:
    session_test::FakeSender sender;
    std::shared_ptr<TestController> made;
    double synchronisedMonotonicNow() override { return 0.0; }

protected:
    // Calls done within the same call, with no frame in between. The session keeps the address of
    // the sender, which is a member here, so this manager has to outlive the session's use of it.
    void InitiateAuthentication(std::function<void(std::shared_ptr<BaseSessionBootSequenceController>)> done) override {
        made = AcquireSession<TestController>(&sender);
        done(made);
    }
};

class StartupInitialiser : public engine::ComponentT<StartupInitialiser, Quorvale::Initialiser> {
public:
    StartupManager* sessions = nullptr;
    AssetBundleManager* bundles = nullptr;

protected:
    // Runs the base initialisation before acquiring managers. The two pointers stay null until
    // this has run, which is why SetUp steps a frame before it reads them.
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        bundles = AcquireManager<AssetBundleManager>();
        sessions = AcquireManager<StartupManager>();
    }
};

class BootSequenceTest : public Quorvale::testing::ExecutionTest {
protected:
    // The certificate and the cache folder are set before the initialiser exists, so the bundle
    // manager finds both in place from its first use. The step gives OnInitialise its turn, and
    // the assertion stops a test that would otherwise dereference a null manager.
    void SetUp() override {
        ExecutionTest::SetUp();
        engine::HttpSettings::SetTrustedCertificateFile(loopback::Certificates::Get().TrustedCaFile());
        AssetBundleManager::SetCacheFolder(cache.path());
        initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<StartupInitialiser>();
        Step();
        ASSERT_NE(initialiser->sessions, nullptr);
    }
    // These settings are static and outlive the fixture. If skipBootstrap stayed true after the
    // test that sets it, later tests would wait in vain for a bootstrap operation.
    void TearDown() override {
        BaseSessionBootSequenceController::skipBootstrap = false;
        ExecutionTest::TearDown();
        AssetBundleManager::SetCacheFolder({});
        engine::HttpSettings::SetTrustedCertificateFile("");
    }
    // Authentication, then the controller's first step.
    TestController& Authenticate() {
        initialiser->sessions->StartSession();
        Step(3);
        // EXPECT rather than ASSERT, because the fatal form needs a function that returns void.
        EXPECT_EQ(initialiser->sessions->AuthenticationState(), AbstractSessionManager::AutheticationState::Initiate_Received);
        TestController& controller = *initialiser->sessions->made;
        // Setting the root this late is early enough: it is needed for the bundle requests, and
        // those follow the bootstrap answer.
        controller.root = server.Origin() + "/";
        return controller;
    }

    // A member, so the folder is deleted after TearDown has already pointed the bundle manager
    // away from it.
    test_support::TempFolder cache{"fm-boot"};
    BundleServer server;
    StartupInitialiser* initialiser = nullptr;
};

TEST_F(BootSequenceTest, SetsUpTheBundlesAndLoadsASheetAndATemplateThroughThem) {
    TestController& controller = Authenticate();
    ASSERT_TRUE(RunUntil([&] { return controller.bootstrap != nullptr; }));
    EXPECT_EQ(controller.CurrentSessionState(), SessionState::Waiting_Bootstrap);
    EXPECT_EQ(controller.AssetBundles(), initialiser->bundles);

    auto answer = std::make_shared<BaseSessionBootSequenceController::BaseBootstrapResponse>();
    // The checksum travels as decimal text and is compared below as a number, so this also covers
    // the parsing.
    answer->manifest = std::to_string(bundle_test::ManifestCrc());
    answer->metadata = "rev7";
    // The checks that follow run without a step in between, so the answer has to be processed
    // inside this call.
    controller.bootstrap->OnResponse(nullptr, std::make_shared<DummyTransportResponse>(200), answer);
    EXPECT_EQ(controller.ManifestCrcHash, bundle_test::ManifestCrc());
    EXPECT_EQ(controller.MetaDataRevision, "rev7");

    // The start operation appears once the bundle manager is set up, so this wait spans both
    // downloads checked below.
    ASSERT_TRUE(RunUntil([&] { return controller.start != nullptr; }));
    EXPECT_TRUE(initialiser->bundles->Ready());
    EXPECT_EQ(server.Paths(), (std::vector<std::string>{"/bundles/rev7/Android/Android",
                                                       "/bundles/rev7/Android/assetbundle_mapping"}));
    // A null answer is enough to finish the start step; the transport's status 200 marks it as a
    // success.
    controller.start->OnResponse(nullptr, std::make_shared<DummyTransportResponse>(200), nullptr);
    EXPECT_EQ(controller.CurrentSessionState(), SessionState::Start_Received);
    EXPECT_EQ(controller.handled, (std::vector<std::string>{"bootstrap rev7", "start"}));

    // The asset manager is not on this branch yet: the loads go to the bundle manager itself.
    auto sheet = std::make_shared<Recorder<engine::BundledAsset>>();
    auto crate = std::make_shared<Recorder<Marker>>();
    // Both loads are started before either is awaited, so they are under way together and each has
    // its own recorder.
    auto sheetHandle = initialiser->bundles->LoadAsset<engine::BundledAsset>("data_tips", sheet);
    auto crateHandle = initialiser->bundles->LoadAsset<Marker>("Crate", crate);
    ASSERT_TRUE(RunUntil([&] { return sheet->Done() && crate->Done(); }));
    // Comparing the whole list also catches a second completion or an extra event.
    ASSERT_EQ(sheet->events, (std::vector<std::string>{"complete"}));
    ASSERT_EQ(crate->events, (std::vector<std::string>{"complete"}));
    auto rows = sys::json::Parse(sheet->result->bytes(), "data_tips").at("rows");
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("id"), "tip_1");
    EXPECT_EQ(crate->result->label, "crate");
    EXPECT_EQ(crate->result->target->name(), "Lid");
}

TEST_F(BootSequenceTest, SkippingTheBootstrapStartsAtStartWithoutBundles) {
    // Set before Authenticate, because the controller takes its first step in there.
    BaseSessionBootSequenceController::skipBootstrap = true;
    TestController& controller = Authenticate();
    ASSERT_TRUE(RunUntil([&] { return controller.start != nullptr; }));
    EXPECT_EQ(controller.bootstrap, nullptr);
    EXPECT_FALSE(initialiser->bundles->Ready());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(BootSequenceTest, ABrokenBootstrapAnswerLeavesTheSequenceWaiting) {
    TestController& controller = Authenticate();
    ASSERT_TRUE(RunUntil([&] { return controller.bootstrap != nullptr; }));
    // Empty text, a negative number, one more than the largest 32-bit unsigned value (4294967295),
    // and digits followed by letters.
    for (const char* manifest : {"", "-1", "4294967296", "12ab"}) {
        SCOPED_TRACE(manifest);
        auto answer = std::make_shared<BaseSessionBootSequenceController::BaseBootstrapResponse>();
        answer->manifest = manifest;
        // The same operation is answered in each round, which works because a rejected answer
        // leaves the controller in Waiting_Bootstrap.
        controller.bootstrap->OnResponse(nullptr, std::make_shared<DummyTransportResponse>(200), answer);
        Step(2);
        EXPECT_EQ(controller.CurrentSessionState(), SessionState::Waiting_Bootstrap);
    }
    // A rejected checksum stops the answer before HandleBootstrapResponse and before the first
    // bundle request.
    EXPECT_TRUE(controller.handled.empty());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(BootSequenceTest, StateAboveTheLastIsOutOfRange) {
    TestController& controller = Authenticate();
    controller.SetSessionState(static_cast<SessionState>(10));
    EXPECT_NE(test_support::ErrorTextOf<sys::ArgumentOutOfRangeException>([&] { controller.UpdateSequence(); })
                  .find("Unexpected session-state 10"),
              std::string::npos);
    // Puts back a state the sequence knows, so that a later update does not meet the value 10 and
    // throw again.
    controller.SetSessionState(SessionState::Start_Received);
}

}  // namespace
}  // namespace boot_sequence_test
