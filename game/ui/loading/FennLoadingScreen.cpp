/*
 * Shows random tips on the loading screen once the localisation data can be reached. Display
 * registers for the frame update and tries for a first tip; OnUpdate keeps trying until one
 * arrives, then changes tips on a timer, and Hide ends the updates. Both get their keys from
 * TryGetTipKey, which moves dataState forward, while toState selects the list that is drawn from.
 */
#include "game/ui/loading/FennLoadingScreen.hpp"

#include "engine/lang/random.hpp"
#include "framework/core/managers/IInitialiser.hpp"
#include "framework/core/time/TimeHelper.hpp"
#include "game/data/localisation/LocalisationDataStorageAreas.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageNodeLoadingScreens.hpp"

namespace Fennmoor {

using Quorvale::Execution::UpdateState;
using Quorvale::Execution::UpdateType;

FennLoadingScreen::~FennLoadingScreen() = default;

// Gives null both when there is no live initialiser and when it has no data manager yet; callers
// treat the two alike and ask again later.
DataManager* FennLoadingScreen::FindDataManager() const {
    auto* owner = LiveInitialiser();
    DataManager* found = nullptr;
    return owner && owner->TryGetManager(found) ? found : nullptr;
}

void FennLoadingScreen::Setup(LoadedToState loadedFromState, Quorvale::IInitialiser* owner, Quorvale::Ui::UiManager* manager,
                              const std::string& screenName, Callbacks callbacks,
                              std::shared_ptr<Quorvale::IAssetHandle> parentHandle) {
    LoadingScreen::Setup(owner, manager, screenName, std::move(callbacks), std::move(parentHandle));
    toState = loadedFromState;
    dataManager = engine::Ref<DataManager>(FindDataManager());
    // A manager found here saves the lookup state, but its localisation table may still be absent,
    // so the data is waited for in either case.
    dataState = dataManager ? DataState::WaitingForData : DataState::WaitingForManager;
}

bool FennLoadingScreen::TryGetTipKey(std::string& key) {
    key.clear();
    // Each pass either returns or changes state, so one call can go from WaitingForManager through
    // to a key when everything is already there.
    while (true) {
        switch (dataState) {
            case DataState::WaitingForManager:
                dataManager = engine::Ref<DataManager>(FindDataManager());
                if (!dataManager) return false;
                dataState = DataState::WaitingForData;
                break;
            case DataState::WaitingForData:
                // The manager can go away while its data is awaited; the search then starts over.
                if (!dataManager) {
                    dataState = DataState::WaitingForManager;
                    break;
                }
                if (!dataManager->LocalisationDataStorage()) return false;
                dataState = DataState::AllLoaded;
                break;
            case DataState::AllLoaded:
            case DataState::CyclingTips:
                key = RandomTipKey();
                // From here on each call draws a new key at once, and OnUpdate switches from
                // polling to its timer.
                dataState = DataState::CyclingTips;
                return true;
        }
    }
}

std::string FennLoadingScreen::RandomTipKey() const {
    auto draw = [](const auto& rows) -> std::string {
        // An empty list has no tip to give.
        if (rows.Count() == 0) return {};
        const int index = sys::Random::Range(0, rows.Count());
        // A null row gives an empty key, like an empty list.
        return rows[index] ? rows[index]->key : std::string();
    };
    switch (toState) {
        case LoadedToState::MiniGame:
            return draw(dataManager->LocalisationDataStorageMinigameLoadingList());
        case LoadedToState::Map:
        case LoadedToState::Freinds:
            return draw(dataManager->LocalisationDataStorageMetagameLoadingList());
    }
    // Reached only by a value outside the three named states, since each case above returns.
    return {};
}

void FennLoadingScreen::ShowTip(const std::string& key) {
    // The panel record or its text may be missing; the tip is then dropped without an error.
    if (panelData && panelData->tipText) panelData->tipText->text.SetValue(Quorvale::Localisation::LocalisationString(key));
}

void FennLoadingScreen::Display(DisplayFlags flags, ScreenAction onFullyVisible) {
    LoadingScreen::Display(flags, std::move(onFullyVisible));
    std::string key;
    gotTip = TryGetTipKey(key);
    if (gotTip) ShowTip(key);
    // The check keeps a second Display without a Hide between from registering twice.
    if (!IsRegisteredForUpdate(UpdateType::Update)) RegisterForUpdate(UpdateType::Update);
}

void FennLoadingScreen::Hide(ScreenAction onFullyHidden) {
    if (IsRegisteredForUpdate(UpdateType::Update)) UnregisterForUpdate(UpdateType::Update);
    LoadingScreen::Hide(std::move(onFullyHidden));
}

UpdateState FennLoadingScreen::OnUpdate() {
    std::string key;
    if (dataState != DataState::CyclingTips) {
        if (TryGetTipKey(key)) {
            gotTip = true;
            ShowTip(key);
        }
        // The timer does not run while data is awaited, so the first tip gets its full time.
        return UpdateState::Updating;
    }
    showTipTimer += Quorvale::Helper::TimeHelper::CappedUnscaledDeltaTime();
    const float tipShowTime = dataManager ? dataManager->LoadingScreens()->tipShowTime : 0.0f;
    if (showTipTimer > tipShowTime) {
        if (TryGetTipKey(key)) ShowTip(key);
        // Subtracting keeps the overshoot: with a show time of 5 and a timer at 5.02, the next tip
        // starts at 0.02. At most one tip changes per frame.
        showTipTimer -= tipShowTime;
    }
    return UpdateState::Updating;
}

}  // namespace Fennmoor
