// The contextual tips of the tips sheet and the evaluator of their triggers.
#include "engine/core/services/prefs.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/lang/errors.hpp"
#include "framework/core/time/TimeHelper.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "game/map/MapManager.hpp"
#include "game/meta/ConditionReads.hpp"
#include "game/meta/OnboardingManager.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/ICommonInitialiser.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using ActionMode = Common::ActionNotification::Mode;

// ---- the rotation ----

void OnboardingManager::SetupTipEvaluation() {
    // The new tips are built in a local list before the members are touched, so an exception while
    // reading the data leaves the old set in place.
    std::vector<std::pair<std::string, std::shared_ptr<Tip>>> tips;
    if (Fennmoor::DataManager* data = Data()) {
        for (const auto& entry : data->TipMap()) tips.emplace_back(entry.Key, std::make_shared<Tip>(this, entry.Value));
    }
    // The old evaluator is released before the new one is created, so its notification listeners
    // don't stay on beside the new ones.
    if (tipVariableEvaluator) ReleaseManagedObject(tipVariableEvaluator.get());
    tipVariableEvaluator = CreateManagedObject<TipEvaluator>();
    triggeredTip.reset();
    tipMap = std::move(tips);
    processTipIndex = 0;
}

// Runs the tips with at most one triggered at a time. While one is triggered it alone is
// evaluated, each call; otherwise a few tips are checked per call in rotation. Nothing is
// evaluated while the player is visiting.
void OnboardingManager::ProcessTips(int numTipsPerFrame) {
    auto* common = Common();
    if (common && common->CommandSession() && common->CommandSession()->Visiting()) return;
    if (triggeredTip) {
        // The local copy keeps the tip alive even if triggeredTip is cleared during the calls
        // below.
        auto tip = triggeredTip;
        if (tip->Evaluate()) {
            // Shows the tip once per trigger. With a delay of 0.5 and steps of 0.2 the timer runs
            // 0.2, 0.4, 0.6 and Show is called on the third step; from then on 0.6 is above 0.5
            // and the block is no longer entered.
            if (tipTimer <= tip->DisplayDelay()) {
                tipTimer += Quorvale::Helper::TimeHelper::CappedUnscaledDeltaTime();
                if (tipTimer > tip->DisplayDelay()) tip->Show();
            }
        } else {
            tip->Dismiss();
            triggeredTip.reset();
        }
        return;
    }
    if (tipMap.empty()) return;
    // Spreads the cost over frames. With five tips and two per frame the checks go 0 and 1, then 2
    // and 3, then 4 and 0. The loop stops at the first tip that triggers.
    for (int checked = 0; checked < numTipsPerFrame && !triggeredTip; ++checked) {
        if (processTipIndex >= static_cast<int>(tipMap.size())) processTipIndex = 0;
        auto tip = tipMap[processTipIndex].second;
        if (tip->Evaluate()) {
            triggeredTip = tip;
            tipTimer = 0.0f;
        }
        // Advances even when the tip has just triggered, so the search later resumes with the next
        // tip and the same one can't starve the rest.
        processTipIndex = (processTipIndex + 1) % static_cast<int>(tipMap.size());
    }
}

void OnboardingManager::DismissTip() {
    if (!triggeredTip) return;
    // The slot is emptied before Dismiss runs, so the rotation is free again even if Dismiss
    // throws inside Guarded.
    auto tip = std::move(triggeredTip);
    triggeredTip.reset();
    Guarded("Dismissing a tip", [&] { tip->Dismiss(); });
}

// ---- one tip ----

OnboardingManager::Tip::~Tip() { Forget(); }

// The shutdown handler holds a raw pointer to this tip, and the node may outlive it. Unsubscribing
// here, also from the destructor, prevents a call into a destroyed tip.
void OnboardingManager::Tip::Forget() {
    if (nodeTransform && shutdownSubscription) nodeTransform->shutdownEvent.Unsubscribe(shutdownSubscription);
    shutdownSubscription = {};
    nodeTransform.reset();
}

int OnboardingManager::Tip::TimesShown() const { return engine::Preferences::GetInt(Data->PreferencesIdentifier(), 0); }

// Not saved here: the next save of the store keeps it.
void OnboardingManager::Tip::SetTimesShown(int value) const { engine::Preferences::SetInt(Data->PreferencesIdentifier(), value); }

// Tells whether the tip may be on screen now. Checks run from count to conditions to node, so the
// panel search happens only for tips that could really show. The node found is cached until it
// shuts down.
bool OnboardingManager::Tip::Evaluate() {
    // A showCount of 0 means no limit. With 3, the tip is refused once the stored count reaches 3.
    if (Data->showCount != 0 && TimesShown() >= Data->showCount) return false;
    TipEvaluator* evaluator = Manager->tipVariableEvaluator.get();
    if (!evaluator) return false;
    if (!Data->Evaluate([evaluator](const std::string& name) { return evaluator->Evaluate(name); })) return false;
    if (nodeTransform) return nodeTransform->HasEnabledInstance();
    // After a failed lookup the panel is not searched again until this timer runs out. It counts
    // down only in calls that get this far, so not while the conditions are false.
    if (delayTimer > 0.0f) {
        delayTimer -= Quorvale::Helper::TimeHelper::CappedUnscaledDeltaTime();
        return false;
    }
    const auto open = Manager->uiPanelMap.find(Data->uiScreen);
    // A screen that isn't open is a cheap map miss, so it sets no delay and is tried again at the
    // next check.
    if (open == Manager->uiPanelMap.end() || !open->second) return false;
    auto node = open->second->FindDataStorageNode<Quorvale::Ui::UiDataStorageNodeTransform>(Data->transformId, Data->transformCustomId);
    if (!node) {
        delayTimer = DelayDuration;
        return false;
    }
    nodeTransform = node;
    shutdownSubscription = node->shutdownEvent.Subscribe([this] {
        // The node is going: forget it without touching its event again.
        shutdownSubscription = {};
        nodeTransform.reset();
    });
    return nodeTransform->HasEnabledInstance();
}

void OnboardingManager::Tip::Show() {
    if (!nodeTransform || !Manager->panel) return;
    Manager->panel->Show(PanelMode::Tip, Data->LocalisationIdentifier(), "", false, nodeTransform, Data->arrow,
                         WholeScreenBehaviour::NextState);
    // Must follow Show, which resets the flag. With it set, a press dismisses the tip, and the
    // NextState passed above is never acted on.
    Manager->panel->dismissOnPress = true;
    shown = true;
}

void OnboardingManager::Tip::Dismiss() {
    if (!shown) return;
    if (Manager->panel) Manager->panel->Hide();
    // Counted when the tip goes away, not when it appears. With a showCount of 1, counting in Show
    // would make the next Evaluate fail, and ProcessTips would remove the tip a frame after it
    // came up.
    SetTimesShown(TimesShown() + 1);
}

// ---- the evaluator ----

void OnboardingManager::TipEvaluator::OnInitialise(OnboardingManager* ownerManager) {
    ManagedObject::OnInitialise(ownerManager);
    auto* manager = ownerManager;
    if (!manager->Initialiser() || !manager->Initialiser()->NotificationManager()) return;
    // The cached count is dropped only in After mode, so the next read works from the finished
    // action. The other two listeners follow the same rule.
    manager->Listen<Common::AddCardsAction>(&ear, [this](const Common::AddCardsAction& action) {
        if (action.mode == ActionMode::After) ClearCache();
    });
    manager->Listen<Common::DemolishBuildingAction>(&ear, [this](const Common::DemolishBuildingAction& action) {
        if (action.mode == ActionMode::After) ClearCache();
    });
    // A new building affects the cache twice: when it is added and when its construction ends.
    // With 90 seconds remaining, the cache is cleared now and again about 90 seconds later.
    manager->Listen<Common::AddBuildingAction>(&ear, [this](const Common::AddBuildingAction& action) {
        if (action.mode != ActionMode::After) return;
        ClearCache();
        OnboardingManager* owner = Manager();
        auto* common = owner ? owner->Common() : nullptr;
        if (!common || !common->GameSession() || !action.profileBuilding) return;
        const int remaining = common->GameSession()->GetBuildingConstructionTimeRemaining(*action.profileBuilding);
        if (remaining <= 0) return;
        // Held weakly, so a pending wait neither keeps a replaced evaluator alive nor touches it
        // after it is gone.
        std::weak_ptr<TipEvaluator> self = std::static_pointer_cast<TipEvaluator>(owner->tipVariableEvaluator);
        owner->StartManagerRoutine([](std::weak_ptr<TipEvaluator> evaluator, float seconds) -> engine::Routine {
            co_await engine::WaitForSecondsRealtime{seconds};
            if (auto alive = evaluator.lock()) alive->ClearCache();
        }(self, static_cast<float>(remaining)));
    });
}

void OnboardingManager::TipEvaluator::OnShutdown() {
    if (OnboardingManager* manager = Manager()) {
        // All three listeners were registered under ear, so this one call removes them. They
        // capture this and must not outlive the evaluator.
        if (manager->Initialiser() && manager->Initialiser()->NotificationManager()) manager->StopListener(&ear);
    }
    ManagedObject::OnShutdown();
}

int OnboardingManager::TipEvaluator::UpgradableBuildingCount() {
    // The count goes through a cache because conditions are evaluated every frame; the listeners
    // above clear it when buildings or cards change.
    return cachedUpgradableBuildingCount.Get([this] {
        OnboardingManager* manager = Manager();
        auto* common = manager ? manager->Common() : nullptr;
        auto profile = manager ? manager->PlayerProfile() : nullptr;
        // Throws when something is missing instead of returning 0, which a condition would take
        // for a real count.
        if (!common || !common->DataManager() || !common->GameSession() || !profile) throw sys::NullReferenceException();
        return ConditionReads::UpgradableBuildingCount(*common->DataManager(), *profile, *common->GameSession());
    });
}

// Maps a variable name from the sheet to an int for comparison, with booleans as 1 or 0. A new
// variable needs a branch here, since an unknown name ends in the exception at the bottom.
int OnboardingManager::TipEvaluator::Evaluate(const std::string& variable) {
    OnboardingManager* manager = Manager();
    if (!manager) throw sys::NullReferenceException();
    if (variable == "mode") return static_cast<int>(manager->mode);
    if (variable == "map_hud_interactable") return manager->mapManager && manager->mapManager->HudInteractable() ? 1 : 0;
    if (variable == "building_radial_interactable") {
        return manager->mapManager && manager->mapManager->BuildingRadialInteractable() ? 1 : 0;
    }
    if (variable == "time_since_drag_camera") return ConditionReads::WholeSeconds(manager->TimeSinceDragCamera());
    if (variable == "upgradable_buildings") return UpgradableBuildingCount();
    static const std::string timesShown = "times_shown_";
    // A prefix test: "times_shown_abc" yields the stored count of the tip with key "abc". An id
    // that matches no tip falls through to the exception.
    if (variable.rfind(timesShown, 0) == 0) {
        const std::string id = variable.substr(timesShown.size());
        for (const auto& [key, tip] : manager->tipMap) {
            if (key == id) return tip->TimesShown();
        }
    }
    auto* common = manager->Common();
    auto profile = manager->PlayerProfile();
    // These variables need a profile and a running session. Without them even a known name reaches
    // the exception below.
    if (common && profile && common->GameSession()) {
        if (variable == "chest_count") return ConditionReads::ChestCount(*profile);
        if (variable == "opening_chests") return ConditionReads::OpeningChests(*profile, *common->GameSession());
        if (variable == "xp") return profile->Xp();
        if (variable == "city_level") return profile->CityLevel();
        if (variable == "timed_chest_available" && common->DataManager()) {
            return ConditionReads::TimedChestAvailable(*profile, *common->DataManager(), common->GameSession()->CurrentTime()) ? 1 : 0;
        }
    }
    throw sys::NotImplementedException("Variable: " + variable + ": has not been implemented");
}

}  // namespace Fennmoor
