#pragma once
// The game's in-app purchase manager: the catalogue is every id of the IAP table, then the
// purchase id of every offer that has one, all consumables. A receipt of an earlier run (the store
// replays it) is delivered through a purchase command once the session has started and confirmed
// at the store only when the backend took it; otherwise it waits for the next start.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene/component.hpp"
#include "framework/platform/iap/IapManager.hpp"
#include "game/common/IGameIapManager.hpp"

namespace Fennmoor {

class DataManager;

class GameIapManager : public engine::ComponentT<GameIapManager, Quorvale::Iap::IapManager>, public IGameIapManager {
public:
    GameIapManager() = default;
    GameIapManager(const GameIapManager& other);

    // The game's data manager, acquired at initialisation unless one was set before.
    Fennmoor::DataManager* DataManager() const noexcept { return dataManager; }
    void SetDataManager(Fennmoor::DataManager* manager) noexcept { dataManager = manager; }

    // The town's store finds this manager through ManagerBinding<IGameIapManager>.
    static void Bind();
    Quorvale::Iap::IapManager& Purchasing() override { return *this; }

    bool Populated() const override { return Activated(); }
    // Adds the products, then hands the catalogue over. Without a data manager: an
    // InvalidOperationException, and nothing is handed over.
    void Populate() override;

    // Sends one receipt in a purchase command and answers whether the backend took it.
    using ReceiptSender = std::function<void(const ReceiptPtr& receipt, std::function<void(bool delivered)> done)>;
    // The store has answered and only receipts of earlier runs keep purchasing from Ready: the
    // start goes on and delivers them once its session has started.
    bool OnlyReplayedReceiptsWait() const { return !Ready() && !Unavailable() && ReplayedCount() > 0; }
    // Each replayed receipt not yet on its way goes to the sender once; a delivered one is
    // confirmed at the store, a refused one stays for the next start.
    void SendReplayedReceipts(const ReceiptSender& sender);
    void ReplayProcessReceipt(const ReceiptPtr& receipt) override;

protected:
    void OnInitialise() override;

private:
    Fennmoor::DataManager* dataManager = nullptr;
    std::vector<ReceiptPtr> replayedReceipts;
    std::vector<ReceiptPtr> sendingReceipts;
};

}  // namespace Fennmoor
