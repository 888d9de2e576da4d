/*
 * Builds a new player's default wallet and tells the type system how the start answer's classes
 * map to named fields. MakeDefault fills the wallet from the shared default balances, and the
 * Describe functions supply the names, such as "currencyId" for a currency's id.
 */
#include "framework/session/BaseStartSessionResponseModel.hpp"

namespace Quorvale::Game::Session::Response {

void WalletResponseModel::Describe(sys::TypeBuilder<WalletResponseModel>& t) {
    t.Named("Quorvale.Game.Session.Response.WalletResponseModel", "Quorvale").OptIn();
    t.Field("balance", &WalletResponseModel::balance).Include();
}

}  // namespace Quorvale::Game::Session::Response

namespace Quorvale::Game::Session {

void BaseStartSessionResponseModel::Currency::Describe(sys::TypeBuilder<Currency>& t) {
    t.Named("Quorvale.Game.Session.BaseStartSessionResponseModel+Currency", "Quorvale");
    t.Field("id", &Currency::id).Name("currencyId");
    t.Field("amount", &Currency::amount);
}

void BaseStartSessionResponseModel::MakeDefault(IInitialiser*, Data::ISharedDefaultData* sharedDefaultData) {
    Wallet = std::make_shared<Response::WalletResponseModel>();
    for (const auto& currency : sharedDefaultData->GetDefaultBalance()) {
        // emplace keeps the first entry and reports false on a repeated id. Defaults of ("a", 5)
        // and then ("a", 7) throw at the second, with the new Wallet already in place and holding
        // 5.
        if (!Wallet->balance.emplace(currency.id, currency.amount).second) {
            throw sys::ArgumentException("An element with the same key already exists in the dictionary. Key name: '" +
                                         currency.id + "'");
        }
    }
}

void BaseStartSessionResponseModel::Describe(sys::TypeBuilder<BaseStartSessionResponseModel>& t) {
    using M = BaseStartSessionResponseModel;
    t.Named("Quorvale.Game.Session.BaseStartSessionResponseModel", "Quorvale").OptIn();
    t.Field("Wallet", &M::Wallet).Name("wallet").ShouldSerialize(&M::ShouldSerializeWallet);
    t.Field("CurrencyList", &M::CurrencyList).Name("currencyList");
}

}  // namespace Quorvale::Game::Session
