/*
 * Forms the common base of rows that give a list of currency amounts, such as DataStorageExchange
 * and DataStorageIap. It supplies the id, which is also the label, and the items given.
 */
#pragma once
#include <string>
#include <vector>

#include "game/data/records/economy/DataStorageVariant.hpp"

namespace Fennmoor {

class DataStoragePurchase : public DataStorageVariant {
public:
    struct Item {
        std::string currencyId;
        int amount = 0;
        friend bool operator==(const Item&, const Item&) = default;
        static void Describe(sys::TypeBuilder<Item>& t) {
            t.Named("Fennmoor.DataStoragePurchase+Item", "Fennmoor");
            t.Field("currencyId", &Item::currencyId);
            t.Field("amount", &Item::amount);
        }
    };

    std::string id;
    // A currency may appear more than once; DataStorageIap::Contains adds such entries together.
    std::vector<Item> itemList;  // what the purchase gives

    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return id; }

    static void Describe(sys::TypeBuilder<DataStoragePurchase>& t) {
        // No row factory is registered, unlike in the derived classes, since this type is not
        // created by itself.
        t.Named("Fennmoor.DataStoragePurchase", "Fennmoor").Base<DataStorageVariant>();
        t.Field("id", &DataStoragePurchase::id);
        t.Field("itemList", &DataStoragePurchase::itemList);
    }

protected:
    // Protected, so a purchase can be built only as part of a derived type.
    DataStoragePurchase() = default;
};

}  // namespace Fennmoor
