#pragma once
// The game session tests' fixture: a small global row and profiles built from it; a scene with the
// game's data manager (the data manager tests' sheets, with five city levels) and a
// command-session manager holding a rules session over a small town, and a trace of every action
// announced.
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "tests/support/source_dir.hpp"
#include "engine/core/services/application.hpp"
#include "framework/core/application/Locale.hpp"
#include "framework/data/sheets/DataStorageNode.hpp"
#include "game/common/Profile.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/ResponseRecords.hpp"
#include "tests/framework/session/session_test_support.hpp"
#include "tests/game/data/manager/test_support.hpp"

namespace Fennmoor::SessionTests {


// Two junctions, a bank on junction 0 plot 0, one decoration and one chest whose card list names
// the motel twice.
inline std::shared_ptr<DataStorageGlobal> SmallGlobals() {
    auto globals = Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageGlobal>();
    globals->defaultCurrencies = {{"soft", 100}, {"hard", 5}, {"motel", 2}};
    globals->unlockedJunctions = 2;
    globals->defaultDecorations = {{"mediumappletree", 14, 3}};
    globals->defaultBuildings = {{"localbank", 1, 0, 0}};
    globals->defaultChests = {{"ignored", "bronzepack", {"motel", "park", "motel"}, 600}};
    return globals;
}

// The device locale fixed to en_GB for the region a new profile records.
class FixedLocale {
public:
    FixedLocale() {
        settings_->Set("locale", "en_GB");
        Quorvale::Locale::ResetCache();
    }
    ~FixedLocale() { Quorvale::Locale::ResetCache(); }

private:
    std::shared_ptr<engine::Settings> settings_ =
        std::make_shared<engine::Settings>([](const std::string&) { return std::nullopt; });
    engine::ScopedSettings scope_{settings_};
};

// The base's reset: an empty currency list.
inline void EmptyCurrencies(Profile& profile) { profile.Quorvale::Game::Session::BaseStartSessionResponseModel::Reset(); }

inline std::string ProfileText(const Profile& profile, bool indented = false) {
    auto options = ProfileJsonOptions();
    options.indented = indented;
    return sys::json::ToText(profile, options);
}

inline std::shared_ptr<Profile> ReadProfile(const std::string& text) {
    return sys::json::FromText<std::shared_ptr<Profile>>(text, ProfileJsonOptions());
}



using ::testing::ElementsAre;
using Common = GameSessionManager::GameSessionCommon;
using Quorvale::Networking::CommandSessionManager;

inline std::vector<std::string>& Trace() { return session_test::Trace(); }

// A stand-in for the placing rules: a new building earns experience, costs soft currency and
// consumes its cards, each through its own operation, and can be told to fail afterwards.
class RulesSession : public Common {
public:
    void Close() override {}
    // The base session's form; the rules' own query stays in view.
    std::string EventId() const override { return ""; }
    using Common::EventId;

    int buildingXp = 0;
    int buildingSoft = 0;
    int buildingCards = 0;
    bool failAfterPaying = false;

protected:
    void ChangeAddBuilding(const Ref<AddBuildingAction>& action) override {
        auto building = std::make_shared<Profile::Building>("bakery", 0, 1, 0);
        ProfileInUse().AddBuilding(building);
        action->profileBuilding = building;
        auto xp = std::make_shared<AddXpAction>();
        xp->Amount = buildingXp;
        AddXp(xp);
        auto soft = std::make_shared<DeductCurrencyAction>();
        soft->Type = Profile::SoftCurrency;
        soft->Amount = buildingSoft;
        DeductConventionalCurrency(soft);
        if (failAfterPaying) throw sys::InvalidOperationException("Not able to add this building");
        DeductCards(std::make_shared<DeductCardsAction>("bakery", buildingCards));
    }
    void ChangePurchaseDecoration(const Ref<PurchaseDecorationAction>& action) override {
        auto pay = std::make_shared<DeductCurrencyAction>();
        pay->Type = Profile::HardCurrency;
        pay->Amount = action->hard;
        DeductConventionalCurrency(pay);
        AddDecorationCurrency(action);
    }
    void ChangeAddDecorationCurrency(const Ref<PurchaseDecorationAction>&) override { ProfileInUse().AddCurrency("bench", 1); }
};

// A command whose processing adds soft currency through the rules.
class GiftCoinsCommand : public CommandSessionManager::CommandSession::Command {
public:
    int amount = 0;
    void Process() override {
        auto session = std::dynamic_pointer_cast<Common>(Session());
        auto action = std::make_shared<Common::AddCurrencyAction>();
        action->Type = Profile::SoftCurrency;
        action->Amount = amount;
        session->AddConventionalCurrency(action);
    }
    static void Describe(sys::TypeBuilder<GiftCoinsCommand>& t) {
        t.Named("Tests.GiftCoinsCommand", "Tests").Base<CommandSessionManager::CommandSession::Command>();
    }
};

class RulesInitialiser : public engine::ComponentT<RulesInitialiser, Quorvale::Initialiser> {
public:
    DataManager* dataManager = nullptr;
    session_test::TestSessionManager* sessions = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        dataManager = AcquireManager<DataManager>();
        AcquireManager<DataTests::OnboardingManagerDouble>();
        sessions = AcquireManager<session_test::TestSessionManager>();
    }
};

struct Listener : Quorvale::NotificationManagement::INotificationListener {};

// A scene with the game's data manager loaded from a metadata fixture of tests/game/session/fixtures
// and a rules session of type TSession, with a trace of the actions a test watches.
template <class TSession>
class RulesSceneTest : public DataManagerTests::DataManagerTest {
protected:
    explicit RulesSceneTest(std::string metadataFixture) : metadataFixture_(std::move(metadataFixture)) {}

    void SetUp() override {
        DataManagerTest::SetUp();
        Trace().clear();
        content.InstallMainSheets();
        std::filesystem::copy_file(std::filesystem::path(fm_support::SourceDir()) / "tests/game/session/fixtures" / metadataFixture_,
                                   content.root() / "content/Resources/Data/metadata_storage.json",
                                   std::filesystem::copy_options::overwrite_existing);
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<RulesInitialiser>();
        Step();
        sessions = initialiser->sessions;
        ASSERT_NE(sessions, nullptr);
        dataManager = initialiser->dataManager;
        Await(dataManager->LoadAssets(nullptr));
        ASSERT_EQ(dataManager->MaximumCityLevel(), 4);

        std::shared_ptr<CommandSessionManager::IApplicationCommandSession> created;
        std::shared_ptr<CommandSessionManager::ISessionAccessor> accessor;
        sessions->template AcquireSession<TSession>(&sender, created, accessor);
        session = std::dynamic_pointer_cast<TSession>(created);
        ASSERT_TRUE(session);
        session->SetDataManager(dataManager);
    }
    void TearDown() override {
        sessions->StopListener(&listener);
        Trace().clear();
        DataManagerTest::TearDown();
    }

    // Each announcement as "<name>.<mode>", with what the hook adds.
    template <class T>
    void Watch(const std::string& name, std::function<std::string(const T&)> detail = nullptr) {
        sessions->template Listen<T>(&listener, std::function<void(const T&)>([this, name, detail](const T& action) {
            std::string line = name;
            if constexpr (std::is_base_of_v<Common::ActionNotification, T>) line += "." + sys::EnumToString(action.mode);
            if constexpr (std::is_same_v<T, Common::IncrementCityLevelAction>) line += " " + std::to_string(action.level);
            if (detail) line += " " + detail(action);
            Trace().push_back(line);
            if (onAnnounce) onAnnounce(line);
        }));
    }
    static std::vector<std::string> TakeTrace() {
        auto out = Trace();
        Trace().clear();
        return out;
    }
    Profile& profile() { return *session->PlayerProfile(); }

    session_test::FakeSender sender;
    session_test::TestSessionManager* sessions = nullptr;
    DataManager* dataManager = nullptr;
    std::shared_ptr<TSession> session;
    Listener listener;
    std::function<void(const std::string&)> onAnnounce;

private:
    std::string metadataFixture_;
};

class RulesFrameTest : public RulesSceneTest<RulesSession> {
protected:
    RulesFrameTest() : RulesSceneTest("rules_metadata_storage.json") {}

    void SetUp() override {
        RulesSceneTest::SetUp();
        if (HasFatalFailure()) return;
        session->SetOriginalPlayerProfile(Town());

        Watch<Common::AddBuildingAction>("AddBuildingAction");
        Watch<Common::AddXpAction>("AddXpAction");
        Watch<Common::IncrementCityLevelAction>("IncrementCityLevelAction");
        Watch<Common::AddCurrencyAction>("AddCurrencyAction");
        Watch<Common::DeductCurrencyAction>("DeductCurrencyAction");
        Watch<Common::AddCardsAction>("AddCardsAction");
        Watch<Common::DeductCardsAction>("DeductCardsAction");
        Watch<Common::AddDecorationCurrencyAction>("AddDecorationCurrencyAction");
        Watch<Common::PurchaseDecorationAction>("PurchaseDecorationAction");
        Watch<Common::UpgradeBuildingAction>("UpgradeBuildingAction");
        Watch<Common::NoChestReceivedAction>("NoChestReceivedAction");
    }

    // 100 soft, 5 hard, 3 bakery cards, 50 experience at city level 0, junction 0 unlocked.
    static std::shared_ptr<Profile> Town() {
        auto profile = std::make_shared<Profile>();
        EmptyCurrencies(*profile);
        profile->JunctionList = NewRecordList<Profile::Junction>();
        profile->BuildingList = NewRecordList<Profile::Building>();
        profile->AddJunction(std::make_shared<Profile::Junction>(0));
        profile->AddCurrency("soft", 100);
        profile->AddCurrency("hard", 5);
        profile->AddCurrency("bakery", 3);
        profile->AddXp(50);
        return profile;
    }
};

}  // namespace Fennmoor::SessionTests
