// The build menu over the sample town: which types get a card and in what order, one card cloned
// per frame and shown on the next, the free placing of a stored building, the upgrade that is not
// available, and where each press leads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/services/prefs.hpp"
#include "engine/lang/errors.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Menu = Hud::BuildMenuPanel;
using Mode = Hud::BuildMenuCompletionMode;
using Submenu = selector_states::CardSubmenu;
using Grid = selector_states::BuildGrid;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;

class BuildMenuTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        auto& globals = *initialiser->dataManager->Globals();
        globals.uiRarity1 = Rarity::Common;
        globals.uiRarity2 = Rarity::Rare;
        globals.uiRarity3 = Rarity::Epic;
    }
    void TearDown() override {
        // An open menu's cloned cards are released by its unload, as the map's scene change does.
        if (hud) {
            if (auto menu = Open<Menu>()) menu->Close();
            Frames([&] { return hud->ActivePanelCount() == 0; });
        }
        HudTest::TearDown();
    }
    std::shared_ptr<Menu> OpenMenu() {
        Arrive();
        hud->OpenBuildMenu(
            [this](std::string id, Mode mode) { chosen.push_back(id + " " + std::to_string(static_cast<int>(mode))); });
        EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<Menu>() != nullptr; }));
        return Open<Menu>();
    }
    // Refreshes the menu until every card is shown (at most two frames a card).
    void ShowAll(Menu& menu) {
        for (std::size_t i = 0; i < 2 * menu.buildingCellList.size(); ++i) menu.Refresh();
    }
    static const Menu::BuildingCell* Card(const Menu& menu, const std::string& id) {
        for (const auto& card : menu.buildingCellList)
            if (card.Id == id) return &card;
        return nullptr;
    }
    template <class T>
    static std::shared_ptr<T> Node(const Menu& menu, const std::string& id, const std::shared_ptr<T>& node) {
        const auto* card = Card(menu, id);
        return card && card->cell ? card->cell->FindNode<T>(node.get()) : nullptr;
    }
    std::vector<std::string> chosen;
};

TEST_F(BuildMenuTest, AddableTypesComeFirstThenTheRestEachInSheetOrder) {
    // The sample's park and ruin cannot be seen at all: no card, whatever else holds.
    auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    auto& rules = *session;
    std::vector<std::string> ids, addable, rest;
    for (const auto& card : menu->buildingCellList) ids.push_back(card.Id);
    for (const auto& id : initialiser->dataManager->BuildingIdList()) {
        if (!rules.CanAccessBuilding(id)) continue;
        (rules.CanAddBuilding(id, GameSessionManager::PurchaseMode::BuyHard) ? addable : rest).push_back(id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"tower", "bakery", "mill"}));
    addable.insert(addable.end(), rest.begin(), rest.end());
    EXPECT_EQ(ids, addable);
    EXPECT_EQ(engine::Preferences::GetInt("hasSeenBuildMenu"), 1);
}

TEST_F(BuildMenuTest, CardsAreClonedOnePerFrameAndShownTheFrameAfter) {
    auto menu = OpenMenu();
    ASSERT_TRUE(menu && menu->BuildPanelData);
    const std::size_t count = menu->buildingCellList.size();
    ASSERT_GE(count, 2u);
    const auto counts = [&] {
        std::pair<std::size_t, std::size_t> made{0, 0};
        for (const auto& card : menu->buildingCellList) {
            made.first += card.cell != nullptr;
            made.second += card.enabled;
        }
        return made;
    };
    // Each refresh either clones the next card or shows the one cloned before it, never both.
    for (auto before = counts(); before.second < count;) {
        menu->Refresh();
        const auto after = counts();
        const bool cloned = after.first == before.first + 1 && after.second == before.second;
        const bool shown = after.second == before.second + 1 && after.first == before.first;
        EXPECT_TRUE(cloned != shown) << before.first << "/" << before.second << " -> " << after.first << "/"
                                     << after.second;
        if (cloned) {
            EXPECT_EQ(after.first, after.second + 1) << "a card is shown before the next is cloned";
        }
        if (!cloned && !shown) break;
        before = after;
    }
    const auto& data = *menu->BuildPanelData;
    EXPECT_EQ(Card(*menu, "tower")->list, data.availableGridList);
    EXPECT_EQ(Card(*menu, "bakery")->list, data.builtGridList);
    EXPECT_EQ(static_cast<int>(data.buildGrid->bitmask),
              static_cast<int>(Grid::Available) | static_cast<int>(Grid::Built));
}

TEST_F(BuildMenuTest, AMenuOpenWhenItsSceneEndsReleasesItsCards) {
    auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    ShowAll(*menu);
    std::vector<std::weak_ptr<Quorvale::Ui::UiDataStorageNodeCell>> cards;
    for (const auto& card : menu->buildingCellList) cards.push_back(card.cell);
    ASSERT_FALSE(cards.empty());
    // The scene's end disposes the open menu without closing it and unloads its scene, while the
    // menu itself is still held (here by the test, on the map by the HUD's list).
    initialiser->ui->ReleaseManagedObject(menu.get());
    hud->panelList.clear();
    menu->UnloadScene();
    Step();
    EXPECT_TRUE(menu->buildingCellList.empty());
    for (const auto& card : cards) EXPECT_TRUE(card.expired());
}

TEST_F(BuildMenuTest, AStoredBuildingIsPlacedForFreeWithoutACurrencyPrefix) {
    auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    ShowAll(*menu);
    const auto& data = *menu->BuildPanelData;
    auto cost = Node(*menu, "tower", data.cardSubMenuBuildCost);
    ASSERT_TRUE(cost);
    EXPECT_EQ(cost->text.Value(), menu->LocaliseKey("free"));
    EXPECT_EQ(cost->prefix.Value(), "");
    EXPECT_EQ(Node(*menu, "tower", data.cardSubMenuBuildSelector)->CurrentState(), Submenu::Affordable);
    EXPECT_EQ(Node(*menu, "bakery", data.cardSubMenuBuildSelector)->CurrentState(), Submenu::Unavailable)
        << "one building per type";
}

TEST_F(BuildMenuTest, BuildClosesTheMenuUpgradeUnavailableOnlyBounces) {
    for (const char* id : {"bakery", "mill"}) SetBalance(id, 0);  // no cards: no upgrade at all
    auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    ShowAll(*menu);
    const auto& data = *menu->BuildPanelData;
    // A card with no upgrade to offer: its press only bounces the bar.
    std::string stuck;
    for (const auto& card : menu->buildingCellList)
        if (menu->GetCardSubMenuUpgradeState(card.Id) == Submenu::Unavailable) stuck = card.Id;
    ASSERT_FALSE(stuck.empty());
    auto bounce = Node(*menu, stuck, data.barBounceAnimation);
    ASSERT_TRUE(bounce);
    Node(*menu, stuck, data.cardSubMenuUpgradeButton)->pressedAction.Raise();
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(bounce->AnimateState(), Animate::State::Forward);
    EXPECT_EQ(Open<Menu>(), menu);

    Node(*menu, "tower", data.cardSubMenuBuildButton)->pressedAction.Raise();
    EXPECT_EQ(chosen, std::vector<std::string>{"tower 1"}) << "mode Build";
    EXPECT_TRUE(Frames([&] { return Open<Menu>() == nullptr && hud->panelClosingList.empty(); }));
}

TEST_F(BuildMenuTest, ACardPressOpensTheInformationPanelOnce) {
    auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    ShowAll(*menu);
    const auto& data = *menu->BuildPanelData;
    auto card = Node(*menu, "bakery", data.cardButton);
    ASSERT_TRUE(card);
    card->pressedAction.Raise();
    card->pressedAction.Raise();
    EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<Hud::InfoPanel>() != nullptr; }));
    int infoPanels = 0;
    for (const auto& open : hud->panelList) infoPanels += std::dynamic_pointer_cast<Hud::InfoPanel>(open) != nullptr;
    EXPECT_EQ(infoPanels, 1);
    EXPECT_EQ(Open<Hud::InfoPanel>()->buildingId, "bakery");
    EXPECT_EQ(Open<Menu>(), nullptr);
}

TEST_F(BuildMenuTest, ARarityWithoutAUiRarityStopsThatCard) {
    auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    initialiser->dataManager->Globals()->uiRarity3 = Rarity::Common;
    initialiser->dataManager->BuildingMap()["mill"]->cardRarity = Rarity::Epic;
    try {
        ShowAll(*menu);
        FAIL() << "expected an invalid-operation error";
    } catch (const sys::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "There isn't a UI rarity defined for card rarity: Epic");
    }
}

}  // namespace
}  // namespace Fennmoor::HudTests
