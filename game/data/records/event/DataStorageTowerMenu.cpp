/*
 * Registers the tower menu row with the reflection system, giving its name, base type, row factory
 * and members, and shows the row under its event id. All eight colours are registered but flagged
 * Ignore(), which leaves eventId as the one member without that flag.
 */
#include "game/data/records/event/DataStorageTowerMenu.hpp"

namespace Fennmoor {

std::string DataStorageTowerMenu::GetDisplayName(int, const DataStorageNodeList&) const { return eventId; }

void DataStorageTowerMenu::Describe(sys::TypeBuilder<DataStorageTowerMenu>& t) {
    t.Named("Fennmoor.DataStorageTowerMenu", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageTowerMenu>);
    t.Field("eventId", &DataStorageTowerMenu::eventId);
    // The chained Ignore() belongs to the field added in the same statement, so each colour needs
    // its own.
    t.Field("mainColor", &DataStorageTowerMenu::mainColor).Ignore();
    t.Field("textColor", &DataStorageTowerMenu::textColor).Ignore();
    t.Field("backgroundColor", &DataStorageTowerMenu::backgroundColor).Ignore();
    t.Field("textShadowColor", &DataStorageTowerMenu::textShadowColor).Ignore();
    t.Field("buttonColor", &DataStorageTowerMenu::buttonColor).Ignore();
    t.Field("buttonTextColor", &DataStorageTowerMenu::buttonTextColor).Ignore();
    t.Field("socialPanelColor", &DataStorageTowerMenu::socialPanelColor).Ignore();
    t.Field("playerLeagueColor", &DataStorageTowerMenu::playerLeagueColor).Ignore();
}

}  // namespace Fennmoor
