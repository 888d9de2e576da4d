#pragma once
// Shared pieces of the session tests: a command-session manager acquired by a scene initialiser,
// a fake sender that keeps what it is given and answers only when told to (never within the
// send call), and a trace of what happened in which order.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <filesystem>

#include "engine/core/scene/object.hpp"
#include "engine/core/services/prefs.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/session/CommandSessionManager.hpp"
#include "framework/session/DummyTransportResponse.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/temp_folder.hpp"

namespace session_test {

// Frames until the condition holds; a few seconds at most (file work runs on worker threads).
inline bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
        if (done()) return true;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

using Quorvale::Networking::CommandSessionManager;
using Quorvale::Networking::DummyTransportResponse;
using Quorvale::Networking::ISessionMessage;
using Quorvale::Networking::ISessionMessageResponse;
using Quorvale::Networking::ISessionSender;
using Quorvale::Networking::ITransportResponse;
using Quorvale::Networking::ResponseType;
using Quorvale::Networking::SessionResponseOperation;

inline std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// Keeps every message with its operation; Answer/Fail report to the oldest one later.
class FakeSender : public ISessionSender {
public:
    struct Sent {
        std::string form;
        std::shared_ptr<ISessionMessage> message;
        std::shared_ptr<SessionResponseOperation> operation;
        const ResponseType* responseType = nullptr;
    };

    void SendMessage(const std::shared_ptr<ISessionMessage>& message) override { Keep("SendMessage", message, nullptr, nullptr); }
    void SendMessage(const std::shared_ptr<ISessionMessage>& message,
                     const std::shared_ptr<SessionResponseOperation>& operation) override {
        Keep("SendMessage+operation", message, operation, nullptr);
    }
    void SendMessageReceiveResponse(const std::shared_ptr<ISessionMessage>& message,
                                    const std::shared_ptr<SessionResponseOperation>& operation,
                                    const ResponseType& responseType) override {
        Keep("SendMessageReceiveResponse", message, operation, &responseType);
    }

    // The oldest message's answer, read from the body as the requested class (or none).
    void Answer(const std::string& body = {}, int status = 200) {
        Sent sent = Take();
        auto transport = std::make_shared<DummyTransportResponse>(status);
        if (sent.responseType && !body.empty()) {
            sent.operation->OnResponse(sent.message, transport, sent.responseType->Read(body, false, true));
        } else if (sent.operation) {
            sent.operation->OnComplete(sent.message, transport);
        }
    }
    // Reports a failure; what the operation's handlers answered.
    bool Fail(int status, std::string errorCode = "E1") {
        Sent sent = Take();
        auto transport = std::make_shared<DummyTransportResponse>(status, std::move(errorCode));
        bool handled = sent.operation && sent.operation->OnError(sent.message, transport);
        if (!handled) ++unhandledErrors;
        return handled;
    }

    std::vector<Sent> sent;
    int unhandledErrors = 0;

private:
    void Keep(std::string form, const std::shared_ptr<ISessionMessage>& message,
              const std::shared_ptr<SessionResponseOperation>& operation, const ResponseType* responseType) {
        Trace().push_back("sender." + form);
        sent.push_back(Sent{std::move(form), message, operation, responseType});
    }
    Sent Take() {
        EXPECT_FALSE(sent.empty());
        Sent first = sent.front();
        sent.erase(sent.begin());
        return first;
    }
};

// A preference store of its own in a fresh folder for the life of the object.
class ScopedPreferences {
public:
    ScopedPreferences() : folder(temp.path()), scope(std::make_shared<engine::PreferenceStore>(folder)) {}

private:
    test_support::TempFolder temp{"session-prefs"};

public:
    const std::filesystem::path folder;

private:
    engine::ScopedPreferenceStore scope;
};

class TestSessionManager : public engine::ComponentT<TestSessionManager, CommandSessionManager> {};

// A scene initialiser that acquires one manager.
template <class TManager>
class AcquiringInitialiser : public engine::ComponentT<AcquiringInitialiser<TManager>, Quorvale::Initialiser> {
public:
    TManager* manager = nullptr;

protected:
    void OnInitialise() override {
        Quorvale::Initialiser::OnInitialise();
        manager = this->template AcquireManager<TManager>();
    }
};

// A running frame loop, the manager acquired by a scene initialiser, a fake sender and the trace.
template <class TManager>
class ManagerTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        Trace().clear();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<AcquiringInitialiser<TManager>>();
        Step();
        manager = initialiser->manager;
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        Trace().clear();
        ExecutionTest::TearDown();
    }
    static std::vector<std::string> TakeTrace() {
        auto out = Trace();
        Trace().clear();
        return out;
    }

    FakeSender sender;
    TManager* manager = nullptr;
};

using SessionTest = ManagerTest<TestSessionManager>;

}  // namespace session_test
