/*
 * Takes a loading screen from an asynchronous panel load through display and hiding to disposal.
 * Setup starts the load, and its success handler passes the panel to OnMainPanelLoaded, which
 * hooks up the transition. Display and Hide need that panel and throw without it; they queue the
 * caller's action and start the transition, whose end points raise the queued actions and then the
 * notifications. Handlers given to the load and the transition hold the screen weakly, so neither
 * keeps it alive.
 */
#include "framework/ui/loading/LoadingScreen.hpp"

#include "engine/core/services/exception_report.hpp"
#include "framework/core/logging/IError.hpp"

namespace Quorvale::Ui {

namespace {

// Compares by identity. Callers ask this before closing, since the panel may already have left the
// manager by another route.
bool IsOpen(UiManager& manager, const std::shared_ptr<UiManager::Panel>& panel) {
    for (const auto& open : manager.Panels())
        if (open == panel) return true;
    return false;
}

}  // namespace

std::shared_ptr<LoadingScreen> LoadingScreen::Self() {
    return std::static_pointer_cast<LoadingScreen>(shared_from_this());
}

IInitialiser* LoadingScreen::LiveInitialiser() const {
    // The initialiser is kept as a plain pointer, so for a component the Ref beside it tells
    // whether the object still exists. Other initialisers are returned unchecked.
    if (initialiserIsObject && !initialiserObject) return nullptr;
    return initialiser();
}

void LoadingScreen::Setup(IInitialiser* initialiser, UiManager* manager, const std::string& screenName,
                          Callbacks callbacks, std::shared_ptr<IAssetHandle> parentHandle) {
    if (!manager) throw sys::ArgumentNullException("uiManager");
    std::weak_ptr<KilnScriptableObject> weak = weak_from_this();
    engine::Ref<UiManager> owner(manager);
    // The callbacks object may also implement the failure interface. When it does not, failures
    // and exceptions are logged and a cancel passes silently.
    auto failure = std::dynamic_pointer_cast<IAsynchronousOperationFailure>(callbacks);
    // Shared by all outcomes and by Setup itself, because the load can finish before Load returns
    // its handle.
    auto ended = std::make_shared<bool>(false);
    auto operation = std::make_shared<DefaultAsynchronousOperation<std::shared_ptr<UiManager::Panel>>>(
        [weak, owner, ended, callbacks, failure](std::shared_ptr<UiManager::Panel> loaded) {
            *ended = true;
            auto self = std::static_pointer_cast<LoadingScreen>(weak.lock());
            if (!self) {
                // Nobody holds the screen any more: its panel would stay open for ever.
                if (auto* ui = owner.get(); ui && IsOpen(*ui, loaded)) ui->Close(loaded);
                return;
            }
            // Releasing the handle first means a Dispose made from the completion callback has no
            // finished load to cancel.
            self->panelLoadHandle.reset();
            try {
                self->OnMainPanelLoaded(loaded);
            } catch (...) {
                auto error = std::current_exception();
                DebugLogging::LogError(logCategory, "The loading screen '" + self->name +
                                                        "' cannot use its panel: " + engine::DescribeException(error));
                // OnMainPanelLoaded may have stored the panel before it threw. Clearing both
                // fields makes a later Display throw instead of using a closed panel.
                self->panel.reset();
                self->panelData.reset();
                if (auto* ui = owner.get(); ui && IsOpen(*ui, loaded)) ui->Close(loaded);
                if (failure) failure->OnException(error);
                return;
            }
            // Outside the try block, so an exception from the caller's own handler is not treated
            // as an unusable panel.
            if (callbacks) callbacks->OnComplete(self);
        });
    // Each outcome ends the pending load before it reaches the caller.
    auto drop = [weak, ended] {
        *ended = true;
        if (auto self = weak.lock()) static_cast<LoadingScreen&>(*self).panelLoadHandle.reset();
    };
    operation->failedAction += [drop, failure](std::shared_ptr<IError> error) {
        drop();
        if (failure) failure->OnFailed(error);
        else LogUnhandledFailure(error);
    };
    operation->exceptionAction += [drop, failure](std::exception_ptr error) {
        drop();
        if (failure) failure->OnException(error);
        else DebugLogging::LogError(logCategory, "The loading screen failed to load: " + engine::DescribeException(error));
    };
    operation->cancelAction += [drop, failure] {
        drop();
        if (failure) failure->OnCancel();
    };

    // The base setup, the owner and the name must be in place before Load is called, since an
    // outcome that runs at once already uses them.
    BaseNotificationObject<>::Setup(initialiser);
    auto* component = dynamic_cast<engine::Component*>(initialiser);
    initialiserIsObject = component != nullptr;
    initialiserObject = engine::Ref<engine::Component>(component);
    uiManager = owner;
    name = screenName;
    auto handle = manager->Load<UiManager::Panel>(screenName, operation, std::move(parentHandle), nullptr, true);
    // A load that ended at once has already run its outcome.
    if (!*ended) panelLoadHandle = std::move(handle);
}

void LoadingScreen::OnMainPanelLoaded(const std::shared_ptr<UiManager::Panel>& loadedPanel) {
    if (!loadedPanel) throw sys::ArgumentNullException("panel");
    auto data = loadedPanel->GetPanelData<UiDataPanelLoadingScreen>();
    // Checked once here, so Display and Hide can use the transition without testing it again.
    if (!data || !data->mainLoadingTransition || !data->canvas) {
        throw sys::InvalidOperationException("The panel has no loading screen record with a transition and a canvas: " +
                                             loadedPanel->Name());
    }
    panel = loadedPanel;
    panelData = data;
    std::weak_ptr<KilnScriptableObject> weak = weak_from_this();
    data->mainLoadingTransition->reachedEndOfPlaybackEvent.Subscribe([weak] {
        if (auto self = weak.lock()) static_cast<LoadingScreen&>(*self).OnReachedEnd();
    });
    data->mainLoadingTransition->reachedStartOfPlaybackEvent.Subscribe([weak] {
        if (auto self = weak.lock()) static_cast<LoadingScreen&>(*self).OnReachedStart();
    });
    // The loaded panel stays out of sight until Display enables the canvas.
    SetCanvasDisabled(true);
}

void LoadingScreen::SetCanvasDisabled(bool disabled) {
    if (panelData && panelData->canvas) panelData->canvas->disabled.SetValue(disabled);
}

void LoadingScreen::Display(DisplayFlags flags, ScreenAction onFullyVisible) {
    if (!panelData) throw sys::NullReferenceException();
    displayFlags = flags;
    // The action is queued before the transition is touched, because an instant display reaches
    // its end inside this call and would otherwise miss it.
    fullyVisibleEvent += std::move(onFullyVisible);
    SetCanvasDisabled(false);
    Trigger(NotificationLoadingScreenStart(Self()));
    auto& transition = *panelData->mainLoadingTransition;
    // An instant display is complete at once, so it reports fully visible at once.
    if (HasFlag(flags, DisplayFlags::Instant)) transition.ReachedEndOfPlayback();
    else transition.SetAnimateState(UiDataStorageNodeAnimate::State::Forward);
}

void LoadingScreen::Hide(ScreenAction onFullyHidden) {
    if (!panelData) throw sys::NullReferenceException();
    fullyHiddenEvent += std::move(onFullyHidden);
    // Only starts the backward run; the canvas is disabled or the screen disposed in
    // OnReachedStart.
    panelData->mainLoadingTransition->SetAnimateState(UiDataStorageNodeAnimate::State::Backward);
}

void LoadingScreen::OnReachedEnd() {
    auto self = Self();
    // Handlers added while these run wait for the next full display.
    std::exchange(fullyVisibleEvent, {}).Raise(self);
    Trigger(NotificationOnLoadingScreenFullyVisible(self));
}

void LoadingScreen::OnReachedStart() {
    auto self = Self();
    std::exchange(fullyHiddenEvent, {}).Raise(self);
    Trigger(NotificationOnLoadingScreenFullyHidden(self));
    // The flags of the latest Display decide this, after both the hidden actions and the
    // notification have run.
    if (HasFlag(displayFlags, DisplayFlags::DisposeWhenHidden)) Dispose();
    else SetCanvasDisabled(true);
}

void LoadingScreen::Dispose() {
    // Each member is emptied before it is acted on, so a nested or repeated Dispose finds nothing
    // left to cancel or close. The local handle also stays alive while Cancel runs the outcome
    // that resets the member.
    if (auto handle = std::exchange(panelLoadHandle, nullptr)) handle->Cancel();
    panelData.reset();
    if (auto closing = std::exchange(panel, nullptr)) {
        if (auto* ui = uiManager.get(); ui && IsOpen(*ui, closing)) ui->Close(closing);
    }
    BaseNotificationObject<>::Dispose();
}

}  // namespace Quorvale::Ui
