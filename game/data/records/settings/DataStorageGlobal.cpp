/*
 * Describes the global tuning record and the four small structs its lists are made of. Each struct
 * has its own description, which gives the names of its parts, while the record's description
 * lists the scalar settings first and the lists last. A new setting needs both a member in the
 * header and a Field line here; without the line it stays at its initial value as far as this
 * table is concerned.
 */
#include "game/data/records/settings/DataStorageGlobal.hpp"

namespace Fennmoor {

// The nested structs have neither a Base nor a Factory call: they are values inside the record's
// lists, not rows of their own. The plus sign in the registered name marks a type nested in
// DataStorageGlobal.
void DataStorageGlobal::Currency::Describe(sys::TypeBuilder<Currency>& t) {
    t.Named("Fennmoor.DataStorageGlobal+Currency", "Fennmoor");
    t.Field("id", &Currency::id);
    t.Field("amount", &Currency::amount);
}

void DataStorageGlobal::DefaultDecoration::Describe(sys::TypeBuilder<DefaultDecoration>& t) {
    t.Named("Fennmoor.DataStorageGlobal+DefaultDecoration", "Fennmoor");
    t.Field("id", &DefaultDecoration::id);
    t.Field("xCoord", &DefaultDecoration::xCoord);
    t.Field("zCoord", &DefaultDecoration::zCoord);
}

// The struct's list default is written by position in the header, while this table goes by name,
// so the two must be kept in step separately.
void DataStorageGlobal::DefaultBuilding::Describe(sys::TypeBuilder<DefaultBuilding>& t) {
    t.Named("Fennmoor.DataStorageGlobal+DefaultBuilding", "Fennmoor");
    t.Field("id", &DefaultBuilding::id);
    t.Field("level", &DefaultBuilding::level);
    t.Field("junction", &DefaultBuilding::junction);
    t.Field("location", &DefaultBuilding::location);
}

void DataStorageGlobal::DefaultChest::Describe(sys::TypeBuilder<DefaultChest>& t) {
    t.Named("Fennmoor.DataStorageGlobal+DefaultChest", "Fennmoor");
    t.Field("chestId", &DefaultChest::chestId);
    t.Field("packId", &DefaultChest::packId);
    // A list inside a list element: each default chest carries its own vector of card names.
    t.Field("cardList", &DefaultChest::cardList);
    t.Field("duration", &DefaultChest::duration);
}

void DataStorageGlobal::Describe(sys::TypeBuilder<DataStorageGlobal>& t) {
    using G = DataStorageGlobal;
    // The record itself is a row, so it names a base and a factory, unlike the structs above.
    t.Named("Fennmoor.DataStorageGlobal", "Fennmoor")
        .Base<Quorvale::Data::SharedDefaultDataStorage>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageGlobal>);
    t.Field("affinityBonus", &G::affinityBonus);
    t.Field("rateCycleSeconds", &G::rateCycleSeconds);
    t.Field("minimumJunctionPlayPercentage", &G::minimumJunctionPlayPercentage);
    t.Field("junctionCapacityDamagePercentage", &G::junctionCapacityDamagePercentage);
    // The lower and upper repair times are registered as two independent values; their order is
    // not checked here.
    t.Field("minimumRepairTimeSeconds", &G::minimumRepairTimeSeconds);
    t.Field("maximumRepairTimeSeconds", &G::maximumRepairTimeSeconds);
    t.Field("hardCurrencyPerDay", &G::hardCurrencyPerDay);
    t.Field("hardCurrencyPerDayOfEventCooldown", &G::hardCurrencyPerDayOfEventCooldown);
    t.Field("softBundleSize", &G::softBundleSize);
    t.Field("happinessThreshold", &G::happinessThreshold);
    t.Field("unlockedJunctions", &G::unlockedJunctions);
    t.Field("maximumChestCount", &G::maximumChestCount);
    t.Field("maximumOpenChests", &G::maximumOpenChests);
    t.Field("friendChestCount", &G::friendChestCount);
    t.Field("friendChestCooldown", &G::friendChestCooldown);
    t.Field("freeChestCooldown", &G::freeChestCooldown);
    t.Field("maximumCityNameLength", &G::maximumCityNameLength);
    t.Field("maximumEmailAddressLength", &G::maximumEmailAddressLength);
    t.Field("prizeCompletionWindow", &G::prizeCompletionWindow);
    t.Field("prizeTermsAndConditionsUrl", &G::prizeTermsAndConditionsUrl);
    t.Field("notificationChestDuration", &G::notificationChestDuration);
    t.Field("gamePauseTimeout", &G::gamePauseTimeout);
    t.Field("initialMissionId", &G::initialMissionId);
    t.Field("eventUnlockLevel", &G::eventUnlockLevel);
    t.Field("merchStoreUrl", &G::merchStoreUrl);
    t.Field("socialDecorationLevel", &G::socialDecorationLevel);
    t.Field("timeToWaitForRackup", &G::timeToWaitForRackup);
    // The three uiRarity fields are registered but marked Ignore. The mark is set field by field,
    // so it does not carry over to the lines that follow.
    t.Field("uiRarity1", &G::uiRarity1).Ignore();
    t.Field("uiRarity2", &G::uiRarity2).Ignore();
    t.Field("uiRarity3", &G::uiRarity3).Ignore();
    t.Field("baseVehicleSpeed", &G::baseVehicleSpeed);
    t.Field("specificStoreUrl", &G::specificStoreUrl);
    // Marked Ignore as well, while its float neighbour baseVehicleSpeed is not.
    t.Field("longTapDuration", &G::longTapDuration).Ignore();
    t.Field("availableCurrencies", &G::availableCurrencies);
    // The elements are Currency values, so their id and amount come from Currency::Describe; the
    // three lists below rely on their structs' descriptions in the same way.
    t.Field("defaultCurrencies", &G::defaultCurrencies);
    t.Field("defaultDecorations", &G::defaultDecorations);
    t.Field("defaultBuildings", &G::defaultBuildings);
    t.Field("defaultChests", &G::defaultChests);
}

}  // namespace Fennmoor
