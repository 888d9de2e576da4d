// The premium prize popup opened by the HUD: the claim and sign-up pages asked of the backend,
// the stored page mode that survives a restart, the claim check's answers, the terms page, and
// ignoring a prize through the quit question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "game/hud/social/PremiumPrizePanel.hpp"
#include "game/hud/social/SocialPanelSupport.hpp"
#include "game/session/ShellNotifications.hpp"
#include "tests/game/hud/hud_fixture.hpp"

namespace Fennmoor::HudTests {
namespace {

using Prize = Hud::PremiumPrizePanel;
using UrlMode = Prize::UrlMode;
using Operation = Hud::PremiumPrizeOperation;

// Commands pile up in `sender.sent` until a test plays the backend with `Answer` or `Fail`, and
// pages land in `opened` instead of a real browser. The page mode is read and set through static
// calls on the panel, so it outlives any one popup, which is why the preferences are wiped on both
// sides of a test.
class PremiumPrizeTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Has to run before the `SetInt` below, which it would otherwise wipe, and before
        // `Arrive()`, so that the arrival starts from clean preferences.
        engine::Preferences::DeleteAll();
        // The prizes are won after the arrival, so that the arrival's own chain does not offer them.
        engine::Preferences::SetInt("seen_offer_starter", 1);
        Arrive();
        // A fresh list leaves exactly two prizes. Their order matters: "watch" (event 41) is at
        // the front and so is the one `OpenPrize` shows, with "bike" (event 42) behind it.
        town->PremiumPrizeList = NewRecordList<Profile::EventPremiumPrize>();
        town->AddEventPrize(std::make_shared<Profile::EventPremiumPrize>(41, "watch"));
        town->AddEventPrize(std::make_shared<Profile::EventPremiumPrize>(42, "bike"));
    }
    void TearDown() override {
        engine::Preferences::DeleteAll();
        HudTest::TearDown();
    }
    // In decoration mode the id is "statue", which matches no entry in the prize list. The wait
    // needs both conditions: no panel load outstanding and the popup found. A timeout only records
    // a failure, so the result may be null and callers assert on it before using it.
    std::shared_ptr<Prize> OpenPrize(bool decoration = false, Hud::AgeMode age = Hud::AgeMode::Confirm) {
        hud->OpenPremiumPrize(decoration ? "statue" : town->PremiumPrizeList->front()->prizeId, age,
                              [this](Operation op, std::string email, Hud::AgeMode mode) {
                                  results.push_back({op, email, mode});
                              },
                              decoration);
        EXPECT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<Prize>() != nullptr; }));
        return Open<Prize>();
    }
    // A closed popup can still be fading out, so both the open and the closing list must be empty
    // before a test opens the next one.
    bool Closed() {
        return Frames([&] { return hud->panelList.empty() && hud->panelClosingList.empty(); });
    }
    // Null means either that nothing was sent at that index or that the command there has another
    // type, so one `ASSERT_TRUE` covers both. An answered or failed command leaves `sender.sent`,
    // which is why tests ask for index 0 again after each answer.
    template <class T>
    std::shared_ptr<T> SentAt(std::size_t i) const {
        return i < sender.sent.size() ? std::dynamic_pointer_cast<T>(sender.sent[i].message) : nullptr;
    }
    // Stands for the player coming back from the browser. The panel reacts by looking at the
    // stored page mode, so what happens next depends on which page was opened last.
    void ReturnToMap() { hud->Map()->Trigger(NotificationReturnToMapFromApplicationPause()); }
    bool AcceptEnabled(const Prize& panel) const { return panel.PremiumPrizePanelData->acceptButton->pressEnabled.Value(); }

    struct Result {
        Operation operation;
        std::string email;
        Hud::AgeMode age;
    };
    std::vector<Result> results;
    std::vector<std::string> opened;
    // Declared after `opened` on purpose: members are destroyed in reverse order, so the opener is
    // gone before the vector its lambda writes to.
    engine::ScopedBrowserOpener browser{[this](const std::string& url) { opened.push_back(url); }};
};

// One HUD and one town serve all the cases, so each pass has to end with the popup closed and two
// prizes in the list for the next pass to start from.
TEST_F(PremiumPrizeTest, AcceptOpensTheClaimPageAndTheReturnChecksTheClaim) {
    struct Case {
        const char* name;
        int status;  // the check's answer; a failure from 400 on
        bool closes;
        // Failures left to the session's handler. The panel takes a 400 as an answer to its
        // question and absorbs it, while a 503 says nothing about the claim and is passed on.
        int unhandled;
    };
    // 200 and 204 are both successes with an empty body here, so the status alone tells "not yet"
    // from "claimed".
    const Case cases[] = {
        {"not yet claimed", 200, false, 0},
        {"claimed", 204, true, 0},
        {"refused", 400, false, 0},
        {"backend down", 503, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sender.sent.clear();
        sender.unhandledErrors = 0;
        results.clear();
        opened.clear();
        const std::size_t prizes = town->PremiumPrizeList->size();
        auto panel = OpenPrize();
        ASSERT_TRUE(panel && panel->PremiumPrizePanelData);
        EXPECT_TRUE(sender.sent.empty()) << "nothing pending: no check at set-up";

        panel->PremiumPrizePanelData->acceptButton->pressedAction.Raise();
        // Accept stays disabled from the tap until the player returns, so a second tap cannot ask
        // for another page in the meantime.
        EXPECT_FALSE(AcceptEnabled(*panel));
        auto ask = SentAt<Prize::GetPrizeURLCommand>(0);
        ASSERT_TRUE(ask);
        EXPECT_EQ(ask->Resource(), "prize/claim");
        // Compared with the front of the list rather than with "watch", because the front changes
        // to "bike" after the claimed case.
        EXPECT_EQ(ask->prizeId, town->PremiumPrizeList->front()->prizeId);
        EXPECT_EQ(ask->eventId, town->PremiumPrizeList->front()->eventId);
        sender.Answer(R"({"url":"https://prizes.example.org/claim/1"})");
        EXPECT_EQ(opened, std::vector<std::string>{"https://prizes.example.org/claim/1"});
        EXPECT_EQ(Prize::OpenUrlMode(), UrlMode::PremiumPrize);

        ReturnToMap();
        auto check = SentAt<Prize::HasSubscribedForPrizeURLCommand>(0);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->QueryParameters().Count(), 1);
        // The mode is reset when the check is sent, not when it is answered. That is what keeps
        // the second `ReturnToMap()` below from sending another check.
        EXPECT_EQ(Prize::OpenUrlMode(), UrlMode::Default);
        EXPECT_TRUE(AcceptEnabled(*panel));
        if (c.status >= 400)
            sender.Fail(c.status);
        else
            sender.Answer("", c.status);
        EXPECT_EQ(sender.unhandledErrors, c.unhandled);
        ReturnToMap();
        EXPECT_TRUE(sender.sent.empty()) << "one check a return";
        if (c.closes) {
            ASSERT_TRUE(Closed());
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0].operation, Operation::Accept);
            EXPECT_EQ(results[0].email, "");
            EXPECT_EQ(town->PremiumPrizeList->size(), prizes - 1);
            // Restores the count for the next case, but at the back: [watch, bike] becomes [bike]
            // on the claim and then [bike, watch].
            town->AddEventPrize(std::make_shared<Profile::EventPremiumPrize>(41, "watch"));
        } else {
            EXPECT_FALSE(hud->panelList.empty());
            EXPECT_TRUE(results.empty());
            EXPECT_EQ(town->PremiumPrizeList->size(), prizes);
            // Closes the popup directly, without the quit question that the reject button raises.
            // Anything this reports is dropped by `results.clear()` in the next pass.
            panel->Close(Operation::Reject);
            ASSERT_TRUE(Closed());
        }
    }
}

TEST_F(PremiumPrizeTest, AClaimPageLeftOpenAcrossARestartIsCheckedAtSetUp) {
    // Plays the part of the earlier run: the mode is already stored when the popup is built, so
    // the check goes out without any tap or return to the map.
    Prize::SetOpenUrlMode(UrlMode::PremiumPrize);
    auto panel = OpenPrize();
    ASSERT_TRUE(panel);
    auto check = SentAt<Prize::HasSubscribedForPrizeURLCommand>(0);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->prizeId, "watch");
    EXPECT_EQ(Prize::OpenUrlMode(), UrlMode::Default) << "asked about exactly once";
}

TEST_F(PremiumPrizeTest, PagesOpenOnlyAsHttpsAndTheTermsPageLeavesNothingPending) {
    auto& globals = *initialiser->dataManager->Globals();
    globals.prizeTermsAndConditionsUrl = "https://prizes.example.org/terms";
    auto panel = OpenPrize();
    ASSERT_TRUE(panel);
    // The terms address comes from the globals, so no command is sent, and the mode stays at
    // Default because there is no claim to ask about afterwards.
    panel->PremiumPrizePanelData->tcButton->pressedAction.Raise();
    EXPECT_EQ(opened, std::vector<std::string>{"https://prizes.example.org/terms"});
    EXPECT_EQ(Prize::OpenUrlMode(), UrlMode::Default);
    ReturnToMap();
    EXPECT_TRUE(sender.sent.empty()) << "coming back from the terms checks nothing";

    opened.clear();
    panel->PremiumPrizePanelData->acceptButton->pressedAction.Raise();
    // The answer itself succeeds, but its address is not https. The panel must then behave as if
    // no page had been opened: no stored mode and the button enabled again.
    sender.Answer(R"json({"url":"javascript:alert(1)"})json");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Prize::OpenUrlMode(), UrlMode::Default);
    EXPECT_TRUE(AcceptEnabled(*panel)) << "the player may try again";

    panel->PremiumPrizePanelData->acceptButton->pressedAction.Raise();
    sender.Fail(500);
    EXPECT_EQ(sender.unhandledErrors, 1) << "the session's error handling sees it";
    EXPECT_TRUE(AcceptEnabled(*panel));
}

TEST_F(PremiumPrizeTest, DecorationModeSignsUpAndTheReturnCloses) {
    auto panel = OpenPrize(true, Hud::AgeMode::Over18);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->prizeData, nullptr) << "a decoration id has no prize record";
    EXPECT_EQ(panel->PremiumPrizePanelData->titleText->text.Value().Key(),
              hud_social::LocKey("premiumprize", "title_social_sub"));
    panel->PremiumPrizePanelData->acceptButton->pressedAction.Raise();
    auto ask = SentAt<Prize::GetSocialURLCommand>(0);
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->Resource(), "subscribe/mailing");
    sender.Answer(R"({"url":"https://mail.example.org/join"})");
    EXPECT_EQ(Prize::OpenUrlMode(), UrlMode::Subscription);
    // The sign-up has no check command to wait for: the return alone counts as acceptance, so the
    // popup closes without a further answer from the backend.
    ReturnToMap();
    ASSERT_TRUE(Closed());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].operation, Operation::Accept);
    EXPECT_EQ(results[0].age, Hud::AgeMode::Over18);
    // A decoration is not a won prize, so accepting it must leave both list entries in place.
    EXPECT_EQ(town->PremiumPrizeList->size(), 2u);
}

TEST_F(PremiumPrizeTest, RejectingAsksFirstAndYesIgnoresTheFirstPrize) {
    auto panel = OpenPrize();
    ASSERT_TRUE(panel);
    panel->PremiumPrizePanelData->rejectButton->pressedAction.Raise();
    ASSERT_TRUE(Frames([&] { return Open<Hud::PopupQuitGame>() != nullptr; }));
    auto question = Open<Hud::PopupQuitGame>();
    question->QuitGamePanelData->backToGame->pressedAction.Raise();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(town->PremiumPrizeList->size(), 2u);
    // The first question has to be gone before reject is pressed again, or the next wait would be
    // satisfied by the old popup.
    ASSERT_TRUE(Frames([&] { return Open<Hud::PopupQuitGame>() == nullptr; }));

    panel->PremiumPrizePanelData->rejectButton->pressedAction.Raise();
    ASSERT_TRUE(Frames([&] { return Open<Hud::PopupQuitGame>() != nullptr; }));
    Open<Hud::PopupQuitGame>()->QuitGamePanelData->quitButton->pressedAction.Raise();
    auto ignore = SentAt<Prize::IgnorePrizeCommand>(0);
    ASSERT_TRUE(ignore);
    EXPECT_EQ(ignore->prizeId, "watch");
    EXPECT_EQ(ignore->eventId, 41);
    // The prize leaves the list as soon as the command is sent; nothing has answered it at this
    // point.
    ASSERT_EQ(town->PremiumPrizeList->size(), 1u);
    EXPECT_EQ(town->PremiumPrizeList->front()->prizeId, "bike");
    ASSERT_TRUE(Closed());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].operation, Operation::Reject);
}

// As the on-arrival chain does: each completion opens the popup for the new first prize.
TEST_F(PremiumPrizeTest, TwoWonPrizesOpenThePopupTwiceEachForTheFirstLeft) {
    std::vector<std::string> shown;
    // Held in a named `std::function` so that the completion can call it again. The callbacks
    // capture it and `shown` by reference, so both popups must finish within this test. An empty
    // list ends the chain.
    std::function<void()> next = [&] {
        if (town->PremiumPrizeList->empty()) return;
        shown.push_back(town->PremiumPrizeList->front()->prizeId);
        hud->OpenPremiumPrize(shown.back(), Hud::AgeMode::Confirm, [&](Operation, std::string, Hud::AgeMode) { next(); },
                              false);
    };
    next();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Frames([&] { return hud->panelHandleList.empty() && Open<Prize>() != nullptr; }));
        // Ignoring comes before closing, so that the completion finds "bike" at the front. With
        // "watch" still there, the chain would offer the same prize again.
        Open<Prize>()->IgnorePrize();
        Open<Prize>()->Close(Operation::Reject);
        // After the first round the completion opens another popup, so `panelList` need not become
        // empty and only the fade-out is awaited. After the second round nothing follows, and the
        // list must empty.
        ASSERT_TRUE(Frames([&] { return round == 1 ? hud->panelList.empty() : hud->panelClosingList.empty(); }));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"watch", "bike"}));
    EXPECT_TRUE(town->PremiumPrizeList->empty());
}

}  // namespace
}  // namespace Fennmoor::HudTests
