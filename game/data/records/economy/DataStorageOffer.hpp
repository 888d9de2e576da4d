#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/collections/generic/Dictionary.hpp"
#include "game/data/records/economy/DataStorageVariant.hpp"

namespace Fennmoor {

// A time-limited offer.
class DataStorageOffer : public DataStorageVariant {
public:
    using DecorationMap = Quorvale::Collections::Generic::Dictionary<std::string, int>;

    struct ItemGroup {
        std::string itemId;  // "soft", "hard", a decoration id or another currency id
        int quantity = 0;
        friend bool operator==(const ItemGroup&, const ItemGroup&) = default;
        static void Describe(sys::TypeBuilder<ItemGroup>& t) {
            t.Named("Fennmoor.DataStorageOffer+ItemGroup", "Fennmoor");
            t.Field("itemId", &ItemGroup::itemId);
            t.Field("quantity", &ItemGroup::quantity);
        }
    };
    struct CardPackGroup {
        std::string id;
        int count = 0;
        CardPackGroup() = default;
        CardPackGroup(std::string cardId, int cardCount) : id(std::move(cardId)), count(cardCount) {}
        friend bool operator==(const CardPackGroup&, const CardPackGroup&) = default;
        static void Describe(sys::TypeBuilder<CardPackGroup>& t) {
            t.Named("Fennmoor.DataStorageOffer+CardPackGroup", "Fennmoor");
            t.Field("id", &CardPackGroup::id);
            t.Field("count", &CardPackGroup::count);
        }
    };

    std::string id;
    bool oneTime = false;
    int minimumCityLevel = 0;
    int maximumCityLevel = 0;
    std::string iap;           // product id of the purchase that buys it
    std::string costCurrency;  // none when empty
    int costAmount = 0;
    std::string rewardCardPack;  // none when empty
    std::string rewardItemGroup;
    int duration = 0;  // seconds it stays open once offered
    std::vector<ItemGroup> rewardItemList;
    std::vector<CardPackGroup> cardPackGroupList;

    // Sums of the "hard" and "soft" items, kept from the first read.
    int RewardHard() const;
    int RewardSoft() const;

    // Item id -> quantity of the items that are decorations, built on the first call and kept:
    // later calls return it whatever manager they pass. A decoration listed twice raises the
    // dictionary's duplicate-key error.
    template <class TDataManager>
    const DecorationMap& GetDecorationMap(const TDataManager& dataManager) const {
        if (!cachedDecorationMap) {
            cachedDecorationMap = std::make_shared<DecorationMap>();
            for (const ItemGroup& item : rewardItemList) {
                if (dataManager.IsDecorationCurrency(item.itemId)) cachedDecorationMap->Add(item.itemId, item.quantity);
            }
        }
        return *cachedDecorationMap;
    }

    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return id; }

    static void Describe(sys::TypeBuilder<DataStorageOffer>& t);

private:
    int SumOf(const std::string& itemId) const;

    // Caches of a read-only record.
    mutable std::optional<int> cachedRewardHard;
    mutable std::optional<int> cachedRewardSoft;
    mutable std::shared_ptr<DecorationMap> cachedDecorationMap;
};

}  // namespace Fennmoor
