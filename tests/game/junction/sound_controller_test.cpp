// The junction game's scene sound controller over the junction audio rows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/junction/MiniGameSceneSoundController.hpp"
#include "tests/game/audio/test_support.hpp"

namespace Fennmoor::MiniGame {
namespace {

using Type = MiniGameSceneSoundType;

// Checks how the sound controller turns data rows into pooled audio handles and answers play
// notifications. The fixture writes the rows as a JSON sheet, loads it through the data manager,
// and registers the controller with an owner, whose Trigger carries the notifications to it. The
// fixture leaves Setup to the tests, as it is what fills the pools and the clip infos. Tests that
// play sounds then step past the first delay before they trigger. Results are read from the audio
// manager's cached handles and from the controller's info for each type.
class TestOwner : public engine::ComponentT<TestOwner, CommonManager> {};

// One row per sound type: the skid has two clips, every other type one; delays of 0.1 s.
std::string AudioSheet() {
    std::string rows;
    // Rows are built from the enum itself, so a new sound type gets a row here without an edit,
    // while the counts expected in the pool test stay written by hand.
    for (const auto& entry : sys::EnumEntries<Type>()) {
        const std::string name(entry.name);
        const std::string clips = entry.value == Type::VehicleSkid
                                      ? R"([{"clipName": "skid_a", "spatialBlend": 0}, {"clipName": "skid_b", "spatialBlend": 0}])"
                                      : R"([{"clipName": ")" + name + R"(", "spatialBlend": 0}])";
        // The comma goes before each row but the first, so the JSON array has no trailing comma.
        if (!rows.empty()) rows += ",";
        rows += R"({"soundType": ")" + name + R"(", "minDelayBetweenCreatingInstance": 0.1, "audioClipProperties": )" + clips + "}";
    }
    return R"({"mapEntryList": [{"key": "Fennmoor.DataStorageMiniGameAudioProperties", "value": [)" + rows + "]}]}";
}

class MiniGameSoundTest : public AudioTests::GameAudioDataTest {
protected:
    void SetUp() override {
        GameAudioDataTest::SetUp();
        // The two skid names are added by hand because that row does not use its type name as a
        // clip; the other rows look up a clip named after their type.
        std::vector<std::string> clips{"skid_a", "skid_b"};
        for (const auto& entry : sys::EnumEntries<Type>()) clips.emplace_back(entry.name);
        Clips(clips, 0.5);
        Sheet("junction_audio", AudioSheet());
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<AudioTests::GameAudioInitialiser<TestOwner>>();
        Step();
        audio = initialiser->audio;
        data = initialiser->data;
        owner = std::get<0>(initialiser->more);
        // The sheet is loaded and given a frame before the controller exists, so the rows are in
        // place by the time a test calls Setup.
        data->LoadApplicationDataStorage(nullptr, "junction_audio");
        Step();
        controller = engine::SceneObject::Create("Sounds")->AddComponent<MiniGameSceneSoundController>();
        owner->RegisterManagedBehaviour(controller);
    }

    FennmoorAudioManager* audio = nullptr;
    DataManager* data = nullptr;
    TestOwner* owner = nullptr;
    MiniGameSceneSoundController* controller = nullptr;
};

TEST_F(MiniGameSoundTest, SetupPoolsEveryClipOfEachRow) {
    controller->Setup(audio, data);
    // The counts are handles per clip, not per row. The skid row splits into two clips with one
    // handle each.
    const std::map<std::string, int> expected{{"skid_a", 1},         {"skid_b", 1},         {"VehicleImpact", 6},
                                              {"AccelerationGeneric", 2}, {"AccelerationHeavy", 1}, {"VehicleHorn", 6},
                                              {"ExplosionLarge", 6}, {"ExplosionMedium", 6}, {"ExplosionSmall", 6}};
    for (const auto& [clip, count] : expected) {
        SCOPED_TRACE(clip);
        EXPECT_EQ(audio->CachedAudioHandles()[clip].Count(), count);
    }
    // Nine clips are pooled but there are eight infos, since both skid clips belong to one row.
    EXPECT_EQ(controller->SoundControllerClipInfos().Count(), 8);
    EXPECT_EQ(controller->SoundControllerClipInfos()[Type::ExplosionSmall]->minDelayBetweenCreatingInstance, 0.1f);
}

TEST_F(MiniGameSoundTest, NotificationsPlayAndTheClipPickReplaysFromTheSeed) {
    controller->Setup(audio, data);
    Step(10);  // past the first delay
    owner->Trigger(NotificationPlayMiniGameSceneSound(Type::VehicleHorn, nullptr, 0.0f));
    // The string form stands for the same type as the enum form above, so it meets the same delay
    // and adds no second used handle.
    owner->Trigger(NotificationPlayMiniGameSceneSound("VehicleHorn", nullptr, 0.0f));  // within the delay
    const auto& horn = *controller->SoundControllerClipInfos()[Type::VehicleHorn];
    ASSERT_EQ(horn.usedAudioHandles.Count(), 1);
    EXPECT_TRUE(horn.IsPlayingInstance());

    // Each call installs a fresh generator and gathers the last letter of 12 picks, giving a
    // string of a's and b's for skid_a and skid_b.
    auto picks = [this](std::uint32_t seed) {
        controller->SetRandom(std::make_shared<sys::RandomGenerator>(seed));
        std::string seen;
        for (int i = 0; i < 12; ++i) seen += controller->GetAudioClipProperties(Type::VehicleSkid)->clipName.back();
        return seen;
    };
    const std::string first = picks(7);
    // Equal strings show that a pick depends on the generator alone and not on earlier picks. The
    // two checks after this are needed because a controller stuck on one clip would also repeat
    // itself.
    EXPECT_EQ(picks(7), first);
    EXPECT_NE(first.find('a'), std::string::npos);
    EXPECT_NE(first.find('b'), std::string::npos);
}

// A one-clip heavy row has one instance: a second start at once is dropped by the delay, and one
// after the delay but while the clip still plays finds no free instance.
TEST_F(MiniGameSoundTest, ASecondHeavyStartIsSilent) {
    controller->Setup(audio, data);
    Step(10);
    auto* vehicle = engine::SceneObject::Create("Truck");
    owner->Trigger(NotificationPlayMiniGameSceneSound(Type::AccelerationHeavy, vehicle, 0.0f));
    owner->Trigger(NotificationPlayMiniGameSceneSound(Type::AccelerationHeavy, vehicle, 0.0f));
    const auto& heavy = *controller->SoundControllerClipInfos()[Type::AccelerationHeavy];
    ASSERT_EQ(heavy.usedAudioHandles.Count(), 1);
    Step(10);  // past the 0.1 s delay, within the 0.5 s clip
    owner->Trigger(NotificationPlayMiniGameSceneSound(Type::AccelerationHeavy, vehicle, 0.0f));
    int playing = 0;
    // The list is walked with a null test, and playing handles are counted, because a used handle
    // need not still be playing.
    for (const auto& handle : heavy.usedAudioHandles)
        if (handle && handle->IsPlaying()) ++playing;
    EXPECT_EQ(playing, 1);
    // The refused start must not enlarge the pool: it still holds the single handle that Setup
    // made.
    EXPECT_EQ(audio->CachedAudioHandles()["AccelerationHeavy"].Count(), 1);
}

TEST_F(MiniGameSoundTest, AnUnknownSoundNameIsAnError) {
    // The name is resolved in the notification's constructor, so the error comes before anything
    // is triggered and no Setup is needed.
    EXPECT_THROW(NotificationPlayMiniGameSceneSound("VehicleHoot", nullptr, 0.0f), sys::ArgumentException);
}

}  // namespace
}  // namespace Fennmoor::MiniGame
