#pragma once
// Glides a scroll view to a named place (a locator): each frame the content moves a share of the
// remaining distance, the same after the same time whatever the frame rate, until it arrives or
// the user drags.
#include <string>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/execution/KilnBehaviour.hpp"
#include "framework/ui/populators/IUiLocator.hpp"
#include "framework/ui/populators/ScrollRect.hpp"

namespace Quorvale::Ui {

class UiLocatorContainerPopulator;

// A marker in the scrolled content, named by its authored id.
class ScrollViewLocator final : public engine::ComponentT<ScrollViewLocator, KilnBehaviour>, public IUiLocator {
public:
    ScrollViewLocator() = default;
    ScrollViewLocator(const ScrollViewLocator&) = default;

    std::string Id() const override { return locatorId; }
    sys::Vector2 Position() const override { return LocalPositionOf(*this); }
    bool Active() const override { return isActiveAndEnabled(); }


    std::string locatorId;

    static void Describe(sys::TypeBuilder<ScrollViewLocator>& t);
};

class ScrollViewSelector final : public engine::ComponentT<ScrollViewSelector, KilnBehaviour> {
public:
    static constexpr float PositionDifferenceEpsilon = 0.00005f;

    ScrollViewSelector() = default;
    ScrollViewSelector(const ScrollViewSelector& other);

    // False until the selector's first update (try again later). True otherwise: the glide to the
    // locator with the id starts, or a glide under way turns to it. An id no locator has scrolls
    // nothing and ends a glide under way as cancelled.
    bool Select(const std::string& id);
    void SetNormalizedPosition(const sys::Vector2& position);
    // The outcome of the last glide: the user dragged (or its target went away), or it arrived.
    bool Cancelled() const noexcept { return cancelled_; }
    bool Finished() const noexcept { return finished_; }

    // Files the own locators by id (a repeated id is the dictionary's duplicate-key error) and
    // registers for the frame that makes the selector ready.
    void OnCreate() override;
    Execution::UpdateState OnUpdate() override;


    engine::Ref<ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> content;
    std::vector<engine::Ref<ScrollViewLocator>> locatorList;
    std::vector<engine::Ref<UiLocatorContainerPopulator>> locatorContainerList;
    // The share of the remaining distance kept per second.
    float smoothing = 0.01f;

    static void Describe(sys::TypeBuilder<ScrollViewSelector>& t);

private:
    IUiLocator* Find(const std::string& id) const;
    IUiLocator* CurrentLocator() const;
    Execution::UpdateState Stop(bool cancelled);

    Collections::Generic::Dictionary<std::string, engine::Ref<ScrollViewLocator>> locatorMap;
    // The target, held by reference: a list element may be destroyed during the glide.
    engine::Ref<engine::Component> currentLocator;
    bool ready_ = false;
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace Quorvale::Ui
