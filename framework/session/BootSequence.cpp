/*
 * Runs start-up as two chained state machines, each advanced by per-frame updates. The manager
 * authenticates, stores the controller it is handed and starts it; the controller then registers
 * its own update delegate and goes through bootstrap, bundle set-up and session start. Answers
 * arrive through callbacks that store results and move the state on, and a later update acts on
 * the new state. Each Waiting state is therefore left by a callback or, for the download, by
 * polling the bundle manager.
 */
#include "framework/session/BootSequence.hpp"

#include <charconv>
#include <memory>
#include <utility>

#include "engine/lang/errors.hpp"
#include "framework/assets/AssetBundleManager.hpp"
#include "framework/core/application/ApplicationHelper.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/core/managers/Initialiser.hpp"

namespace Quorvale::Game {

using Networking::ISessionMessage;
using Networking::ISessionMessageResponse;
using Networking::ITransportResponse;
using Networking::SessionResponseOperation;

// ---- AbstractSessionManager ----

AbstractSessionManager::AbstractSessionManager(const AbstractSessionManager& other)
    : NotificationManagement::INotificationListener(), BaseSessionManager(other) {}

void AbstractSessionManager::StartSession() {
    authenticationState = AutheticationState::Initiate;
    // A second call restarts authentication from Initiate, and the check keeps the manager from
    // being registered for the same update twice.
    if (!IsRegisteredForUpdate(Execution::UpdateType::Update)) RegisterForUpdate(Execution::UpdateType::Update);
}

Execution::UpdateState AbstractSessionManager::OnUpdate() {
    switch (authenticationState) {
        case AutheticationState::Initiate: {
            // The waiting state is set before the request. If the callback runs inside
            // InitiateAuthentication, its Initiate_Received must stand; setting Waiting_Initiate
            // afterwards would overwrite it and the controller would never be started.
            authenticationState = AutheticationState::Waiting_Initiate;
            engine::Ref<AbstractSessionManager> self(this);
            InitiateAuthentication([self](std::shared_ptr<BaseSessionBootSequenceController> received) {
                if (!self) return;
                self->controller = std::move(received);
                self->authenticationState = AutheticationState::Initiate_Received;
            });
            return Execution::UpdateState::Updating;
        }
        case AutheticationState::Initiate_Received:
            // A null controller ends the manager's updates without starting a session. Otherwise
            // the controller runs on its own delegate, so the manager can finish here.
            if (controller) controller->StartSession();
            return Execution::UpdateState::Finished;
        default:
            return Execution::UpdateState::Updating;
    }
}

// ---- BaseSessionBootSequenceController ----

AssetManagement::AssetBundleManager* BaseSessionBootSequenceController::AssetBundles() const {
    // Gives null if there is no owner, no initialiser, no manager found under this type, or one
    // that fails the cast. The Download state turns that null into an exception.
    BaseSessionManager* owner = OwningSessionManager();
    Quorvale::Initialiser* initialiser = owner ? owner->Initialiser() : nullptr;
    BaseManager* found = nullptr;
    if (!initialiser || !initialiser->TryGetManagerByType(typeid(AssetManagement::AssetBundleManager), found)) return nullptr;
    return dynamic_cast<AssetManagement::AssetBundleManager*>(found);
}

void BaseSessionBootSequenceController::StartSession() {
    if (skipBootstrap) {
        // Jumping straight to Start passes over the states that use assetBundleManager, so it is
        // not looked up on this path.
        sessionState = SessionState::Start;
    } else {
        assetBundleManager = AssetBundles();
        sessionState = SessionState::Bootstrap;
    }
    // While the delegate is still running, a repeated call only resets the state, which the next
    // update picks up. A second delegate would advance the sequence twice per frame.
    if (updating) return;
    updating = true;
    // The delegate holds only a weak pointer, so its registration does not keep the controller
    // alive. Once the controller is gone, the next update returns Finished.
    std::weak_ptr<CommandSession> weak = weak_from_this();
    KilnAsyncExecution::OfRoot().AddUpdateDelegate(
        Execution::UpdateDelegate([weak]() {
            auto alive = std::dynamic_pointer_cast<BaseSessionBootSequenceController>(weak.lock());
            if (!alive) return Execution::UpdateState::Finished;
            const Execution::UpdateState state = alive->UpdateSequence();
            // Clearing the flag lets a later StartSession register a new delegate after this one
            // has finished.
            if (state == Execution::UpdateState::Finished) alive->updating = false;
            return state;
        }),
        Execution::UpdateType::Update);
}

std::string BaseSessionBootSequenceController::AssetBundleAddress() const {
    // MetaDataRevision is filled by the bootstrap answer, so the address is complete only after
    // that answer has been handled.
    return StorageRoot() + GetStorageBucketName() + "/" + MetaDataRevision + "/" + ApplicationHelper::CurrentPlatformName();
}

std::shared_ptr<SessionResponseOperation> BaseSessionBootSequenceController::AnswerOperation(
    std::function<void(const std::shared_ptr<ISessionMessageResponse>&, const std::shared_ptr<ITransportResponse>&)> onAnswer) {
    auto operation = std::make_shared<SessionResponseOperation>();
    // Failures are the session manager's to handle.
    operation->errorHandler.Subscribe([](const std::shared_ptr<ISessionMessage>&, const std::shared_ptr<ITransportResponse>&) {
        return false;
    });
    // The callbacks passed in as onAnswer capture a raw this. The weak pointer is tested before
    // each call, so an answer that arrives after the controller has gone is dropped.
    std::weak_ptr<CommandSession> weak = weak_from_this();
    operation->responseAction.Subscribe([weak, onAnswer = std::move(onAnswer)](const std::shared_ptr<ISessionMessage>&,
                                                                               const std::shared_ptr<ITransportResponse>& reply,
                                                                               const std::shared_ptr<ISessionMessageResponse>& answer) {
        if (weak.lock()) onAnswer(answer, reply);
    });
    return operation;
}

Execution::UpdateState BaseSessionBootSequenceController::UpdateSequence() {
    switch (sessionState) {
        case SessionState::Invalid:
        case SessionState::Waiting_Bootstrap:
        case SessionState::Waiting_Start:
            return Execution::UpdateState::Updating;
        case SessionState::Bootstrap:
            // Set before the request for the same reason as in authentication: an answer delivered
            // during InitiateBootstrap must not have its Bootstrap_Received overwritten.
            sessionState = SessionState::Waiting_Bootstrap;
            InitiateBootstrap(AnswerOperation([this](const auto& answer, const auto& reply) {
                auto bootstrap = std::dynamic_pointer_cast<BaseBootstrapResponse>(answer);
                std::uint32_t crc = 0;
                if (bootstrap) {
                    const std::string& text = bootstrap->manifest;
                    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), crc);
                    // The whole text must be one decimal number that fits 32 bits. "123" passes;
                    // "12a" stops before the end, "-1" and an empty text do not parse, and
                    // "4294967296" is out of range. Each of these is treated like an answer of the
                    // wrong type.
                    if (error != std::errc() || end != text.data() + text.size() || text.empty()) bootstrap = nullptr;
                }
                if (!bootstrap) {
                    // The sequence cannot go on without the manifest's checksum; it stays waiting.
                    DebugLogging::LogError(BaseSessionManager::LogCategory,
                                           "The bootstrap answer carries no data manifest checksum (an unsigned 32-bit number).");
                    return;
                }
                // Checksum and revision are stored before the handler runs, so an override can
                // already read them. The state moves last, which means a state set inside the
                // handler is replaced by Bootstrap_Received.
                ManifestCrcHash = crc;
                MetaDataRevision = bootstrap->metadata;
                HandleBootstrapResponse(bootstrap, reply);
                sessionState = SessionState::Bootstrap_Received;
            }));
            return Execution::UpdateState::Updating;
        case SessionState::Bootstrap_Received:
            sessionState = SessionState::Download;
            return Execution::UpdateState::Updating;
        case SessionState::Download:
            // The pointer was fetched once in StartSession and is not looked up again here.
            if (!assetBundleManager) {
                throw sys::InvalidOperationException("The start-up sequence has no AssetBundleManager to set up");
            }
            // A manager that is already ready keeps its present set-up, and the new address and
            // checksum are not passed to it. Waiting_Download then moves on at its first check if
            // it is still ready.
            if (!assetBundleManager->Ready()) assetBundleManager->Setup(AssetBundleAddress(), ManifestCrcHash);
            sessionState = SessionState::Waiting_Download;
            return Execution::UpdateState::Updating;
        case SessionState::Waiting_Download:
            if (assetBundleManager && assetBundleManager->Ready()) sessionState = SessionState::Downloaded;
            return Execution::UpdateState::Updating;
        case SessionState::Downloaded:
            sessionState = SessionState::Start;
            return Execution::UpdateState::Updating;
        case SessionState::Start:
            sessionState = SessionState::Waiting_Start;
            InitiateStart(AnswerOperation([this](const auto& answer, const auto& reply) {
                // The answer is passed on without a type check, so the override must cast it and
                // cope with an unexpected type. Start_Received is set only after the handler
                // returns, and the next update then ends the sequence.
                HandleStartResponse(answer, reply);
                sessionState = SessionState::Start_Received;
            }));
            return Execution::UpdateState::Updating;
        case SessionState::Start_Received:
            return Execution::UpdateState::Finished;
    }
    throw sys::ArgumentOutOfRangeException("sessionState", "Unexpected session-state " + std::to_string(static_cast<int>(sessionState)));
}

}  // namespace Quorvale::Game
