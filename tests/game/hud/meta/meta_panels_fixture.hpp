#pragma once
// The meta-game's panels opened by the HUD, over doubles of the missions, achievements and daily
// challenges the panels reach through their bindings, and rows of the test's own patched into the
// installed sheets.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/content/files.hpp"
#include "engine/lang/json.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IAchievementManager.hpp"
#include "game/common/IDailyChallengeManager.hpp"
#include "game/common/IMissionManager.hpp"
#include "game/data/records/metagame/DataStorageAchievementNode.hpp"
#include "game/data/records/metagame/DataStorageChallengeNode.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {

using MetaJson = nlohmann::ordered_json;

// The progress a mission reports, as the test sets it.
class MissionsDouble : public engine::ComponentT<MissionsDouble, Quorvale::Manager>, public IMissionManager {
public:
    // One number answers for every mission id. Being static, it can be set before the manager
    // exists.
    static inline int collected = 0;
    bool MissionsSystemActive() const override { return true; }
    int GetCurrentMissionAmountCollected(const std::string&) const override { return collected; }
};

// Stages per type (the test's rows) over entries the test sets; a claim advances the entry.
class AchievementsDouble : public engine::ComponentT<AchievementsDouble, Quorvale::Manager>, public IAchievementManager {
public:
    // A row's index is its stage number, and an entry's claimed count is the index of the stage
    // now being worked on.
    static inline std::map<AchievementType, std::vector<std::shared_ptr<DataStorageAchievementNode>>> stages;
    static inline std::map<AchievementType, std::shared_ptr<Profile::Achievement>> entries;
    static inline std::function<void()> onRefresh;
    static inline int collected = 0;

    // Out-of-range stages give null on both sides; -1 arrives from GetCurrentAchievementData when
    // nothing is claimed and the type has no rows.
    std::shared_ptr<DataStorageAchievementNode> Stage(AchievementType type, int stage) {
        auto& rows = stages[type];
        return stage >= 0 && stage < static_cast<int>(rows.size()) ? rows[stage] : nullptr;
    }
    // The entry is made on first request and kept, so later calls share one object and a claim
    // made through it persists.
    std::shared_ptr<Profile::Achievement> GetProfileAchievement(AchievementType type) override {
        auto& entry = entries[type];
        if (!entry) entry = std::make_shared<Profile::Achievement>(GetAchievementTypeKey(type), 0, 0);
        return entry;
    }
    // Once all stages are claimed, the last row stays current. With two rows, claimed 0 gives row
    // 0, claimed 1 gives row 1, and claimed 2 finds nothing and falls back to row 1. A type
    // without rows gives null.
    std::shared_ptr<DataStorageAchievementNode> GetCurrentAchievementData(AchievementType type) override {
        const int claimed = GetProfileAchievement(type)->claimed;
        auto row = Stage(type, claimed);
        return row ? row : Stage(type, claimed - 1);
    }
    // A type with no rows counts as complete from the start, since claimed 0 already finds no
    // stage.
    bool IsAchievementTypeComplete(AchievementType type) override {
        return !Stage(type, GetProfileAchievement(type)->claimed);
    }
    float GetAchievementCurrentStageCompleteFraction(AchievementType type) override {
        auto row = GetCurrentAchievementData(type);
        const int amount = GetProfileAchievement(type)->amount;
        // Avoids dividing by a zero target: any positive amount then counts as full, and anything
        // else as empty.
        if (!row || row->amount == 0) return amount > 0 ? 1.0f : 0.0f;
        return std::min(1.0f, static_cast<float>(amount) / static_cast<float>(row->amount));
    }
    // This can still be true after the last claim, because the last row remains current;
    // IsAchievementTypeComplete tells that state apart.
    bool IsCurrentAchievementStageComplete(AchievementType type) override {
        return GetAchievementCurrentStageCompleteFraction(type) >= 1.0f;
    }
    void RefreshInfo() override {
        if (onRefresh) onRefresh();
    }
    // The amount is left alone, so progress carries over: 12 against stages of 10 and 20 goes from
    // a full fraction to 0.6 after the claim. Completion isn't checked here.
    void CollectAchievementReward(AchievementType type) override {
        ++GetProfileAchievement(type)->claimed;
        ++collected;
    }
};

// The shown profile's challenges with the sheet's rows; a renewal sets the next day's ids.
class ChallengesDouble : public engine::ComponentT<ChallengesDouble, Quorvale::Manager>, public IDailyChallengeManager {
public:
    // SetUp must fill this and the data pointer before any query, since both are dereferenced
    // unchecked.
    static inline std::shared_ptr<Profile> profile;
    static inline DataManager* data = nullptr;
    static inline std::vector<std::string> nextIds;
    static inline std::function<std::int64_t()> now;
    static inline int renewals = 0;

    std::shared_ptr<DataStorageChallengeNode> GetChallengeData(const std::string& id) override {
        return data->ChallengeNodeMap().Item(id);
    }
    std::shared_ptr<Profile::DailyChallenge> GetProfileChallenge(const std::string& id) override {
        for (const auto& entry : *profile->DailyChallenges->challengeList)
            if (entry->challengeId == id) return entry;
        // An unlisted id gets a fresh, unclaimed record that isn't added to the profile, so
        // changes to it don't persist.
        return std::make_shared<Profile::DailyChallenge>(id, 0, false, "");
    }
    // Reaching the target is enough: the "vans" row needs 10, so 9 is incomplete and 10 complete.
    bool IsCurrentChallengeComplete(const std::string& id) override {
        return GetProfileChallenge(id)->amount >= GetChallengeData(id)->numberOfVehiclesToPass;
    }
    void CollectChallengeReward(const std::string& id) override { GetProfileChallenge(id)->claimed = true; }
    void GenerateChallenges() override {
        ++renewals;
        // The list is replaced, not merged, so old amounts and claims go with it. Empty nextIds
        // leave an empty list.
        auto list = NewRecordList<Profile::DailyChallenge>();
        for (const auto& id : nextIds) list->push_back(std::make_shared<Profile::DailyChallenge>(id, 0, false, ""));
        profile->DailyChallenges = std::make_shared<Profile::Challenge>(static_cast<int>(now()), list);
    }
};

// Has no behaviour of its own; it serves as the identity under which handlers are registered and
// removed.
struct MetaEar : Quorvale::NotificationManagement::INotificationListener {};

class MetaPanelTest : public HudTest {
public:
    void SetUp() override {
        Quorvale::ManagerBinding<IMissionManager>::Bind<MissionsDouble>();
        Quorvale::ManagerBinding<IAchievementManager>::Bind<AchievementsDouble>();
        Quorvale::ManagerBinding<IDailyChallengeManager>::Bind<ChallengesDouble>();
        // Static state outlives a test, so it's reset before the base set-up can use it.
        MissionsDouble::collected = 0;
        AchievementsDouble::stages.clear();
        AchievementsDouble::entries.clear();
        AchievementsDouble::onRefresh = nullptr;
        AchievementsDouble::collected = 0;
        ChallengesDouble::nextIds.clear();
        ChallengesDouble::renewals = 0;
        HudTest::SetUp();
        engine::Preferences::DeleteAll();
        achievements = dynamic_cast<AchievementsDouble*>(Quorvale::ManagerBinding<IAchievementManager>::Get(*initialiser));
        challenges = dynamic_cast<ChallengesDouble*>(Quorvale::ManagerBinding<IDailyChallengeManager>::Get(*initialiser));
        // Each cast gives null if the binding produced another type; stopping here keeps null from
        // reaching the session.
        ASSERT_TRUE(achievements && challenges);
        session->SetAchievementManager(achievements);
        session->SetChallengeManager(challenges);
        ChallengesDouble::profile = town;
        ChallengesDouble::data = initialiser->dataManager;
        // The clock is read at each renewal, so a test may move the session's time. The lambda
        // holds this fixture, which is why TearDown clears it.
        ChallengesDouble::now = [this] { return session->now; };
    }
    void TearDown() override {
        // The ear is a member of this fixture, so it's taken off the map before the base
        // tear-down.
        if (map) map->StopListener(&ear);
        HudTest::TearDown();
        engine::Preferences::DeleteAll();
        ChallengesDouble::profile = nullptr;
        ChallengesDouble::data = nullptr;
        ChallengesDouble::now = nullptr;
        // Unbound only after the base tear-down, so the bindings hold throughout it.
        Quorvale::ManagerBinding<IMissionManager>::Unbind();
        Quorvale::ManagerBinding<IAchievementManager>::Unbind();
        Quorvale::ManagerBinding<IDailyChallengeManager>::Unbind();
    }

    // Replaces (or adds) the rows of one sheet of an installed data file.
    static void PatchSheet(const fs::path& file, const std::string& key, const MetaJson& rows) {
        MetaJson data = MetaJson::parse(engine::files::ReadAllText(file));
        for (auto& entry : data["mapEntryList"]) {
            if (entry["key"] == key) {
                // The whole sheet is swapped, so none of its installed rows remain beside the
                // test's.
                entry["value"] = rows;
                engine::files::WriteAllText(file, data.dump());
                return;
            }
        }
        data["mapEntryList"].push_back(MetaJson{{"key", key}, {"value", rows}});
        engine::files::WriteAllText(file, data.dump());
    }
    void PatchData(const fs::path& folder) override {
        const fs::path meta = folder / "metadata_storage.json";
        // The three reward types differ so that the popup's icon prefixes can be told apart;
        // "bakery" is the one expected to show the card prefix.
        PatchSheet(meta, "Fennmoor.DataStorageMissions",
                   MetaJson::parse(R"([{"missionId": "m1", "rewardType": "soft", "rewardAmount": 50, "nextMissionId": "m2"},
                                       {"missionId": "m2", "rewardType": "bakery", "rewardAmount": 1, "nextMissionId": "m3"},
                                       {"missionId": "m3", "rewardType": "hard", "rewardAmount": 7, "nextMissionId": ""}])"));
        // Mission m2 has two rows to show that the popup takes the last: its needed amount reads
        // 6, not 2. This second file is patched twice, and each patch rereads it, so both changes
        // survive.
        PatchSheet(folder / "data_application.json", "Fennmoor.DataStorageMissionsTriggers", MetaJson::parse(R"([
            {"missionId": "m1", "counter": true, "leftType": "BuildBuildings", "leftVariant": "any", "condition": ">=", "constantValue": 1, "displayValue": 1},
            {"missionId": "m2", "counter": false, "leftType": "Xp", "leftVariant": "xp", "condition": ">=", "constantValue": 2, "displayValue": 2},
            {"missionId": "m2", "counter": false, "leftType": "CityLevel", "leftVariant": "citylevel", "condition": ">=", "constantValue": 5, "displayValue": 6},
            {"missionId": "m3", "counter": true, "leftType": "EarnCurrency", "leftVariant": "soft", "condition": ">=", "constantValue": 500, "displayValue": 500}])"));
        PatchSheet(meta, "Fennmoor.DataStorageChallengeNode", MetaJson::parse(R"([
            {"challengeId": "vans", "vehicleId": "van", "challengeDifficulty": 1, "numberOfVehiclesToPass": 10, "reward": 30},
            {"challengeId": "cars", "vehicleId": "car", "challengeDifficulty": 2, "numberOfVehiclesToPass": 10, "reward": 60},
            {"challengeId": "buses", "vehicleId": "bus", "challengeDifficulty": 3, "numberOfVehiclesToPass": 4, "reward": 90}])"));
        // These ids match the vehicleId values of the challenge rows above.
        PatchSheet(folder / "data_application.json", "Fennmoor.DataStorageVehicle",
                   MetaJson::parse(R"([{"id": "van", "value": 5}, {"id": "car", "value": 3}, {"id": "bus", "value": 8}])"));
    }

    template <class T>
    std::shared_ptr<T> Loaded() {
        // A failed wait is recorded without stopping, as a function returning a value can't use
        // ASSERT. The result may then be null, so callers check it.
        EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<T>() != nullptr; }));
        return Open<T>();
    }
    // Frames until the panel has unloaded.
    template <class T>
    bool Gone() {
        // Both conditions are needed: a panel may no longer be found as open while the closing
        // list still holds one.
        return Frames([&] { return Open<T>() == nullptr && hud->panelClosingList.empty(); });
    }
    static void Press(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeButton>& button) {
        // A missing button fails the test but returns only from this helper; the caller carries
        // on.
        ASSERT_TRUE(button);
        button->pressedAction.Raise();
    }
    template <class TNotification>
    void Hear(std::function<void(const TNotification&)> handler) {
        // Handlers often capture a test's locals by reference, so a loop must stop the ear before
        // those locals leave scope. The map must already exist.
        map->Listen<TNotification>(&ear, std::move(handler));
    }
    static std::string KeyOf(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeText>& node) {
        // A missing node yields a readable mismatch instead of a null dereference.
        return node ? node->text.Value().Key() : "(none)";
    }

    // Borrowed from the initialiser's managers; the fixture never deletes them.
    AchievementsDouble* achievements = nullptr;
    ChallengesDouble* challenges = nullptr;
    MetaEar ear;
};

}  // namespace Fennmoor::HudTests
