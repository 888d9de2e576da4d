/*
 * Runs a game session's opening exchange with the backend and supplies what its commands need:
 * identity, time, and handlers for errors and delays. Bootstrap and Start each check the state,
 * send a command and move the state on; the answer comes back through StepOperation to a method
 * that checks the state again, stores the results and opens the next step. Sessions reach the
 * manager through OwningSessionManager, which turns null once they have ended, so each use of it
 * allows for that. Other commands go out through Send, which routes success and failure to their
 * own virtual methods.
 */
#include "framework/session/BaseSessionManager.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/services/application.hpp"
#include "engine/core/time/clock.hpp"
#include "engine/core/time/runtime.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/scenes/SceneManager.hpp"
#include "framework/session/models/SessionIdentityStorage.hpp"

namespace Quorvale::Game {

using Networking::ISessionMessage;
using Networking::ISessionMessageResponse;
using Networking::ITransportResponse;
using Networking::SessionResponseOperation;

namespace {

// The names come from the SYS_ENUM list in the header; a new state has to be added there too for
// these messages.
std::string StateText(BaseSessionManager::State state) { return sys::EnumToString(state); }

// "manifest" as an unsigned 32-bit decimal number.
bool ParseManifest(const std::string& text, std::uint32_t& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // For an unsigned target from_chars takes digits only: "-1", "+1" and " 1" fail. "12a" stops
    // at the 'a', so ptr differs from end, and "4294967296" is out of range, while "4294967295"
    // passes.
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end;
}

}  // namespace

// ---- BaseSessionManager ----

BaseSessionManager::BaseSessionManager(const BaseSessionManager& other)
    : NotificationManagement::INotificationListener(), CommandSessionManager(other) {}

void BaseSessionManager::OnRegister() {
    CommandSessionManager::OnRegister();
    sceneManager_ = Initialiser()->AcquireManager<::Quorvale::SceneManager>();
}

std::string BaseSessionManager::ReadDeviceIdentity() const { return engine::Device::UniqueIdentifier(); }

// Settles on one identity and stores it, so later calls return the same text even if the device
// identity changes. An unusable stored value falls through to the device branch and is overwritten
// there.
std::string BaseSessionManager::SessionIdentity() const {
    if (SessionIdentityStorage::HasStoredSessionIdentity()) {
        std::string stored = SessionIdentityStorage::StoredSessionIdentity();
        if (SessionIdentityStorage::IsPathSafe(stored)) return stored;
        DebugLogging::LogWarning(LogCategory, "The stored session identity holds characters it may not; the device identity replaces it.");
    }
    std::string device = ReadDeviceIdentity();
    // Checked before storing, so an unusable device identity never replaces what is stored.
    if (!SessionIdentityStorage::IsPathSafe(device)) {
        throw sys::InvalidOperationException(
            "The device identity cannot serve as a session identity: it must be made of letters, digits, '_' and '-' only.");
    }
    SessionIdentityStorage::StoreSessionIdentity(device);
    return device;
}

std::int64_t BaseSessionManager::UtcTime() {
    const std::int64_t frame = engine::Time::frameCount();
    // Calls within one frame get the same second, so times taken in that frame agree. frameIndex
    // starts at -1, a number no real frame has, which makes the first call read the clock.
    if (frame != frameIndex) {
        frameIndex = frame;
        // Whole seconds, the fraction cut off (towards the past before 1970 as well).
        const std::int64_t milliseconds = engine::Clocks::UnixTimeMilliseconds();
        // Integer division cuts towards zero, so negative times are negated and rounded up first:
        // 1999 gives 1, -1 gives -(1000 / 1000) = -1, -1000 gives -(1999 / 1000) = -1 and -1001
        // gives -2.
        cachedUtcTime = milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
    }
    return cachedUtcTime;
}

void BaseSessionManager::SetCommandErrorHandler(BaseManager::IErrorHandler* handler) {
    // Setting the same handler twice throws too; to swap handlers, pass null first. The manager
    // keeps a plain pointer, so an owner must clear it before destroying its handler.
    if (handler && commandErrorHandler) throw sys::InvalidOperationException("Command error handler has already been set");
    commandErrorHandler = handler;
}

void BaseSessionManager::SetDelayHandler(IDelayHandler* handler) {
    // The same rule as for the error handler: clear with null before setting another.
    if (handler && commandDelayHandler) throw sys::InvalidOperationException("Command delay handler has already been set");
    commandDelayHandler = handler;
}

void BaseSessionManager::HandleCommandError(const std::string&, int, const std::optional<std::string>&,
                                            const std::string& details, std::function<void()> recoveryAction) {
    // Once a handler is set, recovery is its decision: the action is passed to it and not run
    // here, even if the handler does nothing with it.
    if (commandErrorHandler) {
        commandErrorHandler->OnError(this, details, std::move(recoveryAction));
    } else if (recoveryAction) {
        recoveryAction();
    }
}

void BaseSessionManager::HandleCommandDelay(float delay) {
    if (commandDelayHandler) commandDelayHandler->OnDelay(this, delay);
}

// ---- BaseSessionCommon ----

BaseSessionManager* BaseSessionManager::BaseSessionCommon::OwningSessionManager() const {
    // Also null when the manager is of a class not derived from BaseSessionManager.
    return dynamic_cast<BaseSessionManager*>(Manager());
}

::Quorvale::SceneManager* BaseSessionManager::BaseSessionCommon::SceneManager() const {
    BaseSessionManager* manager = OwningSessionManager();
    return manager ? manager->SceneManager() : nullptr;
}

std::string BaseSessionManager::BaseSessionCommon::SessionIdentity() const {
    BaseSessionManager* manager = OwningSessionManager();
    // There is no identity to fall back on, so this throws where SceneManager() can return null.
    if (!manager) throw sys::InvalidOperationException("The session has ended.");
    return manager->SessionIdentity();
}

void BaseSessionManager::BaseSessionCommon::Close() {
    // Keeps the session alive until this method returns, even if the manager's release drops the
    // last other reference.
    auto keep = shared_from_this();
    if (auto* manager = Manager()) manager->ReleaseManagedObject(this);
}

void BaseSessionManager::BaseSessionCommon::OnShutdown() {
    // lock() gives null where shared_from_this() would throw, so shutdown also works when no
    // shared owner is left.
    auto keep = weak_from_this().lock();
    // Set first, so whatever runs during the rest of the shutdown already sees the session as
    // closed, and Bootstrap and Start refuse.
    state_ = BaseSessionManager::State::Shutdown;
    if (auto* manager = Manager()) {
        StoredSession stored;
        // typeid(*this) gives the run-time class, so the lookup goes by the concrete game session
        // and not by BaseSessionCommon. A session that was never registered skips the removal.
        if (manager->TryGetSession(typeid(*this), stored)) manager->UnregisterSession(std::type_index(typeid(*this)));
    }
    // Last, because the removal above needs the manager, which is no longer available once the
    // session has ended.
    CommandSession::OnShutdown();
}

std::shared_ptr<SessionResponseOperation> BaseSessionManager::BaseSessionCommon::StepOperation(
    std::function<void(const std::shared_ptr<ISessionMessageResponse>&, const std::shared_ptr<ITransportResponse>&)> onAnswer) {
    auto operation = std::make_shared<SessionResponseOperation>();
    operation->errorHandler.Subscribe([](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>&) { return false; });
    // Weak, so a request under way does not prolong the session's life. The step lambdas capture a
    // plain this; the lock taken before onAnswer is what keeps that pointer valid while they run.
    std::weak_ptr<CommandSession> self = weak_from_this();
    operation->responseAction.Subscribe(
        [self, onAnswer = std::move(onAnswer)](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>& transport,
                                               const std::shared_ptr<ISessionMessageResponse>& answer) {
            // An answer for a session that has ended changes nothing.
            if (auto alive = self.lock()) onAnswer(answer, transport);
        });
    return operation;
}

void BaseSessionManager::BaseSessionCommon::Bootstrap(const Networking::ResponseType& responseType) {
    // Inactive is only the initial state and nothing here returns to it, so a session bootstraps
    // once.
    if (state_ != BaseSessionManager::State::Inactive) {
        throw sys::InvalidOperationException("Bootstrap should only be called from the Inactive state: Current: " + StateText(state_));
    }
    auto command = CreateCommand<BootstrapCommand>();
    command->platform = ApplicationHelper::CurrentPlatformIndex();
    auto operation = StepOperation([this](const auto& answer, const auto& transport) { OnBootstrapAnswer(answer, transport); });
    SendMessageReceiveResponse(command, operation, responseType);
    // Set after the send, so a send that throws leaves the session Inactive and Bootstrap can be
    // called again.
    state_ = BaseSessionManager::State::Bootstrap;
}

void BaseSessionManager::BaseSessionCommon::OnBootstrapAnswer(const std::shared_ptr<ISessionMessageResponse>& answer,
                                                              const std::shared_ptr<ITransportResponse>& transport) {
    if (state_ != BaseSessionManager::State::Bootstrap) {
        throw sys::InvalidOperationException("Bootstrap completed in an incorrect state: " + StateText(state_));
    }
    // A missing answer and one of another type both become null here and take the failure path
    // below.
    auto bootstrap = std::dynamic_pointer_cast<BaseBootstrapResponse>(answer);
    std::uint32_t manifest = 0;
    if (!bootstrap || !ParseManifest(bootstrap->manifest, manifest)) {
        // A broken answer is a failed bootstrap: the state stays, the error is reported.
        const std::string details = "The bootstrap answer carries no data manifest checksum (an unsigned 32-bit number).";
        DebugLogging::LogError(LogCategory, details);
        if (auto* manager = OwningSessionManager()) {
            // Without a transport the status is 0 and there is no error code. The recovery action
            // is null, so with no error handler set the log entry is the only trace.
            manager->HandleCommandError("bootstrap", transport ? transport->StatusCodeValue() : 0,
                                        transport ? transport->ErrorCode() : std::nullopt, details, nullptr);
        }
        return;
    }
    // The parsed value was held in a local until now, so a rejected answer leaves manifestCrc_ and
    // dataRevision_ as they were. The metadata text is taken unchecked and may be empty.
    manifestCrc_ = manifest;
    dataRevision_ = bootstrap->metadata;
    state_ = BaseSessionManager::State::StartReady;
}

void BaseSessionManager::BaseSessionCommon::Start(const std::vector<std::string>& variants,
                                                  const Networking::ResponseType& responseType) {
    // StartReady is reached only through a valid bootstrap answer, so the manifest checksum and
    // data revision are known by the time a start is sent.
    if (state_ != BaseSessionManager::State::StartReady) {
        throw sys::InvalidOperationException("Start should only be called from the StartReady state: Current: " + StateText(state_));
    }
    auto command = CreateCommand<StartCommand>();
    for (const auto& variant : variants) command->variants.Add(variant);
    auto operation = StepOperation([this](const auto& answer, const auto&) { OnStartAnswer(answer); });
    SendMessageReceiveResponse(command, operation, responseType);
    // As in Bootstrap, a send that throws leaves the state unchanged and Start can be repeated.
    state_ = BaseSessionManager::State::Start;
}

void BaseSessionManager::BaseSessionCommon::OnStartAnswer(const std::shared_ptr<ISessionMessageResponse>& answer) {
    if (state_ != BaseSessionManager::State::Start) {
        throw sys::InvalidOperationException("Start completed in an incorrect state: " + StateText(state_));
    }
    // Unlike the bootstrap answer this one is not validated: a missing answer or one of another
    // type gives a null profile and the session still becomes Started. Users of BasePlayerProfile
    // must allow for null.
    basePlayerProfile_ = std::dynamic_pointer_cast<Session::BaseStartSessionResponseModel>(answer);
    state_ = BaseSessionManager::State::Started;
}

// ---- commands ----

std::shared_ptr<BaseSessionManager::BaseSessionCommon> BaseSessionManager::BaseSessionCommon::BaseSessionCommand::BaseSession() const {
    // Null as well when the command belongs to a session that is not a BaseSessionCommon.
    return std::dynamic_pointer_cast<BaseSessionCommon>(Session());
}

BaseSessionManager::BaseSessionCommon& BaseSessionManager::BaseSessionCommon::BaseSessionCommand::LiveSession() const {
    auto session = BaseSession();
    if (!session) throw sys::InvalidOperationException("The command's session has ended.");
    // The session stays alive while the manager's registry holds it.
    return *session;
}

// Goes through LiveSession, so preparing headers for a command whose session has ended throws.
std::int64_t BaseSessionManager::BaseSessionCommon::BaseSessionCommand::CurrentClientTimeUtc() const {
    return LiveSession().CurrentTime();
}

Networking::CommandSessionManager::CommandSession::RestCommand::HeaderMap
BaseSessionManager::BaseSessionCommon::BaseSessionCommand::Headers() const {
    HeaderMap headers;
    // Read anew on each call, so headers built again later carry the later time.
    headers.Add("X-Client-Time", std::to_string(CurrentClientTimeUtc()));
    return headers;
}

void BaseSessionManager::BaseSessionCommon::BaseSessionCommand::SendToSession(const std::shared_ptr<SessionResponseOperation>& operation) {
    // shared_from_this needs the command to be owned by a shared_ptr; one built on the stack
    // cannot be sent.
    LiveSession().SendMessage(shared_from_this(), operation);
}

bool BaseSessionManager::BaseSessionCommon::BaseSessionCommand::HandleFailedResponse(const std::shared_ptr<ISessionMessage>&,
                                                                                     const std::shared_ptr<ITransportResponse>&) {
    return false;
}

// Empty because a plain command reads no answer body. BaseSessionCommandWithResponse overrides it
// to pass on the typed answer.
void BaseSessionManager::BaseSessionCommon::BaseSessionCommand::InternalHandleSuccessfulResponse(
    const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>&, const std::shared_ptr<ISessionMessageResponse>&) {}

void BaseSessionManager::BaseSessionCommon::BaseSessionCommand::Send() {
    auto operation = std::make_shared<SessionResponseOperation>();
    // The handlers reach the command through the message the sender hands back, so they hold
    // no reference of their own.
    operation->responseAction.Subscribe([](const std::shared_ptr<ISessionMessage>& request, const std::shared_ptr<ITransportResponse>& transport,
                                           const std::shared_ptr<ISessionMessageResponse>& answer) {
        // A request that is not a BaseSessionCommand is ignored here; in the error handler below
        // it counts as not handled.
        if (auto* command = dynamic_cast<BaseSessionCommand*>(request.get())) {
            command->InternalHandleSuccessfulResponse(request, transport, answer);
        }
    });
    operation->errorHandler.Subscribe([](const std::shared_ptr<ISessionMessage>& request, const std::shared_ptr<ITransportResponse>& transport) {
        auto* command = dynamic_cast<BaseSessionCommand*>(request.get());
        return command && command->HandleFailedResponse(request, transport);
    });
    // Virtual: the command's class decides here whether an answer body is read. The handlers are
    // subscribed beforehand, so they are in place when the request goes out.
    SendToSession(operation);
}

void BaseSessionManager::BaseSessionCommon::BootstrapCommand::Process() {
    // BootstrapAction adds no data of its own; its type is what tells this step from StartAction.
    BootstrapAction action;
    LiveSession().InvokeAction(action, nullptr);
}

void BaseSessionManager::BaseSessionCommon::BootstrapCommand::CreateLocalResponse(const LocalCompleteAction& completeAction) {
    // Completes before this method returns and does not test completeAction, which therefore must
    // not be empty.
    completeAction(nullptr, std::make_shared<Networking::DummyTransportResponse>(200));
}

void BaseSessionManager::BaseSessionCommon::StartCommand::Process() {
    StartAction action;
    LiveSession().InvokeAction(action, nullptr);
}

void BaseSessionManager::BaseSessionCommon::StartCommand::CreateLocalResponse(const LocalCompleteAction& completeAction) {
    // The answer is null, which OnStartAnswer would accept, leaving the profile null.
    completeAction(nullptr, std::make_shared<Networking::DummyTransportResponse>(200));
}

}  // namespace Quorvale::Game
