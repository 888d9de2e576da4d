/*
 * Gives the UI tests a clean runtime, helpers that build canvases, rectangles and widgets, and a
 * driver that advances frames. A test builds its tree first, then steps frames or plays a touch
 * script, and reads the outcome from components or from the names a ray cast hits. The runtime and
 * the input are global state, so both are reset before and after a test. The event system pointer
 * is filled in by MakeEventSystem, which has to run before HitNames.
 */
#pragma once
// Builds small UI trees for the engine UI tests: an overlay canvas on the default 1080 x 1920
// screen, with an event system whose module reads scripted touches.
#include "engine/core/input/input.hpp"
#include "engine/core/input/input_script.hpp"
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_module.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/near.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::ui::test {

// Both points get z = 0, so the three-dimensional comparison comes down to x and y with its usual
// tolerance.
inline ::testing::AssertionResult Near(const sys::Vector2& got, const sys::Vector2& want) {
    return test_support::Near(sys::Vector3{got.x, got.y, 0}, sys::Vector3{want.x, want.y, 0});
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Input::Reset();
    }
    void TearDown() override {
        Runtime::Reset();
        Input::Reset();
    }

public:
    static Canvas* MakeCanvas(const std::string& name, float scale = 1.0f, int sortingOrder = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->AddComponent<RectTransform>();
        auto* canvas = o->AddComponent<Canvas>();
        canvas->SetScaleFactor(scale);
        canvas->SetSortingOrder(sortingOrder);
        // The raycaster makes the canvas's graphics visible to the event system's ray casts;
        // HitNames relies on it.
        o->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // A rectangle under parent, with the values given (centre anchors and pivot by default).
    static RectTransform* MakeRect(const std::string& name, Component* parent, sys::Vector2 size,
                                   sys::Vector2 position = {0, 0}, sys::Vector2 anchorMin = {0.5f, 0.5f},
                                   sys::Vector2 anchorMax = {0.5f, 0.5f}, sys::Vector2 pivot = {0.5f, 0.5f}) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetParent(&parent->transform(), false);
        auto* rect = o->AddComponent<RectTransform>();
        rect->SetAnchorMin(anchorMin);
        rect->SetAnchorMax(anchorMax);
        rect->SetPivot(pivot);
        // The size is relative to the anchors: with both anchors on one point it is the plain
        // size, with spread anchors it is added to the span between them, so it may be negative.
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    template <class T>
    static T* MakeWidget(const std::string& name, Component* parent, sys::Vector2 size, sys::Vector2 position = {0, 0}) {
        // Anchors and pivot stay centred, so position is the offset of the widget's centre from
        // the parent's centre.
        RectTransform* rect = MakeRect(name, parent, size, position);
        return rect->sceneObject().AddComponent<T>();
    }

protected:
    template <class Module = StandaloneInputModule>
    Module* MakeEventSystem() {
        SceneObject* o = SceneObject::Create("EventSystem");
        // Kept for HitNames; a second call replaces the pointer with the newer event system.
        eventSystem = o->AddComponent<EventSystem>();
        return o->AddComponent<Module>();
    }

    void Play(InputScript script) { Input::SetSource(std::make_shared<ScriptedInput>(std::move(script))); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) driver.Step();
    }
    // Plays the script to its end, then one more frame so the last release is seen.
    void PlayAll(InputScript script) {
        // The length is read before the script is moved into the input source, as a moved-from
        // script can no longer be relied on to give it. A script of 5 frames steps 6.
        int frames = static_cast<int>(script.FrameCount());
        Play(std::move(script));
        Step(frames + 1);
    }

    std::vector<std::string> HitNames(sys::Vector2 at) const {
        PointerEventData data;
        data.position = at;
        std::vector<RaycastResult> results;
        // Names are listed in the order RaycastAll leaves the results, front first, so tests can
        // compare both the hits and their order. A miss gives an empty list.
        eventSystem->RaycastAll(data, results);
        std::vector<std::string> names;
        for (const auto& r : results) names.push_back(r.gameObject->name());
        return names;
    }

    HeadlessDriver driver;
    EventSystem* eventSystem = nullptr;
};

}  // namespace engine::ui::test
