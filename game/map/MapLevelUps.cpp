// Level-ups on the map: the counted blockers that hold them behind the building animations, the
// level-up chain, the junction unlock check and sequence, and the unlock animation's load.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/services/prefs.hpp"
#include "framework/core/managers/ManagerBinding.hpp"
#include "game/common/IEventFtueManager.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/town/DataStorageDecoration.hpp"
#include "game/map/JunctionAnimation.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapJunctionTrafficLights.hpp"
#include "game/map/MapLocators.hpp"
#include "game/map/MapManager.hpp"
#include "game/session/ShellNotifications.hpp"

namespace Fennmoor {

// ---- blockers ----

MapManager::LevelUpBlocker::LevelUpBlocker(MapManager& map) {
    // The count rises as the blocker is made and falls once when its token is released. The token
    // holds a testable reference, so a blocker may outlive the map.
    engine::Ref<MapManager> owner(&map);
    ++map.levelUpBlockerCount;
    token = Quorvale::ReleaseToken([owner]() {
        if (owner) owner->ReleaseLevelUpBlocker();
    });
}

// True only for the call that really ends the block, so cancelling twice cannot lower the count
// twice.
bool MapManager::LevelUpBlocker::Cancel() {
    if (token.Disposed()) return false;
    token.Release();
    return true;
}

std::shared_ptr<MapManager::LevelUpBlocker> MapManager::BlockLevelUp() { return std::make_shared<LevelUpBlocker>(*this); }

void MapManager::ReleaseLevelUpBlocker() {
    // Only the last release lets the waiting actions go: with two blockers the first takes the
    // count from 2 to 1 and runs nothing, the second takes it to 0.
    if (--levelUpBlockerCount != 0) return;
    // Each waiting action runs once, in order; one added while they run waits for the next release
    // or runs at once when nothing blocks.
    auto waiting = std::exchange(levelUpUnblocked, {});
    for (auto& action : waiting)
        if (action) action();
}

// With no blocker the action runs inside this call, so callers must be ready for its effects
// before they return.
void MapManager::DelayLevelUp(std::function<void()> action) {
    if (!action) return;
    if (levelUpBlockerCount == 0) action();
    else levelUpUnblocked.push_back(std::move(action));
}

// ---- the level-up chain ----

void MapManager::OnIncrementCityLevelAction(const SessionCommon::IncrementCityLevelAction& action) {
    using Mode = SessionCommon::ActionNotification::Mode;
    // The HUD is kept from updating its city level from before the increment.
    if (action.mode == Mode::Before && mapHud) mapHud->SetCanUpdateCityLevel(false);
    if (action.mode != Mode::After) {
        quickBuildShowHud = false;
        return;
    }
    // Each level gets its own interaction, taken even when a chain is already running. NextLevelUp
    // gives back one per closed level, so the player counts as busy until the last one.
    levelUpInteractions.push_back(PlayerInteraction());
    // Only the first increment opens a panel; later ones just raise the count. If levels 5 and 6
    // arrive together, the count reaches 2 and the panel opens for 5. Closing it lowers the count
    // to 1 and opens 6, and closing that brings it to 0.
    const int level = action.level;
    // A chain already running or waiting shows this level too.
    if (cityLevelIncrementCount++ != 0) return;
    engine::Ref<MapManager> self(this);
    DelayLevelUp([self, level]() {
        if (self) self->OpenLevelUpPanel(level, true);
    });
}

void MapManager::OpenLevelUpPanel(int level, bool first) {
    engine::Ref<MapManager> self(this);
    auto displayed = [self, level, first]() {
        if (!self) return;
        // Analytics go out only for the first level of a chain. Both branches clear the build-menu
        // flag and prepare what the level brings.
        if (first) {
            self->OnLevelUpLoaded(level);
            engine::Preferences::SetInt(HasSeenBuildMenuKey, 0);
            self->TriggerLevelUpAnalytics(level);
        } else {
            engine::Preferences::SetInt(HasSeenBuildMenuKey, 0);
            self->OnLevelUpLoaded(level);
        }
    };
    auto closed = [self, level]() {
        if (self) self->LevelUpPanelClosed(level);
    };
    // The HUD receives both callbacks, and the chain moves on only when it calls the second.
    if (mapHud) {
        mapHud->OpenLevelUp(level, displayed, closed);
        return;
    }
    // Without a HUD nothing can show the level: it counts as shown and closed.
    displayed();
    closed();
}

// The next step is either handed to the unlock sequence as its completion or run here, never both.
// When an unlock starts the HUD is hidden, and NextLevelUp shows it again.
void MapManager::LevelUpPanelClosed(int level) {
    engine::Ref<MapManager> self(this);
    auto next = [self, level]() {
        if (self) self->NextLevelUp(level);
    };
    if (CheckJunctionUnlock(level, next)) {
        if (mapHud) mapHud->HideHud(MapHudHideMode::Normal);
        return;
    }
    next();
}

void MapManager::NextLevelUp(int level) {
    if (!levelUpInteractions.empty()) {
        // The oldest interaction is taken off the list before it is disposed, so whatever its
        // notification sets off already sees the shortened list.
        auto held = std::move(levelUpInteractions.front());
        levelUpInteractions.erase(levelUpInteractions.begin());
        if (held) held->Dispose();
    }
    auto profile = TownProfile();
    const auto eventId = CurrentEventId();
    // The event building is loaded only when the city level equals the unlock level exactly, so
    // later level-ups do not repeat it. A visited town is left out.
    if (eventId && !eventId->empty() && profile && profile->CityLevel() == EventUnlockLevel() && !Visiting()) {
        LoadEventBuildingAsset(nullptr);
        // The first event's onboarding starts with its building.
        auto* initialiser = Initialiser();
        if (auto* onboarding = initialiser ? Quorvale::ManagerBinding<IEventFtueManager>::Get(*initialiser) : nullptr) {
            onboarding->AllowGuided();
            onboarding->MoveToNextState();
        }
    }
    if (mapHud) mapHud->ShowHud(MapHudHideMode::Normal);
    // Done last, once the HUD is back. The next panel is for level + 1, which relies on queued
    // increments being consecutive.
    if (--cityLevelIncrementCount > 0) OpenLevelUpPanel(level + 1, false);
}

void MapManager::OnLevelUpLoaded(int level) {
    if (auto* data = DataManager()) {
        for (const auto& entry : data->DecorationMap()) {
            // One decoration introduced at this level is enough to mark the decoration menu as
            // unseen.
            if (entry.Value && entry.Value->levelLegacy == level) {
                if (mapHud) mapHud->SetHasSeenDecorationMenu(false);
                break;
            }
        }
    }
    int junctionId = 0;
    // Loads the unlock animation ahead, while the panel is still up. The null completion means
    // nobody waits for it; PlayUnlockJunction later finds it loaded or joins the load.
    if (CanUnlockJunction(level, junctionId)) LoadJunctionAnimation(junctionId, nullptr);
}

void MapManager::TriggerLevelUpAnalytics(int level) {
    const auto& session = Session();
    auto* data = DataManager();
    const auto& accessor = GameSession();
    // Both counts stay 0, and the event is still sent, when the session, the data or the game
    // session is missing.
    int buildings = 0;
    int upgradable = 0;
    if (session && data && accessor) {
        const auto model = session->BasePlayerProfile();
        if (model) {
            for (const auto& currency : model->CurrencyList()) {
                // Counts kinds of building, not their amounts: building currencies held as 2, 0
                // and 4 give 2.
                if (currency.amount <= 0 || !data->IsBuildingCurrency(currency.id)) continue;
                ++buildings;
                // A building counts as upgradable if either the soft-currency upgrade or the
                // instant hard-currency one is possible, and it is counted once even when both
                // are.
                if (FindUpgradableBuilding(currency.id, GameSessionManager::PurchaseMode::UseSoft, false) ||
                    accessor->CanInstantUpgradeBuilding(currency.id, GameSessionManager::PurchaseMode::BuyHard, false))
                    ++upgradable;
            }
        }
    }
    NotificationSendCustomAnalyticsEvent::Parameters parameters;
    parameters.Add("Level", sys::Any(level));
    parameters.Add("Amount_Of_Buildings", sys::Any(buildings));
    parameters.Add("Amount_Of_Upgradable_Buildings", sys::Any(upgradable));
    Trigger(NotificationSendCustomAnalyticsEvent("Levelled_Up", std::move(parameters)));
}

// ---- junction unlock ----

bool MapManager::CanUnlockJunction(int cityLevel, int& junctionId) const {
    const auto& accessor = GameSession();
    if (!accessor) return false;
    // The lowest unlockable id wins. The output argument is written only when the result is true,
    // so callers must not read it otherwise.
    for (int id = 0; id < static_cast<int>(junctionLocatorList.size()); ++id) {
        if (accessor->CanUnlockJunction(id, cityLevel)) {
            junctionId = id;
            return true;
        }
    }
    return false;
}

bool MapManager::CheckJunctionUnlock(std::function<void()> completion) {
    auto profile = TownProfile();
    return CheckJunctionUnlock(profile ? profile->CityLevel() : 0, std::move(completion));
}

// False means that nothing was started and the completion will not be called, so the caller has to
// go on by itself. True means the sequence now has the completion.
bool MapManager::CheckJunctionUnlock(int cityLevel, std::function<void()> completion) {
    int junctionId = 0;
    if (!CanUnlockJunction(cityLevel, junctionId)) return false;
    // UI input stays blocked while the sequence plays. The completion shares ownership of the
    // handle and cancels it explicitly.
    std::shared_ptr<Quorvale::IHandle> input = BlockUiInput();
    engine::Ref<MapManager> self(this);
    PlayUnlockJunction(junctionId, [self, junctionId, input, completion]() {
        if (self && junctionId < static_cast<int>(self->junctionLocatorList.size())) {
            // A failed unlock is logged and not passed on, because input must still be released
            // and the completion must still run.
            try {
                self->UnlockJunction(*self->junctionLocatorList[static_cast<std::size_t>(junctionId)]);
            } catch (const std::exception& error) {
                Quorvale::DebugLogging::LogError(LogCategory, std::string("The junction could not be unlocked: ") + error.what());
            }
        }
        input->Cancel();
        if (completion) completion();
    });
    return true;
}

// Works through the unlockable junctions one at a time, reading the city level afresh in each
// round. It stops when none is offered, so it relies on a successful unlock making the session
// stop offering that junction.
void MapManager::CheckJunctionUnlock() {
    engine::Ref<MapManager> self(this);
    // The next unlockable junction is checked once the previous unlock has been sent.
    std::function<void()> again = [self]() {
        if (self) self->CheckJunctionUnlock();
    };
    CheckJunctionUnlock(again);
}

// An unknown id or a junction without lights is ignored, so the unlock sequence can call this
// without checking first.
void MapManager::SetFlowingTrafficLightToGo(int junctionId, bool go) {
    if (junctionId < 0 || junctionId >= static_cast<int>(mapTrafficLights.size()) || !mapTrafficLights[static_cast<std::size_t>(junctionId)]) return;
    auto* lights = mapTrafficLights[static_cast<std::size_t>(junctionId)]->GetComponent<MapJunctionTrafficLights>();
    if (lights && lights->flowingTrafficRouteLight) lights->flowingTrafficRouteLight->SetToGo(go);
}

// Runs the unlock as a chain of callbacks: the lights are stopped and darkened, the animation is
// loaded, the camera travels to the junction, the animation plays, and the closing step cleans up
// and restores the lights.
void MapManager::PlayUnlockJunction(int junctionId, std::function<void()> completion) {
    // The lights are made first if the list does not reach this id yet, since the following steps
    // look them up there.
    if (junctionId >= static_cast<int>(mapTrafficLights.size())) InstantiateJunctionTrafficLights(junctionId);
    SetFlowingTrafficLightToGo(junctionId, false);
    MapJunctionTrafficLights* lights = nullptr;
    if (junctionId >= 0 && junctionId < static_cast<int>(mapTrafficLights.size()) && mapTrafficLights[static_cast<std::size_t>(junctionId)])
        lights = mapTrafficLights[static_cast<std::size_t>(junctionId)]->GetComponent<MapJunctionTrafficLights>();
    if (lights) lights->LockToDisabled(true);
    engine::Ref<MapManager> self(this);
    engine::Ref<MapJunctionTrafficLights> locked(lights);
    auto ended = [self, junctionId, completion, locked]() {
        if (!self) return;
        // The whole object is destroyed and the reference cleared, so the next unlock loads a new
        // animation instead of finding a finished one.
        if (self->junctionAnimation) engine::Destroy(&self->junctionAnimation->sceneObject());
        self->junctionAnimation = nullptr;
        // The completion, which performs the unlock, runs before the flow is set to go and the
        // lock is lifted.
        if (completion) completion();
        self->SetFlowingTrafficLightToGo(junctionId, true);
        if (locked) locked->LockToDisabled(false);
        if (self->mapHud) self->mapHud->AddJunctionRing(junctionId);
    };
    auto arrived = [self, ended]() {
        if (!self) return;
        JunctionAnimation* animation = self->junctionAnimation.get();
        // An animation with a duration calls the closing step when it ends. One of zero length is
        // played without a callback, and the closing step is called directly so that it runs once.
        if (animation != nullptr && animation->duration > 0.0f) {
            animation->Play(ended);
            return;
        }
        // No animation (its load failed) or none that lasts: the sequence goes on at once.
        if (animation != nullptr) animation->Play(nullptr);
        ended();
    };
    LoadJunctionAnimation(junctionId, [self, junctionId, arrived, completion]() {
        if (!self) return;
        MapCameraInterpolator* interpolator = self->CameraInterpolator();
        if (interpolator == nullptr || !interpolator->SetTarget(junctionId, arrived)) {
            if (completion) completion();
        }
    });
    // Sent once the load has been requested; it does not wait for the animation to play.
    Trigger(NotificationJunctionUnlocked(junctionId));
}

JunctionAnimation* MapManager::LoadedJunctionAnimation() const noexcept { return junctionAnimation.get(); }

// Loads the animation at most once at a time. The background is asked for first, and the animation
// is dealt with in its completion.
void MapManager::LoadJunctionAnimation(int junctionId, std::function<void()> completion) {
    engine::Ref<MapManager> self(this);
    LoadBackground(nullptr, true, [self, junctionId, completion]() {
        if (!self) return;
        // Already loaded: the caller goes on at once and nothing is queued.
        if (self->junctionAnimation) {
            if (completion) completion();
            return;
        }
        // Queued before the check for a running load, so a caller that joins is still told when it
        // ends. A preload passes no completion and adds nothing.
        if (completion) self->junctionAnimationWaiting.push_back(completion);
        if (self->junctionAnimationLoading) return;  // joins the load under way
        auto parameters = DataManager::GetDefaultAssetParameters();
        parameters.Add("Category", "sequence");
        parameters.Add("Sequence", "unlockjunction");
        const std::string name = self->AssetName(parameters);
        // Without a mapping the waiting callers are released at once, so an unlock goes on without
        // its animation.
        if (name.empty()) {
            Quorvale::DebugLogging::LogError(LogCategory, "Asset mapping for the junction unlock sequence could not be found");
            self->FinishJunctionAnimationLoad();
            return;
        }
        // Set before the request: a load that finished inside the call would clear the flag, and
        // setting it afterwards would leave it stuck.
        self->junctionAnimationLoading = true;
        engine::Ref<MapManager> owner = self;
        self->RequestAsset(
            name, true, nullptr,
            [owner, junctionId, name](engine::SceneObject* object) {
                auto* animation = object ? object->GetComponent<JunctionAnimation>() : nullptr;
                if (!owner) return;
                // The failure is only reported here; the waiting callers are released by the
                // callback that follows.
                if (animation == nullptr) {
                    owner->ReportAssetFailure(name);
                    return;
                }
                if (junctionId >= 0 && junctionId < static_cast<int>(owner->junctionLocatorList.size()))
                    object->transform().SetParent(&owner->junctionLocatorList[static_cast<std::size_t>(junctionId)]->transform(), false);
                owner->junctionAnimation = animation;
            },
            [owner]() {
                // Arrived or not, what waits for the animation goes on.
                if (owner) owner->FinishJunctionAnimationLoad();
            });
    });
}

void MapManager::FinishJunctionAnimationLoad() {
    // The flag is cleared and the list emptied before any action runs, so an action may start a
    // new load or queue itself again without disturbing this loop.
    junctionAnimationLoading = false;
    auto waiting = std::exchange(junctionAnimationWaiting, {});
    for (auto& action : waiting)
        if (action) action();
}

}  // namespace Fennmoor
