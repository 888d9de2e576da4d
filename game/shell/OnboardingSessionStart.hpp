#pragma once
// The scene after the guided onboarding is the first on the backend session, which the landing
// scene's start did not start (it started the local one): it is started here, through the shell's
// start entry (purchasing first), without experiment variants.
namespace Fennmoor {

class CommonInitialiser;

void StartSessionAfterOnboarding(CommonInitialiser& initialiser);

}  // namespace Fennmoor
