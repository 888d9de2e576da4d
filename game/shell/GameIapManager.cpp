/*
 * Builds the store catalogue from the game data and carries receipts of earlier runs to a sender.
 * Populate needs the data manager, which OnInitialise acquires, and activates the base manager
 * only after the products are added. ReplayProcessReceipt collects receipts, and
 * SendReplayedReceipts works through them using a waiting list and a list of those under way.
 */
#include "game/shell/GameIapManager.hpp"

#include <algorithm>

#include "engine/core/scene/ref.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageIap.hpp"
#include "game/data/records/economy/DataStorageOffer.hpp"

namespace Fennmoor {

GameIapManager::GameIapManager(const GameIapManager& other) : ComponentT(other) {}

void GameIapManager::Bind() { Quorvale::ManagerBinding<IGameIapManager>::Bind<GameIapManager>(); }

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

void GameIapManager::ReplayProcessReceipt(const ReceiptPtr& receipt) {
    IapManager::ReplayProcessReceipt(receipt);
    // A receipt replayed twice is kept once, so it is not sent twice.
    if (receipt && std::find(replayedReceipts.begin(), replayedReceipts.end(), receipt) == replayedReceipts.end())
        replayedReceipts.push_back(receipt);
}

void GameIapManager::SendReplayedReceipts(const ReceiptSender& sender) {
    if (!sender) return;
    // Iterates over a copy, since a sender that answers at once erases from replayedReceipts
    // during the loop.
    const auto waiting = replayedReceipts;
    for (const ReceiptPtr& receipt : waiting) {
        if (std::find(sendingReceipts.begin(), sendingReceipts.end(), receipt) != sendingReceipts.end()) continue;
        // Marked before sending, so that an immediate answer finds the mark and can remove it.
        sendingReceipts.push_back(receipt);
        engine::Ref<GameIapManager> self(this);
        sender(receipt, [self, receipt](bool delivered) {
            auto* manager = self.get();
            if (!manager) return;
            // The mark goes whatever the answer, which lets a later call send a refused receipt
            // again.
            std::erase(manager->sendingReceipts, receipt);
            if (!delivered) return;
            std::erase(manager->replayedReceipts, receipt);
            manager->ConfirmPurchase(receipt);
        });
    }
}

}  // namespace Fennmoor
