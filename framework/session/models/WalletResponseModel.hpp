#pragma once
// The wallet answer: the balance of every currency the player holds. Only "balance" is written.
#include <cstdint>
#include <string>

#include "engine/lang/types.hpp"
#include "framework/collections/generic/Dictionary.hpp"
#include "framework/core/models/Currency.hpp"
#include "framework/io/json/CollectionConverters.hpp"
#include "framework/session/ISession.hpp"

namespace Quorvale::Game::Session::Response {

class WalletResponseModel : public Networking::ISessionMessageResponse {
public:
    using Balance = Collections::Generic::Dictionary<std::string, std::int32_t>;
    using CurrencyMap = Collections::Generic::Dictionary<std::string, ::Quorvale::Game::Currency>;

    WalletResponseModel() = default;
    explicit WalletResponseModel(Balance balance) : balance(std::move(balance)) {}
    // Keeps each currency's amount under its key.
    explicit WalletResponseModel(const CurrencyMap& currencies);

    // A new map currency id -> Currency, in the balance's order.
    CurrencyMap Currency() const;

    Balance balance;

    static void Describe(sys::TypeBuilder<WalletResponseModel>& t) {
        t.Named("Quorvale.Game.Session.Response.WalletResponseModel", "Quorvale").Base<Networking::ISessionMessageResponse>().OptIn();
        t.Field("balance", &WalletResponseModel::balance).Include();
    }
};

}  // namespace Quorvale::Game::Session::Response
