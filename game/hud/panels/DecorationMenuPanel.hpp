#pragma once
// The decoration menu: one card per decoration the player may see, filtered by four tabs and
// cloned one per frame. A press places one from stock, buys one (directly, through the spend popup
// when soft currency is short, through the store when hard currency is short) and then places it,
// or sends the player to a free social decoration's page or mailing-list sign-up and grants it to
// stock on the way back. Placement belongs to the map: the menu sends the commands and closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/notifications/INotification.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/hud/MapHud.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

class DataStorageDecoration;

class MapManager::MapHud::DecorationMenuPanel : public MapManager::MapHud::Panel {
public:
    using Cell = Quorvale::Ui::UiDataStorageNodeCell;
    using DecorationMode = selector_states::DecorationMode;

    static inline const char* const SubscribingToListKey = "DecorationManager.SubscribingToList";
    static inline const char* const PurchaseDecorationKey = "DecorationManager.PurchasingDecoration";

    struct DecorationCell {
        std::string Id;
        std::function<void(std::string)> PressedAction;
        std::shared_ptr<Cell> cell;
    };

    // The mailing-list check: status 204 means the player has subscribed.
    class HasSubscribedCommand : public GameSessionManager::GameSessionCommon::GameCommand {
    public:
        std::string Resource() const override { return "subscribe/mailing?check=1"; }
        RequestMethod Method() const override { return RequestMethod::Get; }
        bool CanValidate() const override { return true; }
        void Process() override {}
        static void Describe(sys::TypeBuilder<HasSubscribedCommand>& t);
    };

    DecorationMenuPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);
    ~DecorationMenuPanel() override;

    using Panel::Setup;
    // The completion is kept and never run: the menu reports nothing back.
    void Setup(MapHud* owner, std::function<void(std::string)> completionAction);
    // Re-filters and refreshes the cards, and clones the next one.
    void Refresh() override;
    void Close() override;
    void OpenStore(Section section) override;

    void Populate(const std::function<void(std::string)>& cellPressedAction);
    void InitialiseCell(Cell& cell, const std::string& decorationId, const std::function<void(std::string)>& pressed);
    void RefreshCell(Cell& cell, const std::string& decorationId);
    void AddDecoration(const std::string& decorationId);
    void PurchaseDecoration(const std::string& decorationId);
    void PlaceDecoration(const std::string& decorationId);
    void OpenSpendPopup(int softCost, const std::string& decorationId);
    void CheckSubscription();
    void HandleGameReturnOrRestart();
    void ReturnToGameListener();

    static bool SubscribingToList();
    static void SetSubscribingToList(bool value);
    static bool PurchasingDecoration();
    static std::string PurchasedDecorationId();
    static void SetPurchasedDecorationId(const std::string& id);
    static void ClearPurchasingDecoration();

    std::shared_ptr<UiDataPanelDecorationMenu> DecorationPanelData;
    DecorationMode decorationMode = DecorationMode::structure;
    std::vector<DecorationCell> decorationCellList;
    bool decorationAdded = false;
    bool refreshCell = false;
    int overallNumberOfDecorations = 0;
    int overallDecorationLimit = 0;
    bool socialDecoration = false;
    std::function<void(std::string)> completionAction;

private:
    void OnPressed(const std::string& id);
    void SetInteractable(bool value);
    void SetMode(DecorationMode mode);
    bool InTab(const std::string& decorationId) const;
    int PlacedCount(const std::string& decorationId) const;
    int Balance(const std::string& currency) const;
    std::shared_ptr<DataStorageDecoration> Data(const std::string& decorationId) const;
    std::shared_ptr<Quorvale::Networking::SessionResponseOperation> PurchaseOperation();
    void SendPurchase(const std::string& decorationId);
    void StopListening();
    std::shared_ptr<DecorationMenuPanel> SelfMenu();

    // The key of the return-from-pause subscription.
    Quorvale::NotificationManagement::INotificationListener returnEar;
    bool listening = false;
    bool closing = false;
};

}  // namespace Fennmoor
