#pragma once
// The shared HUD's message: the currency overlay flies up to ten icons of a currency from a
// screen point and releases the two handles (either may be none) when its animation ends.
#include <memory>
#include <string>

#include "engine/lang/maths.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "framework/core/notifications/BaseNotification.hpp"

namespace Fennmoor {

class NotificationCurrencyAnimateToTarget : public Quorvale::BaseNotification {
public:
    NotificationCurrencyAnimateToTarget(std::string type, const sys::Vector2& start, int count, bool hidden,
                                        std::shared_ptr<Quorvale::IHandle> levelUp, std::shared_ptr<Quorvale::IHandle> input)
        : currencyType(std::move(type)), currencyStartPosition(start), numberToSpawn(count), hideByMenus(hidden),
          levelUpBlocker(std::move(levelUp)), inputBlocker(std::move(input)) {}
    const std::string currencyType;
    const sys::Vector2 currencyStartPosition;
    const int numberToSpawn;
    const bool hideByMenus;
    const std::shared_ptr<Quorvale::IHandle> levelUpBlocker;
    const std::shared_ptr<Quorvale::IHandle> inputBlocker;
};

}  // namespace Fennmoor
