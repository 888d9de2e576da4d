/*
 * Opens and tracks UI panels, each living in a scene of its own, and switches UI input off while a
 * load is under way. A load passes from LoadPanel through the scene operation's callbacks to
 * OnPanelSceneLoaded, which either builds the panel and lists it in panelList or rolls the scene
 * back and reports the error. One shared InputBlocker travels that whole path, and the count
 * behind it decides when the panels' raycasters change. A panel leaves the list in its own
 * OnShutdown, which also announces the closing. OnInitialise must run before a load, since it
 * supplies the asset manager; it also registers the late update that compares the occluded area
 * with the screen.
 */
#include "framework/ui/UiManager.hpp"

#include "engine/core/scene/object.hpp"
#include "engine/core/services/exception_report.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/core/scene/transform.hpp"
#include "engine/lang/json.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/core/helpers/RectExtensions.hpp"
#include "framework/core/managers/SceneInitialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/core/time/TimeHelper.hpp"

namespace Quorvale::Ui {

// ----- input blocking -----

// Releases a load's blocker when the scope ends, however it ends.
struct UiManager::ReleaseOnExit {
    // A reference, not a copy: the shared pointer it names must outlive the guard, as the lambdas'
    // captures do.
    const std::shared_ptr<InputBlocker>& blocker;
    ~ReleaseOnExit() { blocker->Release(); }
};

// Does not raise the count itself. BlockInput calls AddBlock first, so a blocker built directly
// would give back a block that was never taken.
UiManager::InputBlocker::InputBlocker(UiManager* manager)
    : Manager(manager), token([owner = engine::Ref<UiManager>(manager)] {
          // The manager is held through a Ref and tested at release time, because a blocker can
          // outlive it.
          if (owner) owner->RemoveBlock();
      }) {}

std::unique_ptr<UiManager::InputBlocker> UiManager::BlockInput() {
    AddBlock();
    return std::make_unique<InputBlocker>(this);
}

void UiManager::AddBlock() {
    // Only the step from 0 to 1 touches the panels. With two blockers the count goes 0, 1, 2, 1,
    // 0: raycasters go off at the first step and come back at the last.
    if (blockInputReferenceCount++ == 0) SetPanelsBlocked(true);
}

void UiManager::RemoveBlock() {
    // Keeps the count from going negative; from -1 the next AddBlock would miss its test for 0 and
    // leave the panels enabled.
    if (blockInputReferenceCount <= 0) return;
    if (blockInputReferenceCount-- == 1) SetPanelsBlocked(false);
}

void UiManager::SetPanelsBlocked(bool blocked) {
    // Reaches just the panels listed at this moment. One added while the count is already above
    // zero must be blocked separately, as OnPanelSceneLoaded does.
    for (const auto& panel : panelList) panel->BlockInput(blocked);
}

bool UiManager::IsHandlingInput(int pointerId) const {
    // Blocked input counts as handled for every pointer, without asking the event system.
    if (InputBlocked()) return true;
    engine::ui::EventSystem* system = UiEventSystem();
    return system && system->IsPointerOverGameObject(pointerId);
}

bool UiManager::AcquireSingleTouch() {
    std::int64_t frame = engine::Time::frameCount();
    // The stored frame starts at -1, so frame 0 can be granted too. In frame 120 the first call
    // stores 120 and returns true, a second returns false, and frame 121 grants again.
    if (frame == singleTouchFrame) return false;
    singleTouchFrame = frame;
    return true;
}

// The scale is applied after the cap, so the result can exceed it: a capped time of 0.1 at scale 2
// gives 0.2.
float UiManager::DeltaTime() { return Helper::TimeHelper::CappedUnscaledDeltaTime() * timeScale; }

// ----- parts -----

UiManager::UiManager(const UiManager& other)
    : NotificationManagement::INotificationListener(),
      ComponentT(other),
      IInputHandlerManager(),
      IUiNodeHost(),
      timeScale(other.timeScale) {}

UiManager::~UiManager() = default;

void UiManager::OnCreate() {
    Manager::OnCreate();
    panelList.Clear();
    sharedAssetMap.Clear();
}

Quorvale::SceneInitialiser* UiManager::SceneInitialiser() const {
    return dynamic_cast<Quorvale::SceneInitialiser*>(Initialiser());
}

Quorvale::SceneManager* UiManager::SceneManager() const {
    Quorvale::SceneInitialiser* initialiser = SceneInitialiser();
    // Null when the initialiser is not a scene initialiser, or when its scene manager is of
    // another type.
    return initialiser ? dynamic_cast<Quorvale::SceneManager*>(initialiser->SceneManager()) : nullptr;
}

engine::ui::EventSystem* UiManager::UiEventSystem() const {
    return uiEventSystem ? uiEventSystem->GetComponent<engine::ui::EventSystem>() : nullptr;
}

StandaloneInputModuleExtended* UiManager::InputModule() const {
    return uiEventSystem ? uiEventSystem->GetComponent<StandaloneInputModuleExtended>() : nullptr;
}

sys::Event<const TouchedObjectInfo&>& UiManager::ValidTapOnUiObjectEvent() {
    StandaloneInputModuleExtended* module = InputModule();
    // The event is chosen at the moment of the call. A handler added to noTaps_ before
    // OnInitialise has created the module is not carried over to the module's event.
    return module ? module->validTapOnUiObjectEvent() : noTaps_;
}

std::shared_ptr<UiDataStorageNode> UiManager::CloneListElement(Panel& panel, UiDataStorageNodeList& list,
                                                               const std::string& customIdentifier, bool disabled) {
    auto asset = panel.Asset();
    // The asset is null when the panel's Data is gone or has no asset; both end in this exception,
    // not in a null result.
    if (!asset) throw sys::NullReferenceException();
    return asset->CloneListElement(list, customIdentifier, disabled);
}

void UiManager::RemoveListElement(Panel& panel, UiDataStorageNodeList& list, const std::shared_ptr<UiDataStorageNode>& node) {
    auto asset = panel.Asset();
    if (!asset) throw sys::NullReferenceException();
    asset->RemoveListElement(list, node);
}

// ----- life cycle -----

void UiManager::OnInitialise() {
    assetManager_ = Initialiser()->AcquireManager<AssetManagement::AssetManager>();
    // Created once and made persistent so that it outlasts scene changes. Panel scenes lose their
    // own event system on loading and depend on this one.
    if (!uiEventSystem) {
        engine::SceneObject* object = engine::SceneObject::Create(EventSystemObjectName);
        object->AddComponent<engine::ui::EventSystem>();
        object->AddComponent<StandaloneInputModuleExtended>();
        engine::MakePersistent(object);
        uiEventSystem = engine::Ref<engine::SceneObject>(object);
    }
    RegisterForUpdate(Execution::UpdateType::LateUpdate);
}

void UiManager::ShutdownSharedAssets(bool persistentToo) {
    // Walks a copy because each pass removes an entry from sharedAssetMap.
    auto copy = sharedAssetMap;
    for (const auto& asset : copy) {
        if (!persistentToo && asset->Persistent()) continue;
        // Caught per asset: one that throws is logged and still leaves the map, and the rest get
        // their turn.
        try {
            asset->Shutdown();
            asset->Unload();
        } catch (...) {
            DebugLogging::LogException(std::current_exception(), this);
        }
        sharedAssetMap.Remove(asset);
    }
}

void UiManager::OnDeactivate() {
    // Persistent assets stay initialised through a deactivation; only OnShutdown drops them as
    // well.
    ShutdownSharedAssets(false);
    Manager::OnDeactivate();
}

void UiManager::OnShutdown() {
    UnregisterForUpdate(Execution::UpdateType::LateUpdate);
    ShutdownSharedAssets(true);
    sharedAssetMap.Clear();
    // A copy again, since Panel::OnShutdown takes panels out of panelList.
    auto panels = panelList;
    for (const auto& panel : panels)
        if (panel->persistent) panel->UnloadScene();
    // The exchange empties the member first, so the loop owns its list. A ReleaseAfterFrame that
    // still resumes later finds nothing to erase, and its second Release has no effect.
    for (auto& blocker : std::exchange(releasingBlockers_, {})) blocker->Release();
    if (uiEventSystem) engine::Destroy(uiEventSystem.get());
    uiEventSystem = engine::Ref<engine::SceneObject>();
    Manager::OnShutdown();
}

// ----- opening and closing -----

std::shared_ptr<IAssetHandle> UiManager::LoadPanel(const std::string& panelName, MakePanel make, CompletePanel complete,
                                                   std::shared_ptr<IAsynchronousOperationFailure> failure,
                                                   std::shared_ptr<IAssetHandle> parentHandle,
                                                   std::function<void()> finaliseAction, bool persistLoadedScene) {
    // Checked before input is blocked, so this throw leaves nothing to undo.
    if (!assetManager_) throw sys::InvalidOperationException("UiManager has no asset manager to load panels with");
    // Turned into a shared pointer because all the callbacks below hold the same blocker and
    // whichever one runs releases it.
    std::shared_ptr<InputBlocker> blocker = BlockInput();
    auto sceneOperation = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<IScene>>>();
    engine::Ref<UiManager> self(this);
    sceneOperation->completionAction += [self, panelName, make, complete, failure, blocker,
                                         persistLoadedScene](std::shared_ptr<IScene> scene) {
        if (!self) {
            blocker->Release();
            return;
        }
        self->OnPanelSceneLoaded(scene, panelName, make, complete, failure, blocker, persistLoadedScene);
    };
    // The blocker goes on every way out, even when the caller's handler throws.
    sceneOperation->cancelAction += [failure, blocker] {
        // Declared before the handler is called, so its destructor runs afterwards: the caller's
        // handler still sees input blocked.
        ReleaseOnExit guard{blocker};
        if (failure) failure->OnCancel();
    };
    sceneOperation->exceptionAction += [failure, blocker](std::exception_ptr exception) {
        ReleaseOnExit guard{blocker};
        // The failure is null when the caller passed no operation or one without the failure
        // interface; the exception is then logged so that it does not vanish.
        if (failure)
            failure->OnException(exception);
        else
            DebugLogging::LogException(exception);
    };
    sceneOperation->failedAction += [failure, blocker](std::shared_ptr<IError> error) {
        ReleaseOnExit guard{blocker};
        if (failure) failure->OnFailed(std::move(error));
    };
    try {
        // The suffix goes into the scene name only; error messages further on show the bare
        // panelName.
        return assetManager_->LoadAssetScene(panelName + PanelSuffix(), sceneOperation, std::move(parentHandle),
                                             std::move(finaliseAction), persistLoadedScene);
    } catch (...) {
        // A throw from the loader itself need not reach any callback, so the block is given back
        // here. If a callback did run first, the second Release does nothing.
        blocker->Release();
        throw;
    }
}

// Undoes a panel load that did not make its panel, however it failed: the primary storage is
// shut down again once initialised, the scene unloaded and the input given back. A step that
// fails is logged and the others still run.
struct UiManager::PanelRollback {
    UiManager& manager;
    IScene& scene;
    InputBlocker& blocker;
    // Set only after Initialise has returned, so a storage whose Initialise threw is not shut
    // down.
    UiDataStorage* initialised = nullptr;
    bool kept = false;

    ~PanelRollback() {
        if (kept) return;
        if (initialised) Logged([this] { initialised->Shutdown(); });
        Logged([this] { scene.Unload(true); });
        blocker.Release();
    }
    // Called from a destructor, where an escaping exception would end the program; hence noexcept
    // with the catch inside.
    template <class F>
    void Logged(F step) noexcept {
        try {
            step();
        } catch (...) {
            DebugLogging::LogException(std::current_exception(), &manager);
        }
    }
};

void UiManager::OnPanelSceneLoaded(const std::shared_ptr<IScene>& scene, const std::string& panelName,
                                   const MakePanel& make, const CompletePanel& complete,
                                   const std::shared_ptr<IAsynchronousOperationFailure>& failure,
                                   const std::shared_ptr<InputBlocker>& blocker, bool persistLoadedScene) {
    std::shared_ptr<Panel> panel;
    // Carried out of the inner block so that the rollback finishes first. By the time the failure
    // handler hears of the error, the unload has been requested and this load's block is gone.
    std::exception_ptr error;
    {
        PanelRollback rollback{*this, *scene, *blocker};
        try {
            UiPanel* uiPanel = nullptr;
            // Searches root objects only and takes the first that has a UiPanel.
            for (engine::SceneObject* root : scene->RootGameObjectList())
                if ((uiPanel = root->GetComponent<UiPanel>())) break;
            if (!uiPanel) throw sys::InvalidOperationException("Could not find the UiPanel object in the scene: " + panelName);
            UiDataStorage* primary = uiPanel->PrimaryDataStorage();
            if (!primary) throw sys::InvalidOperationException("Panel's dataStorage field is null in the scene: " + panelName);
            primary->Initialise(this);
            rollback.initialised = primary;
            engine::ui::EventSystem* removable = uiPanel->RemovableEventSystem();
            if (!removable) throw sys::InvalidOperationException("Panel's eventSystem field is null in scene: " + panelName);
            // Removes the scene object holding the panel scene's own event system, leaving the
            // manager's persistent one in charge.
            engine::Destroy(&removable->sceneObject());
            const auto& secondary = uiPanel->SecondaryDataStorage();
            if (!secondary)
                throw sys::InvalidOperationException("Panel's secondard data storage node list is null in scene: " + panelName);
            for (const auto& storage : *secondary) {
                // Empty slots in the list are tolerated, while a missing list is an error.
                if (!storage) continue;
                auto asset = storage->UiAsset();
                // Several panels may name the same shared asset. The first one initialises it, and
                // later ones find it in the map and skip it until ShutdownSharedAssets removes it.
                // It is added after Initialise, so a throwing one is not recorded.
                if (asset && !sharedAssetMap.Contains(asset)) {
                    storage->Initialise(this);
                    sharedAssetMap.Add(asset);
                }
            }
            panel = make(scene, primary);
            panel->occluderList = uiPanel->Occluders();
            panel->raycasterList = uiPanel->Raycasters();
            panel->canvasList = uiPanel->Canvases();
            panel->persistent = persistLoadedScene;
            // Must stay the last step: anything thrown before it triggers the rollback.
            rollback.kept = true;
        } catch (...) {
            // No panel: nothing of the load stays behind, the input comes back and the caller hears why.
            error = std::current_exception();
        }
    }
    if (error) {
        DebugLogging::LogError(LogCategory, engine::DescribeException(error));
        if (failure) failure->OnException(error);
        return;
    }

    // Listed before the caller is told, so Panels() already contains the panel inside the
    // completion handler.
    panelList.Add(panel);
    // Needed because the load's own blocker already holds the count at 1 or more, so no 0 to 1
    // step will come to disable this new panel's raycasters.
    panel->BlockInput(true);
    try {
        complete(panel);
    } catch (...) {
        // The caller's own fault: the panel is open all the same, and its blocker still goes.
        DebugLogging::LogException(std::current_exception(), this);
    }
    // Held until a frame has passed; a routine that cannot start drops it, which releases it.
    releasingBlockers_.push_back(blocker);
    try {
        StartCoroutine(ReleaseAfterFrame(blocker));
    } catch (...) {
        DebugLogging::LogException(std::current_exception(), this);
        std::erase(releasingBlockers_, blocker);
        blocker->Release();
    }
    if (persistLoadedScene) {
        PersistManagedObject(panel.get());
        scene->Persist();
    }
    Trigger(NotificationUiPanel(panel, NotificationUiPanel::State::Opened));
}

// The blocker is taken by value so that the suspended routine owns a share of it; a reference
// could dangle after the first wait.
engine::Routine UiManager::ReleaseAfterFrame(std::shared_ptr<InputBlocker> blocker) {
    // A pass of the update loop may still belong to the load's own frame.
    const std::int64_t loadFrame = engine::Time::frameCount();
    // Strictly greater: a panel completed in frame 300 gets its input back in frame 301 at the
    // earliest.
    co_await engine::WaitUntil{[loadFrame] { return engine::Time::frameCount() > loadFrame; }};
    std::erase(releasingBlockers_, blocker);
    blocker->Release();
}

// Removal from panelList and the Closed notification are left to Panel::OnShutdown.
void UiManager::Close(const std::shared_ptr<Panel>& panel) {
    if (!panel) throw sys::ArgumentNullException("panel");
    ReleaseManagedObject(panel.get());
    panel->UnloadScene();
}

// ----- occlusion -----

bool UiManager::HasCameraCanvas() const {
    for (const auto& panel : panelList)
        if (panel->HasCameraCanvas()) return true;
    return false;
}

bool UiManager::GetOcclusionArea(sys::Rect& area) const {
    area = sys::Rect::zero;
    bool any = false;
    for (const auto& panel : panelList) {
        sys::Rect panelArea;
        if (!panel->GetOcclusionArea(panelArea)) continue;
        // The first area replaces the zero rectangle instead of being joined to it, which could
        // stretch the result to the origin: a single area from x 100 to 200 stays 100 to 200, not
        // 0 to 200.
        area = any ? RectExtensions::Union(area, panelArea) : RectExtensions::NonInverted(panelArea);
        any = true;
    }
    return any;
}

bool UiManager::IsRectangleOccluded(const sys::Rect& rectangle) const {
    sys::Rect area;
    return GetOcclusionArea(area) && area.Overlaps(rectangle);
}

Execution::UpdateState UiManager::OnLateUpdate() {
    sys::Vector2 screen = engine::ui::Canvas::ScreenSize();
    // Occluded here means overlapped, not fully covered: on a 1920 by 1080 screen, an area of 100
    // by 100 in one corner is enough.
    bool occluded = IsRectangleOccluded(sys::Rect(0.0f, 0.0f, screen.x, screen.y));
    if (occluded != isScreenOccluded) {
        // Stored before the notification, so a listener reading IsScreenOccluded gets the new
        // value. Comparing with the old one limits notifications to actual changes.
        isScreenOccluded = occluded;
        if (occluded)
            Trigger(ScreenHasBecomeOccludedByUiNotification());
        else
            Trigger(ScreenHasStoppedBeingOccludedByUiNotification());
    }
    return Execution::UpdateState::Updating;
}

void UiManager::LoadDefaultAssets() {
    if (!assetManager_) throw sys::InvalidOperationException("UiManager has no asset manager to load its default assets with");
    engine::Ref<UiManager> self(this);
    // A failure keeps Ready false; the operation's default handling logs it.
    auto operation =
        std::make_shared<DefaultAsynchronousOperation<engine::ui::MaterialAsset*>>([self](engine::ui::MaterialAsset* asset) {
            // A null asset leaves the material unset, so Ready stays false just as after a
            // failure.
            if (self && asset) self->greyscaleMaterial_ = asset->material();
        });
    assetManager_->LoadAsset<engine::ui::MaterialAsset>(GreyscaleMaterialName, operation, nullptr, nullptr, true);
}

// ----- panels -----

UiManager::Panel::Panel(std::shared_ptr<IScene> uiScene, UiDataStorage* uiData)
    : Scene(std::move(uiScene)), Data(uiData) {}

std::string UiManager::Panel::Name() const { return Scene ? Scene->Name() : std::string(); }

std::shared_ptr<UiDataStorageAsset> UiManager::Panel::Asset() const { return Data ? Data->UiAsset() : nullptr; }

bool UiManager::Panel::HasCameraCanvas() const {
    for (const auto& canvas : canvasList)
        if (canvas && canvas->renderMode() != engine::ui::RenderMode::ScreenSpaceOverlay) return true;
    return false;
}

bool UiManager::Panel::GetOcclusionArea(sys::Rect& area) const {
    area = sys::Rect::zero;
    bool any = false;
    for (const auto& occluder : occluderList) {
        sys::Rect occluded;
        if (!occluder || !occluder->GetOccludedArea(occluded)) continue;
        // Joined as in the manager's version, with occluders that are gone or report no area left
        // out.
        area = any ? RectExtensions::Union(area, occluded) : RectExtensions::NonInverted(occluded);
        any = true;
    }
    return any;
}

void UiManager::Panel::BlockInput(bool blocked) {
    for (const auto& raycaster : raycasterList)
        if (raycaster) raycaster->SetEnabled(!blocked);
}

void UiManager::Panel::UnloadScene() {
    if (Scene) Scene->Unload(true);
}

void UiManager::Panel::OnShutdown() {
    if (UiManager* owner = Manager()) {
        // Looked up by raw address, as only this is at hand. A panel that is not in the list is
        // closed without a notification.
        auto self = std::find_if(owner->panelList.begin(), owner->panelList.end(),
                                 [this](const std::shared_ptr<Panel>& p) { return p.get() == this; });
        if (self != owner->panelList.end()) {
            // Copied before Remove drops the list's share, so the notification can still carry the
            // panel. Listeners then find Panels() already without it.
            std::shared_ptr<Panel> keep = *self;
            owner->panelList.Remove(keep);
            owner->Trigger(NotificationUiPanel(keep, NotificationUiPanel::State::Closed));
        }
    }
    // Runs whether or not the manager still exists. Errors are logged here so that the base
    // class's shutdown below is still reached.
    if (Data) {
        try {
            Data->Shutdown();
            Data->Unload();
        } catch (...) {
            DebugLogging::LogException(std::current_exception());
        }
    }
    ManagedObject<UiManager>::OnShutdown();
}

}  // namespace Quorvale::Ui
