#pragma once
// The emulated server: a sender that answers commands on the device. It answers "bootstrap" and
// "start" itself and hands every other command to the game's emulation. Answers are delivered one
// after another, each only after a whole rewrite of the local profile file that began after the
// answer was queued, so the file always holds every local change made before an answer arrives.
// An answer is never delivered within the send call.
//
// The profile text is made on the main thread when a write starts (the worker then writes bytes
// only), so the file manager's worker never reads a profile that the main thread goes on changing.
// A profile file that cannot be read as a profile is moved aside (a warning that does not quote
// it) and the player starts from the default profile: it is never silently overwritten.
// Only the instance that holds the data folder's lock (the preferences' lock) writes the file; a
// second instance over the same folder reads it, answers as usual and says once that it does not
// save.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "framework/core/execution/CoroutineExecutor.hpp"
#include "framework/core/execution/DefaultAsynchronousOperation.hpp"
#include "framework/core/logging/DebugLogging.hpp"
#include "framework/core/managers/Manager.hpp"
#include "framework/core/time/MonotonicTimeSynchronisation.hpp"
#include "framework/data/sheets/BaseDataManager.hpp"
#include "framework/data/sheets/SharedDefaultData.hpp"
#include "framework/io/files/FileManager.hpp"
#include "framework/io/paths/Paths.hpp"
#include "framework/session/BaseSessionManager.hpp"
#include "framework/session/DummyTransportResponse.hpp"
#include "framework/session/ISession.hpp"
#include "framework/session/SessionResponseOperation.hpp"
#include "framework/session/models/BaseStartSessionResponseModel.hpp"

namespace Quorvale::Game {

struct LocalSessionConst {
    static constexpr const char* BootstrapResource = "bootstrap";
    static constexpr const char* StartResource = "start";
};

// A concrete emulated server derives engine::ComponentT<Self, LocalSessionManager>.
class LocalSessionManager : public Manager,
                            public virtual Networking::ISessionSender,
                            public Timing::IMonotonicTimeSynchronisation {
public:
    using Answer = std::shared_ptr<Networking::ISessionMessageResponse>;
    using Transport = std::shared_ptr<Networking::ITransportResponse>;
    using CompleteAction = std::function<void(const Answer& answer, const Transport& transport)>;
    using StartModel = std::shared_ptr<Session::BaseStartSessionResponseModel>;

    struct CommandResponse {
        Transport transportResponse;
        std::shared_ptr<Networking::ISessionMessage> message;
        Answer response;
        std::shared_ptr<Networking::SessionResponseOperation> operation;
        // The message's run-time type.
        std::type_index Type() const {
            if (!message) return typeid(void);
            const Networking::ISessionMessage& sent = *message;
            return typeid(sent);
        }
    };

    static inline const DebugLogging::Category LogCategory{"LocalSessionManager"};
    // How long an answer waits when there is no state to write.
    static constexpr float EmptyWriteSeconds = 0.5f;

    // The profile file is the persistent data folder + relativeProfilePath. The data manager is
    // not owned; it is handed to CreateDefaultData.
    void Initialise(DataManagement::BaseDataManager* dataManager, const std::string& relativeProfilePath);

    // The message must be a RestCommand (an InvalidCastException otherwise).
    void SendMessage(const std::shared_ptr<Networking::ISessionMessage>& message) override;
    void SendMessage(const std::shared_ptr<Networking::ISessionMessage>& message,
                     const std::shared_ptr<Networking::SessionResponseOperation>& operation) override;
    // The answer object goes over as made: nothing is read from a body.
    void SendMessageReceiveResponse(const std::shared_ptr<Networking::ISessionMessage>& message,
                                    const std::shared_ptr<Networking::SessionResponseOperation>& operation,
                                    const Networking::ResponseType& responseType) override;
    using Networking::ISessionSender::SendMessageReceiveResponse;

    Timing::MonotonicTime synchronisedMonotonicNow() const override { return Timing::MonotonicTime::now(); }

    // Null before Initialise.
    const Io::Path::SystemPath* FilePath() const noexcept { return filePath ? &*filePath : nullptr; }
    bool Writing() const noexcept { return writing; }
    std::size_t QueuedAnswers() const noexcept { return commandQueue.size(); }

protected:
    LocalSessionManager() = default;
    LocalSessionManager(const LocalSessionManager& other);

    // Acquires the file manager.
    void OnRegister() override;
    // Stops the wait, withdraws the running write and drops the queued answers.
    void OnShutdown() override;

    // The state to write into the profile file now; null: nothing to write.
    virtual StartModel GetCurrentStateDataModel() = 0;
    // An answer outside 200-299 that the command did not handle.
    virtual void HandleError(const std::shared_ptr<Networking::ISessionMessage>& message, const Transport& transport) = 0;
    virtual std::shared_ptr<BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse> CreateBootstrapModel() = 0;
    // Fills the bootstrap answer and gives its status: manifest "0" and metadata "0" here.
    virtual int FillBootstrapModel(BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse& model);
    virtual std::shared_ptr<Data::ISharedDefaultData> CreateDefaultData(DataManagement::BaseDataManager* dataManager) = 0;
    // Makes the start answer from the existing profile file (LoadStartResponseModel<T> does).
    virtual void InitiateStartResponseModelCreation(CompleteAction completeAction) = 0;
    virtual StartModel CreateStartSessionModel() = 0;
    // Every command other than bootstrap and start.
    virtual void ProcessUnhandledRemoteCommand(const std::shared_ptr<Networking::ISessionMessage>& message,
                                               CompleteAction completeAction) = 0;

    // Reads the profile file as a T. A model: (model, 200). A file that is no profile: moved
    // aside, then the default profile with 200. Any other failure or a cancellation: (null, 400).
    template <class T>
    void LoadStartResponseModel(CompleteAction completeAction);

    // The start answer of a new player: default data, an empty model, MakeDefault.
    StartModel MakeDefaultStartModel();
    // Moves a damaged file aside to "<file>.damaged" (".damaged.1", ... when taken); false, with
    // the error logged by its kind only, when it could not be moved.
    static bool MoveAside(const Io::Path::SystemPath& path);
    Io::FileManager* GetFileManager() const noexcept { return fileManager; }

private:
    CompleteAction Completion(const std::shared_ptr<Networking::ISessionMessage>& message,
                              const std::shared_ptr<Networking::SessionResponseOperation>& operation);
    void StartWrite();
    void WriteFinished();
    void Deliver(const CommandResponse& response);
    void WaitThenFinish();
    // Another instance holds the data folder (the preferences' lock): the profile is read, never
    // written here. Said once.
    bool InUseElsewhere();
    // A read that gave no model: the file goes aside and a new player starts.
    void ReplaceDamagedProfile(const CompleteAction& completeAction);
    bool IsLive() const noexcept { return static_cast<bool>(alive); }

    std::deque<CommandResponse> commandQueue;
    bool writing = false;
    std::optional<Io::Path::SystemPath> filePath;
    DefaultAsynchronousOperation<> writeOperation;
    Io::FileManager* fileManager = nullptr;
    DataManagement::BaseDataManager* dataManager = nullptr;
    std::shared_ptr<IHandle> writeHandle;
    std::shared_ptr<CoroutineExecutor> waitExecutor;
    bool lockedOutReported = false;
    // Cleared at shutdown; callbacks that outlive the manager see it through a weak reference.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

template <class T>
void LocalSessionManager::LoadStartResponseModel(CompleteAction completeAction) {
    static_assert(std::is_base_of_v<Session::BaseStartSessionResponseModel, T>,
                  "the start answer derives from BaseStartSessionResponseModel");
    std::weak_ptr<bool> live = alive;
    DefaultAsynchronousOperation<std::shared_ptr<T>> callbacks([this, live, completeAction](std::shared_ptr<T> model) {
        if (live.expired()) return;
        if (!model) {
            ReplaceDamagedProfile(completeAction);
            return;
        }
        completeAction(model, std::make_shared<Networking::DummyTransportResponse>(200));
    });
    callbacks.failedAction += [live, completeAction](std::shared_ptr<IError>) {
        if (live.expired()) return;
        DebugLogging::LogError(LogCategory, "The profile file could not be read");
        completeAction(nullptr, std::make_shared<Networking::DummyTransportResponse>(400));
    };
    callbacks.exceptionAction += [this, live, completeAction](std::exception_ptr exception) {
        if (live.expired()) return;
        try {
            std::rethrow_exception(exception);
        } catch (const sys::FormatException&) {
            ReplaceDamagedProfile(completeAction);
            return;
        } catch (const sys::InvalidOperationException&) {
            // A type name the profile may not hold.
            ReplaceDamagedProfile(completeAction);
            return;
        } catch (...) {
        }
        DebugLogging::LogError(LogCategory, "The profile file could not be read");
        completeAction(nullptr, std::make_shared<Networking::DummyTransportResponse>(400));
    };
    callbacks.cancelAction += [live, completeAction] {
        if (live.expired()) return;
        completeAction(nullptr, std::make_shared<Networking::DummyTransportResponse>(400));
    };
    if (!fileManager || !filePath) throw sys::InvalidOperationException("The local session manager is not initialised.");
    fileManager->ReadFile<std::shared_ptr<T>>(*filePath, std::move(callbacks));
}

}  // namespace Quorvale::Game
