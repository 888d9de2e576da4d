#include "game/hud/store/Purchasing.hpp"

#include <memory>
#include <utility>

#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "game/common/IGameIapManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/ui/manager/GameUiManager.hpp"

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
    if (!iap || iap->Unavailable() || !iap->IsProductAvailable(productId)) {
        const std::string key = Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey("store_unavailable");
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

Quorvale::Iap::IapManager::PurchaseOperation PurchaseOperation(
    std::function<void(const Quorvale::Iap::IapManager::ReceiptPtr&)> onReceipt, std::function<void()> onEnded) {
    using Receipt = Quorvale::Iap::IapManager::ReceiptPtr;
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<Receipt>>();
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
    operation->completionAction += [onReceipt = std::move(onReceipt)](Receipt receipt) {
        if (onReceipt) onReceipt(receipt);
    };
    return operation;
}

}  // namespace Fennmoor::hud_store
