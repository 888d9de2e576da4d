#pragma once
// Registration of the record classes with the run-time type registry. Sheets name their rows'
// classes only in data, so the classes must be registered before any sheet is read.

namespace Fennmoor::Records {

// Town, junction and traffic records.
void RegisterTownRecordTypes();
// Economy, card and experiment records.
void RegisterEconomyRecordTypes();
// Global and client-settings records.
void RegisterSettingsRecordTypes();

}  // namespace Fennmoor::Records
