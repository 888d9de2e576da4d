/*
 * Holds one weighted rarity entry of a random-card group and labels it with its share of the total
 * weight. The weights need not add up to 100, as the label divides by the sum found in the list it
 * is given.
 */
#pragma once
#include <cstdint>
#include <string>

#include "engine/lang/text.hpp"
#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

class DataStorageRandomCardRarity : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    std::string id;
    int chance = 0;
    std::string probabilityGroupId;

    // id + " @ " + this row's share, in percent, of the chances of the rows listed.
    std::string GetDisplayName(int, const DataStorageNodeList& nodeList) const override {
        std::int64_t sum = 0;
        for (const auto& node : nodeList) {
            // The cast yields null for a row of another type or an empty pointer, and such entries
            // are skipped. Rows count whatever their probabilityGroupId, so the caller's list
            // decides what makes up the total.
            if (auto* row = dynamic_cast<const DataStorageRandomCardRarity*>(node.get())) sum += row->chance;
        }
        // Chance 1 beside a row of chance 3 gives 25.00. The division is in floating point, so a
        // zero sum gives a non-finite value instead of an integer division by zero.
        const float share = 100.0f * static_cast<float>(chance) / static_cast<float>(sum);
        return id + " @ " + sys::Format("{0:F2}", share) + "%";
    }

    static void Describe(sys::TypeBuilder<DataStorageRandomCardRarity>& t) {
        t.Named("Fennmoor.DataStorageRandomCardRarity", "Fennmoor")
            .Base<Quorvale::DataManagement::MetaDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageRandomCardRarity>);
        t.Field("id", &DataStorageRandomCardRarity::id);
        t.Field("chance", &DataStorageRandomCardRarity::chance);
        t.Field("probabilityGroupId", &DataStorageRandomCardRarity::probabilityGroupId);
    }
};

}  // namespace Fennmoor
