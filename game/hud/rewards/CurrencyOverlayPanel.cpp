/*
 * Turns a currency request into a flight of icons and a running counter. The handler registered in
 * Setup queues cells that share one Request; Refresh then works through them frame by frame,
 * showing one at a time, moving the shown ones and ending those whose flight is over. An arrival
 * also starts the counter through AnimateCurrency and Count. The spawn interval, spawn index and
 * AnimatingCurrencies belong to the panel, not to a request, so a new request also changes the
 * pace of icons still waiting. Setup must run first, since it fetches the list the icons are
 * cloned into.
 */
#include "game/hud/rewards/CurrencyOverlayPanel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/lang/random.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "framework/ui/nodes/UiValueNodes.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Overlay = SharedManager::SharedHud::CurrencyOverlayPanel;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using CountText = Quorvale::Ui::UiDataStorageNodeNumberCountText;
using Prefs = Quorvale::Utilities::PlayerPreferences;

Overlay::CurrencyOverlayPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    CurrencyOverlayPanelData = GetPanelData<UiDataPanelCurrencyOverlay>();
    CurrenciesTabData = GetPanelData<UiDataPanelCurrencies>();
    TransformsData = GetPanelData<UiDataPanelTransforms>();
}

void Overlay::Setup(SharedHud* owner) {
    Panel::Setup(owner);
    // ShowIcon relies on this pairing: a non-null list means the panel data is there too, so it
    // tests only the list.
    currencyList = CurrencyOverlayPanelData ? CurrencyOverlayPanelData->currencyList : nullptr;
    currencyCellList.clear();
    requests.clear();
    Listen<NotificationCurrencyAnimateToTarget>(
        this, std::function<void(const NotificationCurrencyAnimateToTarget&)>(
                  [this](const NotificationCurrencyAnimateToTarget& n) { OnCurrencyAnimateToTarget(n); }));
}

// Each handle is taken out of the request before it is cancelled, so a second call, even one made
// from inside Cancel, finds null and does nothing.
void Overlay::Release(Request& request) {
    if (auto blocker = std::exchange(request.levelUpBlocker, nullptr)) blocker->Cancel();
    if (auto blocker = std::exchange(request.inputBlocker, nullptr)) blocker->Cancel();
}

void Overlay::OnCurrencyAnimateToTarget(const NotificationCurrencyAnimateToTarget& n) {
    if (CurrencyOverlayPanelData && CurrencyOverlayPanelData->canvas) {
        auto& order = CurrencyOverlayPanelData->canvas->sortOrder;
        // An explicit order of 1 holds only for requests with hideByMenus; the next request
        // without it drops the override again.
        if (n.hideByMenus)
            order.SetValue(1);
        else
            order.Unset();
    }
    auto request = std::make_shared<Request>();
    request->levelUpBlocker = n.levelUpBlocker;
    request->inputBlocker = n.inputBlocker;
    // A request for 25 icons spawns 10, and a negative number counts as 0, which takes the early
    // path below.
    const int count = std::clamp(n.numberToSpawn, 0, numberCap);
    // Cleared for each request so that the next arrival starts a fresh count up to the new amount.
    AnimatingCurrencies = false;
    if (count == 0) {
        // Nothing flies: the counter shows the new amount at once and the blockers go.
        Release(*request);
        if (auto* counter = Counter(n.currencyType)) {
            auto* session = hud ? hud->Owner().Session().get() : nullptr;
            auto profile = session ? session->PlayerProfile() : nullptr;
            if (profile) {
                const double amount = profile->GetCurrency(n.currencyType);
                // Start and target are equal, so the counter has no distance to run and stands at
                // the amount.
                counter->SetCountValues(amount, amount);
                if (counter->animateCountDataStorage) counter->animateCountDataStorage->SetAnimateState(Animate::State::Start);
            }
        }
        return;
    }
    numberSpawned += count;
    // The icons of a request are spread over timeToSpawn: with 1 second and 4 icons, one appears
    // every 0.25 seconds. The count is at least 1 here, so the division is sound.
    timeToDelay = timeToSpawn / static_cast<float>(count);
    // EndIcon counts this down once per icon; it must equal the number of cells queued below or
    // the blockers would go too early or stay.
    request->remaining = count;
    requests.push_back(request);
    for (int i = 0; i < count; ++i) {
        CurrencyCell cell;
        cell.currencyTransform = n.currencyStartPosition;
        cell.currencyType = n.currencyType;
        const float dx = static_cast<float>(sys::Random::Range(-100, 100));
        const float dy = static_cast<float>(sys::Random::Range(-100, 100));
        // The scatter point lies up to 100 units from the start on each axis, so icons from the
        // same spot fan out before they head for the counter.
        cell.currencyTransformToTravelTo = {n.currencyStartPosition.x + dx, n.currencyStartPosition.y + dy};
        // This is the wait at the scatter point; Move starts to run it down only after the first
        // arrival.
        cell.cellMoveTime = timeToDelay;
        cell.position = n.currencyStartPosition;
        cell.request = request;
        currencyCellList.push_back(std::move(cell));
    }
}

// Gives null for an unknown type and also for a counter with no instance on screen; Move then ends
// the flight at the scatter point. The event currency shares the soft currency's counter, here and
// in Counter.
const Quorvale::Ui::UiDataStorageNodeTransform* Overlay::CounterTransform(const std::string& type) const {
    const Quorvale::Ui::UiDataStorageNodeTransform* transform = nullptr;
    if (type == "hard" && CurrenciesTabData)
        transform = CurrenciesTabData->hardCurrencyTransform.get();
    else if ((type == "soft" || type == "event") && CurrenciesTabData)
        transform = CurrenciesTabData->softCurrencyTransform.get();
    else if (type == "xp" && TransformsData)
        transform = TransformsData->xpBarTransform.get();
    return transform && transform->InstanceCount() > 0 ? transform : nullptr;
}

CountText* Overlay::Counter(const std::string& type) const {
    if (type == "hard" && CurrenciesTabData) return CurrenciesTabData->hardCurrencyCountText.get();
    if ((type == "soft" || type == "event") && CurrenciesTabData) return CurrenciesTabData->softCurrenyCountText.get();
    if (type == "xp" && TransformsData) return TransformsData->cityLevelProgressText.get();
    return nullptr;
}

void Overlay::ShowIcon(CurrencyCell& cell) {
    auto* ui = Manager();
    if (!ui || !currencyList) return;
    // If cloning fails the cell stays null, which Refresh reads as not yet shown, so the icon is
    // tried again when the spawn index comes back to it.
    cell.cell = ui->CloneListElement<Quorvale::Ui::UiDataStorageNodeCell>(*this, *currencyList, std::string(), false);
    if (!cell.cell) return;
    if (CurrencyOverlayPanelData->currencyImage) {
        if (auto image = cell.cell->FindNode<Quorvale::Ui::UiDataStorageNodeImageReference>(
                CurrencyOverlayPanelData->currencyImage.get())) {
            SharedHud::ParameterMap parameters = DataManager::GetDefaultAssetParameters();
            hud->AddSpriteParameters(parameters);
            parameters.SetItem("ObjectType", "currency");
            parameters.SetItem("CurrencyType", cell.currencyType);
            if (auto* data = hud->Owner().DataManager()) image->SetReference(data->GetAssetName(parameters));
        }
    }
    if (CurrencyOverlayPanelData->currencyTransform)
        cell.cellTransform = cell.cell->FindNode<Quorvale::Ui::UiDataStorageNodeTransform>(
            CurrencyOverlayPanelData->currencyTransform.get());
    // The clone is put at the request's start point before Move first touches it, so the flight
    // begins there and not where the list would place it.
    cell.position = cell.currencyTransform;
    if (cell.cellTransform) cell.cellTransform->screenPosition.SetValue({cell.position.x, cell.position.y, 0.0f});
}

// The target is chosen anew each frame: the scatter point until the wait is over, then the
// counter's present position. A counter that moves is followed, and one that disappears in
// mid-flight sends the icon back to its scatter point to end there.
bool Overlay::Move(CurrencyCell& cell, float deltaTime) {
    sys::Vector2 target = cell.currencyTransformToTravelTo;
    bool toCounter = false;
    bool waitedAtScatter = false;
    if (cell.reachedFirstPosition) {
        cell.cellMoveTime -= deltaTime;
        // While the wait lasts the target is still the scatter point, so the icon counts as
        // arrived each frame without being marked as finished.
        if (cell.cellMoveTime <= 0.0f) {
            waitedAtScatter = true;
            if (const auto* counter = CounterTransform(cell.currencyType)) {
                const sys::Vector3 at = counter->FirstInstancePosition();
                target = {at.x, at.y};
                toCounter = true;
            }
        }
    }
    const float dx = target.x - cell.position.x, dy = target.y - cell.position.y;
    if (std::sqrt(dx * dx + dy * dy) > kArrivalDistance) {
        cell.currentLerpTime = std::min(cell.currentLerpTime + deltaTime, lerpTime);
        // The fraction applies to the distance still left, not to the whole path, so the icon
        // speeds up. With lerpTime 3 and 0.1 second frames, an icon 100 units away first moves 100
        // * 0.033 = 3.3, then 96.7 * 0.067 = 6.4. At 3 seconds the fraction is 1 and it lands.
        const float t = cell.currentLerpTime / lerpTime;
        cell.position = {cell.position.x + dx * t, cell.position.y + dy * t};
        if (cell.cellTransform) cell.cellTransform->screenPosition.SetValue({cell.position.x, cell.position.y, 0.0f});
        return false;
    }
    // Reset so that the leg to the counter starts slowly again instead of carrying on at the speed
    // of the first leg.
    cell.currentLerpTime = 0.0f;
    // With no counter on screen the icon's flight ends where it scattered to.
    if (toCounter || (waitedAtScatter && cell.reachedFirstPosition)) cell.reachedSecondPosition = true;
    // The first arrival with the flag clear starts the count; the flag keeps later arrivals from
    // restarting it.
    if (!AnimatingCurrencies) {
        auto* session = hud ? hud->Owner().Session().get() : nullptr;
        auto profile = session ? session->PlayerProfile() : nullptr;
        AnimateCurrency(cell.currencyType, profile ? profile->GetCurrency(cell.currencyType) : 0);
        AnimatingCurrencies = true;
    }
    return true;
}

void Overlay::EndIcon(std::size_t index) {
    // Moved out before the erase, because the list element and the request are still needed once
    // the entry is gone.
    CurrencyCell ended = std::move(currencyCellList[index]);
    currencyCellList.erase(currencyCellList.begin() + static_cast<std::ptrdiff_t>(index));
    if (ended.cell && currencyList)
        if (auto* ui = Manager()) ui->RemoveListElement(*this, *currencyList, ended.cell);
    // Removing an entry in front of the spawn index shifts the rest down: if icon 1 ends while
    // index 4 is next, that same icon is now at 3. Without this step an unshown icon would be
    // passed over.
    if (static_cast<int>(index) < currencySpawnIndex) --currencySpawnIndex;
    currencySpawnIndex = std::max(0, std::min(currencySpawnIndex, static_cast<int>(currencyCellList.size()) - 1));
    if (currencyCellList.empty()) currencySpawnIndex = 0;
    ++numberRemoved;
    // The last icon of a request releases its blockers; icons of other requests have no say in it.
    if (ended.request && --ended.request->remaining <= 0) {
        Release(*ended.request);
        requests.erase(std::remove(requests.begin(), requests.end(), ended.request), requests.end());
    }
}

void Overlay::Refresh() {
    if (currencyCellList.empty()) return;
    auto* ui = Manager();
    const float deltaTime = ui ? ui->DeltaTime() : 0.0f;
    if (currencySpawnIndex >= static_cast<int>(currencyCellList.size())) currencySpawnIndex = 0;
    auto& next = currencyCellList[static_cast<std::size_t>(currencySpawnIndex)];
    // Once the index has wrapped round to an icon already shown, it rests there until that icon
    // ends.
    if (!next.cell) {
        spawnTimer -= deltaTime;
        if (spawnTimer <= 0.0f) {
            ShowIcon(next);
            // The interval restarts after each attempt, so at most one icon appears per frame
            // however long the frame was.
            spawnTimer = timeToDelay;
            currencySpawnIndex = (currencySpawnIndex + 1) % static_cast<int>(currencyCellList.size());
        }
    }
    // Every icon that arrived this frame is handled (one at a time would hold the rest back).
    for (std::size_t i = 0; i < currencyCellList.size();) {
        auto& cell = currencyCellList[i];
        if (!cell.cell) {
            ++i;
            continue;
        }
        if (!Move(cell, deltaTime)) {
            ++i;
            continue;
        }
        if (cell.reachedSecondPosition) {
            // The erase moves the next icon into slot i and makes the cell reference invalid, so
            // the loop goes round without advancing i.
            EndIcon(i);
            continue;
        }
        cell.reachedFirstPosition = true;
        ++i;
    }
}

// Runs the counter from start to target over length seconds, then leaves it resting at target and
// calls ended. Without an animation node only the values are set and ended is not called.
void Overlay::Count(CountText& counter, double start, double target, float length, std::function<void()> ended) {
    counter.SetCountValues(start, target);
    auto animate = counter.animateCountDataStorage;
    if (!animate) return;
    animate->SetAnimateState(Animate::State::Start);
    animate->SetAnimationTimeValues(std::max(0.0f, length));
    // The subscription id is known only after Subscribe returns, so the handler reads it through
    // this shared slot.
    auto once = std::make_shared<sys::SubscriptionId>();
    // The handler is stored in the animation's own event; a strong pointer in it would make the
    // animation keep itself alive.
    std::weak_ptr<Animate> weak = animate;
    CountText* node = &counter;
    *once = animate->reachedEndOfPlaybackEvent.Subscribe([weak, once, node, target, ended]() {
        auto played = weak.lock();
        if (!played) return;
        // Unsubscribed before ended runs, since ended may start another count on this same
        // animation, as the level-up case does.
        played->reachedEndOfPlaybackEvent.Unsubscribe(*once);
        node->SetCountValues(target, target);
        played->SetAnimateState(Animate::State::Start);
        if (ended) ended();
    });
    animate->SetAnimateState(Animate::State::Forward);
}

void Overlay::AnimateCurrency(const std::string& type, int target) {
    auto* counter = Counter(type);
    if (!counter) return;
    double start = 0.0;
    if (type == "xp")
        start = TransformsData && TransformsData->cityLevelProgress
                    ? std::trunc(TransformsData->cityLevelProgress->Progress())
                    : 0.0;
    else
        start = counter->CurrentValue();
    // A loss counts down as fast as a gain would count up; never a negative length.
    const float length =
        std::max(0.0f, static_cast<float>(std::min(static_cast<double>(target) - start, 10.0)) * timeToDelay);
    if (type != "xp") {
        Count(*counter, start, target, length, nullptr);
        return;
    }
    auto* session = hud ? hud->Owner().GameSession().get() : nullptr;
    if (!session) return;
    const float stored = Prefs::HasKey(previousProgressString) ? Prefs::GetFloat(previousProgressString) : 0.0f;
    const int storedLevel = Prefs::HasKey(previousLevelString) ? Prefs::GetInt(previousLevelString) : 0;
    const float progress = session->CityLevelProgress();
    // A stored level below the session's means the bar must first run full. Stored 0.8 at level 4
    // with the session at level 5 and 0.3 counts 0.8 to 1, then 0 to 0.3.
    const double barTarget = storedLevel < session->CityLevel() ? 1.0 : progress;
    Count(*counter, stored, barTarget, length, [this, barTarget, type]() {
        auto* accessor = hud ? hud->Owner().GameSession().get() : nullptr;
        if (!accessor) return;
        Prefs::SetFloat(previousProgressString, accessor->CityLevelProgress());
        // Storing the new level is what ends the repetition: on the second pass the levels match
        // and the target is the session's fraction.
        Prefs::SetInt(previousLevelString, accessor->CityLevel());
        if (barTarget < 1.0) return;
        // A level-up filled the bar: it fills again from empty to the new level's fraction.
        Prefs::SetFloat(previousProgressString, 0.0f);
        auto* session = hud->Owner().Session().get();
        auto profile = session ? session->PlayerProfile() : nullptr;
        AnimateCurrency(type, profile ? profile->GetCurrency(type) : 0);
    });
}

namespace hud_rewards {

void InstallCurrencyOverlay() {
    SharedManager::SharedHud::SetCurrencyOverlayLoader(
        [](SharedManager::SharedHud& hud, std::function<void()> opened, std::function<void()> failed) {
            SharedManager::SharedHud* host = &hud;
            hud.LoadPanel<Overlay>(
                SharedManager::SharedHud::CurrencyOverlayScene,
                [host, opened](const std::shared_ptr<Overlay>& panel, const std::function<void()>&) {
                    // Setup comes before opened, so the overlay already listens for requests when
                    // the caller goes on. The opened callback runs even if no panel came.
                    if (panel) panel->Setup(host);
                    if (opened) opened();
                },
                std::move(failed));
        });
}

}  // namespace hud_rewards

}  // namespace Fennmoor
