#pragma once
// The UI manager: owns the open panels. A panel is a scene of its own, loaded additively through
// the asset loader; its root object's UiPanel names its data and its raycasters, canvases and
// occluders. The manager blocks UI input by counted blockers (every load holds one until a frame
// after it completed), tells whether the open panels cover the screen, grants one single-touch
// button per frame and keeps the UI delta time.
#include "engine/lang/errors.hpp"
#include "engine/lang/maths.hpp"
#include "engine/ui/event_system.hpp"
#include "framework/assets/AssetManager.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/execution/IAsynchronousOperationFailure.hpp"
#include "framework/core/helpers/ReleaseToken.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/IAssetHandle.hpp"
#include "framework/core/managers/IAssetLoader.hpp"
#include "framework/core/managers/IScene.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/core/touch/IInputHandlerManager.hpp"
#include "framework/ui/Occluder.hpp"
#include "framework/ui/StandaloneInputModuleExtended.hpp"
#include "framework/ui/UiPanel.hpp"
#include "framework/ui/nodes/IUiNodeHost.hpp"
#include "framework/ui/nodes/UiDataStorageAsset.hpp"
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Quorvale {
class SceneInitialiser;
class SceneManager;
}  // namespace Quorvale

namespace Quorvale::Ui {

class UiManager : public engine::ComponentT<UiManager, Manager>, public IInputHandlerManager, public IUiNodeHost {
public:
    static inline const DebugLogging::Category LogCategory{"UiManager"};
    static constexpr const char* EventSystemObjectName = "UiManagerEventSystem";
    static constexpr const char* GreyscaleMaterialName = "material_ui_defaultgreyscale";

    class Panel;
    class InputBlocker;

    UiManager() = default;
    UiManager(const UiManager& other);
    ~UiManager() override;

    // Opens the panel scene panelName + PanelSuffix(). The returned handle is the scene load's;
    // cancelling it before completion cancels the open. The caller's operation gets the panel, or
    // the failure, exception or cancel; a panel scene that lacks a part ends in the exception
    // path (an invalid-operation error naming the part) and is unloaded again.
    template <class TPanel>
    std::shared_ptr<IAssetHandle> Load(const std::string& panelName,
                                       std::shared_ptr<IAsynchronousOperation<std::shared_ptr<TPanel>>> asynchronousOperation,
                                       std::shared_ptr<IAssetHandle> parentHandle, std::function<void()> finaliseAction,
                                       bool persistLoadedScene);
    void Close(const std::shared_ptr<Panel>& panel);

    // Blocks UI input until the blocker is disposed or dropped.
    std::unique_ptr<InputBlocker> BlockInput();
    bool InputBlocked() const noexcept { return blockInputReferenceCount > 0; }
    int BlockInputReferenceCount() const noexcept { return blockInputReferenceCount; }

    // True while input is blocked, else whether the event system has the pointer over a UI object.
    bool IsHandlingInput(int pointerId) const override;
    // True for the first call in a frame.
    bool AcquireSingleTouch() override;

    std::shared_ptr<UiDataStorageNode> CloneListElement(Panel& panel, UiDataStorageNodeList& list,
                                                        const std::string& customIdentifier, bool disabled);
    template <class T>
    std::shared_ptr<T> CloneListElement(Panel& panel, UiDataStorageNodeList& list, const std::string& customIdentifier,
                                        bool disabled);
    void RemoveListElement(Panel& panel, UiDataStorageNodeList& list, const std::shared_ptr<UiDataStorageNode>& node);
    template <class T>
    void RemoveListElement(Panel& panel, UiDataStorageNodeList& list, const std::shared_ptr<T>& node);

    // The capped unscaled frame time times the UI time scale.
    float DeltaTime() override;
    float TimeScale() const noexcept { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale; }

    bool HasCameraCanvas() const;
    bool IsScreenOccluded() const noexcept { return isScreenOccluded; }
    // There is an occluded area and it overlaps the rectangle with positive extent on both axes.
    bool IsRectangleOccluded(const sys::Rect& rectangle) const;
    bool GetOcclusionArea(sys::Rect& area) const;

    // The manager's initialiser as a scene initialiser (null when it is not one), and its scene
    // manager.
    Quorvale::SceneInitialiser* SceneInitialiser() const;
    Quorvale::SceneManager* SceneManager() const;
    AssetManagement::AssetManager* AssetManager() override { return assetManager_; }
    StandaloneInputModuleExtended* InputModule() const;
    engine::ui::EventSystem* UiEventSystem() const;

    Localisation::ILocalisationConverter* LocalisationConverter() override { return localisationConverter_; }
    void SetLocalisationConverter(Localisation::ILocalisationConverter* converter) { localisationConverter_ = converter; }
    void TriggerNotification(const NotificationManagement::INotification& notification) override { Trigger(notification); }
    sys::Event<const TouchedObjectInfo&>& ValidTapOnUiObjectEvent() override;

    // The open panels, in the order their loads completed.
    const Collections::Generic::List<std::shared_ptr<Panel>>& Panels() const noexcept { return panelList; }

    // The default greyscale material arrives through LoadDefaultAssets.
    virtual bool Ready() const { return static_cast<bool>(greyscaleMaterial_); }
    virtual void LoadDefaultAssets();
    const std::shared_ptr<engine::ui::Material>& GreyscaleMaterial() const noexcept { return greyscaleMaterial_; }
    // Text appended to every panel name.
    virtual std::string PanelSuffix() const { return {}; }

    Execution::UpdateState OnLateUpdate() override;
    void OnCreate() override;

protected:
    void OnInitialise() override;
    void OnDeactivate() override;
    void OnShutdown() override;

private:
    friend class InputBlocker;
    struct ReleaseOnExit;
    struct PanelRollback;
    using MakePanel = std::function<std::shared_ptr<Panel>(std::shared_ptr<IScene>, UiDataStorage*)>;
    using CompletePanel = std::function<void(const std::shared_ptr<Panel>&)>;

    std::shared_ptr<IAssetHandle> LoadPanel(const std::string& panelName, MakePanel make, CompletePanel complete,
                                            std::shared_ptr<IAsynchronousOperationFailure> failure,
                                            std::shared_ptr<IAssetHandle> parentHandle,
                                            std::function<void()> finaliseAction, bool persistLoadedScene);
    void OnPanelSceneLoaded(const std::shared_ptr<IScene>& scene, const std::string& panelName, const MakePanel& make,
                            const CompletePanel& complete, const std::shared_ptr<IAsynchronousOperationFailure>& failure,
                            const std::shared_ptr<InputBlocker>& blocker, bool persistLoadedScene);
    engine::Routine ReleaseAfterFrame(std::shared_ptr<InputBlocker> blocker);
    void AddBlock();
    void RemoveBlock();
    void SetPanelsBlocked(bool blocked);
    void ShutdownSharedAssets(bool persistentToo);

    int blockInputReferenceCount = 0;
    engine::Ref<engine::SceneObject> uiEventSystem;
    AssetManagement::AssetManager* assetManager_ = nullptr;
    Localisation::ILocalisationConverter* localisationConverter_ = nullptr;
    Collections::Generic::List<std::shared_ptr<Panel>> panelList;
    Collections::Generic::List<std::shared_ptr<UiDataStorageAsset>> sharedAssetMap;
    // Load blockers waiting for their frame to pass; released at shutdown at the latest.
    std::vector<std::shared_ptr<InputBlocker>> releasingBlockers_;
    std::int64_t singleTouchFrame = -1;
    std::shared_ptr<engine::ui::Material> greyscaleMaterial_;
    float timeScale = 1.0f;
    bool isScreenOccluded = false;
    sys::Event<const TouchedObjectInfo&> noTaps_;  // while there is no input module
};

// A counted input blocker: Dispose releases it, once; a blocker dropped undisposed releases itself.
class UiManager::InputBlocker {
public:
    explicit InputBlocker(UiManager* manager);

    // A second call is an invalid-operation error "DisableHandle has already been disposed".
    void Dispose() { token.Dispose(); }
    bool Disposed() const noexcept { return token.Disposed(); }

    engine::Ref<UiManager> Manager;

private:
    friend class UiManager;
    // Dispose when not yet disposed; never throws.
    void Release() noexcept { token.Release(); }
    ReleaseToken token;
};

class UiManager::Panel : public ManagedObject<UiManager> {
public:
    Panel(std::shared_ptr<IScene> uiScene, UiDataStorage* uiData);

    std::string Name() const;

    // The panel record of type T in Data: none gives null, one gives it whatever the identifier,
    // several need the identifier (argument error without one), then the first with it or null.
    template <class T>
    std::shared_ptr<T> GetPanelData(const std::string& identifier = {}) const;
    template <class T>
    std::shared_ptr<T> FindDataStorageNode(const std::string& identifier, const std::string& customIdentifier = {}) const;
    template <class T>
    Collections::Generic::List<std::shared_ptr<T>> FindDataStorageNodeList(const std::string& identifier) const;

    bool HasCameraCanvas() const;
    bool GetOcclusionArea(sys::Rect& area) const;
    // Every raycaster of the panel enabled exactly when not blocked.
    void BlockInput(bool blocked);
    void UnloadScene();

    bool Persistent() const noexcept { return persistent; }
    const UiPanel::OccluderList& Occluders() const noexcept { return occluderList; }
    const UiPanel::RaycasterList& Raycasters() const noexcept { return raycasterList; }
    const UiPanel::CanvasList& Canvases() const noexcept { return canvasList; }

    std::shared_ptr<IScene> Scene;
    engine::Ref<UiDataStorage> Data;

    void OnShutdown() override;

private:
    friend class UiManager;
    std::shared_ptr<UiDataStorageAsset> Asset() const;

    UiPanel::OccluderList occluderList;
    UiPanel::RaycasterList raycasterList;
    UiPanel::CanvasList canvasList;
    bool persistent = false;
};

class NotificationUiPanel : public BaseNotification {
public:
    enum class State { Opened = 0, Closed = 1 };
    NotificationUiPanel(std::shared_ptr<UiManager::Panel> panel, State state) : Panel(std::move(panel)), PanelState(state) {}
    std::shared_ptr<UiManager::Panel> Panel;
    State PanelState;
};

class ScreenHasBecomeOccludedByUiNotification : public BaseNotification {};
class ScreenHasStoppedBeingOccludedByUiNotification : public BaseNotification {};

// ----- templates -----

template <class TPanel>
std::shared_ptr<IAssetHandle> UiManager::Load(const std::string& panelName,
                                              std::shared_ptr<IAsynchronousOperation<std::shared_ptr<TPanel>>> asynchronousOperation,
                                              std::shared_ptr<IAssetHandle> parentHandle,
                                              std::function<void()> finaliseAction, bool persistLoadedScene) {
    static_assert(std::is_base_of_v<Panel, TPanel>, "a panel class derives from UiManager::Panel");
    auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(asynchronousOperation);
    MakePanel make = [this](std::shared_ptr<IScene> scene, UiDataStorage* data) -> std::shared_ptr<Panel> {
        return CreateManagedObject<TPanel>(std::move(scene), data);
    };
    CompletePanel complete = [asynchronousOperation](const std::shared_ptr<Panel>& panel) {
        if (asynchronousOperation) asynchronousOperation->OnComplete(std::static_pointer_cast<TPanel>(panel));
    };
    return LoadPanel(panelName, std::move(make), std::move(complete), std::move(failure), std::move(parentHandle),
                     std::move(finaliseAction), persistLoadedScene);
}

template <class T>
std::shared_ptr<T> UiManager::CloneListElement(Panel& panel, UiDataStorageNodeList& list,
                                               const std::string& customIdentifier, bool disabled) {
    auto asset = panel.Asset();
    if (!asset) throw sys::NullReferenceException();
    return asset->template CloneListElement<T>(list, customIdentifier, disabled);
}

template <class T>
void UiManager::RemoveListElement(Panel& panel, UiDataStorageNodeList& list, const std::shared_ptr<T>& node) {
    auto asset = panel.Asset();
    if (!asset) throw sys::NullReferenceException();
    asset->RemoveListElement(sys::TypeOf<T>(), list, node);
}

template <class T>
std::shared_ptr<T> UiManager::Panel::GetPanelData(const std::string& identifier) const {
    if (!Data) throw sys::NullReferenceException();
    auto nodes = Data->template GetDataStorage<T>();
    if (nodes.Count() == 0) return nullptr;
    if (nodes.Count() == 1) return nodes[0];
    if (identifier.empty()) {
        std::string names;
        for (const auto& node : nodes) {
            if (!names.empty()) names += ", ";
            auto [type, exact] = sys::DynamicTypeOf<T>(*node);
            names += (type ? type->Name() : sys::TypeOf<T>().Name()) + "[" + node->identifier + "]";
        }
        throw sys::ArgumentException("There are two configs in the data and no identifier was specified: " + names);
    }
    for (const auto& node : nodes)
        if (node->identifier == identifier) return node;
    return nullptr;
}

template <class T>
std::shared_ptr<T> UiManager::Panel::FindDataStorageNode(const std::string& identifier,
                                                         const std::string& customIdentifier) const {
    auto asset = Asset();
    return asset ? asset->template FindDataStorageNode<T>(identifier, customIdentifier) : nullptr;
}

template <class T>
Collections::Generic::List<std::shared_ptr<T>> UiManager::Panel::FindDataStorageNodeList(const std::string& identifier) const {
    auto asset = Asset();
    return asset ? asset->template FindDataStorageNodeList<T>(identifier) : Collections::Generic::List<std::shared_ptr<T>>{};
}

}  // namespace Quorvale::Ui
