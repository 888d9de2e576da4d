// The debug validation: the backend compares the profile the client holds after a command with
// its own.
#include "game/session/GameSessionCommon.hpp"
#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor {

using Common = GameSessionManager::GameSessionCommon;

void Common::ValidateSendMessage(const std::shared_ptr<Quorvale::Networking::ISessionMessage>& message) {
    auto command = std::dynamic_pointer_cast<GameCommand>(message);
    if (command && command->CanValidate()) Validate(command);
}

void Common::Validate(const Ref<GameCommand>& command) {
    if (!command) throw sys::ArgumentNullException("command");
    auto validate = CreateCommand<ValidateCommand>();
    validate->previousEndpoint = command->Resource();
    // A copy through the JSON form, so later changes of the profile do not reach the sent one.
    validate->profile = OriginalPlayerProfile() ? OriginalPlayerProfile()->Clone() : nullptr;
    SendMessage(validate);
}

}  // namespace Fennmoor
