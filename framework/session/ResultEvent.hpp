#pragma once
// A multicast event whose handlers answer: Raise calls every handler of the list as it was when
// the raise began and gives the last handler's answer (none without handlers). Built on
// sys::Event, so subscription is lock-free and safe from any thread.
#include <optional>
#include <utility>

#include "engine/lang/event.hpp"

namespace Quorvale::Networking {

template <class Signature>
class ResultEvent;

template <class R, class... Args>
class ResultEvent<R(Args...)> {
public:
    using Handler = sys::Delegate<R(Args...)>;

    // 0 for an empty handler.
    sys::SubscriptionId Subscribe(Handler handler) {
        if (!handler) return 0;
        return handlers_.Subscribe([handler = std::move(handler)](Args... args, std::optional<R>* result) {
            *result = handler(std::forward<Args>(args)...);
        });
    }
    bool Unsubscribe(sys::SubscriptionId id) { return handlers_.Unsubscribe(id); }

    std::optional<R> Raise(Args... args) const {
        std::optional<R> result;
        handlers_.Raise(std::forward<Args>(args)..., &result);
        return result;
    }
    std::size_t Count() const { return handlers_.Count(); }

private:
    sys::Event<Args..., std::optional<R>*> handlers_;
};

}  // namespace Quorvale::Networking
