#pragma once
// What the store, the offers and the mini store share of the platform's purchasing: the game's
// purchase manager found through its binding, the price text of a product and the purchase's
// operation, whose failure, cancellation or exception all end in one action.
#include <functional>
#include <string>

#include "framework/platform/iap/IapManager.hpp"

namespace Quorvale {
class Initialiser;
}  // namespace Quorvale

namespace Fennmoor {

class DataManager;
class GameUiManager;

namespace hud_store {

// Shows or hides the busy screen that covers a purchase's waits; nothing without a UI manager.
void SetBusyScreen(GameUiManager* ui, bool shown);

// Null when the scene has no purchase manager bound.
Quorvale::Iap::IapManager* PurchasingOf(Quorvale::Initialiser* initialiser);

// The platform store's price, or the localised "store_unavailable" when purchasing is unavailable or
// the platform store does not offer the product (a tap on it only logs).
std::string PriceText(const Quorvale::Iap::IapManager* iap, DataManager* data, const std::string& productId);

// Whether a tap may start the purchase: never while purchasing is unavailable; a product the
// platform store does not offer is logged, not thrown, since a tap has no caller to take the error.
bool CanPurchase(const Quorvale::Iap::IapManager* iap, const std::string& productId);

// The operation of a platform purchase: the receipt goes to onReceipt; a failure, a cancellation
// or an exception (logged) to onEnded.
Quorvale::Iap::IapManager::PurchaseOperation PurchaseOperation(
    std::function<void(const Quorvale::Iap::IapManager::ReceiptPtr&)> onReceipt, std::function<void()> onEnded);

}  // namespace hud_store
}  // namespace Fennmoor
