/*
 * Ties one junction-game sound type to its clips and to the minimum gap between plays. The clips
 * are held through shared pointers, so copying a record copies the pointers and both copies refer
 * to the same clip objects.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/lang/text.hpp"
#include "engine/lang/types.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "game/common/JunctionTypes.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// The clips of one junction-game sound. The clip records are shared with whoever plays them.
class DataStorageMiniGameAudioProperties : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    using SoundType = MiniGame::MiniGameSceneSoundType;

    // A record whose type is never set counts as VehicleSkid, not as unset.
    SoundType soundType = SoundType::VehicleSkid;
    // Starts empty, and an element may be a null pointer, so check both before using a clip.
    std::vector<std::shared_ptr<Quorvale::AudioManagement::AudioClipProperties>> audioClipProperties;
    float minDelayBetweenCreatingInstance = 0.0f;  // seconds between two plays of the sound

    // The label comes from the sound type, so two records for the same type look identical.
    std::string GetDisplayName(int, const DataStorageNodeList&) const override { return sys::ToString(soundType); }

    static void Describe(sys::TypeBuilder<DataStorageMiniGameAudioProperties>& t) {
        using N = DataStorageMiniGameAudioProperties;
        t.Named("Fennmoor.DataStorageMiniGameAudioProperties", "Fennmoor")
            .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageMiniGameAudioProperties>);
        t.Field("soundType", &N::soundType);
        t.Field("audioClipProperties", &N::audioClipProperties);
        t.Field("minDelayBetweenCreatingInstance", &N::minDelayBetweenCreatingInstance);
    }
};

}  // namespace Fennmoor
