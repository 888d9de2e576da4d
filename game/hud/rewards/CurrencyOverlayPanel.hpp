#pragma once
// The currency overlay over the map and the junction game: on each currency request it shows up
// to ten icons one after another at the request's screen point, scatters each near it, flies it
// to its counter and counts that counter up to the player's new amount. Icons of a currency with
// no counter on screen end at their scatter point; each request's blockers are released once its
// own icons have ended.
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/maths.hpp"
#include "framework/core/execution/IHandle.hpp"
#include "game/junction/shared/SharedHudPanel.hpp"
#include "game/junction/shared/SharedNotifications.hpp"

namespace Quorvale::Ui {
class UiDataStorageNodeCell;
class UiDataStorageNodeList;
class UiDataStorageNodeNumberCountText;
class UiDataStorageNodeTransform;
}  // namespace Quorvale::Ui

namespace Fennmoor {

class UiDataPanelCurrencies;
class UiDataPanelCurrencyOverlay;
class UiDataPanelTransforms;

class SharedManager::SharedHud::CurrencyOverlayPanel : public SharedManager::SharedHud::Panel {
public:
    static constexpr int numberCap = 10;
    static inline const char* const previousLevelString = "previousLevel";
    static inline const char* const previousProgressString = "previousCityLevelProgress";
    static constexpr float kArrivalDistance = 5.0f;

    // One request's blockers and how many of its icons have not ended yet.
    struct Request {
        int remaining = 0;
        std::shared_ptr<Quorvale::IHandle> levelUpBlocker;
        std::shared_ptr<Quorvale::IHandle> inputBlocker;
    };

    struct CurrencyCell {
        sys::Vector2 currencyTransform;
        std::string currencyType;
        sys::Vector2 currencyTransformToTravelTo;
        float currentLerpTime = 0.0f;
        bool reachedFirstPosition = false;
        bool reachedSecondPosition = false;
        float cellMoveTime = 0.0f;
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell> cell;
        std::shared_ptr<Quorvale::Ui::UiDataStorageNodeTransform> cellTransform;
        // The element's screen position as last written.
        sys::Vector2 position;
        std::shared_ptr<Request> request;
    };

    CurrencyOverlayPanel(std::shared_ptr<Quorvale::IScene> uiScene, Quorvale::Ui::UiDataStorage* uiData);

    void Setup(SharedHud* owner) override;
    void Refresh() override;
    void OnCurrencyAnimateToTarget(const NotificationCurrencyAnimateToTarget& request);
    // Counts the counter of the type from its shown value to target (the experience bar: from the
    // stored fraction to the session's).
    void AnimateCurrency(const std::string& type, int target);

    std::shared_ptr<UiDataPanelCurrencyOverlay> CurrencyOverlayPanelData;
    std::shared_ptr<UiDataPanelCurrencies> CurrenciesTabData;
    std::shared_ptr<UiDataPanelTransforms> TransformsData;
    std::shared_ptr<Quorvale::Ui::UiDataStorageNodeList> currencyList;
    std::vector<CurrencyCell> currencyCellList;
    float spawnTimer = 0.0f;
    float timeToSpawn = 1.0f;
    int currencySpawnIndex = 0;
    float timeToDelay = 1.0f;
    float lerpTime = 3.0f;
    bool AnimatingCurrencies = false;
    int numberRemoved = 0;
    int numberSpawned = 0;
    std::vector<std::shared_ptr<Request>> requests;

private:
    // Moves one shown icon; true when it arrived at its current target this frame.
    bool Move(CurrencyCell& cell, float deltaTime);
    const Quorvale::Ui::UiDataStorageNodeTransform* CounterTransform(const std::string& type) const;
    Quorvale::Ui::UiDataStorageNodeNumberCountText* Counter(const std::string& type) const;
    void ShowIcon(CurrencyCell& cell);
    void EndIcon(std::size_t index);
    void Count(Quorvale::Ui::UiDataStorageNodeNumberCountText& counter, double start, double target, float length,
               std::function<void()> ended);
    static void Release(Request& request);
};

namespace hud_rewards {
// Installs the overlay's loader on the shared HUD of both scenes.
void InstallCurrencyOverlay();
}  // namespace hud_rewards

}  // namespace Fennmoor
