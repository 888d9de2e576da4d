/*
 * Stamps out one small record class per localisation sheet from a single macro. Each class carries
 * its sheet's title as a compile-time constant and a Describe function that gives the type system
 * its name, base and row factory. RegisterLocalisationAreaTypes has to run before a sheet file
 * that names one of these classes is read. The classes form two groups, one in the global
 * namespace and one in Fennmoor, and the registered name of each follows its group.
 */
#pragma once
// The per-area row classes of the localisation sheets: one per spreadsheet sheet, so that a sheet
// keeps each area's rows under its own record class name. They add nothing to their base.
// The sheet each class is filled from is its SheetName.
#include "framework/data/localisation/LocalisationDataStorageNode.hpp"

// ClassName becomes the C++ type, FullName the name it is registered under, and Sheet the title
// kept in SheetName. A macro cannot tell which namespace it expands in, so FullName is passed by
// hand and must carry the prefix where there is one. Framework names are written out in full
// because the macro expands both outside and inside Fennmoor. Describe ties RowFactory<ClassName>
// to the type, so each class gets its own factory. Keep // comments out of the body: the trailing
// backslash would pull the next line into the comment.
#define FENNMOOR_LOCALISATION_AREA(ClassName, FullName, Sheet)                                        \
    class ClassName : public Quorvale::DataManagement::LocalisationDataStorageNode {                  \
    public:                                                                                          \
        static constexpr const char* SheetName = Sheet;                                              \
        static void Describe(sys::TypeBuilder<ClassName>& t) {                                        \
            t.Named(FullName, "Fennmoor").Base<Quorvale::DataManagement::LocalisationDataStorageNode>(); \
            t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<ClassName>);            \
        }                                                                                            \
    };

// These expand in the global namespace, so the registered name is the bare class name. The sheet
// title cannot be worked out from the class name: LocalisationDataStorageChallenges goes with
// "DailyChallenges", written without a space, and LocalisationDataStorageNewOnboarding goes with
// "Future Onboarding".
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageChallenges, "LocalisationDataStorageChallenges", "DailyChallenges")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageChestOpening, "LocalisationDataStorageChestOpening", "Chest Opening")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageEventElements, "LocalisationDataStorageEventElements", "Event")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageEventWin, "LocalisationDataStorageEventWin", "Event Win")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageLevelUp, "LocalisationDataStorageLevelUp", "Level Up")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageMigration, "LocalisationDataStorageMigration", "Migration")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageNewOnboarding, "LocalisationDataStorageNewOnboarding", "Future Onboarding")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageNextLevelPopup, "LocalisationDataStorageNextLevelPopup", "Next Level Popup")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageNotifications, "LocalisationDataStorageNotifications", "Notifications")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageOnboarding, "LocalisationDataStorageOnboarding", "Onboarding")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageSocial, "LocalisationDataStorageSocial", "Social")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageVehicle, "LocalisationDataStorageVehicle", "Vehicles")

namespace Fennmoor {

// Inside the namespace the registered name takes the "Fennmoor." prefix, and it must stay in step
// with the class name beside it. Similar titles are easy to mix up: "Event Localisation" belongs
// to LocalisationDataStorageEvent here, while plain "Event" belongs to the global
// LocalisationDataStorageEventElements. Likewise "Building Resources" fills
// LocalisationDataStorageProductionResources, not the building class.
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageAchievement, "Fennmoor.LocalisationDataStorageAchievement", "Achievements")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageBuildMenu, "Fennmoor.LocalisationDataStorageBuildMenu", "Build Menu")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageBuilding, "Fennmoor.LocalisationDataStorageBuilding", "Buildings")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageChest, "Fennmoor.LocalisationDataStorageChest", "Chests")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageDecoration, "Fennmoor.LocalisationDataStorageDecoration", "Decorations")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageDecorationMenu, "Fennmoor.LocalisationDataStorageDecorationMenu", "Decoration Menu")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageEvent, "Fennmoor.LocalisationDataStorageEvent", "Event Localisation")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageEventOnboarding, "Fennmoor.LocalisationDataStorageEventOnboarding", "Event Onboarding")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageGameHud, "Fennmoor.LocalisationDataStorageGameHud", "Game HUD")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageGlobal, "Fennmoor.LocalisationDataStorageGlobal", "Global")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageInfoPanel, "Fennmoor.LocalisationDataStorageInfoPanel", "Info Panel")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageMapHud, "Fennmoor.LocalisationDataStorageMapHud", "Map HUD")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageMetagameLoading, "Fennmoor.LocalisationDataStorageMetagameLoading", "Metagame Loading")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageMinigameLoading, "Fennmoor.LocalisationDataStorageMinigameLoading", "Minigame Loading")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageMissionVariable, "Fennmoor.LocalisationDataStorageMissionVariable", "Mission Variables")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageMissions, "Fennmoor.LocalisationDataStorageMissions", "Missions")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageMotd, "Fennmoor.LocalisationDataStorageMotd", "MOTD")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageNetwork, "Fennmoor.LocalisationDataStorageNetwork", "Network")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStoragePopups, "Fennmoor.LocalisationDataStoragePopups", "Popups")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStoragePremiumPrize, "Fennmoor.LocalisationDataStoragePremiumPrize", "Premium Prize")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageProduction, "Fennmoor.LocalisationDataStorageProduction", "Production")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageProductionResources, "Fennmoor.LocalisationDataStorageProductionResources", "Building Resources")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageRackup, "Fennmoor.LocalisationDataStorageRackup", "Rackup")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageSettings, "Fennmoor.LocalisationDataStorageSettings", "Settings")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageStore, "Fennmoor.LocalisationDataStorageStore", "Store")
FENNMOOR_LOCALISATION_AREA(LocalisationDataStorageTips, "Fennmoor.LocalisationDataStorageTips", "Tips")

// Registers every area class, so that sheet files may name them.
void RegisterLocalisationAreaTypes();

}  // namespace Fennmoor

#undef FENNMOOR_LOCALISATION_AREA
