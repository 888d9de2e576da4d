/*
 * Wraps one music clip's properties as a record, taking its label from the clip itself. Copies of
 * the record share the same clip object through the pointer.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/lang/types.hpp"
#include "framework/audio/AudioClipProperties.hpp"
#include "game/data/records/RecordSupport.hpp"

namespace Fennmoor {

// One music track, keyed by its clip name.
class DataStorageMusicAudioProperties : public Quorvale::DataManagement::ApplicationDataStorageNode {
public:
    // Created up front, so a new record can be filled in without a null check.
    std::shared_ptr<Quorvale::AudioManagement::MusicAudioClipProperties> musicAudioClipProperties =
        std::make_shared<Quorvale::AudioManagement::MusicAudioClipProperties>();

    std::string GetDisplayName(int, const DataStorageNodeList&) const override {
        // The member is public and can be reset or replaced by null, in which case the label is
        // empty.
        return musicAudioClipProperties ? musicAudioClipProperties->clipName : std::string();
    }

    static void Describe(sys::TypeBuilder<DataStorageMusicAudioProperties>& t) {
        t.Named("Fennmoor.DataStorageMusicAudioProperties", "Fennmoor")
            .Base<Quorvale::DataManagement::ApplicationDataStorageNode>()
            .Factory(&Quorvale::DataManagement::DataStorageNode::RowFactory<DataStorageMusicAudioProperties>);
        t.Field("musicAudioClipProperties", &DataStorageMusicAudioProperties::musicAudioClipProperties);
    }
};

}  // namespace Fennmoor
