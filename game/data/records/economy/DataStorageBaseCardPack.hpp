/*
 * Holds what card pack records have in common: an id and a list of card groups, each a kind of
 * content with a count. Describe publishes both under fixed text names for the type registry.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/lang/types.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

class DataStorageBaseCardPack : public Quorvale::DataManagement::MetaDataStorageNode {
public:
    // One entry of a pack's contents; equality compares both id and count.
    struct Group {
        // "soft" or "hard", a building id (its cards), or a lower-case rarity name (random cards).
        std::string id;
        int count = 0;
        Group() = default;
        Group(std::string cardId, int cardCount) : id(std::move(cardId)), count(cardCount) {}
        friend bool operator==(const Group&, const Group&) = default;
        static void Describe(sys::TypeBuilder<Group>& t) {
            t.Named("Fennmoor.DataStorageBaseCardPack+Group", "Fennmoor");
            t.Field("id", &Group::id);
            t.Field("count", &Group::count);
        }
    };

    std::string id;
    std::vector<Group> groupList;

    // The row index and the row list are ignored, as the id alone names the pack.
    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return id; }

    // Field names are given as text, so renaming a C++ member does not change the name used in
    // data.
    static void Describe(sys::TypeBuilder<DataStorageBaseCardPack>& t) {
        t.Named("Fennmoor.DataStorageBaseCardPack", "Fennmoor").Base<Quorvale::DataManagement::MetaDataStorageNode>();
        t.Field("id", &DataStorageBaseCardPack::id);
        t.Field("groupList", &DataStorageBaseCardPack::groupList);
    }

protected:
    // Protected, so that a pack can only be created as a derived class.
    DataStorageBaseCardPack() = default;
};

}  // namespace Fennmoor
