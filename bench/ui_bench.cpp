// Ray casts of the UI event system: N widgets (images) on an overlay canvas, in rows of panels
// of ten, one pointer in the middle of the screen. Compared with a plain loop that tests the same
// screen point against each widget's screen rectangle, worked out beforehand: the least a ray
// cast that looks at every widget can do. The cast should grow at most linearly with N.
#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;
using namespace engine::ui;

RectTransform* Rect(const std::string& name, Component* parent, sys::Vector2 size, sys::Vector2 position) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    auto* rect = o->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// N images in panels of ten; returns the event system.
EventSystem* BuildUi(int count) {
    Runtime::Reset();
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < count; i += 10) {
        float y = static_cast<float>((i / 10) % 19) * 100.0f - 900.0f;
        RectTransform* panel = Rect("Panel", canvas, {1000, 90}, {0, y});
        for (int j = 0; j < 10 && i + j < count; ++j) {
            RectTransform* cell = Rect("Cell", panel, {90, 90}, {static_cast<float>(j) * 100.0f - 450.0f, 0});
            cell->sceneObject().AddComponent<Image>();
        }
    }
    return SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
}

void BM_UiRaycastAll(benchmark::State& state) {
    EventSystem* system = BuildUi(static_cast<int>(state.range(0)));
    PointerEventData data;
    data.position = {555, 965};
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        system->RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
    }
    if (results.empty()) state.SkipWithError("the pointer hit nothing");
    state.SetComplexityN(state.range(0));
    Runtime::Reset();
}
BENCHMARK(BM_UiRaycastAll)->RangeMultiplier(2)->Range(250, 4000)->Complexity(benchmark::oN);

void BM_UiRaycastPlainLoop(benchmark::State& state) {
    BuildUi(static_cast<int>(state.range(0)));
    std::vector<sys::Rect> screenRects;
    for (BaseRaycaster* raycaster : BaseRaycaster::All())
        for (Graphic* g : raycaster->GetComponentsInChildren<Graphic>()) {
            auto corners = g->rectTransform()->GetWorldCorners();
            screenRects.push_back(sys::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y));
        }
    sys::Vector2 point{555, 965};
    for (auto _ : state) {
        int hits = 0;
        for (const auto& r : screenRects) hits += r.Contains(point) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetComplexityN(state.range(0));
    Runtime::Reset();
}
BENCHMARK(BM_UiRaycastPlainLoop)->RangeMultiplier(2)->Range(250, 4000)->Complexity(benchmark::oN);

}  // namespace
