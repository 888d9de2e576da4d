/*
 * Free helpers over the platform's purchase manager and the UI's cloned lists; they keep no state
 * between calls, and a null purchase or UI manager leads to a no-op, a null result, a refusal or
 * the unavailable text. A purchase takes PurchasingOf for the manager, CanPurchase as the gate and
 * PurchaseOperation as the object whose signals lead back to the caller. PopulatePacks builds the
 * pack cells from the IAP table with RewardOf, CellNode and PriceText, and leaves the button to
 * its caller.
 */
#include "game/hud/store/Purchasing.hpp"

#include <memory>
#include <utility>

#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/common/IGameIapManager.hpp"
#include "game/common/Profile.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageIap.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor::hud_store {

namespace {
const Quorvale::DebugLogging::Category LogCategory{"Store"};
}  // namespace

void SetBusyScreen(GameUiManager* ui, bool shown) {
    if (!ui) return;
    if (shown)
        ui->ShowBusyScreen();
    else
        ui->HideBusyScreen();
}

Quorvale::Iap::IapManager* PurchasingOf(Quorvale::Initialiser* initialiser) {
    auto* iap = initialiser ? Quorvale::ManagerBinding<IGameIapManager>::Get(*initialiser) : nullptr;
    return iap ? &iap->Purchasing() : nullptr;
}

std::string PriceText(const Quorvale::Iap::IapManager* iap, DataManager* data, const std::string& productId) {
    // GetProductCost is reached only for a product the platform store offers, so the order of
    // these tests matters: the pointer first, then the manager, then the product.
    if (!iap || iap->Unavailable() || !iap->IsProductAvailable(productId)) {
        const std::string key = Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey("store_unavailable");
        // Without a data manager or a translation the key itself is shown, so the cell never keeps
        // the template's price.
        return data ? data->ConvertLocalisationText(key).value_or(key) : key;
    }
    return iap->GetProductCost(productId);
}

bool CanPurchase(const Quorvale::Iap::IapManager* iap, const std::string& productId) {
    if (!iap || iap->Unavailable()) return false;
    if (!iap->IsProductAvailable(productId)) {
        Quorvale::DebugLogging::LogError(LogCategory, "IAP: " + productId + ": is not available");
        return false;
    }
    return true;
}

void DropCellLoads(const Quorvale::Ui::UiDataStorageNodeList& list) {
    for (const auto& node : list.nodeList) {
        // A list may hold rows, which are lists themselves, or cells directly; the recursion
        // covers the packs' rows of cells as well as flat lists.
        if (auto row = std::dynamic_pointer_cast<Quorvale::Ui::UiDataStorageNodeList>(node)) DropCellLoads(*row);
        if (auto cell = std::dynamic_pointer_cast<Cell>(node))
            for (const auto& image : cell->FindNodes<Quorvale::Ui::UiDataStorageNodeImageReference>())
                image->handle.reset();
    }
}

int RewardOf(const DataStoragePurchase& purchase, const std::string& currency) {
    for (const auto& item : purchase.itemList)
        if (item.currencyId == currency) return item.amount;
    return 0;
}

void PopulatePacks(Quorvale::Ui::UiManager& ui, Quorvale::Ui::UiManager::Panel& panel,
                   const UiDataPanelStoreMenu& record, DataManager& data, const Quorvale::Iap::IapManager* iap,
                   int columns, const std::function<std::string(const std::string& assetId)>& sprite,
                   const std::function<void(const std::string& id, int reward, Cell& cell)>& bind) {
    using List = Quorvale::Ui::UiDataStorageNodeList;
    if (!record.hardRowList) return;
    int index = 0;
    std::shared_ptr<List> row;
    for (const auto& entry : data.IapMap()) {
        const std::string id = entry.Key;
        // With 3 columns, indices 0 to 2 fill row "0" and index 3 opens row "1". columns must not
        // be zero, since it divides here.
        if (index % columns == 0)
            row = ui.CloneListElement<List>(panel, *record.hardRowList, std::to_string(index / columns), false);
        // Counted before the checks, so a skipped entry still uses up its place and may leave its
        // row one cell short.
        ++index;
        if (!row || !entry.Value) continue;
        auto cell = ui.CloneListElement<Cell>(panel, *row, id, false);
        if (!cell) continue;
        const int reward = RewardOf(*entry.Value, Profile::HardCurrency);
        if (auto image = CellNode(*cell, record.cardImage)) image->SetReference(sprite(entry.Value->assetId));
        if (auto text = CellNode(*cell, record.hardRewardText)) text->text.SetValue(std::to_string(reward));
        if (auto text = CellNode(*cell, record.hardCardCostText)) text->text.SetValue(PriceText(iap, &data, id));
        if (bind) bind(id, reward, *cell);
    }
}

Quorvale::Iap::IapManager::PurchaseOperation PurchaseOperation(
    std::function<void(const Quorvale::Iap::IapManager::ReceiptPtr&)> onReceipt, std::function<void()> onEnded) {
    using Receipt = Quorvale::Iap::IapManager::ReceiptPtr;
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<Receipt>>();
    // The three handlers share one callable, so any state it carries is common to them rather than
    // copied three times.
    auto ended = std::make_shared<std::function<void()>>(std::move(onEnded));
    operation->failedAction += [ended](std::shared_ptr<Quorvale::IError>) {
        if (*ended) (*ended)();
    };
    operation->cancelAction += [ended]() {
        if (*ended) (*ended)();
    };
    operation->exceptionAction += [ended](std::exception_ptr error) {
        Quorvale::DebugLogging::LogException(error);
        if (*ended) (*ended)();
    };
    // Success does not run the end action: the receipt's handler has to do its own clean-up, such
    // as hiding the busy screen.
    operation->completionAction += [onReceipt = std::move(onReceipt)](Receipt receipt) {
        if (onReceipt) onReceipt(receipt);
    };
    return operation;
}

}  // namespace Fennmoor::hud_store
