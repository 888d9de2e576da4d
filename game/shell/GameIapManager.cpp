#include "game/shell/GameIapManager.hpp"

#include "framework/core/managers/Initialiser.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageIap.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"

namespace Fennmoor {

GameIapManager::GameIapManager(const GameIapManager& other) : ComponentT(other) {}

void GameIapManager::OnInitialise() {
    IapManager::OnInitialise();
    if (!dataManager) {
        if (Quorvale::Initialiser* owner = Initialiser()) dataManager = owner->AcquireManager<Fennmoor::DataManager>();
    }
}

void GameIapManager::Populate() {
    if (!dataManager) throw sys::InvalidOperationException("The IAP catalogue needs the data manager");
    for (const auto& entry : dataManager->IapMap()) AddProduct(entry.Key, engine::purchasing::ProductType::Consumable);
    for (const auto& entry : dataManager->OfferMap()) {
        if (entry.Value && !entry.Value->iap.empty()) AddProduct(entry.Value->iap, engine::purchasing::ProductType::Consumable);
    }
    Activate();
}

}  // namespace Fennmoor
