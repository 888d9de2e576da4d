// The tower's prize track (tiers whose bars fill as the shown score counts up, a reached tier's
// chest handed to the rack-up), its league prizes and its social and promotion links.
#include <algorithm>
#include <cmath>

#include "engine/core/services/browser.hpp"
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/lang/enum.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/sheets/DataStorageQualitySettings.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/economy/DataStorageEventCardPack.hpp"
#include "game/data/records/event/DataStorageEventLeaguePrize.hpp"
#include "game/data/records/event/DataStorageEventPrize.hpp"
#include "game/data/records/event/DataStorageSocialURL.hpp"
#include "game/data/records/event/DataStorageTowerMenu.hpp"
#include "game/data/records/event/DataStorageURL.hpp"
#include "game/hud/events/TowerMenuPanel.hpp"
#include "game/hud/panels/PanelAnimation.hpp"
#include "game/session/ShellNotifications.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Tower = MapManager::MapHud::TowerMenuPanel;
using Cell = Quorvale::Ui::UiDataStorageNodeCell;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using Toggle = Quorvale::Ui::UiDataStorageNodeSelectorToggle::State;
using ToggleNode = Quorvale::Ui::UiDataStorageNodeSelectorToggle;
using Button = Quorvale::Ui::UiDataStorageNodeButton;
using Text = Quorvale::Ui::UiDataStorageNodeText;
using Image = Quorvale::Ui::UiDataStorageNodeImage;
using ImageReference = Quorvale::Ui::UiDataStorageNodeImageReference;
using Progress = Quorvale::Ui::UiDataStorageNodeNumberCountProgress;

namespace {
// Builds the localised string for a raw key, running it through the key formatter first, so
// callers can pass a prefix joined to a data id.
Quorvale::Localisation::LocalisationString LocKey(const std::string& unformatted) {
    return Quorvale::Localisation::LocalisationString(Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(unformatted));
}
// Looks up a cloned cell's own node from the matching node in the panel data. A panel without that
// node gives null here, which is why callers test each result before using it and a layout may
// leave nodes out.
template <class T>
std::shared_ptr<T> Find(Cell& cell, const std::shared_ptr<T>& templateNode) {
    return templateNode ? cell.FindNode<T>(templateNode.get()) : nullptr;
}
// The null test lets callers pass the result of Find straight in; a cell without the toggle is
// left as it is.
void Switch(const std::shared_ptr<ToggleNode>& toggle, bool on) {
    if (toggle) toggle->SetCurrentState(on ? Toggle::On : Toggle::Off);
}
void Press(const std::shared_ptr<Button>& button, bool enabled) {
    if (button) button->pressEnabled.SetValue(enabled);
}
}  // namespace

// ---- filling at set-up ----

void Tower::PopulatePrizeCell() {
    prizeCellList.clear();
    rewardCellList.clear();
    for (const auto& entry : hud->DataManager()->prizeMap()) {
        // A null prize takes no place in the list, so the tier numbers worked out later from list
        // positions stay consecutive.
        if (!entry.Value) continue;
        prizeCellList.emplace_back(entry.Key, entry.Value->eventCurrencyNeeded, TowerPanelData->rewardVerticalList);
        // Rewards of all prizes go into one flat list holding just the currency type, with no link
        // back to their prize.
        for (const auto& reward : entry.Value->rewardList) rewardCellList.emplace_back(reward.currencyType);
    }
}

// League counterpart of PopulatePrizeCell. The entry keeps just the id; the winning ranks and
// colours are read again from the league prize map when the cell is built.
void Tower::PopulateLeaguePrizeCell() {
    leaguePrizeCellList.clear();
    leagueRewardCellList.clear();
    for (const auto& entry : hud->DataManager()->leaguePrizeMap()) {
        if (!entry.Value) continue;
        leaguePrizeCellList.emplace_back(entry.Key, TowerPanelData->leagueRewardVerticalList);
        for (const auto& reward : entry.Value->rewardList) leagueRewardCellList.emplace_back(reward.currencyType);
    }
}

void Tower::PopulateSocialCell() {
    socialCellList.clear();
    for (const auto& row : hud->DataManager()->socialUrlData()) {
        if (!row) continue;
        Quorvale::DebugLogging::Log(MapHud::LogCategory, "Social link " + row->typeOfSocial + ": " + row->url);
        // A row naming no kind of link is a data fault: the rest of the tower still opens.
        try {
            // The conversion throws on a name the enum does not know. Catching inside the loop
            // drops that one row and carries on with the next.
            socialCellList.emplace_back(
                Quorvale::Utilities::QualitySettings::DataStorageQualitySettings::ConvertStringToEnum<TypeOfSocialMedia>(row->typeOfSocial));
        } catch (const sys::Exception& error) {
            Quorvale::DebugLogging::LogError(MapHud::LogCategory, "Skipped a social link row: " + std::string(error.what()));
        }
    }
}

void Tower::PopulateWebsiteCell() {
    websiteCellList.clear();
    for (const auto& row : hud->DataManager()->urlData())
        if (row) websiteCellList.emplace_back(row->websiteId);
}

// ---- the prize track ----

int Tower::CountUp(int shown, int score, float& counter, float frameTime) {
    if (counter < 0.95f) {
        const float factor = std::clamp(counter, 0.0f, 1.0f);
        // The cast drops the fraction, so a small gap may not move at all: 10 towards 11 at 0.5
        // gives 10.5, shown as 10. The plain return of the score at the end closes what is left.
        shown = static_cast<int>(static_cast<float>(shown) + (static_cast<float>(score) - static_cast<float>(shown)) * factor);
        // Counter rises by one in three seconds, so from zero it reaches 0.95 after about 2.85
        // seconds of counting.
        counter += frameTime / 3.0f;
        return shown;
    }
    return score;
}

// Finds the tier the score is working towards, not the last one reached. For needs of 100, 300 and
// 600, a score of 150 passes 0 and 100 and so gives the second tier; exactly 100 gives the second
// as well, and anything past 600 stays on the third. An empty list gives an empty id. Needs must
// be in rising order.
std::string Tower::TierIdFor(const std::vector<std::pair<std::string, int>>& tiers, int score) {
    std::string result;
    int threshold = 0;
    for (const auto& [id, needed] : tiers) {
        // The threshold stays put once a tier is out of reach, so every later tier is passed over
        // too.
        if (score < threshold) continue;
        result = id;
        threshold = needed;
    }
    return result;
}

// Uses the real event score rather than the one being counted up, so the answer does not change
// while the bars fill.
std::string Tower::currentTierId() const {
    std::vector<std::pair<std::string, int>> tiers;
    for (const auto& prize : prizeCellList) tiers.emplace_back(prize.id, prize.currencyNeeded);
    return TierIdFor(tiers, EventScore());
}

// Collects the player's event chests whose card pack belongs to the given prize. The link runs
// from the chest through its pack id to the pack's prize id. A chest with an unknown pack is left
// out, and a missing profile or card list gives an empty result, which callers read as nothing
// waiting to be claimed.
std::vector<std::shared_ptr<Profile::EventCardMap>> Tower::ChestsOf(const std::string& prizeId) const {
    std::vector<std::shared_ptr<Profile::EventCardMap>> chests;
    auto profile = hud->PlayerProfile();
    if (!profile || !profile->EventCards || !profile->EventCards->cardMapList) return chests;
    const auto& packs = hud->DataManager()->EventCardPackMap();
    for (const auto& chest : *profile->EventCards->cardMapList) {
        std::shared_ptr<DataStorageEventCardPack> pack;
        if (chest && packs.TryGetValue(chest->packId, pack) && pack && pack->prizeId == prizeId) chests.push_back(chest);
    }
    return chests;
}

// Advances the shown score, clones cells that do not exist yet, then updates every bar and hands
// over the chests of full ones. It is built to be called repeatedly: the set-up part runs once for
// each cell, and a clone that fails ends the pass so that a later call tries again.
void Tower::RefreshPrizeCell() {
    auto& d = *TowerPanelData;
    auto* ui = Manager();
    const int score = EventScore();
    // Counting waits until the panel accepts input, and stops once the shown score has caught up.
    if (previousEventScore < score && d.rootCanvasGroup && d.rootCanvasGroup->interactable.Value()) {
        previousEventScore = CountUp(previousEventScore, score, counter, static_cast<float>(engine::Time::deltaTime()));
        // The preference receives the real score from the first counting step, not the shown one,
        // so a count-up cut short does not leave a halfway value stored.
        engine::Preferences::SetInt(previousEventScoreKey, score);
    }
    bool created = false;
    int threshold = 0;
    // The button and animation handlers below capture this, and may run after the tower has gone.
    // They lock this weak token first and touch members only if that succeeds.
    std::weak_ptr<bool> live = alive;
    for (std::size_t i = 0; i < prizeCellList.size(); ++i) {
        auto& prize = prizeCellList[i];
        if (!prize.cell) {
            if (!ui || !d.prizeHorizontalList) return;
            prize.cell = ui->CloneListElement<Cell>(*this, *d.prizeHorizontalList, prize.id, false);
            if (!prize.cell) return;
            created = true;
            auto& cell = *prize.cell;
            if (auto text = Find(cell, d.ticketPrizeAmountNeeded)) text->text.SetValue(std::to_string(prize.currencyNeeded));
            if (auto image = Find(cell, d.prizeImage))
                image->SetReference(hud->DataManager()->GetAssetName(hud->GetTowerSpriteParameters("tier" + std::to_string(i + 1))));
            if (auto text = Find(cell, d.tierNumber)) text->text.SetValue(std::to_string(i + 1));
            auto claimed = Find(cell, d.claimedToggle);
            auto claim = Find(cell, d.claimButton);
            // The chests are looked up when the button is pressed, not when the cell is built, so
            // the profile's contents at that moment decide what is handed to Close.
            if (claim) claim->pressedAction.Subscribe([this, live, claimed, id = prize.id]() {
                if (!live.lock() || closing) return;
                Switch(claimed, false);
                for (const auto& chest : ChestsOf(id)) Close(false, std::string(), *chest);
            });
            if (auto chestButton = Find(cell, d.chestButton))
                chestButton->pressedAction.Subscribe([this, live, id = prize.id]() {
                    if (live.lock() && hud) hud->OpenPopupEventChest([](ChestOpeningResult) {}, id);
                });
            // The starting state follows the shown score, not the real one. For a tier needing
            // 300, with 250 shown and 320 scored, the cell starts as unreached with its claim
            // button off; its chest is handed over further down once the bar has filled.
            if (previousEventScore < prize.currencyNeeded) {
                Switch(Find(cell, d.claimSelector), true);
                Switch(claimed, true);
                Press(claim, false);
            } else {
                Switch(Find(cell, d.claimSelector), false);
                // For a tier already passed, the claim button works only while the profile still
                // holds one of its chests.
                const bool waiting = !ChestsOf(prize.id).empty();
                Switch(claimed, waiting);
                Press(claim, waiting);
            }
            // The maximum is the tier's full need, not its distance from the tier before; the
            // fraction below subtracts the earlier threshold itself.
            if (auto progress = Find(cell, d.prizeProgress)) progress->maximumValue = static_cast<float>(prize.currencyNeeded);
        }
        auto& cell = *prize.cell;
        prizeProgress = Find(cell, d.prizeProgress);
        if (!prizeProgress) continue;
        // Threshold is the need of the tier before, or zero for the first. With needs of 100 and
        // 300 and 150 shown, the second bar stands at 50 / 200 = 0.25. Bars of tiers that the real
        // score has not opened are not touched, and the second test avoids dividing by zero when
        // two tiers have equal needs.
        if (score >= threshold && prizeProgress->maximumValue != static_cast<float>(threshold))
            // A bar past its tier shows full.
            prizeProgress->SetProgress(std::clamp((static_cast<float>(previousEventScore) - static_cast<float>(threshold)) /
                                                      (prizeProgress->maximumValue - static_cast<float>(threshold)),
                                                  0.0f, 1.0f));
        threshold = prize.currencyNeeded;
        if (prizeProgress->Progress() < 1.0f) continue;
        Switch(Find(cell, d.claimedToggle), false);
        Press(Find(cell, d.chestButton), false);
        auto bar = Find(cell, d.barFillAnimation);
        for (const auto& chest : ChestsOf(prize.id)) {
            // The hand-over starts only from the animation's Start state. As this code runs on
            // every refresh, a full bar would otherwise set it off again each time.
            if (!bar || bar->AnimateState() != Animate::State::Start) continue;
            auto handOver = [this, live, chest]() {
                if (live.lock() && !closing) Close(false, std::string(), *chest);
            };
            panels_detail::PlayThen(bar, Animate::State::Forward, handOver);
        }
        // Once the tower is closing, the remaining tiers and the scroll position are left alone.
        if (closing) return;
    }
    // True only in a pass that cloned a cell, so ordinary refreshes do not pull the list away from
    // where the player scrolled it.
    if (d.prizeScrollView) d.prizeScrollView->resetNormalizedPosition = created;
}

// ---- league prizes ----

std::string Tower::LeaguePositionText(int firstRank, int winningRanks, bool last) {
    if (!last && firstRank == winningRanks) return ToOrdinal(winningRanks);
    return ToOrdinal(firstRank) + " - " + ToOrdinal(winningRanks);
}

// Each prize stores only its lowest winning rank, so the first rank is carried from one prize to
// the next. Winning ranks of 1, 3 and 10 give the bands 1, 2 to 3 and 4 to 10. This needs the map
// to list the prizes from the best rank down.
void Tower::RefreshLeaguePrizeCell() {
    auto& d = *TowerPanelData;
    auto* ui = Manager();
    if (!ui || !d.leaguePrizeHorizontalList || leaguePrizeCellList.empty()) return;
    const auto& prizes = hud->DataManager()->leaguePrizeMap();
    int firstRank = 1;
    std::weak_ptr<bool> live = alive;
    for (std::size_t i = 0; i < leaguePrizeCellList.size(); ++i) {
        auto& entry = leaguePrizeCellList[i];
        std::shared_ptr<DataStorageEventLeaguePrize> prize;
        if (!prizes.TryGetValue(entry.id, prize) || !prize) continue;
        if (!entry.cell) {
            entry.cell = ui->CloneListElement<Cell>(*this, *d.leaguePrizeHorizontalList, entry.id, false);
            if (!entry.cell) return;
            auto& cell = *entry.cell;
            const bool last = i + 1 == leaguePrizeCellList.size();
            if (auto text = Find(cell, d.leaguePosition))
                text->text.SetValue(LeaguePositionText(firstRank, prize->winningRanks, last));
            if (auto image = Find(cell, d.leaguePrizeBackGround)) image->colour.SetValue(prize->BackingColor);
            if (auto image = Find(cell, d.leaguePrizeImage))
                image->SetReference(hud->DataManager()->GetAssetName(hud->GetTowerSpriteParameters(entry.id)));
            if (auto button = Find(cell, d.leaguePrizeChestButton))
                button->pressedAction.Subscribe([this, live, id = entry.id]() {
                    if (live.lock() && hud) hud->OpenPopupEventChest([](ChestOpeningResult) {}, id);
                });
        }
        // Moved on for cells that already exist as well, so that a pass which resumes after a
        // failed clone still gives the later cells the right first rank.
        firstRank = prize->winningRanks + 1;
    }
}

// ---- links ----

void Tower::OpenUrl(const std::string& analyticsId, const std::string& url) {
    if (hud && hud->Map()) hud->Map()->Trigger(NotificationEventPromotionLinkPressed(analyticsId));
    // Addresses come from data: the browser opens https only and refuses an empty one.
    engine::Browser::OpenUrl(url);
}

void Tower::RefreshSocialCell() {
    auto& d = *TowerPanelData;
    auto* ui = Manager();
    if (!ui || !d.socialVerticalList) return;
    std::weak_ptr<bool> live = alive;
    for (auto& entry : socialCellList) {
        if (entry.cell) continue;
        entry.cell = ui->CloneListElement<Cell>(*this, *d.socialVerticalList, std::string(), false);
        if (!entry.cell) return;
        // The data rows hold the link type as text, so the enum's name is what ties a cell back to
        // its row. The same name goes into the press notification.
        const std::string name(sys::EnumName(entry.socialMediaType));
        if (auto image = Find(*entry.cell, d.socialMediaImageReference))
            image->SetReference(hud->GetSocialSpriteReference(entry.socialMediaType));
        // With several rows of one type the last one wins. The address is copied into the handler,
        // so later changes to the rows do not reach a cell that is already built.
        std::string url;
        for (const auto& row : hud->DataManager()->socialUrlData())
            if (row && row->typeOfSocial == name) url = row->url;
        if (auto button = Find(*entry.cell, d.socialMediaButton))
            button->pressedAction.Subscribe([this, live, name, url]() {
                if (!live.lock()) return;
                if (hud && hud->Map()) hud->Map()->Trigger(NotificationEventSocialLinkPressed(name));
                engine::Browser::OpenUrl(url);
            });
    }
}

void Tower::RefreshWebsiteCell() {
    auto& d = *TowerPanelData;
    auto* ui = Manager();
    if (!ui || !d.websiteHorizontalList) return;
    std::weak_ptr<bool> live = alive;
    const std::string eventId = EventId();
    for (auto& entry : websiteCellList) {
        if (entry.cell) continue;
        entry.cell = ui->CloneListElement<Cell>(*this, *d.websiteHorizontalList, std::string(), false);
        if (!entry.cell) return;
        auto& cell = *entry.cell;
        // The last row with this website id wins. Without one, the texts and colours are left as
        // cloned and the button carries an empty address and analytics id.
        std::shared_ptr<DataStorageURL> link;
        for (const auto& row : hud->DataManager()->urlData())
            if (row && row->websiteId == entry.websiteId) link = row;
        std::string url, analytics;
        if (link) {
            url = link->url;
            analytics = link->analyticsId;
            auto text = Find(cell, d.websiteText);
            if (text) text->text.SetValue(LocKey("eventlocalisation_" + entry.websiteId));
            auto image = Find(cell, d.websiteImage);
            // Button and text colours belong to the event, not to the link, so they come from the
            // tower row of the current event.
            for (const auto& row : hud->DataManager()->towerData()) {
                if (!row || row->eventId != eventId) continue;
                if (text) text->colour.SetValue(row->buttonTextColor);
                if (image) image->colour.SetValue(row->buttonColor);
            }
        }
        if (auto button = Find(cell, d.websiteButton))
            button->pressedAction.Subscribe([this, live, analytics, url]() {
                if (live.lock()) OpenUrl(analytics, url);
            });
    }
}

}  // namespace Fennmoor
