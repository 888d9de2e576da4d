#pragma once
// On the coin-drop animation of a junction's HUD ring: each coin's landing (an event of the
// animation) makes the bound node announce the junction and the plot of that coin.
#include <memory>

#include "engine/lang/types.hpp"
#include "framework/ui/populators/UiPopulator.hpp"
#include "game/ui/nodes/UiDataStorageNodeJunctionCoinDropAnimationUpdate.hpp"

namespace Fennmoor {

class JunctionCoinDropAnimationListener
    : public engine::ComponentT<JunctionCoinDropAnimationListener, Quorvale::Ui::UiPopulator> {
public:
    Quorvale::Ui::UiDataStorageNode* Node() const override { return coinAnimateUpdateData.get(); }
    // Binds a coin-drop node; any other node leaves it unbound.
    void Register(std::shared_ptr<Quorvale::Ui::UiDataStorageNode> node) override;
    bool Setup() override { return true; }
    void Refresh() override {}
    // Called by the animation at each coin's landing.
    void TimeForCoin(int coinIndex);

    static void Describe(sys::TypeBuilder<JunctionCoinDropAnimationListener>& t);

    std::shared_ptr<UiDataStorageNodeJunctionCoinDropAnimationUpdate> coinAnimateUpdateData;
};

}  // namespace Fennmoor
