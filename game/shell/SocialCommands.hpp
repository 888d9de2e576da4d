#pragma once
// The social manager's backend commands: the account association, sent to the authentication
// service, and the three friend-summary requests of the game backend.
#include <string>
#include <vector>

#include "game/session/commands/GameCommands.hpp"

namespace Fennmoor::SocialCommands {

using GameCommand = GameSessionManager::GameSessionCommon::GameCommand;

// No headers of its own and nothing changes locally; only the answer's status counts.
class FacebookAuthenticateCommand : public GameCommand {
public:
    std::string facebookId;
    std::string authToken;
    std::vector<std::string> grantedPermissions;
    bool forceAssociation = false;
    std::string Resource() const override { return "associate/facebook"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    Mode CommandMode() const override { return Mode::Authentication; }
    HeaderMap Headers() const override { return {}; }
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<FacebookAuthenticateCommand>& t);
};

class FriendSummaryCommand : public GameCommand {
public:
    using Answer = FriendSummaryResponse;
    std::string Resource() const override { return "friends"; }
    RequestMethod Method() const override { return RequestMethod::Post; }
    bool CanValidate() const override { return false; }
    void Process() override {}
    static void Describe(sys::TypeBuilder<FriendSummaryCommand>& t);
};

class FriendSummaryPaginatorCommand : public FriendSummaryCommand {
public:
    std::string paginator;
    static void Describe(sys::TypeBuilder<FriendSummaryPaginatorCommand>& t);
};

class FriendSummarySinceCommand : public FriendSummaryCommand {
public:
    std::string since;
    static void Describe(sys::TypeBuilder<FriendSummarySinceCommand>& t);
};

}  // namespace Fennmoor::SocialCommands
