#pragma once
// Registration of the event, guidance and meta-game record classes with the run-time type
// registry: sheets name their rows' classes only in data.

namespace Fennmoor::Records {

// Event globals, prizes, league prizes, tower menu and links.
void RegisterEventRecordTypes();
// Tips and the two onboarding scripts.
void RegisterGuidanceRecordTypes();
// Missions, rate-prompt triggers, messages of the day, achievements and challenges.
void RegisterMetaGameRecordTypes();

}  // namespace Fennmoor::Records
