/*
 * Declares the record for one achievement: plain values that start empty or zero, a label override
 * and the static description that registers them.
 */
#pragma once
#include <string>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

class DataStorageAchievementNode : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    std::string achievementId;
    std::string achievementName;
    int amount = 0;           // progress needed
    // Held apart from amount, so the figure on screen can differ from the progress needed.
    int amountDisplayed = 0;  // shown to the player
    int xpReward = 0;
    int hardCurrencyReward = 0;

    std::string GetDisplayName(int index, const DataStorageNodeList& nodeList) const override;

    static void Describe(sys::TypeBuilder<DataStorageAchievementNode>& t);
};

}  // namespace Fennmoor
