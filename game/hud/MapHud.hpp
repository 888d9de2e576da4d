#pragma once
// The map's heads-up display: the own-town or visiting panel with its hide modes, the map camera
// held off while the UI covers the screen, the per-frame refresh, the popups' lists and openers,
// the currency counters and the cost, card and asset-parameter helpers every map panel shares.
// The popups derive MapManager::MapHud::Panel (game/hud/MapHudPanel.hpp).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/lang/event.hpp"
#include "framework/core/managers/ManagedObject.hpp"
#include "framework/ui/UiManager.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "game/common/MapTypes.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapManager.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/ui/selectors/GameSelectors.hpp"

namespace Quorvale::Social {
class SocialPlatform;
}

namespace Fennmoor {

class DataStorageMotd;
class DecorationManager;
class GameUiManager;
class ICommonInitialiser;
class UiDataPanelBuildMenu;
class UiDataPanelMapHud;
class UiDataPanelTransforms;
class UiDataPanelVisitMapHud;

using MapHudHideModeSelector = UiDataStorageNodeSelectorMapHudAnimation;

class MapManager::MapHud : public Quorvale::ManagedObject<MapManager>, public MapManager::IHud {
public:
    using Common = GameSessionManager::GameSessionCommon;
    using TypeOfSocialMedia = Fennmoor::TypeOfSocialMedia;
    using Section = selector_states::Store;
    using Handle = std::shared_ptr<Quorvale::IAssetHandle>;

    class Panel;
    class StorePanel;
    class PopupSpendPanel;
    class PopupSpendPanelCard;
    class ChestOpening;
    class PopupChestOpeningPanel;
    class EventRackUpPanel;
    class LevelUp;
    class OffersPanel;
    class SocialDecorationPanel;
    class MotdPanel;
    class FacebookMigration;
    class PremiumPrizePanel;
    class EventFtuePanel;
    class PopupMissionPanel;
    class PopupNextJunction;
    class PopupQuitGame;
    class PopupRateGamePanel;
    class SocialMenuPanel;
    class TowerMenuPanel;
    class ChallengePanel;
    class AchievementPanel;
    class SettingsMenuPanel;
    class BuildMenuPanel;
    class DecorationMenuPanel;
    class InfoPanel;
    class PopupDestroyBuilding;
    class NameTownPanel;

    enum class StoreResult { Closed = 0, PurchasedBlueprint = 1, PurchasedCurrency = 2, PurchasedChest = 3 };
    enum class SpendPanelMode { Default = 0, Overlapping = 1, OverlappingStore = 2 };
    enum class SpendPanelResult { Closed = 0, Success = 1, Failure = 2 };
    enum class SpendCardState { Cancelled = 0, Finished = 1, BuyHard = 2 };
    enum class BuildMenuCompletionMode { Default = 0, Build = 1, Upgrade = 2 };
    enum class DestroyBuildingMode { Production = 0, OverBuilding = 1, Default = 2 };
    enum class PremiumPrizeOperation { Accept = 0, Reject = 1, Expired = 2 };
    enum class PanelState { NextJunction = 0, EventUnlock = 1 };
    enum class DecisionMode { QuitGame = 0, IgnorePrize = 1 };
    enum class ChestOpeningMode { Normal = 0, Retention = 1, Friend = 2, Event = 3, Purchased = 4, Offer = 5 };
    enum class ChestOpeningResult { Success = 0, CannotAfford = 1 };
    enum class AgeMode { Confirm = 0, Over18 = 1, Under18 = 2 };

    static inline const Quorvale::DebugLogging::Category LogCategory{"MapHud"};
    static inline const char* const OwnTownScene = "uiscene_map_hud";
    static inline const char* const VisitingScene = "uiscene_visiting_map_hud";
    static inline const char* const PreviousCityLevelProgressKey = "previousCityLevelProgress";
    static inline const char* const PreviousLevelKey = "previousLevel";
    static inline const char* const MultiplePanelsStoreMessage =
        "It's not possible to open the store with multiple panels open - they need to be manually told to open the "
        "store and "
        "it's unclear which one to tell";

    MapHud();
    ~MapHud() override;

    void OnInitialise(MapManager* owner) override;
    void OnShutdown() override;
    void OnClose() override;

    // ---- the frame ----
    Handle Load(const Handle& parentHandle);
    void RegisterSessionActions();
    bool Interactable() const override;
    void SetInteractable(bool value);
    bool BuildingRadialInteractable() const override;
    void SetBuildingRadialInteractable(bool value);
    bool DecorationRadialInteractable() const;
    void SetDecorationRadialInteractable(bool value);
    void ShowHud(MapHudHideMode mode);
    void HideHud(MapHudHideMode mode);
    void AnimateHudOn(MapHudHideMode mode);
    void AnimateHudOff(MapHudHideMode mode);
    void EnableMapCamera();
    void DisableMapCamera();
    void RegisterMapCameraActions();
    void UnregisterMapCameraActions();
    // Unless guided: the mission popup on a completed mission (only when the mission system was
    // active at set-up) and the rate popup when the rate prompt may show.
    void RegisterMetaGameActions();
    // The profile's current mission has a row of the missions sheet.
    bool MissionsSystemActive() const;
    void OnCameraZoom(float value);
    void OnCameraTilt(float value);
    void OnCameraRotate(float value);
    void OnCameraZoomTiltRotateEnded();
    static std::string GetLocalisationKey(const std::string& shortKey);
    // The per-frame refresh.
    void Refresh() override;

    // ---- panel lists ----
    template <class T>
    Handle LoadPanel(const std::string& sceneName, std::function<void(std::shared_ptr<T>)> loadCompletionAction,
                     const Handle& parentHandle, std::function<void()> finaliseAction);
    void RefreshPanels();
    void CloseAllPanels();
    int ActivePanelCount() const noexcept;
    void OnAddCurrencyPressed(Section section);

    // ---- openers ----
    void OpenBuildMenu(std::function<void(std::string, BuildMenuCompletionMode)> completion);
    void OpenDecorationMenu(std::function<void(std::string)> completion);
    void OpenInfoPanel(const std::string& buildingId, BuildMenuCompletionMode mode,
                       std::shared_ptr<UiDataPanelBuildMenu> buildPanelData,
                       std::function<void(std::string, BuildMenuCompletionMode)> completion,
                       std::function<void()> quit);
    void OpenDestroyBuilding(std::function<void()> completion, DestroyBuildingMode mode);
    void OpenStore(std::function<void(StoreResult, std::string, int)> completion, Section section);
    void OpenPopupSpend(ReasonsForPurchasing reason, SpendPanelMode mode, int hardCost, int softExchangeAmount,
                        int endTime, int hardDisplayOffset, int softDisplayOffset, const std::string& confirmText,
                        const std::string& titleText, const std::string& bodyText,
                        std::function<void(SpendPanelResult)> completion, std::function<void(Section)> openStoreAction,
                        int accumulatedHardCost, const std::string& itemText, const std::string& buildingId);
    void OpenPopupSpendCard(const std::string& buildingId, int available,
                            std::function<void(SpendCardState, int)> completion);
    void ClosePopupSpend();
    void ClosePopupSpendCard(std::function<void()> closed);
    void OpenTowerMenu(std::function<void(std::string)> completion);
    void OpenMissionPopup(bool completedMission, const std::string& completeId, const std::string& nextId);
    void OpenLevelUp(int cityLevel, std::function<void()> displayed, std::function<void()> completion);
    void OpenMigration(bool isFacebook, std::function<void()> continueAction);
    void OpenNameTown(std::function<void()> completion);
    void OpenOffers(const Profile::Offer& offer, std::function<void()> completion);
    void OpenSocialDecoration(std::function<void()> completion);
    void OpenPremiumPrize(const std::string& prizeId, AgeMode ageMode,
                          std::function<void(PremiumPrizeOperation, std::string, AgeMode)> completion,
                          bool forDecoration);
    void OpenEventFtuePopup(bool fromTower, std::function<void(std::string)> completion);
    void OpenMotd(std::vector<std::shared_ptr<DataStorageMotd>> messages, std::function<void()> completion);
    void OpenSocialMenu(std::function<void(std::string)> completion);
    void OpenChallengeMenu();
    void OpenAchievementMenu();
    void OpenRateGamePopup();
    void OpenPopupNextJunction(PanelState state);
    void OpenNextLevelJunctionPopUp(PanelState state) { OpenPopupNextJunction(state); }
    void OpenQuitGame(DecisionMode mode, std::function<void()> completion);
    // The chest reveal, the chest confirmation popup and the rack-up (game/hud/rewards).
    void OpenChestOpening(std::shared_ptr<Profile::Chest> chest, std::function<void()> completion);
    void OpenReceivedChest(std::map<std::string, int> cardMap, ChestOpeningMode mode, std::function<void()> completion);
    void OpenEventChest(std::map<std::string, int> cardMap, const std::string& eventChestId,
                        std::function<void()> completion);
    void OpenPurchasedChest(std::map<std::string, int> cardMap, const std::string& chestId,
                            std::function<void()> completion);
    void OpenOfferChest(std::map<std::string, int> cardMap, std::function<void()> completion);
    void OpenPopupChestOpening(std::function<void(ChestOpeningResult)> completion, int chestIndex);
    void OpenPopupBuyChest(const std::string& id, int hardCost, std::function<void(ChestOpeningResult)> completion);
    void OpenPopupEventChest(std::function<void(ChestOpeningResult)> completion, const std::string& prizeId);
    void OpenEventRackUp(std::map<std::string, int> cardMap, const std::string& eventChestId, const std::string& eventId,
                         std::function<void()> completion, bool openedChest, bool leagueReward);
    void SettingsMenuButtonPressedListener();

    // ---- currency counters ----
    void InitialiseCurrencies();
    void AnimateCurrencies(const std::string& type, int amount);
    void AnimateCurrencies(const std::string& type, int startValue, int amount);
    void ResetSoftAnimation();
    void ResetHardAnimation();
    void AddCurrencyOperation(const Common::AddCurrencyAction& action);
    void DeductCurrencyOperation(const Common::DeductCurrencyAction& action);
    void OnExchangeHardCurrency(const Common::ExchangeHardCurrencyAction& action);
    void OnPurchaseCard(const Common::PurchaseCardAction& action);

    // ---- cost, card and asset-parameter helpers ----
    using ParameterMap = MapManager::ParameterMap;
    std::string MaximumReachedText() const;
    std::string AlreadyBuiltText() const;
    std::string UnavailableText() const;
    int GetDecorationCardsOwned(const std::string& decorationId) const;
    int GetBuildingCardsOwnedInt(const std::string& buildingId) const;
    std::string GetBuildingCardsOwned(const std::string& buildingId) const;
    std::string GetBuildingLevel(const Profile::Building* building, const std::string& buildingId) const;
    std::string GetBuildingNextLevel(const Profile::Building* building, const std::string& buildingId) const;
    std::string GetBuildingCardsRequired(const Profile::Building* building, const std::string& buildingId) const;
    int GetBuildingCardProgressRequired(const Profile::Building* building, const std::string& buildingId) const;
    float GetBuildingCardProgress(const Profile::Building* building, const std::string& buildingId,
                                  int purchased) const;
    bool GetUpgradeBuildingCost(const Profile::Building* upgradableBuilding, const Profile::Building* buildingInstance,
                                const std::string& buildingId, int& cost, std::string& text) const;
    int GetBuildingConstructionTime(const Profile::Building* buildingInstance, const std::string& buildingId,
                                    bool upgrade) const;
    bool GetAddBuildingCost(const std::string& buildingId, int& cost, std::string& text) const;
    static void AddUiParameters(ParameterMap& parameters);
    void AddSpriteParameters(ParameterMap& parameters) const;
    static void AddEventChestParameters(ParameterMap& parameters, const std::string& eventId,
                                        const std::string& prizeId);
    static void AddChestParameters(ParameterMap& parameters, const std::string& packId, const std::string& packRank);
    std::string GetSocialSpriteReference(TypeOfSocialMedia type) const;
    std::string GetEventChestReference(const std::string& eventId, const std::string& packId) const;
    std::string GetChestReference(const std::string& packId, const std::string& packRank) const;
    std::string GetPurchaseChestReference(const std::string& id) const;
    std::string GetProductionImageReference(const std::string& resource) const;
    ParameterMap GetDecorationSpriteParameters(const std::string& decorationId) const;
    ParameterMap GetTowerSpriteParameters(const std::string& spriteId) const;
    ParameterMap GetBuildingSpriteParameters(const std::string& buildingId, int buildingLevel) const;
    ParameterMap GetVehicleSpriteParameters(const std::string& vehicleId) const;

    // ---- what the map asks (the overlays that answer them come with their own panels) ----
    float EventInfoYPosition() const override { return eventInfoYPosition; }
    sys::Vector3 GetJunctionRingScreenPosition(int junctionId) const override;
    sys::Vector3 GetEventRingScreenPosition() const override;
    sys::Vector3 GetBuildMenuScreenPosition() const override;

    // ---- events (the map subscribes them before the HUD loads) ----
    sys::Event<> BuildingDemolishButtonPressedEvent;
    sys::Event<> BuildingMoveButtonPressedEvent;
    sys::Event<> NextLevelInformationButtonPressedEvent;
    sys::Event<> SettingsMenuButtonPressedEvent;
    sys::Event<> BuildingInfoButtonPressedEvent;
    sys::Event<> BuildingRadialFullyHiddenEvent;
    sys::Event<> TappedUiOutsideOfBuildingRadial;
    sys::Event<> TappedUIOutsideOfDecorationRadial;
    sys::Event<> RetentionChestCollectedEvent;
    sys::Event<> ShopButtonPressedEvent;
    sys::Event<> OffersButtonPressedEvent;
    sys::Event<> DecorationButtonPressedEvent;
    sys::Event<> DecorationDemolishButtonPressedEvent;
    sys::Event<> DecorationMoveButtonPressedEvent;
    sys::Event<> DecorationRadialFullyHiddenEvent;
    sys::Event<> DecorationConfirmMovePressedEvent;
    sys::Event<> DecorationRotateEvent;
    sys::Event<> EventInfoPressedEvent;
    sys::Event<> MissionInfoPressedEvent;

    // ---- the services, through the owning map ----
    MapManager* Map() const { return Manager(); }
    GameUiManager* UiManager() const;
    Quorvale::Ui::UiManager* UiManagerBase() const;
    Fennmoor::DataManager* DataManager() const;
    std::shared_ptr<Profile> PlayerProfile() const;
    GameSessionManager::IGameCommandSession* Session() const;
    GameSessionManager::IGameSessionAccessor* GameSession() const;
    bool OnboardingGuided() const;
    bool Visiting() const;

    // ---- fields ----
    std::shared_ptr<Quorvale::Ui::UiManager::Panel> panel;
    std::shared_ptr<UiDataPanelMapHud> panelData;
    std::shared_ptr<UiDataPanelVisitMapHud> visitPanelData;
    std::shared_ptr<UiDataPanelTransforms> transformsData;
    std::shared_ptr<MapCamera::DisableHandle> mapCameraDisable;
    std::vector<Handle> panelHandleList;
    std::vector<std::shared_ptr<Panel>> panelList;
    std::vector<std::shared_ptr<Panel>> panelClosingList;
    std::vector<std::shared_ptr<Panel>> panelRefreshList;
    bool canUpdateCityLevel = false;
    Quorvale::Social::SocialPlatform* facebookSocialPlatform = nullptr;
    Handle popupSpendPanelHandle;
    std::shared_ptr<PopupSpendPanel> popupSpendPanel;
    Handle popupSpendCardPanelHandle;
    std::shared_ptr<PopupSpendPanelCard> popupSpendCardPanel;
    std::vector<std::string> rewardIds;
    std::vector<int> cachedJunctionCapacity;
    std::vector<int> cachedJunctionProduced;
    int lastPlayedCoinIndex = -1;
    float eventInfoYPosition = 0.0f;
    // The on-arrival chain's interaction handle, held from the own-town set-up.
    std::shared_ptr<MapManager::Interaction> arrivalInteraction;

    // Whether a non-Selection HideHud is in force (a failed popup load shows the HUD again).
    bool HudHidden() const noexcept { return hudHidden; }
    // The ends of the current offer: none without an offer or when its data row is missing.
    std::optional<int> CurrentOfferEndTime();

private:
    void SetUpVisiting(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& loaded);
    void SetUpOwnTown(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& loaded);
    void RefreshVisiting(GameSessionManager::IGameCommandSession& session);
    void RefreshOwnTown(const std::shared_ptr<Profile>& profile);
    std::optional<int> OfferEndTime(const std::shared_ptr<Profile>& profile);
    void RemoveHandle(const Handle& handle);
    void OnPanelLoadFailed(const Handle& handle);
    Quorvale::Ui::UiDataStorageNodeNumberCountText* Counter(const std::string& type) const;
    std::string Caption(const char* key) const;
    std::string SpriteName(ParameterMap parameters) const;
    // The card cost that applies: the placed building's upgrade, else the type's, else none.
    std::optional<int> ApplicableCardCost(const Profile::Building* building, const std::string& buildingId) const;

    // The services, looked up once: the refresh runs every frame.
    ICommonInitialiser* CommonInitialiser() const;
    mutable engine::Ref<Quorvale::Initialiser> commonOwner;
    mutable ICommonInitialiser* common = nullptr;
    mutable engine::Ref<GameUiManager> uiCache;
    mutable engine::Ref<DecorationManager> decorationsCache;

    bool hudHidden = false;
    bool cameraActionsRegistered = false;
    engine::Ref<MapCamera> subscribedCamera;
    std::set<std::string> missingOffers;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor

#include "game/hud/MapHudPanel.hpp"

namespace Fennmoor {

template <class T>
MapManager::MapHud::Handle MapManager::MapHud::LoadPanel(const std::string& sceneName,
                                                         std::function<void(std::shared_ptr<T>)> loadCompletionAction,
                                                         const Handle& parentHandle,
                                                         std::function<void()> finaliseAction) {
    static_assert(std::is_base_of_v<Panel, T>, "a map popup derives MapManager::MapHud::Panel");
    // The record names the handle once the UI manager has returned it; weakly, since the handle
    // holds this operation.
    auto record = std::make_shared<std::weak_ptr<Quorvale::IAssetHandle>>();
    auto finished = std::make_shared<bool>(false);
    std::weak_ptr<bool> live = alive;
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<T>>>();
    if (loadCompletionAction) operation->completionAction += std::move(loadCompletionAction);
    operation->completionAction += [this, live, record, finished](std::shared_ptr<T>) {
        *finished = true;
        if (live.lock()) RemoveHandle(record->lock());
    };
    operation->cancelAction += [this, live, record, finished]() {
        *finished = true;
        if (live.lock()) RemoveHandle(record->lock());
    };
    operation->failedAction += [this, live, record, finished](std::shared_ptr<Quorvale::IError> error) {
        *finished = true;
        if (error) error->Log();
        if (live.lock()) OnPanelLoadFailed(record->lock());
    };
    operation->exceptionAction += [this, live, record, finished](std::exception_ptr exception) {
        *finished = true;
        Quorvale::DebugLogging::LogException(exception);
        if (live.lock()) OnPanelLoadFailed(record->lock());
    };
    Handle handle =
        UiManagerBase()->template Load<T>(sceneName, operation, parentHandle, std::move(finaliseAction), false);
    // A load that ended within the call has nothing left to count.
    if (handle && !*finished) {
        *record = handle;
        panelHandleList.push_back(handle);
    }
    return handle;
}

}  // namespace Fennmoor
