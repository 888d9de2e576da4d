// The audio manager: global mute switches, mute flags, playing on objects and the handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "tests/framework/audio/test_support.hpp"

namespace audio_test {
namespace {

using Preferences = Quorvale::Utilities::PlayerPreferences;
using AudioManagerTest = AudioTest<AudioManager>;

// Checks the life of a played sound, from the request through loading, playing, completion or
// cancellation to its removal from the manager's list, along with the mute switches. A request
// returns a handle at once, but the handle has no audio source until its clip has loaded, so most
// tests step two frames before they look at the source. Tests keep the returned handle themselves,
// because the manager drops it from the list when the sound ends or is cancelled. Flat builds new
// properties for each request.
std::shared_ptr<AudioClipProperties> Flat(const std::string& clip, bool looped = false) {
    return std::make_shared<AudioClipProperties>(clip, 0.0f, looped);
}

TEST_F(AudioManagerTest, AllMutedReadsEitherStoredSwitchAndWritesOnlyTheListener) {
    struct Case {
        std::optional<int> settings, userConfig;
        bool muted;
    };
    // A stored value counts as muted when it is not zero, so 2 mutes just as 1 does, and one of
    // the two keys is enough. A missing key reads as not muted.
    for (const Case& c : {Case{std::nullopt, std::nullopt, false}, Case{0, std::nullopt, false}, Case{2, std::nullopt, true},
                          Case{std::nullopt, 1, true}, Case{0, 0, false}}) {
        // Without this, a key stored by the previous case would still be there in a case that
        // leaves it out.
        Preferences::DeleteAll();
        if (c.settings) Preferences::SetInt("muteAllSettingsKey", *c.settings);
        if (c.userConfig) Preferences::SetInt("muteAllUserConfigKey", *c.userConfig);
        EXPECT_EQ(AudioManager::AllMuted(), c.muted);
    }
    Preferences::SetInt("muteAllUserConfigKey", 1);
    // The two states can disagree: the listener goes to full volume while the stored 1 still makes
    // AllMuted return true.
    AudioManager::SetAllMuted(false);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(AudioManager::AllMuted());
    AudioManager::SetAllMuted(true);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
}

TEST_F(AudioManagerTest, MuteFlagsRaiseTheirNotificationEveryTime) {
    auto* audio = Start();
    std::vector<std::string> seen;
    audio->Listen<NotificationUpdateAudioMuteStatus>(audio, [&](const NotificationUpdateAudioMuteStatus& n) {
        seen.push_back(std::string(sys::EnumName(n.audioCategory)) + (n.mute ? " on" : " off"));
    });
    audio->SetSfxMuted(false);
    // Repeats the value just set; a manager that reported only changes would leave one entry out
    // of the list below.
    audio->SetSfxMuted(false);
    audio->SetMusicMuted(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"Sfx off", "Sfx off", "Music on"}));
    EXPECT_TRUE(audio->MusicMuted());
    EXPECT_FALSE(audio->SfxMuted());
}

TEST_F(AudioManagerTest, APlayedSoundLoadsPlaysAndLeavesTheListWhenItEnds) {
    auto* audio = Start();
    std::vector<std::string> events;
    // Started by notification, this sound returns no handle to the test, which finds it as the
    // first entry of the list because it was requested first.
    audio->Trigger(Quorvale::NotificationPlayAudioClip(*Flat("horn"), nullptr, 0.0f));
    auto second = audio->PlayAudioClip(Flat("skid"), nullptr, 0.0f);
    second->AddOnComplete([&](IAudioHandle*) { events.push_back("complete"); });
    // Both sounds are listed before either clip has loaded.
    ASSERT_EQ(audio->Handles().Count(), 2);
    Step(2);
    auto* a = dynamic_cast<AudioSourceHandle*>(audio->Handles()[0].get());
    auto* b = dynamic_cast<AudioSourceHandle*>(second.get());
    ASSERT_NE(a->Source(), nullptr);
    // Each sound without a parent sits on a new unnamed object of its own.
    EXPECT_NE(&a->Source()->sceneObject(), &b->Source()->sceneObject());
    EXPECT_EQ(a->Source()->name(), "");
    EXPECT_EQ(a->name(), "horn");
    EXPECT_TRUE(b->IsPlaying());
    EXPECT_GT(Heard(), 0.0f);
    // Thirty frames of 0.02 s make 0.6 s, which is enough to pass the end of both clips.
    Step(30);  // the clips are 0.5 s
    EXPECT_EQ(audio->Handles().Count(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
    // A completed handle plays again.
    b->Play(0.0f);
    EXPECT_TRUE(b->IsPlaying());
}

TEST_F(AudioManagerTest, CancellingStopsReportsEachTimeAndMayReleaseTheClip) {
    auto* audio = Start();
    // Looped, so the sound cannot end by itself and be taken off the list before it is cancelled.
    auto properties = Flat("horn", true);
    properties->releaseClipOnCancel = true;
    auto handle = audio->PlayAudioClip(properties, nullptr, 0.0f);
    int cancels = 0;
    handle->AddOnCancel([&](IAudioHandle*) { ++cancels; });
    Step(2);
    // Taken before the cancellation, so that the same source can be examined afterwards.
    auto* source = dynamic_cast<AudioSourceHandle*>(handle.get())->Source();
    ASSERT_TRUE(source && source->isPlaying());
    EXPECT_TRUE(handle->Cancel());
    // Cancelling a cancelled handle still returns true and runs the callback again, so a callback
    // must cope with being called more than once.
    EXPECT_TRUE(handle->Cancel());
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(audio->Handles().Count(), 0);
    EXPECT_EQ(source->clip(), nullptr);
    // The clip was released by the cancellation, so playing the handle again starts nothing,
    // unlike a handle that merely completed.
    handle->Play(0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioManagerTest, ParentsGoneOrDestroyedSourcesAndBrokenClips) {
    auto* audio = Start();
    // The parent goes before the clip arrives: nothing is set up.
    auto* parent = engine::SceneObject::Create("car");
    auto early = audio->PlayAudioClip(Flat("horn"), parent, 0.0f);
    // No frame has run since the request, so the clip has not arrived yet.
    engine::DestroyImmediate(parent);
    // A source destroyed while playing is a cancellation at the next frame.
    auto* other = engine::SceneObject::Create("truck");
    // The loop keeps this sound alive until its object is destroyed, so the callback can only come
    // from that.
    auto late = audio->PlayAudioClip(Flat("skid", true), other, 0.0f);
    int cancelled = 0;
    late->AddOnCancel([&](IAudioHandle*) { ++cancelled; });
    // A clip that cannot load is logged and never plays.
    auto broken = audio->PlayAudioClip(Flat("missing"), nullptr, 0.0f);
    Step(2);
    EXPECT_FALSE(dynamic_cast<AudioSourceHandle*>(early.get())->IsPlaying());
    EXPECT_EQ(dynamic_cast<AudioSourceHandle*>(early.get())->Source(), nullptr);
    EXPECT_EQ(dynamic_cast<AudioSourceHandle*>(broken.get())->Source(), nullptr);
    ASSERT_TRUE(dynamic_cast<AudioSourceHandle*>(late.get())->IsPlaying());
    engine::DestroyImmediate(other);
    // The manager notices the lost source during a frame, not at the moment of destruction.
    Step();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(audio->Handles().Count(), 2);  // the two that never started stay listed
}

TEST_F(AudioManagerTest, TheCacheFormTakesTheClipAtOnce) {
    // Stands in for a cache that already holds the horn; other names give null.
    struct Cache : IAssetCacheQuerying {
        engine::AudioClip* clip = nullptr;
        engine::AudioClip* GetAudioClip(const std::string& clipName) override { return clipName == "horn" ? clip : nullptr; }
    } cache;
    cache.clip = engine::AudioClip::LoadAssetTemplate("horn")->GetComponent<engine::AudioClip>();
    auto* audio = Start();
    auto handle = audio->PlayAudioClip(cache, Flat("horn"), nullptr, 0.0f);
    auto* source = dynamic_cast<AudioSourceHandle*>(handle.get())->Source();
    ASSERT_NE(source, nullptr);  // no frame needed
    EXPECT_TRUE(source->isPlaying());
    // The source uses the very data held by the cache, not a second load of it.
    EXPECT_EQ(source->clip(), cache.clip->data());
}

}  // namespace
}  // namespace audio_test
