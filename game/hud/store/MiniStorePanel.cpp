/*
 * Sells packs of hard currency in a panel of the shared HUD and reports each completed purchase to
 * its opener. A pack's button leads to PurchaseIap, which gets a receipt from the platform, sends
 * it to the session and confirms the purchase only when the session's response completes; the
 * completion then decides whether the panel closes. Callbacks kept for later test a weak pointer
 * to alive, which expires with the panel, before they touch a member. InstallMiniStore registers
 * the loader that creates the panel and connects it to the host.
 */
#include "game/hud/store/MiniStorePanel.hpp"

#include <utility>

#include "framework/core/logging/DebugLogging.hpp"
#include "framework/platform/iap/IapManager.hpp"
#include "framework/session/SessionResponseOperation.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/hud/store/Purchasing.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/manager/GameUiManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Host = SharedManager::SharedHud;
using MiniStore = Host::MiniStorePanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;
using List = Quorvale::Ui::UiDataStorageNodeList;
using Common = GameSessionManager::GameSessionCommon;

MiniStore::MiniStorePanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    StorePanelData = GetPanelData<UiDataPanelStoreMenu>();
}

MiniStore::~MiniStorePanel() {
    // Dropped with its scene while open: the packs' pending picture loads hold the panel's nodes.
    if (StorePanelData && StorePanelData->hardRowList) hud_store::DropCellLoads(*StorePanelData->hardRowList);
}

Quorvale::Iap::IapManager* MiniStore::IapManager() const {
    return hud_store::PurchasingOf(hud ? hud->Owner().Initialiser() : nullptr);
}

GameUiManager* MiniStore::GameUi() const { return hud ? dynamic_cast<GameUiManager*>(hud->UiManager()) : nullptr; }

void MiniStore::Setup(SharedHud* owner, int hardCurrencyRequired, Completion action) {
    Panel::Setup(owner);
    required = hardCurrencyRequired;
    completionAction = std::move(action);
    if (!StorePanelData) {
        // A scene without the store's record opens empty; its host can still close it.
        Quorvale::DebugLogging::LogError(LogCategory, "The mini store's scene has no store record");
        return;
    }
    auto& d = *StorePanelData;
    std::weak_ptr<bool> live = alive;
    if (d.closeButton)
        d.closeButton->pressedAction.Subscribe([this, live]() {
            if (live.lock()) Close();
        });
    // Input is blocked before the fade begins and released by its end callback, so no pack can be
    // pressed while the panel is still opening.
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    panels_detail::PlayThen(d.rootPanelFade, Animate::State::Forward, [this, live]() {
        if (live.lock()) inputBlocker.reset();
    });
    PopulatePacks();
}

// Dereferences hud, so it may be called only after Setup. Without a data manager the reference is
// empty.
std::string MiniStore::GetPurchaseSpriteReference(const std::string& assetId) const {
    Host::ParameterMap parameters;
    hud->AddSpriteParameters(parameters);
    parameters.SetItem("ObjectType", "store");
    parameters.SetItem("Purchase", assetId);
    auto* data = hud->Owner().DataManager();
    return data ? data->GetAssetName(parameters) : std::string();
}

void MiniStore::PopulatePacks() {
    auto& d = *StorePanelData;
    auto* ui = Manager();
    auto* data = hud->Owner().DataManager();
    if (!ui || !data) return;
    std::weak_ptr<bool> live = alive;
    hud_store::PopulatePacks(
        *ui, *this, d, *data, IapManager(), columnCount,
        [this](const std::string& assetId) { return GetPurchaseSpriteReference(assetId); },
        [this, live, &d](const std::string& id, int reward, Cell& cell) {
            if (auto button = hud_store::CellNode(cell, d.cardButton))
                button->pressedAction.Subscribe([this, live, id, reward]() {
                    if (live.lock()) PurchaseIap(id, reward, completionAction);
                });
        });
}

void MiniStore::PurchaseIap(const std::string& id, int rewardAmount, Completion completion) {
    auto* iap = IapManager();
    // Tested before the busy screen goes up, so a refused purchase leaves nothing to take down.
    if (!hud_store::CanPurchase(iap, id)) return;
    hud_store::SetBusyScreen(GameUi(), true);
    std::weak_ptr<bool> live = alive;
    auto ended = [this, live] {
        if (live.lock()) hud_store::SetBusyScreen(GameUi(), false);
    };
    auto received = [this, live, id, rewardAmount, completion,
                     iap](const Quorvale::Iap::IapManager::ReceiptPtr& receipt) {
        if (!live.lock()) return;
        const auto& session = hud->Owner().Session();
        // Without a session or receipt no command is sent and nothing is confirmed; only the busy
        // screen is removed.
        if (!session || !receipt) {
            hud_store::SetBusyScreen(GameUi(), false);
            return;
        }
        auto command = session->CreateCommand<Common::PurchaseIapCommand>();
        command->iap = id;
        command->receipt = receipt->payload;
        auto sent = std::make_shared<Quorvale::Networking::SessionResponseOperation>();
        // Not claimed: the session's error dialog follows, and the purchase stays pending at the
        // platform store for the next start.
        sent->errorHandler.Subscribe([this, live](const auto&, const auto&) {
            if (live.lock()) hud_store::SetBusyScreen(GameUi(), false);
            return false;
        });
        // Both handlers are attached before SendMessage, so no response can come in unheard.
        sent->completeAction.Subscribe(
            [this, live, id, rewardAmount, completion, iap, receipt](const auto&, const auto&) {
                if (!live.lock()) return;
                hud_store::SetBusyScreen(GameUi(), false);
                // Confirmed only now that the session has answered: confirming earlier would end
                // the pending state that lets a failed exchange be taken up again.
                iap->ConfirmPurchase(receipt);
                hud->Owner().Trigger(NotificationGemIapSuccess(id));
                // An empty completion, or one that answers false, leaves the store open for
                // another purchase.
                if (completion && completion(StoreResult::PurchasedCurrency, Profile::HardCurrency, rewardAmount))
                    Close();
            });
        session->SendMessage(command, sent);
    };
    iap->PurchaseProduct(id, hud_store::PurchaseOperation(std::move(received), std::move(ended)));
}

void MiniStore::Close() {
    if (closing) return;
    closing = true;
    inputBlocker.reset();
    // The host pointer is copied before the base close, and the code below uses only the copy.
    Host* owner = hud;
    Panel::Close();
    // Closed by its button: the host forgets the request without completing it.
    if (owner && owner->MiniStoreOpen()) owner->MiniStoreClosed();
    // With no record there is no fade to wait for, so the panel unloads at once.
    if (!StorePanelData) {
        Unload();
        return;
    }
    auto& d = *StorePanelData;
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    std::weak_ptr<bool> live = alive;
    std::shared_ptr<Animate> animate = d.rootPanelFade;
    // A fade still at 0 has nothing to play backward, so it is passed on as null.
    if (animate && animate->NormalizedPlaybackTime() <= 0.0f) animate.reset();
    panels_detail::PlayThen(animate, Animate::State::Backward, [this, live]() {
        if (live.lock()) Unload();
    });
}

namespace hud_store {

// The returned answer goes back to PurchaseIap as the completion's result, so true closes the
// store. A hard currency purchase of 100 calls MiniStorePurchased(100), while PurchasedChest
// throws.
bool MiniStoreResult(Host& host, MiniStore::StoreResult result, const std::string& currencyId, int amount) {
    if (result == MiniStore::StoreResult::PurchasedCurrency) {
        if (currencyId != Profile::HardCurrency)
            throw sys::InvalidOperationException("Mini-Store managed to allow purchase of: " + currencyId +
                                                 ": which is not supported");
        return host.MiniStorePurchased(amount);
    }
    throw sys::InvalidOperationException("Mini-Store managed to perform: " + std::string(sys::EnumName(result)) +
                                         ": which is not supported");
}

void InstallMiniStore() {
    Host::SetMiniStoreLoader([](Host& hud, int hardCurrencyRequired, std::function<void(std::function<void()>)> opened,
                                std::function<void()> failed) {
        // The callbacks run after the loader has returned, so they capture a pointer to the HUD,
        // which must outlive them.
        Host* host = &hud;
        hud.LoadPanel<MiniStore>(
            Host::MiniStoreScene,
            [host, hardCurrencyRequired, opened](const std::shared_ptr<MiniStore>& panel,
                                                 const std::function<void()>&) {
                if (!panel) return;
                std::weak_ptr<MiniStore> weak = panel;
                panel->Setup(host, hardCurrencyRequired,
                             [host](MiniStore::StoreResult result, const std::string& currency, int amount) {
                                 return MiniStoreResult(*host, result, currency, amount);
                             });
                // Runs after Setup, so the closing function handed out acts on a panel that
                // already has its host. It holds the store weakly and does nothing once the store
                // is gone.
                if (opened)
                    opened([weak] {
                        if (auto store = weak.lock()) store->Close();
                    });
            },
            std::move(failed));
    });
}

}  // namespace hud_store

}  // namespace Fennmoor
