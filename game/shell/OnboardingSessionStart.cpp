/*
 * Starts the command session after the onboarding, but only from its StartReady state; otherwise
 * it logs a warning and leaves the session alone.
 */
#include "game/shell/OnboardingSessionStart.hpp"

#include "game/common/Profile.hpp"
#include "game/shell/CommonInitialiser.hpp"

namespace Fennmoor {

void StartSessionAfterOnboarding(CommonInitialiser& initialiser) {
    const auto& session = initialiser.CommandSession();
    // A missing session counts as not ready, and the null test must come first.
    if (!session || session->State() != Quorvale::Game::BaseSessionManager::State::StartReady) {
        Quorvale::DebugLogging::LogWarning(CommonInitialiser::LogCategory, "The backend session is not ready to start after the onboarding");
        return;
    }
    session->Start<Profile>({});
}

}  // namespace Fennmoor
