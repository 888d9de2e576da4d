#pragma once
// The game session's outer class: what the rules, the answers and the command set are nested in.
// The manager's own life cycle comes with the session manager.
namespace Fennmoor {

class GameSessionManager {
public:
    // How an eligibility query may pay.
    enum class PurchaseMode {
        UseSoft = 0,  // soft currency only
        UseHard = 1,  // hard currency may cover a soft shortfall
        BuyHard = 2,  // the currency check is skipped
    };

    class GameSessionCommon;
};

}  // namespace Fennmoor
