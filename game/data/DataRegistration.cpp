/*
 * Runs seven group registrations, six for records and one for localisation areas, so that one call
 * covers the module; a new group needs its own line here.
 */
#include "game/data/DataRegistration.hpp"

#include "game/data/localisation/LocalisationDataStorageAreas.hpp"
#include "game/data/records/MetaRecordTypes.hpp"
#include "game/data/records/RecordTypes.hpp"

namespace Fennmoor {

void RegisterGameDataTypes() {
    Records::RegisterTownRecordTypes();
    Records::RegisterEconomyRecordTypes();
    Records::RegisterSettingsRecordTypes();
    Records::RegisterEventRecordTypes();
    Records::RegisterGuidanceRecordTypes();
    Records::RegisterMetaGameRecordTypes();
    RegisterLocalisationAreaTypes();
}

}  // namespace Fennmoor
