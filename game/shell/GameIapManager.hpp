#pragma once
// The game's in-app purchase manager: the catalogue is every id of the IAP table, then the
// purchase id of every offer that has one, all consumables.
#include "engine/core/scene/component.hpp"
#include "framework/platform/iap/IapManager.hpp"

namespace Fennmoor {

class DataManager;

class GameIapManager : public engine::ComponentT<GameIapManager, Quorvale::Iap::IapManager> {
public:
    GameIapManager() = default;
    GameIapManager(const GameIapManager& other);

    // The game's data manager, acquired at initialisation unless one was set before.
    Fennmoor::DataManager* DataManager() const noexcept { return dataManager; }
    void SetDataManager(Fennmoor::DataManager* manager) noexcept { dataManager = manager; }

    bool Populated() const override { return Activated(); }
    // Adds the products, then hands the catalogue over. Without a data manager: an
    // InvalidOperationException, and nothing is handed over.
    void Populate() override;

protected:
    void OnInitialise() override;

private:
    Fennmoor::DataManager* dataManager = nullptr;
};

}  // namespace Fennmoor
