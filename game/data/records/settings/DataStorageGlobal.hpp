/*
 * Declares one record that holds the game's settings as public members, with structs for the
 * starting currencies, decorations, buildings and chests. Scalars start at zero, strings empty and
 * rarities at Common, but two of the lists start with entries, so a fresh record is not blank.
 * Describe exposes the members by name; code that has the record reads them directly.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/lang/types.hpp"
#include "framework/data/sheets/BaseApplicationData.hpp"
#include "game/data/records/Rarity.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// The game's global tuning. Durations are seconds, percentages whole numbers out of 100.
class DataStorageGlobal : public Quorvale::Data::SharedDefaultDataStorage {
public:
    // The list defaults below fill this struct by position, so id must stay ahead of amount.
    struct Currency {
        std::string id;
        int amount = 0;
        // Compares member by member, so a member added later takes part without further work; the
        // same holds for the other structs.
        friend bool operator==(const Currency&, const Currency&) = default;
        static void Describe(sys::TypeBuilder<Currency>& t);
    };
    struct DefaultDecoration {
        std::string id;
        int xCoord = 0;
        int zCoord = 0;
        friend bool operator==(const DefaultDecoration&, const DefaultDecoration&) = default;
        static void Describe(sys::TypeBuilder<DefaultDecoration>& t);
    };
    // An aggregate filled by position with three ints in a row: swapping level, junction and
    // location would still compile but change what the default below means.
    struct DefaultBuilding {
        std::string id;
        int level = 0;
        int junction = 0;
        int location = 0;  // plot index of the junction
        friend bool operator==(const DefaultBuilding&, const DefaultBuilding&) = default;
        static void Describe(sys::TypeBuilder<DefaultBuilding>& t);
    };
    struct DefaultChest {
        std::string chestId;
        std::string packId;
        std::vector<std::string> cardList;
        int duration = 0;  // opening time
        // The card lists are compared element by element, so the same cards in another order make
        // two chests unequal.
        friend bool operator==(const DefaultChest&, const DefaultChest&) = default;
        static void Describe(sys::TypeBuilder<DefaultChest>& t);
    };

    int affinityBonus = 0;
    int rateCycleSeconds = 0;
    int minimumJunctionPlayPercentage = 0;
    int junctionCapacityDamagePercentage = 0;
    int minimumRepairTimeSeconds = 0;
    int maximumRepairTimeSeconds = 0;
    int hardCurrencyPerDay = 0;
    int hardCurrencyPerDayOfEventCooldown = 0;
    int softBundleSize = 0;
    int happinessThreshold = 0;
    int unlockedJunctions = 0;
    int maximumChestCount = 0;
    int maximumOpenChests = 0;
    int friendChestCount = 0;
    int friendChestCooldown = 0;
    int freeChestCooldown = 0;
    int maximumCityNameLength = 0;
    int maximumEmailAddressLength = 0;
    int prizeCompletionWindow = 0;
    std::string prizeTermsAndConditionsUrl;
    int notificationChestDuration = 0;
    int gamePauseTimeout = 0;
    std::string initialMissionId;
    // A stored 4 is therefore shown as 5; compare levels in the stored form.
    int eventUnlockLevel = 0;  // from 0; shown as value + 1
    std::string merchStoreUrl;
    int socialDecorationLevel = 0;
    int timeToWaitForRackup = 0;
    Rarity uiRarity1 = Rarity::Common;
    Rarity uiRarity2 = Rarity::Common;
    Rarity uiRarity3 = Rarity::Common;
    float baseVehicleSpeed = 0.0f;
    std::string specificStoreUrl;
    float longTapDuration = 0.0f;
    // Starts empty even though defaultCurrencies below does not; the two lists are not tied
    // together here.
    std::vector<std::string> availableCurrencies;
    // The last four are building ids, that is building cards.
    std::vector<Currency> defaultCurrencies{{"soft", 10},  {"hard", 10},  {"localgarage", 10},
                                            {"tacotruck", 10}, {"motel", 10}, {"park", 10}};
    // Starts empty, as does defaultChests, so a fresh record places no decorations.
    std::vector<DefaultDecoration> defaultDecorations;
    // One building: "localbank" at level 0, on junction 0, plot 0.
    std::vector<DefaultBuilding> defaultBuildings{{"localbank", 0, 0, 0}};
    std::vector<DefaultChest> defaultChests;

    // Returns a reference to the member, not a copy: it is valid only while the record lives and
    // shows later changes to the list.
    const std::vector<std::string>& AvailableCurrenctList() const { return availableCurrencies; }

    // A fixed label, since the record has no id of its own.
    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return "Globals"; }

    static void Describe(sys::TypeBuilder<DataStorageGlobal>& t);
};

}  // namespace Fennmoor
