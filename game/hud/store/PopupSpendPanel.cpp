/*
 * Prices a purchase in hard currency and asks the player to confirm it. Setup fixes the base price
 * and wires the buttons, Refresh renews the time cost and the texts, and Confirm compares the
 * balance with the full need before passing a result to the long Close. That Close acts once: it
 * empties the HUD's slot, opens the store if asked, reports the result, then plays the animation
 * backwards and unloads.
 */
#include "game/hud/store/PopupSpendPanel.hpp"

#include <utility>

#include "framework/audio/NotificationPlayAudioClip.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Popup = Hud::PopupSpendPanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Quorvale::Localisation::LocalisationHelper;

Popup::PopupSpendPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    SpendPanelData = GetPanelData<UiDataPanelPopupSpend>();
}

// No hud or no profile counts as a balance of 0, so any positive need then reads as too much to
// pay.
int Popup::Balance(const std::string& currency) const {
    auto profile = hud ? hud->PlayerProfile() : nullptr;
    return profile ? profile->GetCurrency(currency) : 0;
}

void Popup::PlayClip(const char* clip) {
    MapManager* map = hud ? hud->Map() : nullptr;
    if (!map) return;
    try {
        map->Trigger(Quorvale::NotificationPlayAudioClip(Quorvale::AudioManagement::AudioClipProperties(clip, 0.0f, false),
                                                         nullptr, 0.0f));
    } catch (const sys::Exception& e) {
        // A missing clip never stops the purchase it accompanies.
        Quorvale::DebugLogging::LogError(Hud::LogCategory, std::string("The spend popup's sound did not play: ") + e.what());
    }
}

void Popup::Setup(ReasonsForPurchasing whyThisWasOpened, MapHud* owner, SpendPanelMode overlapMode, int hardCurrency,
                  int softExchangeAmount, int absoluteEndTime, int hardDisplayOffset, int softDisplayOffset,
                  const std::string& confirmText, const std::string& titleText, const std::string& bodyText,
                  std::function<void(SpendPanelResult)> completionAction, std::function<void(Section)> openStoreAction,
                  int accumulatedHardCost, const std::string& itemText, const std::string& buildingId) {
    purchasing = whyThisWasOpened;
    Panel::Setup(owner);
    mode = overlapMode;
    accumulatedHard = accumulatedHardCost;
    // The button handlers below carry their own copies, so clearing this member in Close does not
    // silence them.
    completion = completionAction;
    auto& d = *SpendPanelData;
    std::weak_ptr<bool> live = alive;
    if (d.closeButton) d.closeButton->pressedAction.Subscribe([this, live, completionAction]() {
        if (live.lock()) Close(SpendPanelResult::Closed, std::nullopt, completionAction, nullptr);
    });
    if (d.confirmButton)
        d.confirmButton->pressedAction.Subscribe([this, live, completionAction, openStoreAction, buildingId]() {
            if (live.lock()) Confirm(completionAction, openStoreAction, buildingId);
        });
    if (auto* ui = Manager()) inputBlocker = ui->BlockInput();
    panels_detail::PlayThen(d.rootAnimate, Animate::State::Forward, [this, live]() {
        if (live.lock()) inputBlocker.reset();
    });
    using Quorvale::Localisation::LocalisationString;
    if (d.titleText) d.titleText->text.SetValue(LocalisationString(titleText));
    if (d.bodyText) d.bodyText->text.SetValue(LocalisationString(bodyText));
    if (d.itemText) d.itemText->text.SetValue(LocalisationString(itemText));
    endTime = absoluteEndTime;
    confirm = confirmText;
    hardCost = hardCurrency;
    hardCostDisplayOffset = hardDisplayOffset;
    softCostDisplayOffset = softDisplayOffset;
    exchangeAmount = softExchangeAmount;
    // The exchange is priced once: a soft balance that changes later does not move it.
    if (softExchangeAmount > 0) {
        // Only the shortfall is exchanged: with an amount of 500 and a soft balance of 300, the
        // hard price of 200 soft is added to hardCost. Without a session that price can't be had,
        // so Setup throws rather than show a sum that lacks it.
        auto* accessor = hud->GameSession();
        if (!accessor) throw sys::NullReferenceException();
        hardCost += accessor->GetSoftCurrencyExchangeCost(softExchangeAmount - Balance(Profile::SoftCurrency));
    }
}

void Popup::Refresh() {
    if (!closing) RefreshCost();
}

void Popup::RefreshCost() {
    // An end time of 0 means no time cost, and timeHardCost keeps its 0. With no session the last
    // cost worked out stays in use.
    if (endTime > 0) {
        auto* accessor = hud ? hud->GameSession() : nullptr;
        if (accessor)
            timeHardCost = purchasing == ReasonsForPurchasing::EventCoolDown
                               ? accessor->GetEventCoolDownTimeCost(endTime, false)
                               : accessor->GetTimeCost(endTime, false);
    }
    auto& d = *SpendPanelData;
    using Quorvale::Localisation::LocalisationString;
    // Needed includes the hard currency the caller has already committed, which the shown price
    // leaves out. With hardCost 10, timeHardCost 5, accumulatedHard 20 and a balance of 30, the
    // need is 35, so the button offers the store, while the price reads 15 if its offset is 0.
    if (d.confirmText)
        d.confirmText->text.SetValue(LocalisationString(Balance(Profile::HardCurrency) < Needed()
                                                            ? LocalisationHelper::FormatLocalisationKey("popups_confirm_open_store")
                                                            : confirm));
    // The offset changes the shown figure only; TotalCost and Needed ignore it.
    const int shown = hardCost + timeHardCost + hardCostDisplayOffset;
    if (d.hardCostText) {
        if (shown <= 0) {
            const std::string key = LocalisationHelper::FormatLocalisationKey("popups_cost_free");
            auto* data = hud ? hud->DataManager() : nullptr;
            // Falls back to the key itself when there is no data manager or no text for it.
            d.hardCostText->text.SetValue(data ? data->ConvertLocalisationText(key).value_or(key) : key);
            d.hardCostText->prefix.SetValue(std::string());
        } else {
            d.hardCostText->text.SetValue(std::to_string(shown));
            // Undoes the empty prefix left by a free price, since the sum can change between
            // refreshes.
            d.hardCostText->prefix.Unset();
        }
    }
    // Counts against the current balance, unlike the hard price fixed in Setup: an amount of 0, an
    // offset of 200 and a balance of 150 show 50 still missing.
    if (d.softExchangeText)
        d.softExchangeText->text.SetValue(
            std::to_string(exchangeAmount + softCostDisplayOffset - Balance(Profile::SoftCurrency)));
}

void Popup::Confirm(std::function<void(SpendPanelResult)> completionAction, std::function<void(Section)> openStoreAction,
                    const std::string& buildingId) {
    if (closing) return;
    // The same test that picks the button's text, made again with the balance at the time of the
    // press.
    if (Balance(Profile::HardCurrency) < Needed()) {
        PlayClip("click3");
        // Over the store, Failure tells the caller that hard currency ran short, and Close opens
        // no section; in other modes the section is opened and the caller hears Closed.
        Close(mode == SpendPanelMode::OverlappingStore ? SpendPanelResult::Failure : SpendPanelResult::Closed,
              Section::HardCurrency, std::move(completionAction), std::move(openStoreAction));
        return;
    }
    // What the player confirmed: the time cost is paid too.
    if (MapManager* map = hud ? hud->Map() : nullptr)
        map->Trigger(NotificationDollarsBought(purchasing, TotalCost(), buildingId));
    PlayClip("purchase1");
    Close(SpendPanelResult::Success, std::nullopt, std::move(completionAction), nullptr);
}

void Popup::Close() { Close(SpendPanelResult::Closed, std::nullopt, nullptr, nullptr); }

void Popup::OpenStore(Section) { throw sys::NotImplementedException(); }

void Popup::Close(SpendPanelResult result, std::optional<Section> storeSection,
                  std::function<void(SpendPanelResult)> completionAction, std::function<void(Section)> openStoreAction) {
    if (closing) return;
    closing = true;
    inputBlocker.reset();
    MapHud* owner = hud;
    auto self = Self();  // the HUD's slot may hold the last reference
    Panel::Close();
    // Emptied before the callbacks run, so a completion that opens another spend popup finds the
    // slot free. The comparison keeps a different popup in the slot from being dropped.
    if (owner && owner->popupSpendPanel.get() == this) owner->popupSpendPanel.reset();
    // Only the completion passed as an argument is called below, so the forced Close, which passes
    // none, stays silent.
    completion = nullptr;
    if (storeSection && mode != SpendPanelMode::OverlappingStore) {
        // The caller's own way to the store goes before the HUD's, and both go before the result
        // is reported.
        if (openStoreAction)
            openStoreAction(*storeSection);
        else if (owner)
            owner->OpenStore(nullptr, *storeSection);
    }
    if (completionAction) completionAction(result);
    auto& d = *SpendPanelData;
    if (d.rootCanvasGroup) d.rootCanvasGroup->interactable.SetValue(false);
    // Only a Default popup that asked for no store section gives the HUD its input back.
    const bool restoreHud = !storeSection && mode == SpendPanelMode::Default;
    std::weak_ptr<bool> live = alive;
    auto finish = [this, live, owner, restoreHud]() {
        if (!live.lock()) return;
        Unload(MapHudHideMode::Quick, false);
        if (restoreHud && owner) owner->SetInteractable(true);
    };
    // An animation not yet started never reaches its start again.
    std::shared_ptr<Animate> animate = d.rootAnimate;
    if (animate && animate->NormalizedPlaybackTime() <= 0.0f) animate.reset();
    panels_detail::PlayThen(animate, Animate::State::Backward, finish);
}

}  // namespace Fennmoor
