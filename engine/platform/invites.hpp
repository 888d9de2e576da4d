#pragma once
// The invitation and deep-link service: three events, raised on the main thread. No such service
// exists on this machine: the bound service is RecordingInvites, a stand-in whose events a test
// raises.
#include <memory>
#include <string>

#include "engine/lang/event.hpp"

namespace engine::invites {

class IInvitesService {
public:
    virtual ~IInvitesService() = default;
    // The deep link's text.
    virtual sys::Event<const std::string&>& InviteReceived() = 0;
    virtual sys::Event<>& InviteNotReceived() = 0;
    virtual sys::Event<const std::string&>& ErrorReceived() = 0;
};

IInvitesService& Service();
std::shared_ptr<IInvitesService> SetService(std::shared_ptr<IInvitesService> service);

class RecordingInvites final : public IInvitesService {
public:
    sys::Event<const std::string&>& InviteReceived() override { return inviteReceived; }
    sys::Event<>& InviteNotReceived() override { return inviteNotReceived; }
    sys::Event<const std::string&>& ErrorReceived() override { return errorReceived; }

    sys::Event<const std::string&> inviteReceived;
    sys::Event<> inviteNotReceived;
    sys::Event<const std::string&> errorReceived;
};

}  // namespace engine::invites
