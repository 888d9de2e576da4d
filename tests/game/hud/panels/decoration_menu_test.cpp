// The decoration menu over the sample town: card order and tabs, the "MAX" cards, where a press
// leads by stock and affordability, and the free social decorations (a page in the browser, a
// mailing-list sign-up) granted to stock on the way back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageCityLevel.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/session/ShellNotifications.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using DecorationMenu = Hud::DecorationMenuPanel;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Tab = selector_states::DecorationMode;

class DecorationMenuTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The base set-up has to run first: it provides the initialiser and the town that the
        // decoration manager is given here.
        initialiser->decorations->profile = town;
        auto& data = *initialiser->dataManager;
        auto& globals = *data.Globals();
        // A decoration's stock is kept as a balance under its own id, so both ids are listed as
        // currencies for SetBalance to use.
        globals.availableCurrencies.push_back("fountain");
        globals.availableCurrencies.push_back("statue");
        // Raised on each city level, so the overall limit stays out of the way whichever level the
        // town has; the limit test lowers it again.
        for (const auto& level : data.CityLevelList()) level->globalDecorationLimit = 10;
        // Both in the tab the menu opens on; at most five of each.
        for (const char* id : {"fountain", "statue"}) {
            auto& row = *data.DecorationMap()[id];
            row.type = "structure";
            row.sizeLabel = "none";
            // The second number is the maximum, the one the limit test replaces.
            row.countList = {{0, 5}};
        }
        // Takes the browser's place while it lives: an address the menu opens is only noted down.
        opener = std::make_unique<engine::ScopedBrowserOpener>([this](const std::string& url) { opened.push_back(url); });
    }
    // A test that never arrived on the map has no HUD and skips the closing. Otherwise the panels
    // must be gone before the base class takes down what they use.
    void TearDown() override {
        if (hud) {
            // The loop runs over a copy, because a panel that closes may leave panelList during
            // the iteration.
            for (const auto& open : std::vector<std::shared_ptr<Hud::Panel>>(hud->panelList)) open->Close();
            // Closing takes some frames, so they are run until no panel counts as active.
            Frames([&] { return hud->ActivePanelCount() == 0; });
        }
        // The callback writes to opened, which is destroyed before opener because it is declared
        // after it; resetting here ends the callback while its target still exists.
        opener.reset();
        HudTest::TearDown();
    }
    // Gives the live row, not a copy, so a change made before OpenMenu is what the menu reads. The
    // id must exist in the sample data, since the entry is dereferenced unchecked.
    DataStorageDecoration& Row(const char* id) { return *initialiser->dataManager->DecorationMap()[id]; }
    // Arrives on the map only the first time, so a test can open the menu once per case. It waits
    // until no panel is still loading, and returns null if the menu never came, which is why
    // callers assert the result.
    std::shared_ptr<DecorationMenu> OpenMenu() {
        if (!hud) Arrive();
        hud->OpenDecorationMenu(nullptr);
        EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<DecorationMenu>() != nullptr; }));
        auto menu = Open<DecorationMenu>();
        if (menu)
            for (int i = 0; i < 4; ++i) menu->Refresh();
        return menu;
    }
    // Looks a card up by decoration id, whichever tab it belongs to; null when there is no such
    // card.
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> CellOf(const DecorationMenu& menu, const std::string& id) {
        for (const auto& card : menu.decorationCellList)
            if (card.Id == id) return card.cell;
        return nullptr;
    }
    // The panel data names each card node once, as a pattern. FindNode turns that pattern node
    // into the matching one inside the given card's cell.
    template <class T>
    std::shared_ptr<T> Node(const DecorationMenu& menu, const std::string& id, const std::shared_ptr<T>& node) {
        auto cell = CellOf(menu, id);
        return cell ? cell->FindNode<T>(node.get()) : nullptr;
    }
    // Clears the sender first, so Sent afterwards covers this press alone. The card must exist:
    // the node is used without a null check.
    void Press(const DecorationMenu& menu, const std::string& id) {
        sender.sent.clear();
        Node(menu, id, menu.DecorationPanelData->cardSelectButton)->pressedAction.Raise();
    }
    // The commands the sender received, by resource.
    std::vector<std::string> Sent() const {
        std::vector<std::string> resources;
        // Messages that are not REST commands are passed over, so an empty result means no command
        // was sent rather than no message at all.
        for (const auto& sent : sender.sent)
            if (auto command = std::dynamic_pointer_cast<Quorvale::Networking::CommandSessionManager::CommandSession::RestCommand>(sent.message))
                resources.push_back(command->Resource());
        return resources;
    }
    // Reads the root canvas group, which stands for the menu as a whole, not for one card's
    // button.
    bool Interactable(const DecorationMenu& menu) const {
        return menu.DecorationPanelData->rootCanvasGroup->interactable.Value();
    }
    std::unique_ptr<engine::ScopedBrowserOpener> opener;
    // Press does not empty this, so a test with several presses clears it itself.
    std::vector<std::string> opened;
};

// Two separate rules are checked: the order of the card list depends on the level that unlocks a
// card, while the tab only decides which cards are disabled.
TEST_F(DecorationMenuTest, CardsReachedLaterComeLastAndOnlyTheTabsTypeShows) {
    Row("fountain").levelLegacy = 3;  // above city level 1
    Row("statue").type = "nature";
    auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    std::vector<std::string> ids;
    for (const auto& card : menu->decorationCellList) ids.push_back(card.Id);
    // The list holds the cards of both types, so its order can be checked whichever tab is open.
    EXPECT_EQ(ids, (std::vector<std::string>{"statue", "fountain"}));
    EXPECT_EQ(menu->decorationMode, Tab::structure);
    auto& list = *menu->DecorationPanelData->horizontalList;
    // A card of another type stays in the list as a disabled node, so switching tabs brings the
    // same cell back.
    EXPECT_TRUE(list.disabledNodeMap.Contains(CellOf(*menu, "statue")));
    EXPECT_FALSE(list.disabledNodeMap.Contains(CellOf(*menu, "fountain")));
    // The stored level counts from 0 and the card from 1, so the 3 set above shows as 4.
    EXPECT_EQ(Node(*menu, "fountain", menu->DecorationPanelData->cardUnlockLevelText)->text.Value(), "4");
    menu->DecorationPanelData->natureButton->pressedAction.Raise();
    menu->Refresh();
    EXPECT_FALSE(list.disabledNodeMap.Contains(CellOf(*menu, "statue")));
    EXPECT_TRUE(list.disabledNodeMap.Contains(CellOf(*menu, "fountain")));
    EXPECT_TRUE(Hud::HasSeenDecorationMenu());
}

// With three fountains placed, limits of 5 and 10 leave room, a per-level maximum of 3 is reached,
// and so is an overall limit of 3. Either limit alone is enough to fill the card.
TEST_F(DecorationMenuTest, AtALimitTheCardSaysMaxAndCannotBePressed) {
    struct Case {
        const char* name;
        int perLevelMaximum;
        int overallLimit;
        bool full;
    };
    // The town has three fountains placed.
    const std::vector<Case> cases = {{"room", 5, 10, false}, {"per level", 3, 10, true}, {"overall", 5, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Row("fountain").countList = {{0, c.perLevelMaximum}};
        for (const auto& level : initialiser->dataManager->CityLevelList()) level->globalDecorationLimit = c.overallLimit;
        auto menu = OpenMenu();
        ASSERT_TRUE(menu);
        // The counts the menu read at set-up from the decoration manager.
        menu->overallNumberOfDecorations = 3;
        menu->overallDecorationLimit = c.overallLimit;
        // Has the next Refresh fill the cards again, this time from the counts just written over
        // those read at opening.
        menu->refreshCell = true;
        menu->Refresh();
        const auto& data = *menu->DecorationPanelData;
        // Compares the text's key, so the result does not depend on a translation.
        EXPECT_EQ(Node(*menu, "fountain", data.PlaceText)->text.Value().Key(),
                  c.full ? "MAX" : "loc_decorationmenu_place_confirm");
        EXPECT_EQ(Node(*menu, "fountain", data.cardSelectButton)->pressEnabled.Value(), !c.full);
        menu->Close();
        ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));
    }
}

// Stock comes before price: one fountain held is placed even with no coins. Without stock, 1000
// soft covers the price of 150 and buys, while 10 opens the spend popup. For the statue at 5 hard,
// 50 buys and 1 leads to the store.
TEST_F(DecorationMenuTest, APressPlacesFromStockBuysOrSendsToTheSpendPopupOrTheStore) {
    struct Case {
        const char* id;
        int stock, soft, hard;
        std::vector<std::string> sent;
        const char* opened;  // the popup that opens, or none
    };
    // The fountain costs soft (the sample's 100 + 50 per placed one beyond the granted two: 150),
    // the statue hard (5 + 1 per one held: 5 for none).
    const std::vector<Case> cases = {
        {"fountain", 1, 0, 0, {"add-decoration"}, nullptr},
        {"fountain", 0, 1000, 0, {"purchase-decoration"}, nullptr},
        {"fountain", 0, 10, 0, {}, "spend"},
        {"statue", 0, 0, 1, {}, "store"},
        {"statue", 0, 0, 50, {"purchase-decoration"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " stock " + std::to_string(c.stock) + " soft " + std::to_string(c.soft) +
                     " hard " + std::to_string(c.hard));
        // All three balances are set for each case, as the previous case's values would otherwise
        // remain.
        SetBalance(c.id, c.stock);
        SetBalance("soft", c.soft);
        SetBalance("hard", c.hard);
        auto menu = OpenMenu();
        ASSERT_TRUE(menu);
        Press(*menu, c.id);
        EXPECT_EQ(Sent(), c.sent);
        // Lets a popup the press asked for finish loading; the result is not asserted because some
        // cases open none.
        Frames([&] { return hud->panelHandleList.empty(); });
        const bool spend = hud->popupSpendPanel != nullptr;
        const bool store = Open<Hud::StorePanel>() != nullptr;
        // The null check comes first because a std::string must not be built from a null pointer.
        EXPECT_EQ(spend, c.opened && std::string(c.opened) == "spend");
        EXPECT_EQ(store, c.opened && std::string(c.opened) == "store");
        if (c.sent == std::vector<std::string>{"add-decoration"}) {
            EXPECT_TRUE(Frames([&] { return Open<DecorationMenu>() == nullptr; })) << "placing closes the menu";
        }
        // Buying takes two commands. The placing one may only go out once the purchase has been
        // answered, so it is looked for after Answer.
        if (c.sent == std::vector<std::string>{"purchase-decoration"}) {
            // Confirmed by the backend: the bought one is placed.
            sender.Answer();
            EXPECT_EQ(Sent(), std::vector<std::string>{"add-decoration"});
        }
        for (const auto& open : std::vector<std::shared_ptr<Hud::Panel>>(hud->panelList)) open->Close();
        ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));
    }
}

// The reward is held back until the player returns: the press opens the page, the notification
// sends the purchase, and the answer ends it. Only the https address is opened, so the http case
// must leave nothing to grant.
TEST_F(DecorationMenuTest, BackFromTheBrowserASocialDecorationIsInStockNotPlaced) {
    auto& row = Row("statue");
    // With the increment at zero too, the statue stays free however many are held.
    row.baseCost = 0;
    row.costIncrement = 0;
    struct Case {
        const char* url;
        bool opens;
    };
    for (const auto& c : std::vector<Case>{{"http://example.org/follow", false}, {"https://example.org/follow", true}}) {
        SCOPED_TRACE(c.url);
        // The flag beside the address is false for a page to open and true for the mailing-list
        // sign-up.
        row.socials = {{c.url, false}};
        opened.clear();
        auto menu = OpenMenu();
        ASSERT_TRUE(menu);
        Press(*menu, "statue");
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
        EXPECT_EQ(DecorationMenu::PurchasingDecoration(), c.opens) << "only an opened page leaves a reward";
        EXPECT_TRUE(Interactable(*menu));
        // Plays the return to the application; in the http case the same notification must send
        // nothing.
        map->Trigger(NotificationReturnToMapFromApplicationPause());
        EXPECT_EQ(Sent(), c.opens ? std::vector<std::string>{"purchase-decoration"} : std::vector<std::string>{});
        if (c.opens) {
            sender.Answer();
            // Unlike a paid purchase, whose answer is followed by add-decoration, this one ends
            // with the decoration in stock.
            EXPECT_TRUE(Sent().empty()) << "no placing follows";
            EXPECT_FALSE(DecorationMenu::PurchasingDecoration());
        }
        menu->Close();
        ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));
    }
}

// A press that leads nowhere must not lock the player out: the menu still takes input, no command
// goes out and no page is opened.
TEST_F(DecorationMenuTest, ASocialEntryWithNothingToFollowLeavesTheMenuUsable) {
    auto& row = Row("statue");
    row.baseCost = 0;
    row.costIncrement = 0;
    row.socials = {{"", false}};
    auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    Press(*menu, "statue");
    EXPECT_TRUE(Interactable(*menu));
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(opened.empty());
}

// Accepting the sign-up sends a check, and the status decides: 204 brings the purchase, 200
// succeeds without a reward, 400 is dealt with by the menu, and 500 is reported as not handled.
TEST_F(DecorationMenuTest, TheMailingListCheckGrantsOnlyOnASubscription) {
    auto& row = Row("statue");
    row.baseCost = 0;
    row.costIncrement = 0;
    row.socials = {{"", true}};
    struct Case {
        int status;
        // Chooses whether the reply is played through Fail or through Answer.
        bool failure;
        std::vector<std::string> after;
        // What Fail must return; it is not looked at when the reply is a success.
        bool handled;
    };
    const std::vector<Case> cases = {
        {204, false, {"purchase-decoration"}, true},
        {200, false, {}, true},
        {400, true, {}, true},
        {500, true, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto menu = OpenMenu();
        ASSERT_TRUE(menu);
        Press(*menu, "statue");
        EXPECT_FALSE(Hud::HasSeenDecorationMenu()) << "cleared while the sign-up shows";
        ASSERT_TRUE(Frames([&] { return Open<Hud::PremiumPrizePanel>() != nullptr; }));
        auto prize = Open<Hud::PremiumPrizePanel>();
        EXPECT_TRUE(prize->forDecoration);
        prize->Close(Hud::PremiumPrizeOperation::Accept);
        // Waits for the closing to finish as well, since the seen flag and the check are examined
        // right after it.
        ASSERT_TRUE(Frames([&] { return Open<Hud::PremiumPrizePanel>() == nullptr && hud->panelClosingList.empty(); }));
        EXPECT_TRUE(Hud::HasSeenDecorationMenu());
        EXPECT_EQ(Sent(), std::vector<std::string>{"subscribe/mailing?check=1"});
        if (c.failure) {
            EXPECT_EQ(sender.Fail(c.status), c.handled);
            EXPECT_FALSE(DecorationMenu::PurchasingDecoration());
        } else {
            sender.Answer({}, c.status);
        }
        EXPECT_EQ(Sent(), c.after);
        // Must hold after each status, or the sign-up would still count as running when the next
        // menu opens.
        EXPECT_FALSE(DecorationMenu::SubscribingToList());
        sender.sent.clear();
        // The 204 case leaves its purchase unanswered, so the static reward state is cleared
        // before the next case.
        DecorationMenu::ClearPurchasingDecoration();
        menu->Close();
        ASSERT_TRUE(Frames([&] { return hud->ActivePanelCount() == 0; }));
    }
}

// The pending id is set before any menu exists, and opening one is enough to send the purchase
// without a press.
TEST_F(DecorationMenuTest, ARewardInterruptedByARestartIsGrantedAndPlacedAtTheNextOpening) {
    DecorationMenu::SetPurchasedDecorationId("statue");
    sender.sent.clear();
    auto menu = OpenMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(Sent(), std::vector<std::string>{"purchase-decoration"});
    // Already cleared when the purchase is sent, before its answer, so another opening finds no
    // reward to grant twice.
    EXPECT_FALSE(DecorationMenu::PurchasingDecoration());
    sender.Answer();
    // Here placing does follow the answer, in contrast to the return from the browser.
    EXPECT_EQ(Sent(), std::vector<std::string>{"add-decoration"});
}

}  // namespace
}  // namespace Fennmoor::HudTests
