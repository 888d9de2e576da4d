// Clip events: at an authored time the named operation of the animated object's components is
// called with its int, float or text argument, in time order, on the last frame too, once per
// pass; a looping clip calls them again on every pass; an operation no component has is passed
// over. Events read from a scene file.
#include "engine/core/animation/animation.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/scene/scene.hpp"
#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/methods.hpp"
#include "tests/engine/core/runtime_test_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animation_events_test {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Bell : public engine::ComponentT<Bell> {
public:
    void Ring() { Calls().push_back("ring"); }
    static void Describe(sys::TypeBuilder<Bell>& t) {
        t.Named("Tests.Bell", "test_engine_core");
        sys::Methods::Register("Ring", &Bell::Ring);
    }
};

// Inherits Ring; adds the three argument kinds.
class Chime : public engine::ComponentT<Chime, Bell> {
public:
    void Count(int n) { Calls().push_back("count " + std::to_string(n)); }
    void Volume(float v) { Calls().push_back("volume " + std::to_string(v)); }
    void Say(const std::string& text) { Calls().push_back("say " + text); }
    static void Describe(sys::TypeBuilder<Chime>& t) {
        t.Named("Tests.Chime", "test_engine_core").Base<Bell>();
        sys::Methods::Register("Count", &Chime::Count);
        sys::Methods::Register("Volume", &Chime::Volume);
        sys::Methods::Register("Say", &Chime::Say);
    }
};

}  // namespace animation_events_test

ENGINE_REGISTER_COMPONENT(animation_events_test::Bell)
ENGINE_REGISTER_COMPONENT(animation_events_test::Chime)

namespace engine {
namespace {

using animation_events_test::Calls;
using Event = AnimationClip::Event;

class AnimationEventsTest : public testing::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Calls().clear();
        object = SceneObject::Create("Bells");
        object->AddComponent<animation_events_test::Chime>();
        animation = object->AddComponent<Animation>();
        animation->SetPlayAutomatically(false);
    }
    // A clip of one second whose events are given out of order.
    std::shared_ptr<AnimationClip> Clip(WrapMode wrap) {
        auto clip = std::make_shared<AnimationClip>("bells");
        clip->SetWrapMode(wrap);
        clip->AddEvent({1.0f, "Say", 0, 0.0f, "end"});
        clip->AddEvent({0.5f, "Volume", 0, 0.25f, ""});
        clip->AddEvent({0.0f, "Ring", 0, 0.0f, ""});
        clip->AddEvent({0.5f, "Count", 3, 0.0f, ""});
        clip->AddEvent({0.7f, "Missing", 0, 0.0f, ""});
        return clip;
    }
    SceneObject* object = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationEventsTest, EventsAreCalledInTimeOrderOnceAndOnTheLastFrame) {
    animation->AddClip(Clip(WrapMode::Once), "bells");
    EXPECT_EQ(animation->GetClip("bells")->length(), 1.0f) << "the last event sets the length";
    ASSERT_TRUE(animation->Play("bells"));
    Step(24);  // 0.48 s
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ring"}));
    int frames = 0;
    while (animation->isPlaying() && frames < 100) {
        Step();
        ++frames;
    }
    // The frame the clip ends on calls the events at its end.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ring", "volume 0.250000", "count 3", "say end"}))
        << "events of one time keep their order; an operation no component has is passed over";
    Step(30);
    EXPECT_EQ(Calls().size(), 4u);
    // Played again: from the start.
    Calls().clear();
    ASSERT_TRUE(animation->Play("bells"));
    Step(60);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ring", "volume 0.250000", "count 3", "say end"}));
}

TEST_F(AnimationEventsTest, ALoopingClipCallsItsEventsOnEveryPass) {
    animation->AddClip(Clip(WrapMode::Loop), "bells");
    ASSERT_TRUE(animation->Play("bells"));
    Step(130);  // 2.6 s: three starts, two ends
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "ring"), 3);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "count 3"), 3);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "say end"), 2);
}

TEST_F(AnimationEventsTest, ASceneFileAuthorsTheEvents) {
    const std::string text = R"({"format": 1, "objects": [{"name": "Star", "components": [
        {"type": "Tests.Chime"},
        {"type": "Engine.Animation", "values": {"playAutomatically": false, "clip": {"name": "slam", "events": [
            {"time": 0.1, "functionName": "Say", "stringParameter": "slam"},
            {"time": 0.2, "functionName": "Count", "intParameter": 7}]}}}]}]})";
    auto roots = SceneFormat::Build(SceneFormat::Parse(text, "star"), Scenes::GetActiveScene());
    ASSERT_EQ(roots.size(), 1u);
    auto* star = roots[0]->GetComponent<Animation>();
    ASSERT_NE(star, nullptr);
    ASSERT_TRUE(star->clip());
    EXPECT_EQ(star->clip()->events().size(), 2u);
    ASSERT_TRUE(star->Play());
    Step(15);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"say slam", "count 7"}));
}

}  // namespace
}  // namespace engine
