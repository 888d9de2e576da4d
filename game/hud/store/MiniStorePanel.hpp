#pragma once
// The shared HUD's mini store over the map and the junction game: every pack of the IAP table in
// rows of three, each bought through the platform's purchasing and a "purchase-iap" command, and
// the opener's request completed once the player holds the hard currency it asked for.
#include <functional>
#include <memory>
#include <string>

#include "engine/lang/enum.hpp"
#include "framework/ui/UiManager.hpp"
#include "game/junction/shared/SharedHudPanel.hpp"

namespace Quorvale::Iap {
class IapManager;
}  // namespace Quorvale::Iap

namespace Fennmoor {

class GameUiManager;
class UiDataPanelStoreMenu;

class SharedManager::SharedHud::MiniStorePanel : public SharedManager::SharedHud::Panel {
public:
    enum class StoreResult { Closed = 0, PurchasedBlueprint = 1, PurchasedCurrency = 2, PurchasedChest = 3 };
    // Told of a completed purchase; answers whether the store closes.
    using Completion = std::function<bool(StoreResult, const std::string& currencyId, int amount)>;
    static constexpr int columnCount = 3;

    MiniStorePanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);
    ~MiniStorePanel() override;

    using Panel::Setup;
    void Setup(SharedHud* owner, int hardCurrencyRequired, Completion action);
    void Refresh() override {}
    void Close() override;
    bool Closing() const noexcept { return closing; }

    void PurchaseIap(const std::string& id, int rewardAmount, Completion completion);
    std::string GetPurchaseSpriteReference(const std::string& assetId) const;
    // The platform purchases, through the game's purchase manager; null when there is none.
    Quorvale::Iap::IapManager* IapManager() const;

    std::shared_ptr<UiDataPanelStoreMenu> StorePanelData;
    Completion completionAction;
    int required = 0;

private:
    void PopulatePacks();
    GameUiManager* GameUi() const;

    std::unique_ptr<Quorvale::Ui::UiManager::InputBlocker> inputBlocker;
    bool closing = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace hud_store {
// The opener's side of a mini store's purchase: only hard currency is sold, and the host decides
// whether the request is complete (an invalid-operation error for any other report).
bool MiniStoreResult(SharedManager::SharedHud& host, SharedManager::SharedHud::MiniStorePanel::StoreResult result,
                     const std::string& currencyId, int amount);
// Installs the mini store's loader on the shared HUD of both scenes.
void InstallMiniStore();
}  // namespace hud_store

}  // namespace Fennmoor

SYS_ENUM(Fennmoor::SharedManager::SharedHud::MiniStorePanel::StoreResult,
         "SharedManager+SharedHud+MiniStorePanel+StoreResult", Closed, PurchasedBlueprint, PurchasedCurrency,
         PurchasedChest)
