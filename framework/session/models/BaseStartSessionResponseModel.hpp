#pragma once
// The base of the start answer: the player's wallet and currency balances. The game's profile
// derives from it. Only "wallet" (while ShouldSerializeWallet says so) and "currencyList" are
// written.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/lang/types.hpp"
#include "framework/collections/generic/List.hpp"
#include "framework/data/sheets/SharedDefaultData.hpp"
#include "framework/io/json/CollectionConverters.hpp"
#include "framework/session/ISession.hpp"
#include "framework/session/models/WalletResponseModel.hpp"

namespace Quorvale {
class Initialiser;
}

namespace Quorvale::Game::Session {

class BaseStartSessionResponseModel : public Networking::ISessionMessageResponse {
public:
    struct Currency {
        std::string id;
        std::int32_t amount = 0;

        Currency() = default;
        Currency(std::string currencyId, std::int32_t currentAmount) : id(std::move(currencyId)), amount(currentAmount) {}

        static void Describe(sys::TypeBuilder<Currency>& t) {
            t.Named("Quorvale.Game.Session.BaseStartSessionResponseModel+Currency", "Quorvale").OptIn();
            t.Field("id", &Currency::id).Name("currencyId");
            t.Field("amount", &Currency::amount).Include();
        }
    };
    using CurrencyListType = Collections::Generic::List<Currency>;

    BaseStartSessionResponseModel() = default;
    explicit BaseStartSessionResponseModel(std::shared_ptr<Response::WalletResponseModel> wallet)
        : wallet_(std::move(wallet)) {}

    // The wallet becomes the default balances of a new player, in the order given; an id given
    // twice is the dictionary's duplicate-key error. The currency list is left as it is.
    virtual void MakeDefault(Quorvale::Initialiser* initialiser, Data::ISharedDefaultData& sharedDefaultData);
    // Whether the wallet is written (true here).
    virtual bool ShouldSerializeWallet() const { return true; }
    // A new, empty currency list.
    void Reset() { currencyList_ = CurrencyListType(); }

    const std::shared_ptr<Response::WalletResponseModel>& Wallet() const noexcept { return wallet_; }
    void SetWallet(std::shared_ptr<Response::WalletResponseModel> wallet) { wallet_ = std::move(wallet); }
    CurrencyListType& CurrencyList() noexcept { return currencyList_; }
    const CurrencyListType& CurrencyList() const noexcept { return currencyList_; }

    static void Describe(sys::TypeBuilder<BaseStartSessionResponseModel>& t) {
        t.Named("Quorvale.Game.Session.BaseStartSessionResponseModel", "Quorvale")
            .Base<Networking::ISessionMessageResponse>()
            .OptIn();
        t.Field("wallet", &BaseStartSessionResponseModel::wallet_)
            .NonPublic()
            .Name("wallet")
            .ShouldSerialize(&BaseStartSessionResponseModel::ShouldSerializeWallet);
        t.Field("currencyList", &BaseStartSessionResponseModel::currencyList_).NonPublic().Name("currencyList");
    }

private:
    std::shared_ptr<Response::WalletResponseModel> wallet_;
    CurrencyListType currencyList_;
};

}  // namespace Quorvale::Game::Session
