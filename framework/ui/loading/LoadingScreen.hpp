#pragma once
// A loading screen: a panel of its own, loaded once and kept across scene changes, that a
// transition animate node fades in and out. It reports the moment it fully covers the display and
// the moment it has fully gone, to the callers' one-shot handlers and on the notification bus.
#include <memory>
#include <string>

#include "engine/core/scene/component.hpp"
#include "engine/core/scene/ref.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/execution/IAsynchronousOperation.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/IAssetHandle.hpp"
#include "framework/core/notifications/BaseNotification.hpp"
#include "framework/core/notifications/BaseNotificationObject.hpp"
#include "framework/ui/UiManager.hpp"
#include "framework/ui/loading/UiDataPanelLoadingScreen.hpp"

namespace Quorvale::Ui {

class LoadingScreen : public BaseNotificationObject<> {
public:
    enum class DisplayFlags : int { None = 0, Instant = 1, DisposeWhenHidden = 2 };
    using ScreenAction = sys::Delegate<void(std::shared_ptr<LoadingScreen>)>;
    using Callbacks = std::shared_ptr<IAsynchronousOperation<std::shared_ptr<LoadingScreen>>>;

    static inline const DebugLogging::Category logCategory{"LoadingScreen/LoadingScreen"};

    // A screen of type T, set up at once: its panel starts loading as a persistent panel.
    template <class T>
    static std::shared_ptr<T> Create(IInitialiser* initialiser, UiManager* uiManager, const std::string& screenName,
                                     Callbacks callbacks, std::shared_ptr<IAssetHandle> parentHandle) {
        static_assert(std::is_base_of_v<LoadingScreen, T>, "a loading screen class derives from LoadingScreen");
        auto screen = KilnScriptableObject::CreateInstance<T>();
        static_cast<LoadingScreen&>(*screen).Setup(initialiser, uiManager, screenName, std::move(callbacks),
                                                   std::move(parentHandle));
        return screen;
    }

    LoadingScreen() = default;

    // Cancels a pending load, closes the panel, then ends the bus subscriptions.
    void Dispose() override;
    // Keeps the panel and its record, follows the transition's two ends and switches the canvas
    // off. A panel without a record with a transition and a canvas is an invalid-operation error.
    virtual void OnMainPanelLoaded(const std::shared_ptr<UiManager::Panel>& loadedPanel);
    // Canvas on, NotificationLoadingScreenStart, transition forward (with Instant: at its end, and
    // fully visible at once). The handler runs at the next full display. Before Ready: null
    // reference.
    virtual void Display(DisplayFlags flags, ScreenAction onFullyVisible);
    // Transition backward; the handler runs at the next full hide.
    virtual void Hide(ScreenAction onFullyHidden);

    bool Ready() const noexcept { return static_cast<bool>(panel); }
    const std::string& Name() const noexcept { return name; }
    DisplayFlags Flags() const noexcept { return displayFlags; }
    const std::shared_ptr<UiManager::Panel>& Panel() const noexcept { return panel; }
    const std::shared_ptr<UiDataPanelLoadingScreen>& PanelData() const noexcept { return panelData; }
    bool Loading() const noexcept { return static_cast<bool>(panelLoadHandle); }
    UiManager* GetUiManager() const noexcept { return uiManager.get(); }

    // One-shot handler lists: each is emptied when its event comes, before its handlers run.
    OperationEvent<std::shared_ptr<LoadingScreen>> fullyVisibleEvent;
    OperationEvent<std::shared_ptr<LoadingScreen>> fullyHiddenEvent;

protected:
    using BaseNotificationObject::Setup;
    void Setup(IInitialiser* initialiser, UiManager* manager, const std::string& screenName, Callbacks callbacks,
               std::shared_ptr<IAssetHandle> parentHandle);
    std::shared_ptr<LoadingScreen> Self();
    // The initialiser the screen was set up with, or null once its scene is gone (the screen
    // outlives scene changes).
    IInitialiser* LiveInitialiser() const;

    engine::Ref<UiManager> uiManager;
    DisplayFlags displayFlags = DisplayFlags::None;
    std::shared_ptr<UiManager::Panel> panel;
    std::shared_ptr<UiDataPanelLoadingScreen> panelData;
    std::shared_ptr<IAssetHandle> panelLoadHandle;
    std::string name;

private:
    engine::Ref<engine::Component> initialiserObject;
    bool initialiserIsObject = false;

    void OnReachedEnd();
    void OnReachedStart();
    void SetCanvasDisabled(bool disabled);
};

constexpr LoadingScreen::DisplayFlags operator|(LoadingScreen::DisplayFlags a, LoadingScreen::DisplayFlags b) noexcept {
    return static_cast<LoadingScreen::DisplayFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(LoadingScreen::DisplayFlags flags, LoadingScreen::DisplayFlags flag) noexcept {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

// Each carries the screen concerned.
class NotificationLoadingScreenStart : public BaseNotification {
public:
    explicit NotificationLoadingScreenStart(std::shared_ptr<LoadingScreen> screen) : loadingScreen(std::move(screen)) {}
    std::shared_ptr<LoadingScreen> loadingScreen;
};
class NotificationOnLoadingScreenFullyVisible : public BaseNotification {
public:
    explicit NotificationOnLoadingScreenFullyVisible(std::shared_ptr<LoadingScreen> screen) : loadingScreen(std::move(screen)) {}
    std::shared_ptr<LoadingScreen> loadingScreen;
};
class NotificationOnLoadingScreenFullyHidden : public BaseNotification {
public:
    explicit NotificationOnLoadingScreenFullyHidden(std::shared_ptr<LoadingScreen> screen) : loadingScreen(std::move(screen)) {}
    std::shared_ptr<LoadingScreen> loadingScreen;
};

}  // namespace Quorvale::Ui
