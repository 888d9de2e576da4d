/*
 * Extends DataStorageVariant with a tuned quantity and a level range, as the common base of level
 * experiments.
 */
#pragma once
#include <string>

#include "game/data/records/economy/DataStorageVariant.hpp"

namespace Fennmoor {

class DataStorageBaseLevelExperiment : public DataStorageVariant {
public:
    std::string value;  // name of the tuned quantity
    int minimumLevel = 0;
    int maximumLevel = 0;

    // Only the added fields are described here; the inherited ones are reached through the Base
    // link to DataStorageVariant.
    static void Describe(sys::TypeBuilder<DataStorageBaseLevelExperiment>& t) {
        t.Named("Fennmoor.DataStorageBaseLevelExperiment", "Fennmoor").Base<DataStorageVariant>();
        t.Field("value", &DataStorageBaseLevelExperiment::value);
        t.Field("minimumLevel", &DataStorageBaseLevelExperiment::minimumLevel);
        t.Field("maximumLevel", &DataStorageBaseLevelExperiment::maximumLevel);
    }

protected:
    // Protected: only derived experiments can be created.
    DataStorageBaseLevelExperiment() = default;
};

}  // namespace Fennmoor
