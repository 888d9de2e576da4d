#pragma once
// What the guided onboarding and the event onboarding do alike: the scene's HUD data and guide
// panel loaded, the camera's focus on a state with its minimum wait, the guide's arrow placed and
// a panel tip's transform and dismiss button. Each manager names this a friend; the pieces work on
// its members, so the two flows keep their own rows, texts and log categories.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "engine/core/scene/ref.hpp"
#include "engine/core/services/application.hpp"
#include "engine/core/time/routine.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/ui/UiManager.hpp"
#include "framework/ui/nodes/UiInteractionNodes.hpp"
#include "framework/ui/selectors/UiDataStorageNodeSelector.hpp"
#include "game/common/JunctionTypes.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapManager.hpp"

namespace Fennmoor {

struct GuidedFlowSupport {
    // The first node of the type in the storage's asset, or null.
    template <class TNode>
    static std::shared_ptr<TNode> FindNode(const Quorvale::Ui::UiDataStorage& storage) {
        auto asset = storage.UiAsset();
        if (!asset) return nullptr;
        for (const auto& node : asset->UiDataStorage())
            if (auto found = std::dynamic_pointer_cast<TNode>(node)) return found;
        return nullptr;
    }

    // The scene's HUD data asset (when named) into `slot`, then, when `withPanel`, the guide panel
    // `panelName` into the manager's panel, set up with the manager. `flow` opens the logged
    // failures' names: "" for the onboarding, "event " for the event onboarding.
    template <class TManager, class TNode>
    static void LoadSceneAssets(TManager& manager, Quorvale::Ui::UiManager& ui, const char* hudAsset,
                                std::shared_ptr<TNode> TManager::*slot, bool withPanel, const char* panelName, const std::string& flow,
                                const std::shared_ptr<Quorvale::IAssetHandle>& parentHandle) {
        using Panel = typename TManager::Panel;
        engine::Ref<TManager> self(&manager);
        auto* assets = ui.AssetManager();
        if (assets && hudAsset) {
            auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<Quorvale::Ui::UiDataStorage*>>(
                [self, slot](Quorvale::Ui::UiDataStorage* storage) {
                    if (!self || !storage) return;
                    self.get()->*slot = FindNode<TNode>(*storage);
                });
            operation->failedAction += [name = std::string(hudAsset), flow](std::shared_ptr<Quorvale::IError>) {
                Quorvale::DebugLogging::LogError(TManager::LogCategory, "The " + flow + "onboarding data " + name + " could not be loaded");
            };
            assets->template CloneAsset<Quorvale::Ui::UiDataStorage>(hudAsset, operation, parentHandle);
        }
        if (!withPanel) return;
        auto loaded = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<Panel>>>([self](std::shared_ptr<Panel> guide) {
            if (!self || !guide) return;
            self->panel = guide;
            guide->Setup(self.get());
        });
        const std::string guideName = flow + "guide panel " + panelName;
        loaded->failedAction += [guideName](std::shared_ptr<Quorvale::IError>) {
            Quorvale::DebugLogging::LogError(TManager::LogCategory, "The " + guideName + " could not be loaded");
        };
        ui.Load<Panel>(panelName, loaded, parentHandle, nullptr, false);
    }

    // The map's camera flies to the row's focus target with input blocked; the block lasts until the
    // row's minimum focus time has passed since the flight began, then the row (found again by its
    // state) is presented.
    template <class TManager, class TRow>
    static void FocusThenPresent(TManager& manager, const TRow& row, const char* what) {
        auto block = std::shared_ptr<Quorvale::Ui::UiManager::InputBlocker>(manager.BlockInput());
        const double started = engine::Time::unscaledTime();
        const auto state = row.state;
        engine::Ref<TManager> self(&manager);
        manager.mapManager->Camera()->InterpolateTo(row.focusTarget, [self, block, started, state, what]() mutable {
            if (!self) return;
            const double flight = engine::Time::unscaledTime() - started;
            self->StartManagerRoutine([](TManager* owner, std::shared_ptr<Quorvale::Ui::UiManager::InputBlocker> held,
                                         decltype(state) at, double flown, const char* label) -> engine::Routine {
                const TRow* found = owner->FindStateRow(at);
                const double wait = found ? std::max(0.0, static_cast<double>(found->minimumFocusDuration) - flown) : 0.0;
                if (wait > 0.0) co_await engine::WaitForSecondsRealtime{static_cast<float>(wait)};
                held.reset();
                if (found) owner->Guarded(label, [&] { owner->ProcessPanelState(*found); });
            }(self.get(), std::move(block), state, flight, what));
        });
    }

    // The arrow `offset` screen heights from (x, y, z), pointing along `rotation` degrees.
    static void PlaceArrow(Quorvale::Ui::UiDataStorageNodeTransform& arrow, float x, float y, float z, float rotation, float offset);

    // A tip's panel data beside its transform: the tip's frame over the transform's rectangle, the
    // screen quadrant it lies in and the arrow shown or not.
    template <class TPanelData>
    static void PlaceTip(const TPanelData& data, const Quorvale::Ui::UiDataStorageNodeTransform& transform, bool showArrow) {
        const sys::Rect rectangle = transform.FirstInstanceRectangle();
        const bool bottom = rectangle.y < engine::Device::ScreenHeight() * 0.5f;
        const bool left = rectangle.x < engine::Device::ScreenWidth() * 0.5f;
        if (data.tipTransform) data.tipTransform->screenRectangle.SetValue(rectangle);
        if (data.quadrantSelector)
            data.quadrantSelector->SetCurrentState(Quorvale::Ui::UiDataStorageNodeSelectorQuadrant::GetQuadrant(bottom, left));
        if (data.tipArrowSelector) {
            using Toggle = Quorvale::Ui::selector_detail::ToggleState;
            data.tipArrowSelector->SetCurrentState(showArrow ? Toggle::On : Toggle::Off);
        }
    }

    // The tip row's transform in its panel, or null when the row names none.
    template <class TTip>
    static std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform> FindTipTransform(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& tipPanel,
                                                                                      const TTip& row) {
        if (row.transformIdentifier.empty() || !tipPanel) return nullptr;
        return tipPanel->template FindDataStorageNode<Quorvale::Ui::UiDataStorageNodeTransform>(row.transformIdentifier,
                                                                                                row.transformCustomIdentifier);
    }

    // The arrow at the tip's transform; a transform with nothing registered is a scene fault, logged.
    template <class TManager, class TTip>
    static void PointAtTipTransform(TManager& manager, const Quorvale::Ui::UiDataStorageNodeTransform& transform, const TTip& row) {
        if (transform.InstanceCount() == 0) {
            Quorvale::DebugLogging::LogError(TManager::LogCategory, "Transform data for: " + row.transformIdentifier + "[" +
                                                                        row.transformCustomIdentifier +
                                                                        "] doesn't have any object registered with it. Check the scene");
            return;
        }
        manager.PointArrowAt(transform.FirstInstancePosition(), row.arrowRotation, row.offset);
    }

    // The tip's dismiss button, when the row names one: a press closes the tip's panel and checks
    // the panel for its next tip.
    template <class TManager, class TTip>
    static void SubscribeTipDismiss(TManager& manager, const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& tipPanel, const TTip& row) {
        if (!tipPanel || row.dismissButtonIdentifier.empty()) return;
        auto button = tipPanel->template FindDataStorageNode<Quorvale::Ui::UiDataStorageNodeButton>(row.dismissButtonIdentifier,
                                                                                                   row.dismissButtonCustomIdentifier);
        if (!button) return;
        engine::Ref<TManager> owner(&manager);
        std::weak_ptr<Quorvale::Ui::UiManager::Panel> weakPanel = tipPanel;
        button->pressedAction.Subscribe([owner, weakPanel] {
            auto pressedPanel = weakPanel.lock();
            if (!owner || !pressedPanel) return;
            owner->Guarded("A tip's dismiss button", [&] {
                owner->TipPanelClosed(pressedPanel->Name());
                owner->CheckPanelTip(pressedPanel, pressedPanel->Name(), MiniGameAutoStage::None);
            });
        });
    }

    // The first tip row for the current state, the panel and the stage (a row the sheet switched
    // off passed over) that is not the tip already shown: the guide hides and the tip starts.
    template <class TManager, class TTips>
    static void CheckPanelTip(TManager& manager, const TTips& tipList, const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& uiPanel,
                              const std::string& identifier, MiniGameAutoStage stage) {
        const auto state = manager.CurrentState();
        for (const auto& row : tipList) {
            if constexpr (requires { row.disabled; }) {
                if (row.disabled) continue;
            }
            if (row.state != state || row.uiScreen != identifier || row.miniGameFtueState != stage) continue;
            if (manager.currentTip && *manager.currentTip == row) continue;
            manager.currentTip = row;
            manager.tipPanelSet.insert(identifier);
            manager.HidePanel();
            manager.StartTip(uiPanel, row);
            return;
        }
    }

    // A panel opened or closed: kept among the open panels; while guided on the map, the state
    // row's next-state panel hides the guide when it opens and moves the state on when it closes,
    // and the panel's tips follow it.
    template <class TManager>
    static void PanelChanged(TManager& manager, const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& uiPanel, bool opened,
                             const char* what) {
        if (!uiPanel) return;
        const std::string name = uiPanel->Name();
        if (opened) manager.uiPanelMap[name] = uiPanel;
        else manager.uiPanelMap.erase(name);
        if (!manager.Guided() || manager.mode != TManager::Mode::Map) return;
        manager.Guarded(what, [&] {
            const auto* row = manager.FindStateRow();
            const bool nextStatePanel = row && !row->nextStatePanel.empty() && row->nextStatePanel == name;
            if (opened) {
                if (nextStatePanel) manager.HidePanel();
                manager.CheckPanelTip(uiPanel, name, MiniGameAutoStage::None);
            } else {
                if (nextStatePanel) manager.SetCurrentState(row->nextState);
                manager.TipPanelClosed(name);
                manager.ProcessState();
            }
        });
    }

    // A tip's panel closed: the guide hides once no tip's panel is open.
    template <class TManager>
    static void TipPanelClosed(TManager& manager, const std::string& identifier) {
        if (manager.tipPanelSet.erase(identifier) == 0) return;
        if (manager.tipPanelSet.empty()) manager.HidePanel();
    }
};

}  // namespace Fennmoor
