/*
 * Gives an achievement row its label and its field table. Describe ties the record to its base and
 * row factory, then binds each field name to a member, so generic code can work with the row
 * without knowing the class.
 */
#include "game/data/records/metagame/DataStorageAchievementNode.hpp"

namespace Fennmoor {

// The index and the node list are ignored, so the label depends on the row's own id alone.
std::string DataStorageAchievementNode::GetDisplayName(int, const DataStorageNodeList&) const { return achievementId; }

void DataStorageAchievementNode::Describe(sys::TypeBuilder<DataStorageAchievementNode>& t) {
    t.Named("Fennmoor.DataStorageAchievementNode", "Fennmoor")
        .Base<Quorvale::DataManagement::MetaDataStorageNode>()
        .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageAchievementNode>);
    // The compiler checks the member pointer but not the string, so a renamed member needs its
    // string considered separately.
    t.Field("achievementId", &DataStorageAchievementNode::achievementId);
    t.Field("achievementName", &DataStorageAchievementNode::achievementName);
    t.Field("amount", &DataStorageAchievementNode::amount);
    t.Field("amountDisplayed", &DataStorageAchievementNode::amountDisplayed);
    t.Field("xpReward", &DataStorageAchievementNode::xpReward);
    t.Field("hardCurrencyReward", &DataStorageAchievementNode::hardCurrencyReward);
}

}  // namespace Fennmoor
