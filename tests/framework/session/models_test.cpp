// Session models: the start answer's default wallet and JSON form (with the game's override of
// the wallet condition), the wallet's conversions, and the stored session identity.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/services/prefs.hpp"
#include "framework/core/application/PlayerPreferences.hpp"
#include "framework/io/json/JsonDrossikHelper.hpp"
#include "framework/session/models/BaseStartSessionResponseModel.hpp"
#include "framework/session/models/SessionIdentityStorage.hpp"
#include "tests/framework/session/session_test_support.hpp"

namespace session_test {
namespace {

using Quorvale::Game::Currency;
using Quorvale::Game::SessionIdentityStorage;
using Quorvale::Game::Session::BaseStartSessionResponseModel;
using Quorvale::Game::Session::Response::WalletResponseModel;
using Quorvale::Json::JsonDrossikHelper;

// Hands MakeDefault a balance the test picks. A list, unlike a map, keeps the given order and can
// hold the same currency id twice, and the first test needs both.
class Defaults : public Quorvale::Data::ISharedDefaultData {
public:
    explicit Defaults(Quorvale::Collections::Generic::List<Currency> balance) : balance(std::move(balance)) {}
    Quorvale::Collections::Generic::List<Currency> GetDefaultBalance() override { return balance; }
    Quorvale::Collections::Generic::List<Currency> balance;
};

// The game's profile leaves the wallet out of its own JSON.
class ProfileLike : public BaseStartSessionResponseModel {
public:
    // Only writing is affected: the wallet can still be set and read, but SerialiseObject leaves
    // out its member.
    bool ShouldSerializeWallet() const override { return false; }
    std::string town;
    // Naming the base brings its described members along, and they are written ahead of this
    // class's own, which is why "currencyList" precedes "town" in the expected JSON.
    static void Describe(sys::TypeBuilder<ProfileLike>& t) {
        t.Named("Tests.ProfileLike", "Tests").Base<BaseStartSessionResponseModel>();
        t.Field("town", &ProfileLike::town);
    }
};

// The list entry is added before MakeDefault and must come through unchanged: "soft" stays 1 in
// currencyList while the wallet's "soft" is 100 from the defaults.
TEST(SessionModels, DefaultStartAnswerHoldsTheDefaultBalanceInOrder) {
    BaseStartSessionResponseModel model;
    model.CurrencyList().Add({"soft", 1});
    Defaults defaults({Currency("soft", 100), Currency("hard", 10)});
    model.MakeDefault(nullptr, defaults);
    ASSERT_NE(model.Wallet(), nullptr);
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(model, false, true, false),
              R"({"wallet":{"balance":{"soft":100,"hard":10}},"currencyList":[{"currencyId":"soft","amount":1}]})");

    model.Reset();
    EXPECT_EQ(model.CurrencyList().Count(), 0);

    // The wallet is keyed by currency id, so a second "soft" is refused with an exception instead
    // of being summed or replacing the first.
    Defaults twice({Currency("soft", 1), Currency("soft", 2)});
    EXPECT_THROW(model.MakeDefault(nullptr, twice), sys::ArgumentException);
}

TEST(SessionModels, StartAnswerRoundTripsAndTheGameCanLeaveTheWalletOut) {
    // "xp" before "cityLevel" is not alphabetical, so the exact comparison further down would
    // catch a reader or writer that sorts entries.
    const std::string text =
        R"({"wallet":{"balance":{"hard":3,"soft":8}},"currencyList":[{"currencyId":"xp","amount":40},{"currencyId":"cityLevel","amount":2}]})";
    auto model = JsonDrossikHelper::DeserialiseObject<std::shared_ptr<BaseStartSessionResponseModel>>(text, false, true);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Wallet()->balance.Item("soft"), 8);
    ASSERT_EQ(model->CurrencyList().Count(), 2);
    EXPECT_EQ(model->CurrencyList()[1].id, "cityLevel");
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(model, false, true, false), text);

    // The profile is given a real wallet, so its absence from the JSON can only come from the
    // override and not from a null pointer. The untouched currency list is still written, as an
    // empty array.
    ProfileLike profile;
    profile.SetWallet(model->Wallet());
    profile.town = "Fenn";
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(profile, false, true, false), R"({"currencyList":[],"town":"Fenn"})");
}

// The constructor reduces each Currency to its amount under the map key, as the JSON shows.
// Currency() goes the other way and rebuilds each entry from key and amount: "event_7" with 12
// becomes Currency("event_7", 12) again.
TEST(SessionModels, WalletConvertsBetweenAmountsAndCurrencies) {
    WalletResponseModel::CurrencyMap currencies;
    currencies.Add("soft", Currency("soft", 4));
    currencies.Add("event_7", Currency("event_7", 12));
    WalletResponseModel wallet(currencies);
    EXPECT_EQ(JsonDrossikHelper::SerialiseObject(wallet, false, false, false), R"({"balance":{"soft":4,"event_7":12}})");
    auto back = wallet.Currency();
    ASSERT_EQ(back.Count(), 2);
    EXPECT_TRUE(back.Item("event_7").Equals(Currency("event_7", 12)));
}

class IdentityTest : public ::testing::Test {
protected:
    // Must be declared before folder, which is a reference into it: members are initialised in
    // declaration order.
    ScopedPreferences preferences;
    const std::filesystem::path& folder = preferences.folder;
};

TEST_F(IdentityTest, StoredIdentityIsSavedReadAndDeleted) {
    // With nothing stored the getter returns an empty string, so the HasKey check below is what
    // shows that asking did not create the key.
    EXPECT_FALSE(SessionIdentityStorage::HasStoredSessionIdentity());
    EXPECT_EQ(SessionIdentityStorage::StoredSessionIdentity(), "");
    EXPECT_FALSE(Quorvale::Utilities::PlayerPreferences::HasKey("SessionIdentity")) << "reading stores nothing";

    SessionIdentityStorage::StoreSessionIdentity("a1B2_c-3");
    EXPECT_TRUE(SessionIdentityStorage::HasStoredSessionIdentity());
    EXPECT_EQ(SessionIdentityStorage::StoredSessionIdentity(), "a1B2_c-3");
    // Saved: a fresh store over the same folder sees it.
    EXPECT_EQ(engine::PreferenceStore(folder).GetString("SessionIdentity", ""), "a1B2_c-3");

    // Writes through PlayerPreferences directly, because StoreSessionIdentity refuses an empty
    // identity and could not produce this state.
    Quorvale::Utilities::PlayerPreferences::SetString("SessionIdentity", "");
    EXPECT_FALSE(SessionIdentityStorage::HasStoredSessionIdentity()) << "empty counts as none";

    SessionIdentityStorage::StoreSessionIdentity("again");
    // Deletion must reach the disk as well as memory. The fresh store returns its fallback "gone"
    // because the key is absent; a key left behind with an empty value would give "" instead.
    SessionIdentityStorage::DeleteStoredSessionIdentity();
    EXPECT_FALSE(Quorvale::Utilities::PlayerPreferences::HasKey("SessionIdentity"));
    EXPECT_EQ(engine::PreferenceStore(folder).GetString("SessionIdentity", "gone"), "gone");
}

TEST_F(IdentityTest, OnlyPathSafeIdentitiesAreStored) {
    struct Case {
        const char* identity;
        bool safe;
    };
    // "Player_01-x" uses each permitted kind of character. The refused ones cover the empty
    // string, path separators, dots, a drive colon, white space, a trailing newline and a letter
    // outside ASCII, given as its two UTF-8 bytes.
    const Case cases[] = {
        {"3f2a9c0d11e4b7a8", true}, {"Player_01-x", true}, {"", false},      {"../profile", false},
        {"a/b", false},             {"a b", false},        {"a.json", false}, {"caf\xc3\xa9", false},
        {"C:\\x", false},           {"a\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        EXPECT_EQ(SessionIdentityStorage::IsPathSafe(c.identity), c.safe);
        if (c.safe) continue;
        try {
            SessionIdentityStorage::StoreSessionIdentity(c.identity);
            // Reached only if the call above returned normally; it records the failure without
            // throwing, so the catch below does not swallow it.
            ADD_FAILURE() << "must be refused";
        } catch (const sys::ArgumentException& e) {
            EXPECT_EQ(e.BareMessage(), "A session identity must be made of letters, digits, '_' and '-' only.");
        }
        // Safe identities are skipped before the store call, so nothing in this loop ever stores a
        // value and a refused one must leave the storage empty.
        EXPECT_FALSE(SessionIdentityStorage::HasStoredSessionIdentity());
    }
}

}  // namespace
}  // namespace session_test

// Stands at global scope, after both namespaces are closed, and can still name the class because
// the unnamed namespace is visible throughout this source file.
SYS_REGISTER_TYPE(session_test::ProfileLike)
