/*
 * Describes the social commands to the type system: the name each is known by, its base type and
 * its data fields. The field names are given as strings, separate from the C++ members they point
 * to.
 */
#include "game/shell/SocialCommands.hpp"

namespace Fennmoor::SocialCommands {

namespace {
// Puts the outer type's name and a plus sign before the command's name, the form used for nested
// types, and returns the builder so that Base can be chained.
template <class T>
sys::TypeBuilder<T>& Named(sys::TypeBuilder<T>& t, const char* name) {
    return t.Named(std::string("Fennmoor.FennmoorSocialManager+") + name, "Fennmoor");
}
}  // namespace

void FacebookAuthenticateCommand::Describe(sys::TypeBuilder<FacebookAuthenticateCommand>& t) {
    Named(t, "FacebookAuthenticateCommand").Base<GameCommand>();
    t.Field("facebookId", &FacebookAuthenticateCommand::facebookId);
    t.Field("authToken", &FacebookAuthenticateCommand::authToken);
    t.Field("grantedPermissions", &FacebookAuthenticateCommand::grantedPermissions);
    t.Field("forceAssociation", &FacebookAuthenticateCommand::forceAssociation);
}

void FriendSummaryCommand::Describe(sys::TypeBuilder<FriendSummaryCommand>& t) {
    Named(t, "FriendSummaryCommand").Base<GameCommand>();
}

void FriendSummaryPaginatorCommand::Describe(sys::TypeBuilder<FriendSummaryPaginatorCommand>& t) {
    // The base is the summary command, not GameCommand, matching the C++ inheritance.
    Named(t, "FriendSummaryPaginatorCommand").Base<FriendSummaryCommand>();
    t.Field("paginator", &FriendSummaryPaginatorCommand::paginator);
}

void FriendSummarySinceCommand::Describe(sys::TypeBuilder<FriendSummarySinceCommand>& t) {
    Named(t, "FriendSummarySinceCommand").Base<FriendSummaryCommand>();
    t.Field("since", &FriendSummarySinceCommand::since);
}

}  // namespace Fennmoor::SocialCommands
