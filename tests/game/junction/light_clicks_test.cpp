// The player's light caches its two clicks and plays "click1" on go and "click2" on stop.
#include <gtest/gtest.h>

#include "game/audio/FennmoorAudioManager.hpp"
#include "game/junction/game/PlayerTrafficLight.hpp"
#include "game/junction/roads/TrafficLight.hpp"
#include "tests/game/audio/test_support.hpp"

namespace Fennmoor {
namespace {

// Taps a user-controlled light through its control and counts which cached audio handles are
// playing afterwards. The initialiser supplies the audio manager and registers the control, and
// the light is marked as user controlled before FindLights gets its root.
class ClickOwner : public engine::ComponentT<ClickOwner, CommonManager> {};

class LightClicksTest : public AudioTests::GameAudioDataTest {};

// Counts the handles cached for the clip that are playing now, so a click started twice would give
// 2 rather than pass as "playing".
int Playing(FennmoorAudioManager& audio, const std::string& clip) {
    int playing = 0;
    for (const auto& handle : audio.CachedAudioHandles()[clip]) playing += handle->IsPlaying() ? 1 : 0;
    return playing;
}

TEST_F(LightClicksTest, EachTapPlaysTheClickOfTheNewState) {
    Clips({"click1", "click2"}, 0.5);
    auto* initialiser =
        engine::SceneObject::Create("Initialiser")->AddComponent<AudioTests::GameAudioInitialiser<ClickOwner>>();
    Step();
    FennmoorAudioManager& audio = *initialiser->audio;
    engine::SceneObject* lights = engine::SceneObject::Create("Lights");
    auto* light = lights->AddComponent<TrafficLight>();
    light->isUserControlled = true;
    auto* control = engine::SceneObject::Create("Control")->AddComponent<GameTrafficLightControl>();
    std::get<0>(initialiser->more)->RegisterManagedBehaviour(control);
    control->FindLights({lights});
    Step(5);  // the clips load
    // Three handles are cached for each clip, so an expected count of 1 means one of three plays,
    // not all of them.
    ASSERT_EQ(audio.CachedAudioHandles()["click1"].Count(), 3);
    ASSERT_EQ(audio.CachedAudioHandles()["click2"].Count(), 3);
    control->OnTap();
    Step();
    EXPECT_EQ(Playing(audio, "click1"), 1);
    EXPECT_EQ(Playing(audio, "click2"), 0);
    control->OnTap();
    Step();
    // click1 is not checked here, since the test makes no claim that the first click has ended.
    EXPECT_EQ(Playing(audio, "click2"), 1);
}

}  // namespace
}  // namespace Fennmoor
