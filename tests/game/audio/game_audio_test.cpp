// The game's audio manager and the scene sound controllers over its pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/core/cameras/FollowMainCamera.hpp"
#include "framework/core/scenes/NotificationSceneTransitionComplete.hpp"
#include "game/audio/FennmoorAudioManager.hpp"
#include "game/audio/SceneSoundController.hpp"
#include "tests/framework/audio/test_support.hpp"
#include "tests/support/error_capture.hpp"

namespace Fennmoor::AudioTests {
// Two sounds are enough for the controller tests: Beep has a minimum delay and Boom has none.
enum class TestSound { Beep = 0, Boom = 1 };
}
// Used at global scope with the type's full name, which is why the namespace is closed before it
// and reopened after it.
SYS_ENUM(Fennmoor::AudioTests::TestSound, "Fennmoor.AudioTests.TestSound", Beep, Boom)

namespace Fennmoor::AudioTests {
namespace {

using Preferences = Quorvale::Utilities::PlayerPreferences;
using Quorvale::AudioManagement::AudioClipProperties;

class FennmoorAudioTest : public audio_test::AudioTest<FennmoorAudioManager> {};

// The record names no mixer, which the routing test below depends on.
std::shared_ptr<AudioClipProperties> Flat(const std::string& clip) {
    return std::make_shared<AudioClipProperties>(clip, 0.0f, false);
}

TEST_F(FennmoorAudioTest, StoredSwitchesAndTheOneListener) {
    // Stored before Start, so that the switches are there for the manager to find when it comes
    // up.
    Preferences::SetInt("muteSfxKey", 1);
    Preferences::SetInt("muteMusicKey", 1);
    auto* audio = Start();
    EXPECT_TRUE(audio->SfxMuted());
    EXPECT_TRUE(audio->MusicMuted());
    engine::SceneObject* listener = nullptr;
    // Searches the manager's direct children, so the listener object has to stay directly below it
    // under this name.
    for (int i = 0; i < audio->transform().childCount(); ++i) {
        auto& child = audio->transform().GetChild(i)->sceneObject();
        if (child.name() == "AudioListener") listener = &child;
    }
    ASSERT_NE(listener, nullptr);
    EXPECT_NE(listener->GetComponent<engine::AudioListener>(), nullptr);
    EXPECT_NE(listener->GetComponent<Quorvale::CameraManagement::FollowMainCamera>(), nullptr);
    // Both are applied once the last mixer is there.
    audio->OnLoadSceneAssets(nullptr);
    Step(3);
    // A muted volume reads -80 on the mixer and an unmuted one 0. The two checks use different
    // mixers because the switches apply across them.
    EXPECT_EQ(Parameter(audio, "MapAudioMixer", "MasterSfxVolume"), -80.0f);
    EXPECT_EQ(Parameter(audio, "IntroAudioMixer", "MasterMusicVolume"), -80.0f);
    // Unmuting stores the switch at once.
    audio->SetSfxMuted(false);
    EXPECT_EQ(Preferences::GetInt("muteSfxKey"), 0);
    // The preference changes within the call, while the mixer's value is read after a frame.
    Step();
    EXPECT_EQ(Parameter(audio, "GameAudioMixer", "MasterSfxVolume"), 0.0f);
}

TEST_F(FennmoorAudioTest, ASoundWithoutAMixerGoesToTheActiveMixersEffectsGroup) {
    auto* audio = StartWithMixers();
    EXPECT_EQ(audio->AudioMixerAssetNames(), (std::vector<std::string>{"MapAudioMixer", "GameAudioMixer", "IntroAudioMixer"}));
    audio->SetActiveMixerKey(FennmoorAudioManager::GameAudioMixerKey);
    auto record = Flat("horn");
    audio->Trigger(Quorvale::NotificationPlayAudioClip(record, nullptr, 0.0f));
    // Triggering writes the chosen mixer, group and output back into the shared record. On the
    // second trigger the record therefore already names a mixer, and the new active key has no
    // effect on it.
    EXPECT_EQ(record->audioMixer, "GameAudioMixer");
    EXPECT_EQ(record->audioMixerGroup, "MasterSfx");
    EXPECT_EQ(record->audioMixerGroupOutput, audio->GetMixerGroup("GameAudioMixer", "MasterSfx"));
    // The record keeps that mixer after the active key changes; muting the game mixer silences it.
    audio->SetActiveMixerKey(FennmoorAudioManager::MapAudioMixerKey);
    audio->Trigger(Quorvale::NotificationPlayAudioClip(record, nullptr, 0.0f));
    EXPECT_EQ(record->audioMixer, "GameAudioMixer");
    Step(2);
    // Throws away what was heard so far, so the next reading covers the single frame stepped after
    // it.
    Heard();
    Step();
    EXPECT_NEAR(Heard(), 1.0f, 2e-3f);  // two instances of the 0.5 square wave, in phase
    audio->SetMixerParameterFloat("GameAudioMixer", "MasterSfxVolume", -80.0f, 0.0f, nullptr);
    Step();
    // The frame in which the volume changed is thrown away as well; otherwise its samples could
    // spoil the comparison with exactly zero.
    Heard();
    Step();
    EXPECT_EQ(Heard(), 0.0f);
}

TEST_F(FennmoorAudioTest, ThePoolNamesItsInstancesAndPlaysOnlyIdleOnes) {
    auto* audio = StartWithMixers();
    auto horn = Flat("horn");
    // Requests add up instead of topping up: 3 and 3 give 6 instances. Numbering restarts with
    // each request, so the object names are not unique and cannot serve as keys.
    audio->CacheClip(horn, 3);
    audio->CacheClip(horn, 3);
    Step(2);
    // Read from the manager's pool, and not used again once the trigger at the end has emptied
    // that pool.
    const auto& pool = audio->CachedAudioHandles()["horn"];
    ASSERT_EQ(pool.Count(), 6);
    std::vector<std::string> names;
    for (const auto& handle : pool) names.push_back(handle->Source()->sceneObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"CachedAudio_horn_0", "CachedAudio_horn_1", "CachedAudio_horn_2",
                                               "CachedAudio_horn_0", "CachedAudio_horn_1", "CachedAudio_horn_2"}));
    EXPECT_EQ(pool[0]->Source()->sceneObject().transform().parent(), &audio->CachedAudioParent()->transform());
    EXPECT_FALSE(pool[0]->IsPlaying());  // idle until played
    // Caching alone puts nothing into Handles.
    EXPECT_EQ(audio->Handles().Count(), 0);

    // A play makes its instance busy, so six plays without a frame in between take the pool in
    // order, and a seventh finds nothing idle and returns null. A clip that was never cached is an
    // error instead and throws.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(audio->PlayCachedClip("horn", 0.0f), pool[i]);
    EXPECT_EQ(audio->PlayCachedClip("horn", 0.0f), nullptr);
    EXPECT_THROW(audio->PlayCachedClip("skid", 0.0f), sys::KeyNotFoundException);
    // The next scene starts an empty pool.
    audio->Trigger(Quorvale::NotificationBeforeLoadSceneAssets());
    EXPECT_EQ(audio->CachedAudioHandles().Count(), 0);
}

// ---- scene sound controllers ----

class TestOwner : public engine::ComponentT<TestOwner, CommonManager> {};

// Carries a sound from the owner's Trigger to the controller's listener, which plays it.
class NotificationTestSound : public Quorvale::BaseNotification {
public:
    explicit NotificationTestSound(TestSound s) : sound(s) {}
    const TestSound sound;
};

// Supplies what SceneSoundController leaves to its subclass: which notification starts a sound,
// which clip belongs to it and how far apart two starts must be.
class TestSoundController : public engine::ComponentT<TestSoundController, SceneSoundController<TestSound>> {
public:
    // These same records are cached by the fixture and returned to the controller, so what it asks
    // to play is what the pool holds.
    std::shared_ptr<AudioClipProperties> beep = Flat("horn");
    std::shared_ptr<AudioClipProperties> boom = Flat("skid");

    void ListenForSoundNotifications() override {
        Listen<NotificationTestSound>(this, [this](const NotificationTestSound& n) { PlayAudioClip(n.sound, 0.0f); });
    }
    void StopListeningForSoundNotifications() override { StopListener<NotificationTestSound>(this); }
    std::shared_ptr<AudioClipProperties> GetAudioClipProperties(TestSound sound) override {
        return sound == TestSound::Beep ? beep : boom;
    }
    // A play goes ahead when strictly more than this time has passed since the last attempt. With
    // 0 a second play at the same moment is therefore still refused, but one in the next frame is
    // not.
    float GetMinDelayBetweenCreatingInstancesForSound(TestSound sound) override {
        return sound == TestSound::Beep ? 0.2f : 0.0f;
    }
};

// Brings up the audio manager and the owner in one scene; both pointers stay null until
// OnInitialise has run.
class SoundInitialiser : public engine::ComponentT<SoundInitialiser, Quorvale::Initialiser> {
public:
    FennmoorAudioManager* audio = nullptr;
    TestOwner* owner = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        audio = audio_test::AcquireAudio<FennmoorAudioManager>(*this);
        owner = AcquireManager<TestOwner>();
    }
};

class SceneSoundTest : public audio_test::AudioTest<FennmoorAudioManager> {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<SoundInitialiser>();
        // Lets the initialiser run; its two pointers are read right after this.
        Step();
        audio = initialiser->audio;
        controller = engine::SceneObject::Create("Sounds")->AddComponent<TestSoundController>();
        // The burst test triggers its notifications on this owner, and the controller has to be
        // registered there to hear them.
        initialiser->owner->RegisterManagedBehaviour(controller);
        controller->Setup(audio, nullptr);
        // The pool sizes matter to the tests: with one Beep a second play during the first finds
        // nothing idle, and with two Booms the third does.
        audio->CacheClip(controller->beep, 1);
        audio->CacheClip(controller->boom, 2);
        owner = initialiser->owner;
    }
    // Steps to the given game time (frames of 0.02 s from wherever the fixture is).
    void At(double time) {
        while (engine::Time::time() + 1e-9 < time) Step();
    }

    FennmoorAudioManager* audio = nullptr;
    TestOwner* owner = nullptr;
    TestSoundController* controller = nullptr;
};

TEST_F(SceneSoundTest, AMinimumDelayLetsOnlyOneInstanceOfABurstStart) {
    // Refers to the controller's own record, so the counts read in the loop follow each trigger.
    const auto& beep = *controller->SoundControllerClipInfos()[TestSound::Beep];
    // Rows: game time, then how many handles Beep has recorded and how many of them are real.
    struct Row {
        double time;
        int recorded, real;
    };
    const Row rows[] = {
        {0.1, 0, 0},  // the first play waits until the time passes the delay
        {0.3, 1, 1},  // plays (the clip lasts 0.5 s)
        {0.4, 1, 1},  // 0.1 s after: within the delay
        {0.6, 2, 1},  // the only pooled instance is busy: none recorded, but it counts
        {0.7, 2, 1},  // within the delay of that attempt
        {0.9, 3, 2},  // idle again
    };
    // The play at 0.3 sounds until 0.8, so the attempt at 0.6 finds the instance busy and the one
    // at 0.9 finds it idle. The attempt at 0.6 also restarts the delay, which is why 0.7 is
    // refused.
    for (const Row& row : rows) {
        // At can only step forward, so the rows must be in order of time. Its small tolerance
        // keeps rounding in the summed frame times from costing an extra frame.
        At(row.time);
        SCOPED_TRACE(row.time);
        owner->Trigger(NotificationTestSound(TestSound::Beep));
        EXPECT_EQ(beep.usedAudioHandles.Count(), row.recorded);
        int real = 0;
        // An attempt that found no idle instance is recorded as a null handle, so the list counts
        // attempts and `real` counts the sounds that started.
        for (const auto& h : beep.usedAudioHandles) real += h ? 1 : 0;
        EXPECT_EQ(real, row.real);
    }
    // No time has passed since the play at 0.9, so that instance is still sounding.
    EXPECT_TRUE(beep.IsPlayingInstance());
    // Stopping a type that never played does nothing; stopping Beep cancels what it started.
    controller->StopAudioClipType(TestSound::Boom);
    controller->StopAudioClipType(TestSound::Beep);
    EXPECT_FALSE(beep.IsPlayingInstance());
    // Stopping keeps the records: two real handles and one null remain.
    EXPECT_EQ(beep.usedAudioHandles.Count(), 3);
}

TEST_F(SceneSoundTest, WithoutADelayEachFrameMayTakeTheNextIdleInstance) {
    At(0.1);
    const auto& boom = *controller->SoundControllerClipInfos()[TestSound::Boom];
    controller->PlayAudioClip(TestSound::Boom, 0.0f);
    controller->PlayAudioClip(TestSound::Boom, 0.0f);  // same moment: not strictly later
    EXPECT_EQ(boom.usedAudioHandles.Count(), 1);
    Step();
    controller->PlayAudioClip(TestSound::Boom, 0.0f);
    Step();
    controller->PlayAudioClip(TestSound::Boom, 0.0f);
    // Both pooled instances are still busy at the third attempt, so it is recorded as null, as in
    // the burst test.
    ASSERT_EQ(boom.usedAudioHandles.Count(), 3);
    EXPECT_NE(boom.usedAudioHandles[0], nullptr);
    EXPECT_NE(boom.usedAudioHandles[1], boom.usedAudioHandles[0]);
    EXPECT_EQ(boom.usedAudioHandles[2], nullptr);
    // Clears the level first, so the reading below comes from one frame in which both instances
    // run.
    Heard();
    Step();
    EXPECT_GT(Heard(), 0.5f);  // the two instances sound together
}

}  // namespace
}  // namespace Fennmoor::AudioTests
