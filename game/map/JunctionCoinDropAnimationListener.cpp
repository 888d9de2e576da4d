/*
 * Passes an animation's coin events on to the bound data node. Register keeps the node if it has
 * the right type, and TimeForCoin, registered by name in Describe, forwards the coin's index to
 * it.
 */
#include "game/map/JunctionCoinDropAnimationListener.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "engine/lang/json.hpp"
#include "engine/lang/methods.hpp"

namespace Fennmoor {

void JunctionCoinDropAnimationListener::Register(std::shared_ptr<Quorvale::Ui::UiDataStorageNode> node) {
    coinAnimateUpdateData = std::dynamic_pointer_cast<UiDataStorageNodeJunctionCoinDropAnimationUpdate>(node);
}

void JunctionCoinDropAnimationListener::TimeForCoin(int coinIndex) {
    // An event that fires while nothing is bound is ignored; the index is passed on unchecked.
    if (coinAnimateUpdateData) coinAnimateUpdateData->OnAnimationStage(coinIndex);
}

void JunctionCoinDropAnimationListener::Describe(sys::TypeBuilder<JunctionCoinDropAnimationListener>& t) {
    t.Named("Fennmoor.JunctionCoinDropAnimationListener", "game_map");
    DescribeNode(t, "coinAnimateUpdateData");
    sys::Methods::Register("TimeForCoin", &JunctionCoinDropAnimationListener::TimeForCoin);
}

}  // namespace Fennmoor
