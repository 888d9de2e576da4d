#pragma once
// A place a scroll view can glide to: a named element of a list or a marker in the scrolled
// content. Locators are components; a scroll view holds them by engine reference.
#include <string>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/maths.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Quorvale::Ui {

class IUiLocator {
public:
    virtual ~IUiLocator() = default;
    virtual std::string Id() const = 0;
    // The element's local position (x, y) within its parent.
    virtual sys::Vector2 Position() const = 0;
    virtual bool Active() const = 0;

protected:
    // A rectangle's local position is derived from its anchors: bring it up to date first.
    static sys::Vector2 LocalPositionOf(const engine::Component& component) {
        if (auto* rect = component.GetComponent<engine::ui::RectTransform>()) rect->SyncChain();
        const sys::Vector3& position = component.transform().localPosition();
        return {position.x, position.y};
    }
};

}  // namespace Quorvale::Ui
