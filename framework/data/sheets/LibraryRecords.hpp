/*
 * Declares record classes that hold plain values and build a label from a fixed prefix and the
 * row's id. They have no logic beyond that: Describe gives the registry the full name, the base
 * class, a factory and the fields, and the sheet reader works from that description. A new field
 * therefore needs both a member and a Field line. LibraryChestsPacks differs in holding a list of
 * nested values, which are described to the registry but are not rows themselves.
 */
#pragma once
// The library records: rows of the shared spreadsheet library (default cards, wallet, exchange
// rates, achievements, card and chest data). Nothing in the program reads them; sheets may hold
// them.
#include <string>
#include <vector>

#include "framework/data/sheets/BaseApplicationData.hpp"

namespace Data::MetaData {

// The label prefix "Card: " is shared with LibraryCardsCardData, so two rows with the same id show
// the same label although they belong to different classes and are grouped apart in a sheet.
class LibraryCardsDefaultCards : public BaseTuningData {
public:
    int quantity = 0;
    int level = 0;
    int deckOrder = 0;
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<Quorvale::DataManagement::DataStorageNode>>&) const override {
        return "Card: " + id();
    }
    static void Describe(sys::TypeBuilder<LibraryCardsDefaultCards>& t) {
        // The full name is what the class is registered under, while a sheet groups its rows by
        // the short name. A class elsewhere with the same short name would therefore compete for
        // the same group.
        t.Named("Data.MetaData.LibraryCardsDefaultCards", "Quorvale").Base<BaseTuningData>();
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<LibraryCardsDefaultCards>);
        t.Field("quantity", &LibraryCardsDefaultCards::quantity);
        t.Field("level", &LibraryCardsDefaultCards::level);
        t.Field("deckOrder", &LibraryCardsDefaultCards::deckOrder);
    }
};

// The row has no currency field of its own; its label treats the inherited id as the currency.
class LibraryWalletDefaultCurrency : public BaseTuningData {
public:
    int amount = 0;
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<Quorvale::DataManagement::DataStorageNode>>&) const override {
        return "Currency: " + id();
    }
    static void Describe(sys::TypeBuilder<LibraryWalletDefaultCurrency>& t) {
        t.Named("Data.MetaData.LibraryWalletDefaultCurrency", "Quorvale").Base<BaseTuningData>();
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<LibraryWalletDefaultCurrency>);
        t.Field("amount", &LibraryWalletDefaultCurrency::amount);
    }
};

class LibraryWalletExchangeRates : public BaseTuningData {
public:
    // An integer, so a fractional rate such as 2.5 cannot be held as it is.
    int exchangeRate = 0;
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<Quorvale::DataManagement::DataStorageNode>>&) const override {
        return "Exchange Id: " + id();
    }
    static void Describe(sys::TypeBuilder<LibraryWalletExchangeRates>& t) {
        t.Named("Data.MetaData.LibraryWalletExchangeRates", "Quorvale").Base<BaseTuningData>();
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<LibraryWalletExchangeRates>);
        t.Field("exchangeRate", &LibraryWalletExchangeRates::exchangeRate);
    }
};

// The type and the reward are plain text here, so a misspelt value is not caught by this class;
// whoever uses the row has to resolve them.
class LibraryAchievementData : public BaseTuningData {
public:
    std::string messageId;
    std::string type;
    int amount = 0;
    std::string rewardId;
    int rewardAmount = 0;
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<Quorvale::DataManagement::DataStorageNode>>&) const override {
        return "Achievement: " + id();
    }
    static void Describe(sys::TypeBuilder<LibraryAchievementData>& t) {
        t.Named("Data.MetaData.LibraryAchievementData", "Quorvale").Base<BaseTuningData>();
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<LibraryAchievementData>);
        t.Field("messageId", &LibraryAchievementData::messageId);
        t.Field("type", &LibraryAchievementData::type);
        t.Field("amount", &LibraryAchievementData::amount);
        t.Field("rewardId", &LibraryAchievementData::rewardId);
        t.Field("rewardAmount", &LibraryAchievementData::rewardAmount);
    }
};

// Rarity is text rather than an enum, and LibraryCardsRarityData has a field of the same name and
// type. Nothing in the types ties the two together, so their spelling has to agree for them to be
// matched.
class LibraryCardsCardData : public BaseTuningData {
public:
    std::string cardRarity;
    bool isEnabled = false;
    int tier = 0;
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<Quorvale::DataManagement::DataStorageNode>>&) const override {
        return "Card: " + id();
    }
    static void Describe(sys::TypeBuilder<LibraryCardsCardData>& t) {
        t.Named("Data.MetaData.LibraryCardsCardData", "Quorvale").Base<BaseTuningData>();
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<LibraryCardsCardData>);
        t.Field("cardRarity", &LibraryCardsCardData::cardRarity);
        t.Field("isEnabled", &LibraryCardsCardData::isEnabled);
        t.Field("tier", &LibraryCardsCardData::tier);
    }
};

// The row carries a level beside the rarity, so one rarity can have several rows with different
// costs, for example levels 1 and 2. The id, not the rarity, is what the label shows.
class LibraryCardsRarityData : public BaseTuningData {
public:
    std::string cardRarity;
    int level = 0;
    std::string currencyType;
    int currencyCost = 0;
    int cardCost = 0;
    int xpReward = 0;
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<Quorvale::DataManagement::DataStorageNode>>&) const override {
        return "Card Type: " + id();
    }
    static void Describe(sys::TypeBuilder<LibraryCardsRarityData>& t) {
        t.Named("Data.MetaData.LibraryCardsRarityData", "Quorvale").Base<BaseTuningData>();
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<LibraryCardsRarityData>);
        t.Field("cardRarity", &LibraryCardsRarityData::cardRarity);
        t.Field("level", &LibraryCardsRarityData::level);
        t.Field("currencyType", &LibraryCardsRarityData::currencyType);
        t.Field("currencyCost", &LibraryCardsRarityData::currencyCost);
        t.Field("cardCost", &LibraryCardsRarityData::cardCost);
        t.Field("xpReward", &LibraryCardsRarityData::xpReward);
    }
};

class LibraryChestsPackData : public BaseTuningData {
public:
    std::string type;
    std::string groupId;
    // Both ends are stored as given, and this class does not compare them, so code that draws from
    // the range has to settle their order itself.
    int minAmount = 0;
    int maxAmount = 0;
    std::string GetDisplayName(int, const std::vector<std::shared_ptr<Quorvale::DataManagement::DataStorageNode>>&) const override {
        return "Chest Pack Data: " + id();
    }
    static void Describe(sys::TypeBuilder<LibraryChestsPackData>& t) {
        t.Named("Data.MetaData.LibraryChestsPackData", "Quorvale").Base<BaseTuningData>();
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<LibraryChestsPackData>);
        t.Field("type", &LibraryChestsPackData::type);
        t.Field("groupId", &LibraryChestsPackData::groupId);
        t.Field("minAmount", &LibraryChestsPackData::minAmount);
        t.Field("maxAmount", &LibraryChestsPackData::maxAmount);
    }
};

class LibraryChestsPacks : public BaseTuningData {
public:
    // One pack content line, filled from the sheet "LibraryChestsPackData".
    struct Data {
        // These four members repeat the fields of LibraryChestsPackData under the same names; a
        // field added there does not appear here by itself.
        std::string type;
        std::string groupId;
        int minAmount = 0;
        int maxAmount = 0;
        // Has to be spelled out, because the constructor below suppresses the implicit default
        // one, and a Data could then not be made without arguments.
        Data() = default;
        // The parameters have the members' names: in the initialiser list the outer name is the
        // member and the inner one the parameter, but in the body the plain name would mean the
        // parameter.
        Data(std::string type, std::string groupId, int minAmount, int maxAmount)
            : type(std::move(type)), groupId(std::move(groupId)), minAmount(minAmount), maxAmount(maxAmount) {}
        // Compares the four members in turn, so two lines are equal only if both texts and both
        // amounts match; texts are case-sensitive.
        friend bool operator==(const Data&, const Data&) = default;
        // No base or factory is registered, because a Data is a value inside its pack and not a
        // row; as a sheet entry's key it would fail the derived-class check.
        static void Describe(sys::TypeBuilder<Data>& t) {
            t.Named("Data.MetaData.LibraryChestsPacks+Data", "Quorvale");
            t.Field("type", &Data::type);
            t.Field("groupId", &Data::groupId);
            t.Field("minAmount", &Data::minAmount);
            t.Field("maxAmount", &Data::maxAmount);
        }
    };

    // Whole seconds by its name, so a three-hour chest would hold 3 * 3600 = 10800.
    int openTimeSeconds = 0;
    std::string packType;
    std::string appearance;
    int tier = 0;
    // Owned by value, so copying the vector copies the lines. Inside this class Data means the
    // nested struct, and the enclosing namespace has to be written ::Data.
    std::vector<Data> data;

    std::string GetDisplayName(int, const std::vector<std::shared_ptr<Quorvale::DataManagement::DataStorageNode>>&) const override {
        return "Chests Pack: " + id();
    }
    static void Describe(sys::TypeBuilder<LibraryChestsPacks>& t) {
        t.Named("Data.MetaData.LibraryChestsPacks", "Quorvale").Base<BaseTuningData>();
        t.Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<LibraryChestsPacks>);
        t.Field("openTimeSeconds", &LibraryChestsPacks::openTimeSeconds);
        t.Field("packType", &LibraryChestsPacks::packType);
        t.Field("appearance", &LibraryChestsPacks::appearance);
        t.Field("tier", &LibraryChestsPacks::tier);
        // The element type has its own Describe, which gives the registry the names of the fields
        // within each line.
        t.Field("data", &LibraryChestsPacks::data);
    }
};

}  // namespace Data::MetaData
