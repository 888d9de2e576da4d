#pragma once
// The node in each junction ring of the map HUD that reports the stages of the ring's coin-drop
// animation: the HUD sets junctionId when it adds the ring and listens to AnimationUpdated; the
// animation's listener calls OnAnimationStage at each coin.
#include "engine/lang/event.hpp"
#include "engine/lang/json.hpp"
#include "framework/ui/nodes/UiDataStorageNode.hpp"

namespace Fennmoor {

class UiDataStorageNodeJunctionCoinDropAnimationUpdate : public ::Quorvale::Ui::UiDataStorageNode {
public:
    struct JunctionCoinDropAnimationUpdateInfo {
        int junctionId = 0;
        int buildingLocatorIndex = 0;
    };

    // Set by the code that owns the ring, not authored.
    int junctionId = 0;
    sys::Event<const JunctionCoinDropAnimationUpdateInfo&> AnimationUpdated;

    void OnAnimationStage(int buildingLocatorIndex) const {
        AnimationUpdated.Raise(JunctionCoinDropAnimationUpdateInfo{junctionId, buildingLocatorIndex});
    }

    static void Describe(sys::TypeBuilder<UiDataStorageNodeJunctionCoinDropAnimationUpdate>& t) {
        t.Named("Fennmoor.UiDataStorageNodeJunctionCoinDropAnimationUpdate", "Fennmoor")
            .Base<::Quorvale::Ui::UiDataStorageNode>();
        t.Factory(&DataStorageNode::RowFactory<UiDataStorageNodeJunctionCoinDropAnimationUpdate>);
    }
};

}  // namespace Fennmoor
