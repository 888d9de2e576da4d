/*
 * Fills and runs a small overlay for one building: a list of cells cloned from the building's
 * record, one running slot, and a detail popup. Populate rebuilds the whole content from the
 * building's current state and runs again after a start, a paid start or a finish. Presses on
 * cells and slot go to the map directly or through a spend dialog. Refresh keeps the timer and the
 * finish cost current through refreshSlotAction, which Populate sets or clears. Setup comes before
 * Populate, and Close plays the panel animation backward before it unloads. Handlers hold the
 * panel weakly, since they can outlast it.
 */
#include "game/hud/overlay/ProductionPanel.hpp"

#include <optional>
#include <string>

#include "engine/core/time/runtime.hpp"
#include "engine/lang/errors.hpp"
#include "framework/data/localisation/LocalisationHelper.hpp"
#include "framework/data/localisation/LocalisationString.hpp"
#include "game/data/manager/DataManager.hpp"
#include "game/data/records/settings/DataStorageGlobal.hpp"
#include "game/data/records/town/DataStorageBuilding.hpp"
#include "game/session/commands/GameCommands.hpp"
#include "game/ui/panels/UiDataPanels.hpp"

namespace Fennmoor {

using Hud = MapManager::MapHud;
using Production = Hud::ProductionPanel;
using Toggle = Quorvale::Ui::selector_detail::ToggleState;
using Animate = Quorvale::Ui::UiDataStorageNodeAnimate;
using PurchaseMode = GameSessionManager::PurchaseMode;
using hud_detail::InCell;

namespace {
constexpr const char* ResourceSheet = "buildingresources";

// Start is set before Forward so that a repeated call runs the motion from its beginning instead
// of leaving it at the end it reached last time.
void Replay(const std::shared_ptr<Animate>& animate) {
    if (!animate) return;
    animate->SetAnimateState(Animate::State::Start);
    animate->SetAnimateState(Animate::State::Forward);
}

void SetGroupInteractable(const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCanvasGroup>& group, bool value) {
    if (group) group->interactable.SetValue(value);
}
}  // namespace

Production::ProductionPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData)
    : Panel(std::move(uiScene), uiData) {
    // Setup asks again if this finds nothing, and throws if the data is still missing then.
    ProductionPanelData = GetPanelData<UiDataPanelProduction>();
}

// Used for the popup title and for the item name in both spend dialogs, so the three show the same
// text for a resource.
std::string Production::ResourceKey(const std::string& resourceId) const {
    return Quorvale::Localisation::LocalisationHelper::FormatLocalisationKey(ResourceSheet, resourceId);
}

void Production::Setup(MapHud* owner) {
    Panel::Setup(owner);
    if (!ProductionPanelData) ProductionPanelData = GetPanelData<UiDataPanelProduction>();
    if (!ProductionPanelData) throw sys::NullReferenceException();
    auto& data = *ProductionPanelData;
    // Input stays off while the panel animates in, so a press cannot land on a moving cell. The
    // end-of-playback handler turns it on, or the else branch does at once when there is no
    // animation.
    SetGroupInteractable(data.rootCanvasGroup, false);
    if (data.panelAnimate) {
        std::weak_ptr<Panel> weak = Self();
        // The handler needs its own subscription id to remove itself, but the id exists only after
        // Subscribe returns. A shared holder lets the handler read the value written later.
        auto once = std::make_shared<sys::SubscriptionId>();
        auto animate = data.panelAnimate;
        std::weak_ptr<Animate> weakAnimate = animate;
        *once = animate->reachedEndOfPlaybackEvent.Subscribe([weak, weakAnimate, once]() {
            // Runs once: the same animation is later played backward by Close, and this handler
            // must not stay attached to it.
            if (auto held = weakAnimate.lock()) held->reachedEndOfPlaybackEvent.Unsubscribe(*once);
            auto self = std::static_pointer_cast<ProductionPanel>(weak.lock());
            // If Close began before the opening animation ended, the group has been switched off
            // again and must stay off.
            if (self && !self->closing && self->ProductionPanelData)
                SetGroupInteractable(self->ProductionPanelData->rootCanvasGroup, true);
        });
        animate->SetAnimateState(Animate::State::Forward);
    } else {
        SetGroupInteractable(data.rootCanvasGroup, true);
    }
    listeningToFinish = true;
}

// Refills the panel after a production was finished, whether from this panel or elsewhere. Actions
// that are not in After mode are ignored, as are those that arrive before Setup ends or once Close
// has begun.
void Production::OnFinishBuildingProduction(
    const GameSessionManager::GameSessionCommon::FinishBuildingProductionAction& action) {
    if (!listeningToFinish || action.mode != GameSessionManager::GameSessionCommon::ActionNotification::Mode::After ||
        !action.Command || hud == nullptr)
        return;
    const auto profile = hud->PlayerProfile();
    if (!profile) return;
    const auto& plots = profile->GetJunctionBuildingMap(action.Command->junctionId);
    std::shared_ptr<Profile::Building> building;
    if (!plots.TryGetValue(action.Command->location, building)) return;
    // Compares the pointers, not type or id, so a finish at another building of the same type
    // leaves this panel alone.
    if (building && building == hud->productionPanelBuilding) Populate(building);
}

// Can be called any number of times: cells are removed, handlers on lasting buttons cleared and
// the popup closed before anything is filled. Without panel data, building or HUD it changes
// nothing.
void Production::Populate(const std::shared_ptr<Profile::Building>& building) {
    if (!ProductionPanelData || !building || hud == nullptr) return;
    auto& data = *ProductionPanelData;
    auto* accessor = hud->GameSession();
    auto* dataManager = hud->DataManager();
    auto* ui = hud->UiManagerBase();
    if (data.resourceList) {
        // Emptied the way it was filled: each clone goes back out of the asset.
        std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNode>> old;
        // Copied first, because removing elements while walking nodeList itself would disturb the
        // loop.
        for (const auto& node : data.resourceList->nodeList) old.push_back(node);
        for (const auto& node : old) ui->RemoveListElement(*this, *data.resourceList, node);
    }
    // The popup points at a cell that has just been removed, so it cannot stay open over the new
    // list.
    ClosePopup();
    std::shared_ptr<DataStorageBuilding> record;
    // When the type is unknown, record stays null: the list remains empty, but the running slot
    // below is still filled.
    if (dataManager) dataManager->BuildingMap().TryGetValue(building->type, record);
    const auto& globals = dataManager ? dataManager->Globals() : nullptr;
    std::weak_ptr<Panel> weak = Self();
    if (record && data.resourceList) {
        int position = 0;
        for (const auto& resource : record->resourceList) {
            // Slots count from 1 in record order. The number goes up before the clone is tried, so
            // a cell that fails leaves a gap: with three resources and a failed second, the others
            // keep slots 1 and 3.
            const Slot slot = static_cast<Slot>(++position);
            auto cell = ui->CloneListElement<Quorvale::Ui::UiDataStorageNodeCell>(*this, *data.resourceList,
                                                                                  resource.id, false);
            if (!cell) continue;
            // Without a session accessor the resource counts as locked: it is drawn grey, and a
            // press shows the popup instead of starting it.
            const bool unlocked = accessor && accessor->IsProductionUnlocked(*building, resource.id);
            const auto grey = std::make_shared<Quorvale::Ui::Material>(Quorvale::Ui::UiManager::GreyscaleMaterialName);
            auto frame = InCell(*cell, data.resourceFrameImage);
            auto image = InCell(*cell, data.resourceImage);
            for (Quorvale::Ui::UiDataStorageNodeImage* target :
                 {static_cast<Quorvale::Ui::UiDataStorageNodeImage*>(frame.get()),
                  static_cast<Quorvale::Ui::UiDataStorageNodeImage*>(image.get())}) {
                if (target == nullptr) continue;
                if (unlocked)
                    target->material.Unset();
                else
                    target->material.SetValue(grey);
            }
            // Handed to both handlers so that DisplayPopup can place the popup at the cell it was
            // opened from.
            auto transform = InCell(*cell, data.resourceTransform);
            if (auto button = InCell(*cell, data.resourceButton)) {
                const std::string id = resource.id;
                // The id is captured by value because the record's entry is only a loop reference
                // here.
                button->pressedAction.Subscribe([weak, building, id, slot, transform]() {
                    if (auto self = std::static_pointer_cast<ProductionPanel>(weak.lock()))
                        self->PressResource(building, id, slot, transform);
                });
                button->holdDuration.SetValue(globals ? globals->longTapDuration : 0.0f);
                // A hold opens the details even for an unlocked resource, where a plain press
                // would start production.
                button->heldAction.Subscribe([weak, building, id, slot, transform]() {
                    if (auto self = std::static_pointer_cast<ProductionPanel>(weak.lock()))
                        self->DisplayPopup(building, id, slot, transform);
                });
            }
            if (image) image->imageReference.SetValue(hud->GetProductionImageReference(resource.id));
        }
    }
    // The running slot.
    if (data.slotButton) {
        // This button is part of the panel and survives a refill, unlike the cloned cells. Without
        // the clear, each Populate would add a handler, and after three refills one press would
        // run PressSlot three times.
        data.slotButton->pressedAction.Clear();
    }
    const int running = accessor ? accessor->GetBuildingProductionCount(*building) : 0;
    if (data.slotToggle) data.slotToggle->SetCurrentState(running < 1 ? Toggle::Off : Toggle::On);
    if (data.slotButton) data.slotButton->pressEnabled.SetValue(running > 0);
    // The count and the slot list are asked separately, so an empty list or a null first entry is
    // treated as nothing running. Dropping refreshSlotAction stops Refresh from updating a cost
    // for a slot that is gone.
    if (running < 1 || hud_detail::Slots(*building).empty() || !hud_detail::Slots(*building).front()) {
        if (data.slotImage) data.slotImage->imageReference.Unset();
        refreshSlotAction = nullptr;
    } else {
        const auto& slot = *hud_detail::Slots(*building).front();
        if (data.slotTimer) data.slotTimer->SetEndTime(slot.endTime);
        if (data.slotButton)
            data.slotButton->pressedAction.Subscribe([weak, building]() {
                if (auto self = std::static_pointer_cast<ProductionPanel>(weak.lock())) self->PressSlot(building);
            });
        if (data.slotImage) data.slotImage->imageReference.SetValue(hud->GetProductionImageReference(slot.id));
        // accessor cannot be null here: without one, running would be 0 and the branch above would
        // have been taken.
        if (data.slotCost) data.slotCost->SetNumber(accessor->GetProductionFinishCost(*building));
        // The panel stores this function itself, so a strong capture would make it keep itself
        // alive.
        refreshSlotAction = [weak, building]() {
            if (auto self = std::static_pointer_cast<ProductionPanel>(weak.lock())) self->RefreshSlotCost(building);
        };
    }
    // Both buttons dismiss the popup, and both outlive a refill, hence the clear before
    // subscribing.
    for (const auto& button : {data.blockerButton, data.popupButton}) {
        if (!button) continue;
        button->pressedAction.Clear();
        button->pressedAction.Subscribe([weak]() {
            if (auto self = std::static_pointer_cast<ProductionPanel>(weak.lock())) self->ClosePopup();
        });
    }
}

// While the popup is open, a press is about the popup and starts nothing. With the popup on A,
// pressing A closes it, pressing B moves it to B, and pressing B again closes it. With no popup,
// an unlocked resource starts and a locked one shows its details.
void Production::PressResource(const std::shared_ptr<Profile::Building>& building, const std::string& resourceId,
                               Slot slot, const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& transform) {
    if (PopupOpen()) {
        if (popupResource == resourceId)
            ClosePopup();
        else
            DisplayPopup(building, resourceId, slot, transform);
        return;
    }
    auto* accessor = hud ? hud->GameSession() : nullptr;
    if (accessor && accessor->IsProductionUnlocked(*building, resourceId))
        OnAddProduction(building, resourceId);
    else
        DisplayPopup(building, resourceId, slot, transform);
}

// Opens the popup or moves an open one to another resource; the selector and popupResource are
// simply overwritten.
void Production::DisplayPopup(const std::shared_ptr<Profile::Building>& building, const std::string& resourceId,
                              Slot slot,
                              const std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform>& slotTransform) {
    if (!ProductionPanelData || hud == nullptr) return;
    auto& data = *ProductionPanelData;
    auto* accessor = hud->GameSession();
    auto* dataManager = hud->DataManager();
    DataStorageBuilding::Resource resource;
    // If the lookup finds nothing, resource keeps its default values and the popup is shown with
    // those.
    if (dataManager) dataManager->BuildingResourceMap().TryGetValue(resourceId, resource);
    const bool unlocked = accessor && accessor->IsProductionUnlocked(*building, resourceId);
    if (data.popupUnlockedSelector) data.popupUnlockedSelector->SetCurrentState(unlocked ? Toggle::On : Toggle::Off);
    // This selector state is what PopupOpen reads, and popupResource is what PressResource
    // compares, so the two must change together.
    if (data.popupSlotSelector) data.popupSlotSelector->SetCurrentState(slot);
    popupResource = resourceId;
    if (data.popupCost) data.popupCost->SetNumber(resource.cost);
    if (data.popupTitle)
        data.popupTitle->text.SetValue(Quorvale::Localisation::LocalisationString(ResourceKey(resourceId)));
    if (data.popupReward) data.popupReward->SetNumber(resource.reward);
    if (data.popupTimer) data.popupTimer->SetDuration(resource.duration);
    // The cell may have no instance on screen; the popup then keeps its previous position.
    if (data.popupTransform && slotTransform && slotTransform->InstanceCount() > 0)
        data.popupTransform->screenPosition.SetValue(slotTransform->FirstInstancePosition());
    // Levels are counted from 0 in the data and from 1 on screen: a minimum of 2 is shown as 3.
    if (data.popupLevel) data.popupLevel->SetNumber(resource.minimumBuildingLevel + 1);
    std::shared_ptr<DataStorageBuilding> record;
    if (dataManager && dataManager->BuildingMap().TryGetValue(building->type, record) && record && data.popupBuilding)
        data.popupBuilding->text.SetValue(Quorvale::Localisation::LocalisationString(record->LocalisationId()));
    SetBlockerEnabled(true);
}

// Starts production straight away when the soft currency covers the cost, otherwise asks through
// the spend dialog. A refused request, or a missing accessor, only replays the slot animation.
void Production::OnAddProduction(const std::shared_ptr<Profile::Building>& building, const std::string& resourceId) {
    if (hud == nullptr || !ProductionPanelData) return;
    auto* accessor = hud->GameSession();
    // Asked with BuyHard, ahead of the soft currency comparison below, which then picks between
    // the direct start and the dialog.
    if (!accessor || !accessor->CanAddProduction(*building, resourceId, PurchaseMode::BuyHard)) {
        Replay(ProductionPanelData->slotAnimate);
        return;
    }
    DataStorageBuilding::Resource resource;
    if (auto* dataManager = hud->DataManager()) dataManager->BuildingResourceMap().TryGetValue(resourceId, resource);
    const auto profile = hud->PlayerProfile();
    const int soft = profile ? profile->GetCurrency(Profile::SoftCurrency) : 0;
    MapManager* map = hud->Map();
    // An exact match is enough: with a cost of 50, a balance of 50 starts at once and 49 opens the
    // dialog. A missing profile counts as 0.
    if (soft >= resource.cost) {
        if (map) map->StartProduction(building, resourceId);
        Populate(building);
        return;
    }
    // Set before the dialog opens, so that CheckValidUiTapOnChild accepts taps on it as belonging
    // to this panel.
    showingSpendDialog = true;
    std::weak_ptr<Panel> weak = Self();
    // The start cost goes in the fourth argument, while PressSlot passes its finish cost in the
    // third; the two places are not interchangeable.
    hud->OpenPopupSpend(
        ReasonsForPurchasing::Production, SpendPanelMode::Overlapping, 0, resource.cost, 0, 0, 0,
        "production_start_confirm", "production_start_title", "production_start_body",
        [weak, building, resourceId](SpendPanelResult result) {
            auto self = std::static_pointer_cast<ProductionPanel>(weak.lock());
            if (!self) return;
            // Cleared before the result is looked at, so a cancelled dialog also ends the special
            // tap handling.
            self->showingSpendDialog = false;
            if (result != SpendPanelResult::Success || self->hud == nullptr) return;
            if (MapManager* owner = self->hud->Map()) owner->StartProduction(building, resourceId);
            self->Populate(building);
        },
        nullptr, 0, ResourceKey(resourceId), "");
}

// Collects a finished slot or offers to finish a running one early. The end time itself counts as
// finished: with endTime 1000, a press at 1000 collects and one at 999 opens the dialog.
void Production::PressSlot(const std::shared_ptr<Profile::Building>& building) {
    if (hud == nullptr || hud_detail::Slots(*building).empty() || !hud_detail::Slots(*building).front()) return;
    auto* session = hud->Session();
    const std::int64_t now = session ? session->CurrentTime() : 0;
    const auto slot = hud_detail::Slots(*building).front();
    MapManager* map = hud->Map();
    if (now >= slot->endTime) {
        if (map) map->FinishProduction(building);
        return;
    }
    auto* accessor = hud->GameSession();
    showingSpendDialog = true;
    std::weak_ptr<Panel> weak = Self();
    hud->OpenPopupSpend(
        ReasonsForPurchasing::Production, SpendPanelMode::Overlapping,
        accessor ? accessor->GetProductionFinishCost(*building) : 0, 0, 0, 0, 0, "production_finish_confirm",
        "production_finish_title", "production_finish_body",
        [weak, building](SpendPanelResult result) {
            auto self = std::static_pointer_cast<ProductionPanel>(weak.lock());
            if (!self) return;
            self->showingSpendDialog = false;
            // No Populate here, unlike after a start: the refill comes through
            // OnFinishBuildingProduction.
            if (result == SpendPanelResult::Success && self->hud && self->hud->Map())
                self->hud->Map()->FinishProduction(building);
        },
        nullptr, 0, ResourceKey(slot->id), "");
}

// Runs from Refresh while a slot is running, because the cost of finishing early can change with
// the time left.
void Production::RefreshSlotCost(const std::shared_ptr<Profile::Building>& building) {
    if (!ProductionPanelData || !ProductionPanelData->slotCost || hud == nullptr) return;
    auto& cost = *ProductionPanelData->slotCost;
    // Read just once, before the zero branch can overwrite it. Reading later could pick up the
    // blank prefix and lose the configured one. An empty optional records that no prefix was
    // assigned, which is restored with Unset.
    if (!slotCostPrefixKept) {
        slotCostPrefix = cost.prefix.Assigned() ? std::optional<std::string>(cost.prefix.Value()) : std::nullopt;
        slotCostPrefixKept = true;
    }
    auto* accessor = hud->GameSession();
    const int c = accessor ? accessor->GetProductionFinishCost(*building) : 0;
    if (c != 0) {
        cost.bypass = false;
        cost.SetNumber(c);
        if (slotCostPrefix)
            cost.prefix.SetValue(*slotCostPrefix);
        else
            cost.prefix.Unset();
    } else {
        // With the cost at 0 the prefix is blanked, so no currency mark stands alone. If the cost
        // then returns to 5, the branch above puts the kept prefix back.
        cost.bypass = true;
        cost.prefix.SetValue("");
    }
}

void Production::Refresh() {
    if (!ProductionPanelData || hud == nullptr) return;
    // The timer holds still while the time scale is 0, but the cost below is refreshed regardless.
    if (engine::Time::timeScale() > 0.0 && ProductionPanelData->slotTimer)
        if (auto* session = hud->Session())
            ProductionPanelData->slotTimer->UpdateTimer(static_cast<int>(session->CurrentTime()));
    if (refreshSlotAction) refreshSlotAction();
}

// Setting the selector to None is what makes PopupOpen false. Calling this with no popup open
// leaves the same state, so Populate and Close do not check first.
void Production::ClosePopup() {
    if (!ProductionPanelData) return;
    if (ProductionPanelData->popupSlotSelector) ProductionPanelData->popupSlotSelector->SetCurrentState(Slot::None);
    popupResource.clear();
    SetBlockerEnabled(false);
}

// Runs once; later calls return at the closing flag. The HUD hears OnProductionClosing at the
// start, and OnProductionClosed after the animation and the unload.
void Production::Close() {
    if (closing) return;
    // Read before the base class closes, so the notifications below do not depend on what hud
    // holds afterwards.
    MapHud* owner = hud;
    Panel::Close();
    closing = true;
    ClosePopup();
    listeningToFinish = false;
    if (owner) owner->OnProductionClosing();
    if (!ProductionPanelData) return;
    auto& data = *ProductionPanelData;
    SetGroupInteractable(data.rootCanvasGroup, false);
    std::weak_ptr<Panel> weak = Self();
    auto finish = [weak, owner]() {
        auto self = std::static_pointer_cast<ProductionPanel>(weak.lock());
        if (!self) return;
        self->Unload(MapHudHideMode::Selection, false);
        if (owner) owner->OnProductionClosed();
    };
    auto animate = data.panelAnimate;
    // An animation without length has nothing to play back, so it is treated like a missing one
    // and the panel unloads at once.
    if (!animate || animate->AnimationLength() <= 0.0f) {
        finish();
        return;
    }
    auto once = std::make_shared<sys::SubscriptionId>();
    std::weak_ptr<Animate> weakAnimate = animate;
    *once = animate->reachedStartOfPlaybackEvent.Subscribe([weakAnimate, once, finish]() {
        if (auto held = weakAnimate.lock()) held->reachedStartOfPlaybackEvent.Unsubscribe(*once);
        finish();
    });
    // Started after subscribing, so the event that triggers finish cannot be missed.
    animate->SetAnimateState(Animate::State::Backward);
}

// HasStoreRoute answers false for this panel; a caller that skips that question ends in this
// exception.
void Production::OpenStore(Section) { throw sys::NotImplementedException(); }

// Tells whether a tap belongs to the panel. The blocker lies in its own group and is asked
// separately, since a tap on it closes the popup through Populate's handler.
bool Production::CheckValidUiTapOnChild(const Quorvale::Ui::TouchedObjectInfo& info) {
    if (showingSpendDialog) return true;
    if (!ProductionPanelData) return false;
    auto& data = *ProductionPanelData;
    return (data.rootCanvasGroup && data.rootCanvasGroup->CheckValidUiTapOnChild(info)) ||
           (data.blockerCanvasGroup && data.blockerCanvasGroup->CheckValidUiTapOnChild(info));
}

// Value is read only after Assigned confirms there is one; a flag that was not set counts as off.
bool Production::BlockerEnabled() const {
    return ProductionPanelData && ProductionPanelData->blockerCanvasGroup &&
           ProductionPanelData->blockerCanvasGroup->blocksRaycasts.Assigned() &&
           ProductionPanelData->blockerCanvasGroup->blocksRaycasts.Value();
}

void Production::SetBlockerEnabled(bool value) {
    if (ProductionPanelData && ProductionPanelData->blockerCanvasGroup)
        ProductionPanelData->blockerCanvasGroup->blocksRaycasts.SetValue(value);
}

// The selector is the single record of whether and where the popup is open. Without it the answer
// is None, so PopupOpen is false.
Production::Slot Production::CurrentPopupSlot() const {
    if (!ProductionPanelData || !ProductionPanelData->popupSlotSelector) return Slot::None;
    return ProductionPanelData->popupSlotSelector->CurrentState();
}

}  // namespace Fennmoor
