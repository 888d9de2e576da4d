/*
 * Registers the shell's types in one call: the scene components with the engine's component
 * registry, and the social commands with the general type registry.
 */
#include "game/shell/ShellRegistration.hpp"

#include "engine/core/scene/scene_format.hpp"
#include "game/shell/GameInitialiser.hpp"
#include "game/shell/IntroInitialiser.hpp"
#include "game/shell/LandingInitialisers.hpp"
#include "game/shell/MapInitialiser.hpp"
#include "game/shell/SocialCommands.hpp"

namespace Fennmoor {

// A component class added to the shell's scenes needs its own line here, as nothing in this
// function finds types by itself.
void RegisterShellTypes() {
    using engine::SceneComponents;
    SceneComponents::Register<LandingInitialiser>();
    SceneComponents::Register<IntroInitialiser>();
    SceneComponents::Register<IntroScreenWipeHelper>();
    SceneComponents::Register<IntroScreenRoot>();
    SceneComponents::Register<IntroScreenTextLocalisation>();
    SceneComponents::Register<RestartInitialiser>();
    SceneComponents::Register<MapInitialiser>();
    SceneComponents::Register<GameInitialiser>();
    SceneComponents::Register<ObbDownload>();
    // The commands are not scene components, so they are registered as plain types, each described
    // by its static Describe.
    sys::RegisterTypes<SocialCommands::FacebookAuthenticateCommand, SocialCommands::FriendSummaryCommand,
                       SocialCommands::FriendSummaryPaginatorCommand, SocialCommands::FriendSummarySinceCommand>();
}

}  // namespace Fennmoor
