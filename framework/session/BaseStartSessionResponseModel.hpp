#pragma once
// The base of the start answer: the player's currency balances and the wallet.
// Provisional: the least the game's profile needs until the session models are in; they replace
// this file.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/json.hpp"
#include "engine/lang/types.hpp"
#include "framework/core/managers/IInitialiser.hpp"
#include "framework/data/sheets/SharedDefaultData.hpp"

namespace Quorvale::Game::Session::Response {

class WalletResponseModel {
public:
    std::map<std::string, int> balance;
    static void Describe(sys::TypeBuilder<WalletResponseModel>& t);
};

}  // namespace Quorvale::Game::Session::Response

namespace Quorvale::Game::Session {

class BaseStartSessionResponseModel {
public:
    struct Currency {
        std::string id;
        int amount = 0;
        Currency() = default;
        Currency(std::string currencyId, int currentAmount) : id(std::move(currencyId)), amount(currentAmount) {}
        static void Describe(sys::TypeBuilder<Currency>& t);
    };
    using CurrencyCollection = std::vector<std::shared_ptr<Currency>>;

    BaseStartSessionResponseModel() = default;
    virtual ~BaseStartSessionResponseModel() = default;

    virtual void MakeDefault(IInitialiser* initialiser, Data::ISharedDefaultData* sharedDefaultData);
    virtual bool ShouldSerializeWallet() const { return true; }
    void Reset() { CurrencyList = std::make_shared<CurrencyCollection>(); }

    std::shared_ptr<Response::WalletResponseModel> Wallet;
    std::shared_ptr<CurrencyCollection> CurrencyList;

    static void Describe(sys::TypeBuilder<BaseStartSessionResponseModel>& t);
};

}  // namespace Quorvale::Game::Session
