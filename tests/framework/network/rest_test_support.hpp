#pragma once
// Fixture of the REST tests: a fresh runtime with the REST manager acquired by a scene's
// initialiser, clients trusting the test authority, and bounded waits that run frames until the
// outcome under test has reached the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/http.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/network/QuarnelClient.hpp"
#include "framework/network/RestManager.hpp"
#include "tests/framework/core/execution/test_support.hpp"
#include "tests/support/loopback_https.hpp"
#include "tests/framework/network/rest_initialiser.hpp"

namespace network_test {

using Quorvale::Networking::RestManager;

// A small body and reply type.
struct Named {
    std::string name;
    int level = 0;
    static void Describe(sys::TypeBuilder<Named>& t) {
        t.Named("Tests.Network.Named", "Tests");
        t.Field("name", &Named::name);
        t.Field("level", &Named::level);
    }
};

// A JSON serialiser on the engine's JSON layer, as a backend would give one.
class PlainJsonSerialiser final : public RestManager::JsonSerialiserCommon {
public:
    std::string Serialise(const sys::Any& object) override { return sys::json::ToText(object); }
    void Deserialise(const std::string& text, RestManager::DeserialiseTarget& target) override {
        target.ReadJson(text, false, false);
    }
};

// A trace written from the server's threads and the main thread.
class Trace {
public:
    void Add(std::string entry) {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }
    std::vector<std::string> Entries() {
        std::lock_guard lock(mutex);
        return entries;
    }

private:
    std::mutex mutex;
    std::vector<std::string> entries;
};

class RestTest : public Quorvale::testing::ExecutionTest {
protected:
    void SetUp() override {
        ExecutionTest::SetUp();
        engine::HttpSettings::SetTrustedCertificateFile(loopback::Certificates::Get().TrustedCaFile());
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<RestInitialiser>();
        Step();
        rest = initialiser->rest;
        ASSERT_NE(rest, nullptr);
    }
    void TearDown() override {
        ExecutionTest::TearDown();
        engine::HttpSettings::SetTrustedCertificateFile("");
    }

    std::shared_ptr<RestManager::IClient> Client(const std::string& url) {
        auto client = rest->CreateClient(url, RestManager::SubSystem::Quarnel, true);
        client->AddResponseSerialiser(std::make_shared<PlainJsonSerialiser>());
        client->SetTimeout(10.0f);
        return client;
    }

    template <class T>
    static std::string ErrorOf(const std::function<T()>& call) {
        try {
            (void)call();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no error)";
    }

    RestManager* rest = nullptr;
};

}  // namespace network_test
