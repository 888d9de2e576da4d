// Experiments: the dependency check and fix, the fetch and its status decide the state and the
// variant ids; a fetch that is given up (Abort) or ends after shut-down changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene/object.hpp"
#include "engine/platform/remote_config.hpp"
#include "game/meta/AdvertManager.hpp"
#include "game/meta/ExperimentManager.hpp"
#include "tests/game/data/manager/test_support.hpp"

namespace Fennmoor::ShellTests {
namespace {

using engine::remoteconfig::DependencyStatus;
using engine::remoteconfig::FetchStatus;
using engine::remoteconfig::ScriptedRemoteConfig;
using engine::remoteconfig::TaskOutcome;
using State = ExperimentManager::State;

// The manager pointers are plain and are filled only when the scene initialises, so they are null
// until the first frame after the component is added. They must not be used once the scene, and
// with it the managers, has been shut down.
class ExperimentScene : public engine::ComponentT<ExperimentScene, Quorvale::Initialiser> {
public:
    DataManager* data = nullptr;
    ExperimentManager* experiments = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        data = AcquireManager<DataManager>();
        experiments = AcquireManager<ExperimentManager>();
    }
};

class ExperimentManagerTest : public Fennmoor::DataManagerTests::DataManagerTest {
protected:
    // The runtime is reset while the scripted service is still installed, so the managers shut
    // down against the service they started with. Only then is the service removed and the base
    // fixture torn down.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::remoteconfig::SetRemoteConfig(nullptr);
        DataManagerTest::TearDown();
    }
    ExperimentScene* Start(ScriptedRemoteConfig::Script script) {
        // The service is installed before the scene exists, because a manager acquired in the
        // scene's initialisation may look for it from then on. The fixture keeps its own share so
        // that a test can release the held answers and read the recorded calls.
        service = std::make_shared<ScriptedRemoteConfig>(std::move(script));
        engine::remoteconfig::SetRemoteConfig(service);
        auto* scene = engine::SceneObject::Create("Initialiser")->AddComponent<ExperimentScene>();
        // One frame runs the scene's initialisation; without it the returned scene's managers
        // would still be null.
        Step();
        return scene;
    }
    // Lets the service's thread finish and its completions reach the main thread.
    void Settle() {
        service->Release();
        service->Drain();
        // Draining only ends the work on the service's thread. The completions change the
        // manager's state in the frames that follow, so a check made before these two frames would
        // see the old state.
        Step(2);
    }
    // The ids are sorted because the data manager's list promises no order here; the expected
    // lists in the cases are therefore written in sorted order too.
    static std::vector<std::string> Ids(const DataManager& data) {
        std::vector<std::string> ids(data.VariantIdList().begin(), data.VariantIdList().end());
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::shared_ptr<ScriptedRemoteConfig> service;
};

// A key and its value join into one id: "shop" with "b" gives "shop_b", and "level" with "2" gives
// "level_2". The key "empty" has no value and must drop out, which leaves two ids from three
// entries.
const std::vector<std::pair<std::string, std::string>> kValues{{"shop", "b"}, {"empty", ""}, {"level", "2"}};

TEST_F(ExperimentManagerTest, TheServicesAnswersDecideTheStateAndTheVariants) {
    // The first status answers the first dependency check and the second one answers the check
    // repeated after a fix. A case whose first status is Available never reaches the second.
    struct Case {
        const char* name;
        DependencyStatus status, statusAfterFix;
        TaskOutcome outcome;
        FetchStatus fetchStatus;
        std::vector<std::pair<std::string, std::string>> values;
        State state;
        std::vector<std::string> ids;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> direct{"CheckDependencies", "Fetch(0)", "ActivateFetched"};
    // A fix is not taken at its word: the dependencies are checked again, and the fetch starts
    // only if that second check says Available.
    const std::vector<std::string> fixed{"CheckDependencies", "FixDependencies", "CheckDependencies", "Fetch(0)",
                                         "ActivateFetched"};
    const Case cases[] = {
        {"available, fetched: empty values give no id",
         DependencyStatus::Available,
         DependencyStatus::Available,
         TaskOutcome::Completed,
         FetchStatus::Success,
         kValues,
         State::Initialised,
         {"level_2", "shop_b"},
         direct},
        {"no keys",
         DependencyStatus::Available,
         DependencyStatus::Available,
         TaskOutcome::Completed,
         FetchStatus::Success,
         {},
         State::Initialised,
         {},
         direct},
        {"the fix cures the dependencies",
         DependencyStatus::UnavailableUpdating,
         DependencyStatus::Available,
         TaskOutcome::Completed,
         FetchStatus::Success,
         kValues,
         State::Initialised,
         {"level_2", "shop_b"},
         fixed},
        {"the fix does not cure them",
         DependencyStatus::UnavailableMissing,
         DependencyStatus::UnavailableMissing,
         TaskOutcome::Completed,
         FetchStatus::Success,
         kValues,
         State::Uninitialised,
         {},
         {"CheckDependencies", "FixDependencies", "CheckDependencies"}},
        {"fetch cancelled",
         DependencyStatus::Available,
         DependencyStatus::Available,
         TaskOutcome::Cancelled,
         FetchStatus::Success,
         kValues,
         State::Uninitialised,
         {},
         {"CheckDependencies", "Fetch(0)"}},
        {"fetch faulted",
         DependencyStatus::Available,
         DependencyStatus::Available,
         TaskOutcome::Faulted,
         FetchStatus::Success,
         kValues,
         State::Uninitialised,
         {},
         {"CheckDependencies", "Fetch(0)"}},
        {"fetch failed",
         DependencyStatus::Available,
         DependencyStatus::Available,
         TaskOutcome::Completed,
         FetchStatus::Failure,
         kValues,
         State::Uninitialised,
         {},
         {"CheckDependencies", "Fetch(0)"}},
        {"fetch pending",
         DependencyStatus::Available,
         DependencyStatus::Available,
         TaskOutcome::Completed,
         FetchStatus::Pending,
         kValues,
         State::Uninitialised,
         {},
         {"CheckDependencies", "Fetch(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRemoteConfig::Script script;
        script.status = c.status;
        script.statusAfterFix = c.statusAfterFix;
        script.fetchOutcome = c.outcome;
        script.fetchStatus = c.fetchStatus;
        script.values = c.values;
        script.delaySeconds = 3600.0;  // answers only when released
        // The script is complete before the service is made from it, and each case gets a service
        // of its own, so the recorded calls start empty.
        ExperimentScene* scene = Start(script);
        scene->experiments->Initialise();
        // The hour's delay keeps the first answer back, so the state between start and answer can
        // be observed without a race.
        EXPECT_EQ(scene->experiments->CurrentState(), State::Initialising);
        EXPECT_FALSE(scene->experiments->Ready());
        Settle();
        Settle();  // the fix's completion starts the fetch
        EXPECT_EQ(scene->experiments->CurrentState(), c.state);
        // Ready means that the attempt is over, not that it succeeded: the cases that end
        // Uninitialised are ready as well, so nothing waiting for the manager is held up by a
        // failed fetch.
        EXPECT_TRUE(scene->experiments->Ready());
        EXPECT_EQ(Ids(*scene->data), c.ids);
        EXPECT_EQ(service->Calls(), c.calls);
        // Once initialised, a second start does nothing.
        scene->experiments->Initialise();
        // Only the initialised cases can assert that no further call was made. In the others
        // nothing is claimed about a second start, and the reset below discards whatever it began.
        if (c.state == State::Initialised) {
            EXPECT_EQ(scene->experiments->CurrentState(), State::Initialised);
            EXPECT_EQ(service->Calls(), c.calls);
        }
        engine::Runtime::Reset();
    }
}

TEST_F(ExperimentManagerTest, AnAnswerAfterAbortOrShutdownChangesNothing) {
    ScriptedRemoteConfig::Script script;
    script.values = kValues;
    script.delaySeconds = 3600.0;
    // Both passes leave a fetch outstanding and differ in what happens to the manager: it stays
    // alive after an abort and is gone after a shut-down. Hence the first checks the manager's
    // state and the second can only ask the service.
    for (const bool shutDown : {false, true}) {
        SCOPED_TRACE(shutDown ? "shut down" : "aborted");
        ExperimentScene* scene = Start(script);
        DataManager* data = scene->data;
        scene->experiments->Initialise();
        Step();
        if (shutDown) {
            // A scene that acquires none of them shuts the manager down; the late answer is dropped
            // rather than raised on the service's thread.
            engine::Ref<ExperimentManager> manager(scene->experiments);
            // From here the scene's plain pointers may dangle, so the test goes on with the
            // reference alone, which turns false when the manager is destroyed.
            engine::Destroy(&scene->sceneObject());
            engine::SceneObject::Create("Next")->AddComponent<DataManagerTests::DataInitialiser>();
            Step(2);
            ASSERT_FALSE(manager) << "shut down with its scene";
            Settle();
            EXPECT_FALSE(service->Activated()) << "the completion was dropped, not run";
            engine::Runtime::Reset();
            continue;
        }
        // The abort takes effect at once, without a frame in between: the state falls back and the
        // manager counts as ready while the service still holds its answer.
        scene->experiments->Abort();
        EXPECT_EQ(scene->experiments->CurrentState(), State::Uninitialised);
        EXPECT_TRUE(scene->experiments->Ready());
        Settle();
        EXPECT_EQ(scene->experiments->CurrentState(), State::Uninitialised);
        EXPECT_TRUE(Ids(*data).empty());
        // The aborted fetch still runs through to activation on the service. What the abort
        // prevents is the result's effect, so the state stays Uninitialised and no variant ids are
        // stored.
        EXPECT_TRUE(service->Activated());
        engine::Runtime::Reset();
    }
}

class AdvertScene : public engine::ComponentT<AdvertScene, Quorvale::Initialiser> {
public:
    AdvertManager* adverts = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        adverts = AcquireManager<AdvertManager>();
    }
};

// No advert service is installed: the manager never reads its sheet (which would raise without its
// one row) and a request for an advert does nothing.
TEST_F(ExperimentManagerTest, TheAdvertHookWithoutAPlatformDoesNothing) {
    auto* scene = engine::SceneObject::Create("Initialiser")->AddComponent<AdvertScene>();
    Step();
    ASSERT_NE(scene->adverts, nullptr);
    EXPECT_NO_THROW(scene->adverts->DisplayVideoAdvert(AdvertManager::BonusType::none));
    // Reports gathered by the base fixture do not fail a test by themselves, so each one is turned
    // into a failure here.
    for (const auto& report : reports) ADD_FAILURE() << report;
}

}  // namespace
}  // namespace Fennmoor::ShellTests
