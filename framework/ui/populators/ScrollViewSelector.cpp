/*
 * Eases a scroll rect's normalised position toward a chosen locator, one step per update. Select
 * resolves an id, stores the target in currentLocator and registers for updates; OnUpdate then
 * moves the position until Stop clears the target and records the outcome. The first update only
 * sets ready_, and Select refuses every request before it.
 */
#include "framework/ui/populators/ScrollViewSelector.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/time/runtime.hpp"
#include "framework/ui/populators/UiLocatorContainerPopulator.hpp"

namespace Quorvale::Ui {

// The id map, the target and the state flags are not copied, so a copy needs its own OnCreate and
// first update before Select accepts an id.
ScrollViewSelector::ScrollViewSelector(const ScrollViewSelector& other)
    : ComponentT(other),
      scrollRect(other.scrollRect),
      content(other.content),
      locatorList(other.locatorList),
      locatorContainerList(other.locatorContainerList),
      smoothing(other.smoothing) {}

void ScrollViewSelector::OnCreate() {
    KilnBehaviour::OnCreate();
    for (const auto& locator : locatorList) {
        if (locator) locatorMap.Add(locator->locatorId, locator);
    }
    RegisterForUpdate(Execution::UpdateType::Update);
}

// Own locators win over those in containers, and containers are tried in list order. A null entry
// under the id does not end the search.
IUiLocator* ScrollViewSelector::Find(const std::string& id) const {
    engine::Ref<ScrollViewLocator> own;
    if (locatorMap.TryGetValue(id, own) && own) return own.get();
    for (const auto& container : locatorContainerList) {
        if (!container) continue;
        IUiLocator* found = nullptr;
        if (container->GetLocators().TryGetValue(id, found) && found) return found;
    }
    return nullptr;
}

IUiLocator* ScrollViewSelector::CurrentLocator() const { return dynamic_cast<IUiLocator*>(currentLocator.get()); }

bool ScrollViewSelector::Select(const std::string& id) {
    if (!ready_) return false;
    IUiLocator* found = Find(id);
    auto* component = dynamic_cast<engine::Component*>(found);
    if (!component) {
        // Nothing to glide to: a glide under way ends here rather than chase a target it lost.
        if (IsRegisteredForUpdate(Execution::UpdateType::Update)) {
            UnregisterForUpdate(Execution::UpdateType::Update);
            Stop(true);
        }
        return true;
    }
    // Set before the registration check, so a glide under way turns to the new target from
    // wherever it has got to.
    currentLocator = engine::Ref<engine::Component>(component);
    if (!IsRegisteredForUpdate(Execution::UpdateType::Update)) {
        cancelled_ = false;
        finished_ = false;
        RegisterForUpdate(Execution::UpdateType::Update);
    }
    return true;
}

void ScrollViewSelector::SetNormalizedPosition(const sys::Vector2& position) {
    if (scrollRect) scrollRect->SetNormalizedPosition(position);
}

Execution::UpdateState ScrollViewSelector::Stop(bool cancelled) {
    currentLocator = engine::Ref<engine::Component>();
    cancelled_ = cancelled;
    finished_ = !cancelled;
    return Execution::UpdateState::Finished;
}

namespace {
float NormalisedWithin(float value, float minimum, float size) {
    if (size == 0.0f) return 0.0f;
    return std::clamp((value - minimum) / size, 0.0f, 1.0f);
}
}  // namespace

Execution::UpdateState ScrollViewSelector::OnUpdate() {
    if (!ready_) {
        ready_ = true;
        return Execution::UpdateState::Finished;
    }
    if (!scrollRect || !content) return Stop(true);
    if (scrollRect->Dragging()) return Stop(true);
    IUiLocator* target = CurrentLocator();
    if (!target) return Stop(true);
    // An inactive target pauses the glide instead of cancelling it.
    if (!target->Active()) return Execution::UpdateState::Updating;

    const sys::Vector2 p = target->Position();
    sys::Rect c = content->rect();
    const sys::Rect v = scrollRect->viewport()->rect();
    // Uses the full content height, so it must precede the subtraction below. A height of 100
    // gives 0.0001; at 200 the square is 0.000025 and the epsilon takes over.
    const float inverseHeight = 1.0f / c.height;
    const float tolerance = std::max(inverseHeight * inverseHeight, PositionDifferenceEpsilon);
    c.width -= v.width;
    c.height -= v.height;
    // The reduced size is the scrollable range. With content from -500, height 1000 and a view of
    // 200, a target at 100 gives (100 - 200 + 500) / 800 = 0.5.
    const sys::Vector2 goal{NormalisedWithin(p.x - v.width, c.x, c.width), NormalisedWithin(p.y - v.height, c.y, c.height)};

    // With smoothing 0.01, a step of 0.5 s keeps 0.1 of the distance; two such steps keep 0.01,
    // the same as one step of 1 s.
    const float k = std::pow(smoothing, static_cast<float>(engine::Time::deltaTime()));
    const float t = std::clamp(1.0f - k, 0.0f, 1.0f);
    const sys::Vector2 from = scrollRect->normalizedPosition();
    const sys::Vector2 position{from.x + (goal.x - from.x) * t, from.y + (goal.y - from.y) * t};
    scrollRect->SetNormalizedPosition(position);

    const float dx = position.x - goal.x, dy = position.y - goal.y;
    // The tolerance is already a squared distance, so no root is taken.
    if (dx * dx + dy * dy > tolerance) return Execution::UpdateState::Updating;
    return Stop(false);
}

}  // namespace Quorvale::Ui
