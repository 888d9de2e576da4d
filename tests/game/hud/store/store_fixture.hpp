#pragma once
// The store's popups under test: the map HUD of the hud tests, arrived, with the purchase messages
// the popups raise kept in order.
#include <functional>
#include <string>
#include <vector>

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

}  // namespace Fennmoor::HudTests
