/*
 * Answers REST commands on the device by turning each into a queued answer that a finished profile
 * write, or a short wait in its place, releases. SendMessage builds a completion callback; calling
 * it queues the answer and calls StartWrite, whose end leads to WriteFinished, which delivers one
 * answer and starts the next round. The writing flag keeps one round running at a time. OnRegister
 * supplies the file manager and Initialise the path and write callbacks, so both come before the
 * first send. Callbacks hold a weak reference to alive and do nothing after shutdown.
 */
#include "framework/session/LocalSessionManager.hpp"

#include "engine/core/services/prefs.hpp"
#include "engine/core/time/routine.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/io/files/File.hpp"

namespace Quorvale::Game {

namespace {

// The kind of a failure, never its text: file errors name the file, and the file's name comes
// from the player's identity.
std::string KindOf(const std::exception_ptr& exception) {
    // Rethrowing is the way to reach the type behind an exception_ptr; the pointer must not be
    // null.
    try {
        std::rethrow_exception(exception);
    } catch (const sys::Exception& e) {
        return e.KindName();
    } catch (...) {
        return "unknown error";
    }
}

std::string KindOf(const std::shared_ptr<IError>& error) {
    if (auto wrapped = std::dynamic_pointer_cast<ExceptionError>(error)) return KindOf(wrapped->exception);
    return "error";
}

}  // namespace

// Only the Manager base is copied. The members take their own initialisers, so a copy has an empty
// queue, no path and its own alive token, and needs its own Initialise.
LocalSessionManager::LocalSessionManager(const LocalSessionManager& other) : Manager(other) {}

void LocalSessionManager::Initialise(DataManagement::BaseDataManager* manager, const std::string& relativeProfilePath) {
    dataManager = manager;
    filePath = Io::Path::SystemPath::PersistentDataPath().AppendRelativePath(relativeProfilePath);
    // The relative path may name folders of its own; a write into a missing one would fail every time.
    Io::Directory::EnsureExists(Io::Path::SystemPath(filePath->GetDirectoryString()));
    commandQueue.clear();
    std::weak_ptr<bool> live = alive;
    // Success, cancellation, failure and exception all end in WriteFinished. If one of them did
    // not, writing would stay true and the queued answers would stall. A failed write is only
    // logged: the answer still goes out with the status it was queued with.
    writeOperation = DefaultAsynchronousOperation<>([this, live] {
        if (!live.expired()) WriteFinished();
    });
    writeOperation.cancelAction += [this, live] {
        if (!live.expired()) WriteFinished();
    };
    writeOperation.failedAction += [this, live](std::shared_ptr<IError> error) {
        if (live.expired()) return;
        DebugLogging::LogError(LogCategory, "The profile file was not written (" + KindOf(error) + ")");
        WriteFinished();
    };
    writeOperation.exceptionAction += [this, live](std::exception_ptr exception) {
        if (live.expired()) return;
        DebugLogging::LogError(LogCategory, "The profile file was not written (" + KindOf(exception) + ")");
        WriteFinished();
    };
}

void LocalSessionManager::OnRegister() {
    Manager::OnRegister();
    fileManager = Initialiser()->AcquireManager<Io::FileManager>();
}

void LocalSessionManager::OnShutdown() {
    // Goes first, so that a cancel callback set off by the steps below finds the token expired and
    // delivers nothing.
    alive.reset();
    if (waitExecutor) {
        StopCoroutine(waitExecutor);
        waitExecutor.reset();
    }
    if (writeHandle) {
        writeHandle->Cancel();
        writeHandle.reset();
    }
    commandQueue.clear();
    writing = false;
    Manager::OnShutdown();
}

void LocalSessionManager::SendMessage(const std::shared_ptr<Networking::ISessionMessage>& message) {
    SendMessage(message, nullptr);
}

void LocalSessionManager::SendMessageReceiveResponse(const std::shared_ptr<Networking::ISessionMessage>& message,
                                                     const std::shared_ptr<Networking::SessionResponseOperation>& operation,
                                                     const Networking::ResponseType&) {
    SendMessage(message, operation);
}

void LocalSessionManager::SendMessage(const std::shared_ptr<Networking::ISessionMessage>& message,
                                      const std::shared_ptr<Networking::SessionResponseOperation>& operation) {
    // A null message fails this cast too and is reported as "null".
    auto command = std::dynamic_pointer_cast<Networking::CommandSessionManager::CommandSession::RestCommand>(message);
    if (!command) {
        std::string kind = "null";
        if (message) {
            const Networking::ISessionMessage& sent = *message;
            kind = sys::detail::Demangle(typeid(sent).name());
        }
        throw sys::InvalidCastException("The local session answers only REST commands, not " + kind + ".");
    }
    if (!filePath) throw sys::InvalidOperationException("The local session manager is not initialised.");
    // The callback holds the message and the operation, so both live until the answer is
    // delivered, even if the sender lets go of them.
    CompleteAction complete = Completion(message, operation);
    const std::string resource = command->Resource();
    if (resource == LocalSessionConst::BootstrapResource) {
        auto model = CreateBootstrapModel();
        const int status = FillBootstrapModel(*model);
        complete(model, std::make_shared<Networking::DummyTransportResponse>(status));
    } else if (resource == LocalSessionConst::StartResource) {
        if (Io::File::Exists(*filePath)) {
            InitiateStartResponseModelCreation(complete);
        } else {
            // With no file this is a new player. An exception from making the defaults reaches the
            // caller of SendMessage, and nothing is queued.
            complete(MakeDefaultStartModel(), std::make_shared<Networking::DummyTransportResponse>(200));
        }
    } else {
        ProcessUnhandledRemoteCommand(message, complete);
    }
}

int LocalSessionManager::FillBootstrapModel(BaseSessionManager::BaseSessionCommon::BaseBootstrapResponse& model) {
    model.manifest = "0";
    model.metadata = "0";
    return 200;
}

bool LocalSessionManager::MoveAside(const Io::Path::SystemPath& path) {
    std::string aside = path.PathString() + ".damaged";
    // Each candidate is built from the original path. If "p.damaged" and "p.damaged.1" exist, the
    // loop tries both and stops at "p.damaged.2".
    for (int n = 1; Io::File::Exists(Io::Path::SystemPath(aside)); ++n) aside = path.PathString() + ".damaged." + std::to_string(n);
    try {
        Io::File::Move(path, Io::Path::SystemPath(aside));
    } catch (...) {
        DebugLogging::LogError(LogCategory, "A damaged file could not be moved aside (" + KindOf(std::current_exception()) + ")");
        return false;
    }
    return true;
}

LocalSessionManager::StartModel LocalSessionManager::MakeDefaultStartModel() {
    std::shared_ptr<Data::ISharedDefaultData> defaults = CreateDefaultData(dataManager);
    StartModel model = CreateStartSessionModel();
    if (!defaults || !model) throw sys::InvalidOperationException("The local session made no default profile.");
    model->MakeDefault(Initialiser(), *defaults);
    return model;
}

LocalSessionManager::CompleteAction LocalSessionManager::Completion(
    const std::shared_ptr<Networking::ISessionMessage>& message,
    const std::shared_ptr<Networking::SessionResponseOperation>& operation) {
    std::weak_ptr<bool> live = alive;
    return [this, live, message, operation](const Answer& answer, const Transport& transport) {
        if (live.expired()) return;
        // Queued before StartWrite, because the end of a round takes its answer from the front of
        // the queue. While a round is running, StartWrite returns at once and the answer waits its
        // turn.
        commandQueue.push_back(CommandResponse{transport, message, answer, operation});
        StartWrite();
    };
}

void LocalSessionManager::StartWrite() {
    if (writing || !IsLive()) return;
    writing = true;
    StartModel model;
    std::string text;
    try {
        model = GetCurrentStateDataModel();
        if (model) text = Io::FileManager::Serialise(model);
    } catch (...) {
        DebugLogging::LogError(LogCategory, "The profile could not be written as text (" +
                                                KindOf(std::current_exception()) + ")");
        // A state that cannot be turned into text counts as no state: the file stays as it was and
        // the answer goes out after the wait.
        model.reset();
    }
    if (model && InUseElsewhere()) model.reset();
    if (!model) {
        WaitThenFinish();
        return;
    }
    writeHandle = fileManager->WriteFile(*filePath, Io::FileManager::Bytes(text.begin(), text.end()), writeOperation, true);
}

// The lock is asked again on each call; only the warning is limited to one. A check that throws is
// logged and counts as not locked out.
bool LocalSessionManager::InUseElsewhere() {
    bool lockedOut = false;
    try {
        lockedOut = engine::Preferences::Store().LockedOut();
    } catch (...) {
        DebugLogging::LogError(LogCategory, "The data folder's lock could not be checked (" +
                                                KindOf(std::current_exception()) + ")");
    }
    if (lockedOut && !lockedOutReported) {
        lockedOutReported = true;
        DebugLogging::LogWarning(LogCategory, "The profile is in use by another running instance; "
                                              "changes made here will not be saved.");
    }
    return lockedOut;
}

void LocalSessionManager::WaitThenFinish() {
    std::weak_ptr<bool> live = alive;
    // The lambda captures nothing and takes self and live as parameters, because a coroutine frame
    // copies its parameters, while captures would die with the temporary lambda at the first
    // suspension.
    waitExecutor = StartCoroutine([](LocalSessionManager* self, std::weak_ptr<bool> live) -> engine::Routine {
        co_await engine::WaitForSeconds{EmptyWriteSeconds};
        if (live.expired()) co_return;
        // Cleared before WriteFinished, which may start another wait and store its executor here;
        // clearing afterwards would drop the new one.
        self->waitExecutor.reset();
        self->WriteFinished();
    }(this, live));
}

void LocalSessionManager::WriteFinished() {
    // The round is closed and the answer taken off the queue before delivery, since a handler may
    // send again. That send starts the next round itself, and the StartWrite below then returns at
    // its guard. Otherwise StartWrite runs even with an empty queue, which saves what the handler
    // changed; a round that ends with nothing queued stops the chain.
    writing = false;
    writeHandle.reset();
    if (commandQueue.empty()) return;
    CommandResponse next = std::move(commandQueue.front());
    commandQueue.pop_front();
    Deliver(next);
    StartWrite();
}

void LocalSessionManager::Deliver(const CommandResponse& response) {
    // A handler's exception stays here, so the answers behind it still arrive.
    try {
        // A missing transport response gives status 0 and so counts as a failure. 200 and 299
        // succeed; 199 and 300 do not.
        int status = response.transportResponse ? response.transportResponse->StatusCodeValue() : 0;
        const bool succeeded = status >= 200 && status <= 299;
        // Nobody waits for a command sent without an operation; its failure is still reported.
        if (!response.operation) {
            if (!succeeded) HandleError(response.message, response.transportResponse);
            return;
        }
        // On success, an answer object goes to OnResponse and a null one to OnComplete. On failure
        // the answer object is not passed on, and HandleError runs only when OnError returns
        // false.
        if (succeeded) {
            if (response.response) {
                response.operation->OnResponse(response.message, response.transportResponse, response.response);
            } else {
                response.operation->OnComplete(response.message, response.transportResponse);
            }
        } else if (!response.operation->OnError(response.message, response.transportResponse)) {
            HandleError(response.message, response.transportResponse);
        }
    } catch (...) {
        DebugLogging::LogError(LogCategory, "An answer's handler failed (" + KindOf(std::current_exception()) + ")");
    }
}

void LocalSessionManager::ReplaceDamagedProfile(const CompleteAction& completeAction) {
    // The instance that holds the folder keeps its file where it is.
    if (InUseElsewhere()) {
        completeAction(nullptr, std::make_shared<Networking::DummyTransportResponse>(400));
        return;
    }
    if (!MoveAside(*filePath)) {
        // Kept where it is: a new profile must not overwrite it.
        completeAction(nullptr, std::make_shared<Networking::DummyTransportResponse>(400));
        return;
    }
    DebugLogging::LogWarning(LogCategory, "The profile file is damaged; it was moved aside and a new profile starts");
    StartModel model;
    try {
        // Made only after the damaged file has been moved, so a failure here leaves that file
        // under its new name and answers the start with 400.
        model = MakeDefaultStartModel();
    } catch (...) {
        // The start must still be answered, or the session would wait for ever.
        DebugLogging::LogError(LogCategory, "No default profile could be made (" + KindOf(std::current_exception()) + ")");
        completeAction(nullptr, std::make_shared<Networking::DummyTransportResponse>(400));
        return;
    }
    completeAction(model, std::make_shared<Networking::DummyTransportResponse>(200));
}

}  // namespace Quorvale::Game
