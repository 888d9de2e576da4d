#pragma once
// The scene after the guided onboarding is the first on the backend session, which the landing
// scene's start did not start (it started the local one). Scenes that run the start-session
// sequence start it in their prepare step; this starts it, without experiment variants, for a
// scene whose sessions are started by hand.
namespace Fennmoor {

class CommonInitialiser;

void StartSessionAfterOnboarding(CommonInitialiser& initialiser);

}  // namespace Fennmoor
