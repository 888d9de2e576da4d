#pragma once
// What the store, the offers and the mini store share of the platform's purchasing: the game's
// purchase manager found through its binding, the price text of a product and the purchase's
// operation, whose failure, cancellation or exception all end in one action.
#include <functional>
#include <memory>
#include <string>

#include "framework/platform/iap/IapManager.hpp"
#include "framework/ui/UiManager.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"

namespace Quorvale {
class Initialiser;
}  // namespace Quorvale

namespace Fennmoor {

class DataManager;
class DataStoragePurchase;
class GameUiManager;
class UiDataPanelStoreMenu;

namespace hud_store {

using Cell = Quorvale::Ui::UiDataStorageNodeCell;

// A cell's copy of a record's template node; null without the template or the copy.
template <class T>
std::shared_ptr<T> CellNode(const Cell& cell, const Quorvale::Ui::NodeRef<T>& templateNode) {
    return templateNode ? cell.FindNode<T>(templateNode.get()) : nullptr;
}

// The amount of the purchase's first item of that currency, 0 without one.
int RewardOf(const DataStoragePurchase& purchase, const std::string& currency);

// The hard-currency packs of the IAP table, in rows of `columns` cells cloned from the record's
// hardRowList (rows named "0", "1", ...), each with its picture (`sprite` of the record's asset
// id), hard reward and price; `bind` gets each pack's id, reward and cell for its button.
void PopulatePacks(Quorvale::Ui::UiManager& ui, Quorvale::Ui::UiManager::Panel& panel,
                   const UiDataPanelStoreMenu& record, DataManager& data, const Quorvale::Iap::IapManager* iap,
                   int columns, const std::function<std::string(const std::string& assetId)>& sprite,
                   const std::function<void(const std::string& id, int reward, Cell& cell)>& bind);

// Drops the pending picture loads of a list's cloned cells (rows of cells included), which hold the
// panel's nodes, without cancelling them: for a panel that goes with its scene, after the asset
// manager that a cancel would tell.
void DropCellLoads(const Quorvale::Ui::UiDataStorageNodeList& list);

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
