#pragma once
// The store's popups under test: the map HUD of the hud tests, arrived, with the purchase messages
// the popups raise kept in order.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/purchasing.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/common/IFennmoorSocialManager.hpp"
#include "game/common/IGameIapManager.hpp"
#include "game/data/records/economy/DataStorageIap.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/session/ShellNotifications.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {

class PurchaseRecorder : public Quorvale::NotificationManagement::INotificationListener {
public:
    std::vector<std::pair<ReasonsForPurchasing, int>> dollars;
};

class StoreTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Arrive();
        map->Listen<NotificationDollarsBought>(
            &recorder, std::function<void(const NotificationDollarsBought&)>([this](const NotificationDollarsBought& n) {
                recorder.dollars.emplace_back(n.why, n.amount);
            }));
    }
    void TearDown() override {
        // An open popup still holds its picture's load: it goes as it would on the map.
        for (int left = 8; left > 0 && !hud->panelList.empty(); --left) {
            hud->panelList.back()->Close();
            Settle();
        }
        map->StopListener(&recorder);
        HudTest::TearDown();
    }
    void Loaded() { EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty(); })); }
    static std::string Key(const Quorvale::Ui::UiDataStorageNodeText& node) { return std::string(node.text.Value().Key()); }
    std::string Localised(const std::string& key) const {
        return initialiser->dataManager->ConvertLocalisationText(key).value_or(key);
    }

    PurchaseRecorder recorder;
};

// The game's purchase manager as the store reaches it: every IAP row is a consumable. The HUD's
// initialiser acquires a test's manager only through the social binding, in its OnInitialise, so
// the double stands in for the social manager too.
class StoreIap : public engine::ComponentT<StoreIap, Quorvale::Iap::IapManager>,
                 public IGameIapManager,
                 public IFennmoorSocialManager {
public:
    void ResetFacebookAssociation() override {}
    DataManager* data = nullptr;
    std::vector<std::string> extra;
    bool Populated() const override { return Activated(); }
    void Populate() override {
        for (const auto& entry : data->IapMap()) AddProduct(entry.Key, engine::purchasing::ProductType::Consumable);
        for (const auto& id : extra) AddProduct(id, engine::purchasing::ProductType::Consumable);
        Activate();
    }
    Quorvale::Iap::IapManager& Purchasing() override { return *this; }
};

// The purchases over the recording platform store: seven packs (ids with dots as the platform
// stores name them), the third of which the platform store does not offer.
class PurchaseTest : public StoreTest {
protected:
    using List = Quorvale::Ui::UiDataStorageNodeList;
    using Cell = Quorvale::Ui::UiDataStorageNodeCell;

    void SetUp() override {
        previousStore = engine::purchasing::SetService(platform);
        Quorvale::ManagerBinding<IGameIapManager>::Bind<StoreIap>();
        Quorvale::ManagerBinding<IFennmoorSocialManager>::Bind<StoreIap>();
        StoreTest::SetUp();
        auto* data = initialiser->dataManager;
        data->Globals()->uiRarity1 = Rarity::Common;
        data->Globals()->uiRarity2 = Rarity::Rare;
        data->Globals()->uiRarity3 = Rarity::Epic;
        auto& iaps = const_cast<DataManager::Map<DataStorageIap>&>(data->IapMap());
        // The rules credit a bought pack from the purchase table.
        auto& purchases = const_cast<DataManager::Map<DataStoragePurchase>&>(data->PurchaseMap());
        for (int i = 1; i <= 6; ++i) {
            auto row = std::make_shared<DataStorageIap>();
            row->id = "gems.pack." + std::to_string(i);
            row->itemList = {{"soft", 5}, {"hard", 100 * i}};
            iaps.Add(row->id, row);
            purchases.SetItem(row->id, row);
        }
        for (const auto& entry : iaps)
            platform->Know(entry.Key, {"$" + std::to_string(entry.Value->itemList.size()), entry.Key != "gems.pack.3"});
        for (const auto& product : extraProducts) platform->Know(product, {"$9", true});
        // Today's cards were made now: the store does not start by asking for new ones.
        town->DailyCards->timeGenerated = session->now;
        iap = dynamic_cast<StoreIap*>(Quorvale::ManagerBinding<IGameIapManager>::Get(*initialiser));
        ASSERT_TRUE(iap);
        iap->data = data;
        iap->extra = extraProducts;
        iap->Populate();
        platform->Deliver();
        ASSERT_TRUE(iap->Ready());
    }
    void TearDown() override {
        StoreTest::TearDown();
        Quorvale::ManagerBinding<IFennmoorSocialManager>::Unbind();
        Quorvale::ManagerBinding<IGameIapManager>::Unbind();
        engine::purchasing::SetService(previousStore);
    }
    static std::shared_ptr<Cell> CellOf(List& list, const std::string& id) {
        for (const auto& node : list.nodeList)
            if (node && node->customIdentifier == id) return std::dynamic_pointer_cast<Cell>(node);
        return nullptr;
    }
    void Press(const std::shared_ptr<Cell>& cell, const Quorvale::Ui::NodeRef<Quorvale::Ui::UiDataStorageNodeButton>& button) {
        ASSERT_TRUE(cell);
        cell->FindNode<Quorvale::Ui::UiDataStorageNodeButton>(button.get())->pressedAction.Raise();
    }
    bool Busy() const { return initialiser->ui->BusyScreenShown(); }
    template <class T>
    std::vector<std::shared_ptr<T>> SentOf() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& s : sender.sent)
            if (auto typed = std::dynamic_pointer_cast<T>(s.message)) found.push_back(typed);
        return found;
    }

    // Products beyond the packs (an offer's), known to the platform store before set-up.
    std::vector<std::string> extraProducts;
    std::shared_ptr<engine::purchasing::RecordingStore> platform = std::make_shared<engine::purchasing::RecordingStore>();
    std::shared_ptr<engine::purchasing::IPurchasingService> previousStore;
    StoreIap* iap = nullptr;
};

}  // namespace Fennmoor::HudTests
