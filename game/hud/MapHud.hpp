/*
 * Declares the object that stands between the map and its panels: the map calls it through the
 * IHud overrides and hears back through the public events. A popup starts in LoadPanel, which
 * lists its handle until the load ends; the open and the closing popups have lists of their own,
 * and the three together tell whether any popup is active. Services are reached through the owning
 * map, some of them cached in mutable fields that const getters fill. The panel header is included
 * below the class, since a nested class can be defined outside only once its enclosing class is
 * complete.
 */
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
#include "framework/ui/nodes/UiDataStorageNodeList.hpp"
#include "framework/ui/nodes/UiTextNodes.hpp"
#include "game/common/MapTypes.hpp"
#include "game/map/MapCamera.hpp"
#include "game/map/MapManager.hpp"
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionManager.hpp"
#include "game/ui/nodes/UiDataStorageNodeJunctionCoinDropAnimationUpdate.hpp"
#include "game/ui/selectors/GameSelectors.hpp"

namespace Quorvale::Social {
// A declaration is enough here, as the class keeps just a raw pointer to it.
class SocialPlatform;
}

namespace Fennmoor {

// These types appear below only behind pointers and smart references, so declaring them keeps
// their headers out of this widely included one. Code that looks inside one must include its
// header itself.
class DataStorageMotd;
class DecorationManager;
class GameUiManager;
class ICommonInitialiser;
class IFennmoorSocialManager;
class IMissionManager;
class UiDataPanelBuildMenu;
class UiDataPanelMapHud;
class UiDataPanelTransforms;
class UiDataPanelVisitMapHud;

using MapHudHideModeSelector = UiDataStorageNodeSelectorMapHudAnimation;

// The managed-object base supplies the owning map through Manager(), and IHud is the face the map
// sees. A method the map needs has to be in IHud and be overridden here; the rest is for the HUD
// and its panels.
class MapManager::MapHud : public Quorvale::ManagedObject<MapManager>, public MapManager::IHud {
public:
    using Common = GameSessionManager::GameSessionCommon;
    using TypeOfSocialMedia = Fennmoor::TypeOfSocialMedia;
    using Section = selector_states::Store;
    using Handle = std::shared_ptr<Quorvale::IAssetHandle>;

    // Only declared here; each is defined elsewhere. As nested classes they may reach the HUD's
    // private members, so a change to those can affect a panel.
    class Panel;
    class StorePanel;
    class PopupSpendPanel;
    class PopupSpendPanelCard;
    class ChestOpening;
    class PopupChestOpeningPanel;
    class EventRackUpPanel;
    class LevelUp;
    class OffersPanel;
    class Offers;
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
    // The widgets over the town (game/hud/overlay).
    class Junction;
    class BuildingIcon;
    class BuildingCoinIcon;
    class BuildingUpgradeIcon;
    class ProductionIcon;
    class ProductionPanel;

    // Goes to the completion of OpenStore together with a string and an int.
    enum class StoreResult { Closed = 0, PurchasedBlueprint = 1, PurchasedCurrency = 2, PurchasedChest = 3 };
    using SpendPanelMode = Fennmoor::MapHudSpendPanelMode;
    using SpendPanelResult = Fennmoor::MapHudSpendPanelResult;
    // Goes to the completion of OpenPopupSpendCard together with an int.
    enum class SpendCardState { Cancelled = 0, Finished = 1, BuyHard = 2 };
    using BuildMenuCompletionMode = Fennmoor::MapHudBuildMenuCompletionMode;
    using DestroyBuildingMode = Fennmoor::MapHudDestroyBuildingMode;
    // Goes to the completion of OpenPremiumPrize together with a string and the age mode.
    enum class PremiumPrizeOperation { Accept = 0, Reject = 1, Expired = 2 };
    using PanelState = Fennmoor::MapHudPanelState;
    // OpenQuitGame serves both questions; the mode tells them apart.
    enum class DecisionMode { QuitGame = 0, IgnorePrize = 1 };
    using ChestOpeningMode = Fennmoor::MapHudChestOpeningMode;
    enum class ChestOpeningResult { Success = 0, CannotAfford = 1 };
    enum class AgeMode { Confirm = 0, Over18 = 1, Under18 = 2 };
    enum class ReasonForViewingOffer { Popup = 0, Store = 1 };

    // Inline statics have one definition for the whole program, so the constants here need no line
    // in a source file.
    static inline const Quorvale::DebugLogging::Category LogCategory{"MapHud"};
    // Load asks for one of these two scenes, and the panel data type it then reads depends on
    // which.
    static inline const char* const OwnTownScene = "uiscene_map_hud";
    static inline const char* const VisitingScene = "uiscene_visiting_map_hud";
    // Written together at the end of the own-town set-up, the progress as a float and the level as
    // an int. Reading either with the other type's getter would miss it.
    static inline const char* const PreviousCityLevelProgressKey = "previousCityLevelProgress";
    static inline const char* const PreviousLevelKey = "previousLevel";
    static inline const char* const MultiplePanelsStoreMessage =
        "It's not possible to open the store with multiple panels open - they need to be manually told to open the "
        "store and "
        "it's unclear which one to tell";

    MapHud();
    ~MapHud() override;

    // Resets the popup lists and lets the city level text update. Runs before Load, whose set-up
    // needs the owning map.
    void OnInitialise(MapManager* owner) override;
    // Releases the camera; a HUD dropped without it would leave the camera's callbacks registered.
    void OnShutdown() override;
    // Takes the HUD's widgets off a town that is about to give way to another game, without
    // shutting the HUD down.
    void OnClose() override;

    // ---- the frame ----
    Handle Load(const Handle& parentHandle);
    // The caller decides when; neither Load nor the set-ups call it. Call it once per HUD.
    void RegisterSessionActions();
    // False when visiting, before the panel has loaded and while the root group's value is unset,
    // so true means that own-town input is really on.
    bool Interactable() const override;
    // Does nothing until the own-town panel has loaded; a value set earlier is lost, not
    // remembered.
    void SetInteractable(bool value);
    bool BuildingRadialInteractable() const override;
    void SetBuildingRadialInteractable(bool value);
    bool DecorationRadialInteractable() const override;
    void SetDecorationRadialInteractable(bool value);
    // Undoes HideHud for the same mode. With Selection it plays the animation and refreshes the
    // badges, but does not switch input or camera on, so a full hide must be ended with another
    // mode.
    void ShowHud(MapHudHideMode mode) override;
    // With Selection the HUD only fades and stays usable, and HudHidden does not become true. The
    // other modes also lock input and drop the camera subscriptions.
    void HideHud(MapHudHideMode mode) override;
    // The animation half of ShowHud, for callers that want the look without the input, camera and
    // badge changes.
    void AnimateHudOn(MapHudHideMode mode) override;
    void AnimateHudOff(MapHudHideMode mode) override;
    // Can be called when nothing is held. It releases this HUD's own hold and no other.
    void EnableMapCamera();
    void DisableMapCamera();
    // Also refreshes the menu badges, but only when it really subscribes; a second call returns
    // early.
    void RegisterMapCameraActions();
    void UnregisterMapCameraActions();
    // Unless guided: the mission popup on a completed mission (only when the mission system was
    // active at set-up) and the rate popup when the rate prompt may show.
    void RegisterMetaGameActions();
    // The profile's current mission has a row of the missions sheet.
    bool MissionsSystemActive() const;
    // The argument is there to fit the camera's event and is not used.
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
    // Passes over popups that are closing, so a panel gets no refresh once it is in the closing
    // list.
    void RefreshPanels();
    // Cancels the loads first and closes the open popups second, so a load that was pending does
    // not open after the sweep.
    void CloseAllPanels();
    int ActivePanelCount() const noexcept;
    // Always leads to a store: the topmost popup with a store route opens it, otherwise the HUD
    // does.
    void OnAddCurrencyPressed(Section section);

    // ---- openers ----
    void OpenBuildMenu(std::function<void(std::string, BuildMenuCompletionMode)> completion) override;
    // Not part of IHud, unlike the build menu's opener above, so the map reaches it only through
    // the HUD's own type.
    void OpenDecorationMenu(std::function<void(std::string)> completion);
    void OpenInfoPanel(const std::string& buildingId, BuildMenuCompletionMode mode,
                       std::shared_ptr<UiDataPanelBuildMenu> buildPanelData,
                       std::function<void(std::string, BuildMenuCompletionMode)> completion,
                       std::function<void()> quit) override;
    void OpenDestroyBuilding(std::function<void()> completion, DestroyBuildingMode mode) override;
    // The completion may be null, as it is when a currency button opens the store.
    void OpenStore(std::function<void(StoreResult, std::string, int)> completion, Section section);
    void OpenPopupSpend(ReasonsForPurchasing reason, SpendPanelMode mode, int hardCost, int softExchangeAmount,
                        int endTime, int hardDisplayOffset, int softDisplayOffset, const std::string& confirmText,
                        const std::string& titleText, const std::string& bodyText,
                        std::function<void(SpendPanelResult)> completion, std::function<void(Section)> openStoreAction,
                        int accumulatedHardCost, const std::string& itemText, const std::string& buildingId) override;
    void OpenPopupSpendCard(const std::string& buildingId, int available,
                            std::function<void(SpendCardState, int)> completion);
    void ClosePopupSpend();
    void ClosePopupSpendCard(std::function<void()> closed);
    void OpenTowerMenu(std::function<void(std::string)> completion) override;
    // A finished mission arrives with its own id and that of the next one, both taken from the
    // notification.
    void OpenMissionPopup(bool completedMission, const std::string& completeId, const std::string& nextId);
    void OpenLevelUp(int cityLevel, std::function<void()> displayed, std::function<void()> completion) override;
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
    void OpenPopupNextJunction(PanelState state) override;
    // A second name for OpenPopupNextJunction, with the same effect.
    void OpenNextLevelJunctionPopUp(PanelState state) { OpenPopupNextJunction(state); }
    void OpenQuitGame(DecisionMode mode, std::function<void()> completion);
    // The purchase sound, a 2D clip "purchase1".
    void PlayPurchaseSound();

    // ---- buttons, badges and missions (game/hud/MapHudButtons.cpp) ----
    static inline const char* const HasSeenDecorationMenuKey = "hasSeenDecorationMenu";
    // The stored "hasSeenDecorationMenu"; the setter saves the store at once.
    static bool HasSeenDecorationMenu();
    // Static, so the mark can be stored without a HUD at hand; the override below only forwards to
    // it for callers that hold an IHud.
    static void StoreHasSeenDecorationMenu(bool value);
    void SetHasSeenDecorationMenu(bool value) override { StoreHasSeenDecorationMenu(value); }
    // An address from data the browser would not open: said once a visit, without the address.
    void LogRefusedAddress(const std::string& message);
    void WireOwnTownButtons();
    void WireVisitingButtons();
    // With a building or decoration selected only deselects; otherwise the quit question.
    void OnQuitPressed();
    void OnMerchPressed();
    void OnHomeButtonPressed();
    void OnGiftButtonPressed();
    // The build and decoration menus' badges.
    void ShowNotifications();
    // Per frame: the achievement, challenge, gift and shop badges.
    void RefreshNotificationIcons();
    // The LAST trigger row of the mission (sheet order); 0 or "" without one.
    int GetMissionTriggerConstantValue(const std::string& missionId) const;
    int GetMissionTriggerDisplayValue(const std::string& missionId) const;
    std::string GetMissionTriggerLeftVariant(const std::string& missionId) const;
    bool GetShowFractionOfMissionComplete(const std::string& missionId) const;
    // Not guided and the mission manager says its system is active.
    bool MissionStripActive() const;
    void RefreshMissionInformation();
    // Resets the stored association and logs in; only a successful login reloads the game with the
    // player's picture and name. `outcome` hears whether it succeeded.
    void FacebookLogin(std::function<void(bool)> outcome = nullptr);
    void AddXpListener(const Common::AddXpAction& action);
    IFennmoorSocialManager* SocialManager() const;
    IMissionManager* MissionManager() const;

    // ---- the on-arrival chain (game/hud/MapHudArrival.cpp) ----
    static inline const char* const CheckedForRenameKey = "checkedForRename";
    static inline const char* const OnboardingCompleteKey = "OnboardingComplete";
    static inline const char* const SeenOfferKeyPrefix = "seen_offer_";
    static inline const char* const SeenSocialDecorationKey = "seen_social_decoration";
    static inline const char* const WhichMenuKey = "whichMenu";
    static inline const char* const PreviousEventScoreKey = "previousEventScore";
    // From the fade-in's end: each step as the continuation of the one before, the handle released
    // at the end.
    void StartArrivalChain();
    bool CheckForMigration(std::function<void()> continueAction);
    bool CheckForTownRename(std::function<void()> completionAction);
    bool CheckForEventChests();
    void CheckForPremiumPrizes(std::function<void()> completionAction);
    void CheckForOffers(std::function<void()> completionAction);
    void CheckForSocialDecorations(std::function<void()> completionAction);
    bool CheckForMotd(std::function<void()> completionAction);
    void CheckForNotificationRequest(std::function<void()> completionAction);
    void EndArrivalChain();
    // The prize popups of the chain, one per prize still listed and not yet shown.
    void ShowNextPremiumPrize(std::shared_ptr<std::vector<std::string>> shown, std::function<void()> completionAction);

    // The chest reveal, the chest confirmation popup and the rack-up (game/hud/rewards).
    void OpenChestOpening(std::shared_ptr<Profile::Chest> chest, std::function<void()> completion);
    void OpenReceivedChest(std::map<std::string, int> cardMap, ChestOpeningMode mode, std::function<void()> completion);
    // The map's retention chest: the session's card counts.
    void OpenReceivedChest(std::shared_ptr<Profile::CardCounts> cards, ChestOpeningMode mode,
                           std::function<void()> completion) override;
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

    // ---- the chest bar (game/hud/MapHudChests.cpp) ----
    void PopulateChests();
    // The slots from the profile's chest list.
    void RefreshChests();
    // Per frame: the slot timers, and a refresh when one runs out.
    void UpdateChests();
    void SetupChest(Quorvale::Ui::UiDataStorageNodeCell& cell, int index);
    void OnChestPressed(Quorvale::Ui::UiDataStorageNodeCell& cell, int index);
    void OpenChest(int index, bool instant);
    void OnOpenChestAction(const Common::OpenChestAction& action);
    // Claims the event chest of the slot and announces the prize.
    void OpenEventChest(int index, const std::string& prizeId, const std::string& cardRank);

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
    // Cost and text come back through the reference arguments and the bool is a separate answer,
    // so callers should set both before the call and look at the result before using them.
    bool GetUpgradeBuildingCost(const Profile::Building* upgradableBuilding, const Profile::Building* buildingInstance,
                                const std::string& buildingId, int& cost, std::string& text) const;
    int GetBuildingConstructionTime(const Profile::Building* buildingInstance, const std::string& buildingId,
                                    bool upgrade) const;
    bool GetAddBuildingCost(const std::string& buildingId, int& cost, std::string& text) const;
    // Adds to the map it is given and needs no HUD, as do the other static Add helpers here.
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

    // ---- what the map asks ----
    float EventInfoYPosition() const override { return eventInfoYPosition; }
    sys::Vector3 GetJunctionRingScreenPosition(int junctionId) const override;
    sys::Vector3 GetEventRingScreenPosition() const override;
    // Same position as GetEventRingScreenPosition, under a second name.
    sys::Vector3 GetEventJunctionRingScreenPosition() const { return GetEventRingScreenPosition(); }
    sys::Vector3 GetBuildMenuScreenPosition() const override;

    // ---- junction rings (game/hud/overlay/MapHudRings.cpp) ----
    void PopulateJunctionRings();
    void AddJunctionRing(int junctionId) override;
    void SetupEventJunctionRing(bool eventActive);
    void ActivateEventJunctionRing() override;
    void RefreshJunctionRings();
    void ClearCachedValue();
    int GetJunctionCapacity(int junctionId);
    int GetJunctionProduced(int junctionId, bool limitCapacity);
    int GetJunctionProductionPercentage(int junctionId);
    int GetJunctionProductionPercentage(int producedLimit, int junctionId);
    void AssignJunctionAnimation();
    float SmoothJunctionProduction(int junctionId, float producedPercentage);
    void CoinDropAnimationUpdated(const UiDataStorageNodeJunctionCoinDropAnimationUpdate::JunctionCoinDropAnimationUpdateInfo& info);
    void PlayCoinAnimation(int junctionId, int buildingLocatorIndex);
    // The event ring's progress through its cooldown; 1 once it is over (a cooldown of 0 is over).
    float EventRingProgress(std::int64_t now) const;

    // ---- building radials and icons (game/hud/overlay/MapHudIcons.cpp) ----
    static inline const sys::Vector3 UpgradeIconWorldOffset{3.0f, 0.0f, 0.0f};
    static inline const sys::Vector3 CoinIconWorldOffset{0.0f, 0.0f, 0.0f};
    void DisplayBuildingRadial(const std::shared_ptr<Profile::Building>& profileBuilding, Rarity rarity) override;
    void HideBuildingRadial() override;
    void DisplayDecorationRadial(const std::shared_ptr<Profile::Decoration>& profileDecoration) override;
    void HideDecorationRadial() override;
    void ValidElementTapOccuredOnBuildingRadial(bool tapWasOnBuildingRadial,
                                                const Quorvale::Ui::TouchedObjectInfo& info);
    void ValidElementTapOccuredOnDecorationRadial(bool tapWasOnDecorationRadial,
                                                  const Quorvale::Ui::TouchedObjectInfo& info);
    bool CheckProductionValidUiTapOnChild(const Quorvale::Ui::TouchedObjectInfo& info);
    void InitialiseIcons();
    void RefreshBuildingUpgradeDisplay(const std::vector<engine::Ref<JunctionLocator>>& junctionLocators);
    void UpdateIconPositions();
    bool DoesLocatorHaveBuilding(int junctionId, int buildingLocatorIndex) const;

    // ---- production icons and the production panel slot (game/hud/overlay/MapHudProduction.cpp) ----
    void PopulateProductionIcons();
    void AddProductionIcon(const std::shared_ptr<Profile::Building>& building, const std::string& productionId) override;
    void RemoveProductionIcon(const std::shared_ptr<Profile::Building>& building) override;
    void RemoveAllProductionIcons();
    void RefreshProductionIcons();
    bool CanCollectBuildingProduction(const Profile::Building& building);
    void OpenProduction(const std::shared_ptr<Profile::Building>& building) override;
    void CloseProduction() override;
    void OnProductionClosing();
    void OnProductionClosed();
    // A plain flag kept by whoever opens and closes the panel; it is not worked out from
    // productionPanel, so the two have to be changed together.
    bool ProductionPanelClosing() const override { return productionPanelClosing; }
    void SetProductionPanelClosing(bool value) { productionPanelClosing = value; }

    // ---- event building display and refreshes (game/hud/overlay/MapHudEventDisplay.cpp) ----
    void OnEventBuildingLoaded(MapEventBuilding& eventBuilding) override;
    void RefreshEventBuildingInfoDisplay(EventBuildingLocator* locator);
    void RefreshEventUnlock();
    void RefreshNextJunctionUnlockLevelButton();
    void RefreshRetentionChestSelector();
    void RefreshOffers();
    void RefreshGiftButton();
    void DisplayEventComingSoon() override;
    void DisplayEventStarting() override;
    void OfferEventJunctionRepair(int endTime, std::function<void(bool)> completion) override;

    // ---- events (the map subscribes them before the HUD loads) ----
    sys::Event<> BuildingDemolishButtonPressedEvent;
    // The own-town set-up ties the button events here to their buttons with a test that the HUD is
    // alive. The HUD does no work of its own on the press; without a subscriber it has no effect.
    sys::Event<> BuildingMoveButtonPressedEvent;
    sys::Event<> NextLevelInformationButtonPressedEvent;
    sys::Event<> SettingsMenuButtonPressedEvent;
    sys::Event<> BuildingInfoButtonPressedEvent;
    // Raised when the building radial's animation reaches the end of playback, not when hiding is
    // asked for, so a subscriber can wait for the picture to be gone.
    sys::Event<> BuildingRadialFullyHiddenEvent;
    sys::Event<> TappedUiOutsideOfBuildingRadial;
    sys::Event<> TappedUIOutsideOfDecorationRadial;
    // Raised by the press on the chest button. The HUD has not collected anything at that moment;
    // that is left to the subscriber.
    sys::Event<> RetentionChestCollectedEvent;
    sys::Event<> ShopButtonPressedEvent;
    sys::Event<> OffersButtonPressedEvent;
    sys::Event<> DecorationButtonPressedEvent;
    sys::Event<> DecorationDemolishButtonPressedEvent;
    sys::Event<> DecorationMoveButtonPressedEvent;
    // The decoration counterpart of BuildingRadialFullyHiddenEvent, driven by the decoration
    // radial's own animation.
    sys::Event<> DecorationRadialFullyHiddenEvent;
    sys::Event<> DecorationConfirmMovePressedEvent;
    sys::Event<> DecorationRotateEvent;
    sys::Event<> EventInfoPressedEvent;
    sys::Event<> MissionInfoPressedEvent;

    // ---- the services, through the owning map ----
    MapManager* Map() const { return Manager(); }
    GameUiManager* UiManager() const;
    // Never returns null; it throws a null reference exception instead.
    Quorvale::Ui::UiManager* UiManagerBase() const;
    Fennmoor::DataManager* DataManager() const;
    std::shared_ptr<Profile> PlayerProfile() const;
    GameSessionManager::IGameCommandSession* Session() const;
    GameSessionManager::IGameSessionAccessor* GameSession() const;
    bool OnboardingGuided() const;
    bool Visiting() const;

    // ---- fields ----
    std::shared_ptr<Quorvale::Ui::UiManager::Panel> panel;
    // Set by the own-town set-up only, so it is null before the load ends and throughout a visit.
    // Many methods use that as their test for having nothing to do.
    std::shared_ptr<UiDataPanelMapHud> panelData;
    // The visiting counterpart of panelData, null in one's own town.
    std::shared_ptr<UiDataPanelVisitMapHud> visitPanelData;
    // Taken from the own-town panel at set-up; the scene may lack it, so test it before use.
    std::shared_ptr<UiDataPanelTransforms> transformsData;
    // Non-null exactly while this HUD is holding the camera off. Clear it through EnableMapCamera,
    // which also disposes the handle.
    std::shared_ptr<MapCamera::DisableHandle> mapCameraDisable;
    // Loads still running. LoadPanel adds a handle and the end of the load, good or bad, removes
    // it.
    std::vector<Handle> panelHandleList;
    // Open popups in opening order, the topmost at the back; the routing of store requests relies
    // on that order.
    std::vector<std::shared_ptr<Panel>> panelList;
    // Popups on their way out. One may still be in panelList as well, which is why the refresh
    // checks here before calling it.
    std::vector<std::shared_ptr<Panel>> panelClosingList;
    // The working copy of RefreshPanels, empty between refreshes. It is a member, so its storage
    // can be used again from frame to frame.
    std::vector<std::shared_ptr<Panel>> panelRefreshList;
    // Starts false and is switched on by OnInitialise. Switching it off freezes the city level
    // text without stopping the rest of the refresh.
    bool canUpdateCityLevel = false;
    void SetCanUpdateCityLevel(bool value) override { canUpdateCityLevel = value; }
    // Not owned; it has to be null or point to an object that outlives its use here.
    Quorvale::Social::SocialPlatform* facebookSocialPlatform = nullptr;
    Handle popupSpendPanelHandle;
    std::shared_ptr<PopupSpendPanel> popupSpendPanel;
    Handle popupSpendCardPanelHandle;
    std::shared_ptr<PopupSpendPanelCard> popupSpendCardPanel;
    std::vector<std::string> rewardIds;
    // One cell per chest slot; slot index = index in the profile's chest list.
    std::vector<std::shared_ptr<Quorvale::Ui::UiDataStorageNodeCell>> chestCellList;
    std::vector<int> cachedJunctionCapacity;
    std::vector<int> cachedJunctionProduced;
    // Starts at -1, which no list index can equal.
    int lastPlayedCoinIndex = -1;
    float eventInfoYPosition = 0.0f;
    // The on-arrival chain's interaction handle, held from the own-town set-up.
    std::shared_ptr<MapManager::Interaction> arrivalInteraction;

    // The overlays' fields.
    std::vector<std::shared_ptr<Junction>> junctionList;
    bool eventJunctionRingActivated = false;
    // Parallel to junctionList: entry i is the subscription of ring i, and OnClose pairs them that
    // way. Adding or removing a ring must keep both in step.
    std::vector<sys::SubscriptionId> coinDropSubscriptions;
    std::vector<std::shared_ptr<BuildingUpgradeIcon>> buildingUpgradeIcons;
    Quorvale::Collections::Generic::Dictionary<int, std::vector<std::shared_ptr<BuildingCoinIcon>>>
        buildingCoinIconsByJunction;
    // The shared pointer used as key keeps its building alive for as long as the icon is listed.
    Quorvale::Collections::Generic::Dictionary<std::shared_ptr<Profile::Building>, std::shared_ptr<ProductionIcon>>
        productionIconMap;
    Handle productionPanelHandle;
    std::shared_ptr<ProductionPanel> productionPanel;
    std::shared_ptr<Profile::Building> productionPanelBuilding;
    bool productionPanelClosing = false;

    // Whether a non-Selection HideHud is in force (a failed popup load shows the HUD again).
    bool HudHidden() const noexcept { return hudHidden; }
    // The ends of the current offer: none without an offer or when its data row is missing.
    std::optional<int> CurrentOfferEndTime();

private:
    // Runs from the load's completion and throws when the panel carries no visiting data.
    void SetUpVisiting(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& loaded);
    // The own-town counterpart; it also registers the meta-game listeners and the camera actions,
    // which the visiting set-up does not.
    void SetUpOwnTown(const std::shared_ptr<Quorvale::Ui::UiManager::Panel>& loaded);
    // Takes the session by reference, as Refresh has already tested it for null.
    void RefreshVisiting(GameSessionManager::IGameCommandSession& session);
    // Accepts a null profile; the texts that come from it then keep their last values.
    void RefreshOwnTown(const std::shared_ptr<Profile>& profile);
    std::optional<int> OfferEndTime(const std::shared_ptr<Profile>& profile);
    void RemoveHandle(const Handle& handle);
    // Serves both errors and exceptions of a load. Besides dropping the handle it keeps the
    // arrival chain moving and brings back a hidden HUD. A cancelled load does not come through
    // here.
    void OnPanelLoadFailed(const Handle& handle);
    Quorvale::Ui::UiDataStorageNodeNumberCountText* Counter(const std::string& type) const;
    std::string Caption(const char* key) const;
    std::string SpriteName(ParameterMap parameters) const;
    // The card cost that applies: the placed building's upgrade, else the type's, else none.
    std::optional<int> ApplicableCardCost(const Profile::Building* building, const std::string& buildingId) const;

    // The services, looked up once: the refresh runs every frame.
    ICommonInitialiser* CommonInitialiser() const;
    // The initialiser that common was cast from. Comparing it with the map's current one shows
    // when the cast has to be done again.
    mutable engine::Ref<Quorvale::Initialiser> commonOwner;
    // Null is a valid cached answer: it means the owner was examined and does not offer the
    // interface.
    mutable ICommonInitialiser* common = nullptr;
    mutable engine::Ref<GameUiManager> uiCache;
    // Filled by the own-town refresh the first time it finds the manager; an empty value is looked
    // up again on the next frame.
    mutable engine::Ref<DecorationManager> decorationsCache;

    // Set before the visiting branch of HideHud, so it holds for both kinds of town.
    bool hudHidden = false;
    // True from subscribing to unsubscribing. It keeps the four subscriptions at one each, and the
    // camera they belong to is in the next field.
    bool cameraActionsRegistered = false;
    engine::Ref<MapCamera> subscribedCamera;
    // Offer ids already reported as missing. Inserting an id tells whether it is new, so the first
    // lookup of a missing offer logs and the second stays silent.
    std::set<std::string> missingOffers;
    bool refusedAddressLogged = false;
    std::set<std::string> missingTriggerMissions;
    // The chain's step waiting on a popup; a popup that never loads hands it on (OnPanelLoadFailed).
    std::function<void()> arrivalContinuation;
    // The load the chain is waiting for. A failed load moves the chain on only if its handle is
    // this one, so other popups that fail do not disturb it.
    Handle arrivalHandle;
    // True while a chain popup is being opened. A load that fails within that call arrives with a
    // null handle, so the handle comparison cannot recognise it and this flag does.
    bool arrivalOpening = false;
    // Notes a failure that came while arrivalOpening was true, for the code that opened the popup
    // to act on afterwards.
    bool arrivalLoadFailed = false;
    // Opens one of the chain's popups with the step that follows it.
    void ArrivalPopup(const std::function<void(std::function<void()>)>& open, std::function<void()> next);
    // The callbacks keep weak pointers to this and give up once it has expired. Keep it as the
    // last field: members are destroyed in reverse order, so it expires before any of the others
    // go.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Fennmoor

#include "game/hud/MapHudPanel.hpp"
#include "game/hud/overlay/MapHudOverlay.hpp"

namespace Fennmoor {

// Starts the load of one popup and keeps its handle listed until the load completes, is cancelled
// or fails. The caller's action and the HUD's bookkeeping hang on the same operation, which the UI
// manager drives.
template <class T>
MapManager::MapHud::Handle MapManager::MapHud::LoadPanel(const std::string& sceneName,
                                                         std::function<void(std::shared_ptr<T>)> loadCompletionAction,
                                                         const Handle& parentHandle,
                                                         std::function<void()> finaliseAction) {
    // Stops a wrong panel type at compile time, with a readable message.
    static_assert(std::is_base_of_v<Panel, T>, "a map popup derives MapManager::MapHud::Panel");
    // The record names the handle once the UI manager has returned it; weakly, since the handle
    // holds this operation.
    auto record = std::make_shared<std::weak_ptr<Quorvale::IAssetHandle>>();
    // Shared with the four outcomes below, since any of them may run before Load has returned.
    // Without it, a load that ended at once would be listed afterwards and never removed.
    auto finished = std::make_shared<bool>(false);
    std::weak_ptr<bool> live = alive;
    auto operation = std::make_shared<Quorvale::DefaultAsynchronousOperation<std::shared_ptr<T>>>();
    // Added ahead of the HUD's own bookkeeping. An empty function is left out, so it cannot be
    // called.
    if (loadCompletionAction) operation->completionAction += std::move(loadCompletionAction);
    operation->completionAction += [this, live, record, finished](std::shared_ptr<T>) {
        *finished = true;
        // For a load that ended within the call the record is still empty, so this passes null,
        // which matches no listed handle.
        if (live.lock()) RemoveHandle(record->lock());
    };
    // A cancel only drops the handle. It was asked for, so unlike a failure it does not bring the
    // hidden HUD back.
    operation->cancelAction += [this, live, record, finished]() {
        *finished = true;
        if (live.lock()) RemoveHandle(record->lock());
    };
    operation->failedAction += [this, live, record, finished](std::shared_ptr<Quorvale::IError> error) {
        *finished = true;
        // Logged before the alive test, so the error is reported even if the HUD has gone.
        if (error) error->Log();
        if (live.lock()) OnPanelLoadFailed(record->lock());
    };
    operation->exceptionAction += [this, live, record, finished](std::exception_ptr exception) {
        *finished = true;
        Quorvale::DebugLogging::LogException(exception);
        // An exception gets the same recovery as a failure; only the logging differs.
        if (live.lock()) OnPanelLoadFailed(record->lock());
    };
    // The callbacks above must all be attached by now, because the operation may already end
    // inside this call.
    Handle handle =
        UiManagerBase()->template Load<T>(sceneName, operation, parentHandle, std::move(finaliseAction), false);
    // A load that ended within the call has nothing left to count.
    if (handle && !*finished) {
        *record = handle;
        // Counted from here on: with nothing else open ActivePanelCount goes from 0 to 1, and back
        // when an outcome removes the handle.
        panelHandleList.push_back(handle);
    }
    // May be null, or belong to a load that has already ended, so holding a handle does not prove
    // that a popup is still on its way.
    return handle;
}

}  // namespace Fennmoor
