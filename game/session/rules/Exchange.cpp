// The top-up step with which paying changes cover a soft-currency shortfall with hard currency.
#include "game/session/GameSessionActions.hpp"
#include "game/session/GameSessionCommon.hpp"
#include "game/session/rules/CommandFields.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;
using Mode = GameSessionManager::PurchaseMode;

// Tests eligibility with soft currency, then with a hard-currency top-up, and throws the caller's
// refusal if both fail. The exchange only raises the soft balance; the caller still deducts its
// own price.
void Common::TopUp(const Ref<GameCommand>& command, const std::function<bool(PurchaseMode)>& eligible,
                   const std::function<int()>& hardCost, const std::string& refusal) {
    if (eligible(Mode::UseSoft)) return;
    if (!eligible(Mode::UseHard)) throw sys::InvalidOperationException(refusal);
    const int hard = hardCost();
    auto exchange = std::make_shared<ExchangeHardCurrencyAction>();
    exchange->Command = command;
    exchange->ExchangeType = Profile::SoftCurrency;
    // Whole bundles are credited, so any soft currency beyond the shortfall stays with the player.
    exchange->ExchangeAmount = GetHardCurrencyExchangeAmount(hard);
    exchange->HardCost = hard;
    ExchangeHardCurrency(exchange);
    if (!eligible(Mode::UseSoft)) throw sys::InvalidOperationException("Error exchanging currency");
}

}  // namespace Fennmoor
