#pragma once
// The missions, achievements, daily challenges and rate prompt in a map scene of the meta
// fixture, over sheets of the test's own (patched into the installed data files), with a sender
// that keeps every message the session sends, in order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/content/files.hpp"
#include "engine/lang/json.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/session/RulesNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "tests/game/meta/meta_fixture.hpp"

namespace Fennmoor::MetaTests {

using Json = nlohmann::ordered_json;

struct Ear : Quorvale::NotificationManagement::INotificationListener {};

class MetaManagersTest : public MetaSceneTest {
public:
    void SetUp() override {
        MetaSceneTest::SetUp();
        Quorvale::ManagerBinding<IMissionManager>::Unbind();
        MissionManager::Bind();
        MetaInitialiser::withMeta = true;
        session().SetSender(&sender);
        Store(State::Done);
    }
    void TearDown() override {
        Quorvale::ManagerBinding<IMissionManager>::Unbind();
        MetaSceneTest::TearDown();
    }

    // Replaces the rows of one sheet of an installed data file ("metadata_storage",
    // "data_application") before the scene loads it.
    void PatchSheet(const std::string& file, const std::string& key, const Json& rows) {
        const auto path = content.root() / ("content/Resources/Data/" + file + ".json");
        Json data = Json::parse(engine::files::ReadAllText(path));
        for (auto& entry : data["mapEntryList"]) {
            if (entry["key"] == key) {
                entry["value"] = rows;
                engine::files::WriteAllText(path, data.dump());
                return;
            }
        }
        data["mapEntryList"].push_back(Json{{"key", key}, {"value", rows}});
        engine::files::WriteAllText(path, data.dump());
    }
    // Every achievement type with three stages of 1, 5 and 20 (Builder 5, 20 and 50).
    void PatchAchievements() {
        Json rows = Json::array();
        for (int value = 0; value < AchievementManager::TypeCount; ++value) {
            const auto type = static_cast<AchievementType>(value);
            const std::string key = IAchievementManager::GetAchievementTypeKey(type);
            const int targets[3] = {type == AchievementType::Builder ? 5 : 1, type == AchievementType::Builder ? 20 : 5,
                                    type == AchievementType::Builder ? 50 : 20};
            for (int stage = 0; stage < 3; ++stage) {
                rows.push_back(Json{{"achievementId", key + std::to_string(stage)},
                                    {"achievementName", std::string(sys::EnumName(type))},
                                    {"amount", targets[stage]},
                                    {"amountDisplayed", targets[stage] + 100},
                                    {"xpReward", 10 * (stage + 1)},
                                    {"hardCurrencyReward", stage + 1}});
            }
        }
        PatchSheet("metadata_storage", "Fennmoor.DataStorageAchievementNode", rows);
    }
    void EnterMap() {
        Enter(true);
        ArriveInScene();
    }

    // The resources of the messages sent so far, in order.
    std::vector<std::string> Requests() const {
        std::vector<std::string> out;
        for (const auto& sent : sender.sent) {
            auto* command = dynamic_cast<Quorvale::Networking::CommandSessionManager::CommandSession::RestCommand*>(sent.message.get());
            out.push_back(command ? command->Resource() : "?");
        }
        return out;
    }
    template <class TMessage>
    std::shared_ptr<TMessage> SentAt(std::size_t index) const {
        return index < sender.sent.size() ? std::dynamic_pointer_cast<TMessage>(sender.sent[index].message) : nullptr;
    }
    template <class TNotification>
    void Hear(std::function<void(const TNotification&)> handler) {
        scene->onboarding->Listen<TNotification>(&ear, std::move(handler));
    }
    template <class TNotification>
    void Raise(const TNotification& notification) {
        scene->onboarding->Trigger(notification);
    }
    // The map idle for the given frames of 0.02 s.
    void Idle(int frames) {
        Raise(NotificationPlayerInteracting(false));
        Step(frames);
    }

    session_test::FakeSender sender;
    Ear ear;
};

}  // namespace Fennmoor::MetaTests
