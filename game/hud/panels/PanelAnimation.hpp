#pragma once
// Plays a panel's animate one way and runs an action once when it gets there: at its end for
// Forward, at its start for Backward. Without the animate, or one with nothing to play, the
// action runs at once, so a popup whose scene lacks the animation still opens and closes.
#include <functional>
#include <memory>

#include "engine/lang/event.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"

namespace Fennmoor::panels_detail {

using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

inline void PlayThen(const std::shared_ptr<Animate>& animate, Animate::State state, std::function<void()> action) {
    if (!animate || animate->AnimationLength() <= 0.0f) {
        if (animate) animate->SetAnimateState(state);
        if (action) action();
        return;
    }
    if (action) {
        sys::Event<>& reached = state == Animate::State::Backward ? animate->reachedStartOfPlaybackEvent
                                                                  : animate->reachedEndOfPlaybackEvent;
        // Weak: the handler lives in the animate's own event.
        auto once = std::make_shared<sys::SubscriptionId>();
        std::weak_ptr<Animate> weak = animate;
        *once = reached.Subscribe([weak, once, state, action = std::move(action)]() {
            auto played = weak.lock();
            if (!played) return;
            auto& event = state == Animate::State::Backward ? played->reachedStartOfPlaybackEvent
                                                            : played->reachedEndOfPlaybackEvent;
            auto run = action;  // the subscription, and this copy's source, go with Unsubscribe
            event.Unsubscribe(*once);
            run();
        });
    }
    animate->SetAnimateState(state);
}

// Runs once when the animate next reaches its end (end true) or its start; weak, since the
// handler lives in the node.
inline void OnceAt(const std::shared_ptr<Animate>& animate, bool end, std::function<void()> action) {
    if (!animate) return;
    auto once = std::make_shared<sys::SubscriptionId>();
    std::weak_ptr<Animate> weak = animate;
    auto handler = [weak, once, end, action]() {
        if (auto node = weak.lock()) {
            if (end)
                node->reachedEndOfPlaybackEvent.Unsubscribe(*once);
            else
                node->reachedStartOfPlaybackEvent.Unsubscribe(*once);
        }
        action();
    };
    *once = end ? animate->reachedEndOfPlaybackEvent.Subscribe(handler)
                : animate->reachedStartOfPlaybackEvent.Subscribe(handler);
}

}  // namespace Fennmoor::panels_detail
