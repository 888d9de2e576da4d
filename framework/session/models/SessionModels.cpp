/*
 * Converts a wallet between its stored form, id to amount, and a map of Currency objects, and
 * fills the wallet of a new player from the default data.
 */
#include "framework/session/models/BaseStartSessionResponseModel.hpp"
#include "framework/session/models/WalletResponseModel.hpp"

namespace Quorvale::Game::Session {

namespace Response {

WalletResponseModel::WalletResponseModel(const CurrencyMap& currencies) {
    // The dictionary key becomes the id; an id inside the Currency value is not read.
    for (const auto& entry : currencies) balance.Add(entry.Key, entry.Value.amount);
}

WalletResponseModel::CurrencyMap WalletResponseModel::Currency() const {
    CurrencyMap currencies;
    for (const auto& entry : balance) currencies.Add(entry.Key, ::Quorvale::Game::Currency(entry.Key, entry.Value));
    return currencies;
}

}  // namespace Response

void BaseStartSessionResponseModel::MakeDefault(Quorvale::Initialiser*, Data::ISharedDefaultData& sharedDefaultData) {
    auto wallet = std::make_shared<Response::WalletResponseModel>();
    // Filling a local wallet first means that a duplicate id leaves the former wallet_ in place.
    for (const auto& currency : sharedDefaultData.GetDefaultBalance()) wallet->balance.Add(currency.id, currency.amount);
    wallet_ = std::move(wallet);
}

}  // namespace Quorvale::Game::Session

