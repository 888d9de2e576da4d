// A request through the whole REST layer (client, serial queue, engine transport, hand-over to
// the main thread and the frame that delivers it) against a bare libcurl easy transfer on a
// reused connection, both to the same loopback HTTPS server; and queues of 1,000 and 10,000
// requests drained in order, whose per-request cost should stay flat.
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/core/scene/object.hpp"
#include "engine/core/time/runtime.hpp"
#include "engine/net/http.hpp"
#include "framework/core/managers/Initialiser.hpp"
#include "framework/core/execution/KilnAsyncExecution.hpp"
#include "framework/network/QuarnelClient.hpp"
#include "framework/network/RestManager.hpp"
#include "tests/support/loopback_https.hpp"
#include "tests/framework/network/rest_initialiser.hpp"

namespace {

using Quorvale::Networking::RestManager;

// One server for the process, keeping connections open for reuse.
loopback::Server& SharedServer() {
    // The lambda runs once, on the first call, and the server then lives until the process ends,
    // so every benchmark run talks to the same base address.
    static loopback::Server server = [] {
        return loopback::Server(loopback::Certificates::Get().Localhost(), 5);
    }();
    return server;
}

// Holds no data of its own; the route and the server are shared by the whole process, so building
// another fixture for another run is cheap.
class LoopbackFixture {
public:
    LoopbackFixture() {
        // The library may call a benchmark function several times while it settles the iteration
        // count, and each call builds a fixture; the flag keeps "/ping" from being registered
        // again on the shared server.
        static bool routed = false;
        if (!routed) {
            SharedServer().server.Get("/ping", [](const httplib::Request&, httplib::Response& response) {
                response.set_content("{\"ok\":true}", "application/json");
            });
            routed = true;
        }
        // Set on every construction, outside the flag. The bare curl benchmark reads this path
        // back, so its fixture has to exist before the handle is configured.
        engine::HttpSettings::SetTrustedCertificateFile(loopback::Certificates::Get().TrustedCaFile());
    }
    std::string Url(const std::string& path) const { return SharedServer().BaseUrl() + path; }
};

// The runtime with a REST manager, stepped by hand.
class RestStack {
public:
    RestStack() {
        engine::Runtime::Reset();
        (void)Quorvale::KilnAsyncExecution::OfRoot();
        driver.Step();
        auto* initialiser = engine::SceneObject::Create("Initialiser")->AddComponent<network_test::RestInitialiser>();
        // The component is added first and a frame is run before its rest pointer is read on the
        // next line.
        driver.Step();
        rest = initialiser->rest;
        client = rest->CreateClient(fixture.Url(""), RestManager::SubSystem::Quarnel, true);
        client->SetTimeout(10.0f);
        queue = rest->CreateQueue();
    }
    // The body runs before the members are destroyed, so the runtime is reset while queue and
    // client are still held.
    ~RestStack() { engine::Runtime::Reset(); }

    // Steps frames until the count of answers reaches the target.
    void RunUntil(const int& answers, int target) {
        while (answers < target) driver.Step();
    }

    // Declared first, so it is ready before the constructor body asks it for the server's address.
    LoopbackFixture fixture;
    engine::HeadlessDriver driver{0.02};
    RestManager* rest = nullptr;
    std::shared_ptr<RestManager::IClient> client;
    std::shared_ptr<RestManager::RequestQueue> queue;
};

// One request is in flight at a time: each iteration queues it, then steps frames until its
// callback has run. Building the stack stays outside the timed loop.
void BM_Network_RestLayerRequest(benchmark::State& state) {
    RestStack stack;
    int answers = 0;
    int failures = 0;
    for (auto _ : state) {
        const int target = answers + 1;
        stack.queue->QueueRequest(
            stack.client->CreateRequest("ping", RestManager::RequestMethod::Get),
            [&](std::shared_ptr<RestManager::IResponse<>> response) {
                if (response->Status() != RestManager::ResponseStatus::Completed) ++failures;
                // Counted for failed responses too, so a failure ends the wait and is reported
                // after the loop.
                ++answers;
            },
            nullptr);
        stack.RunUntil(answers, target);
    }
    if (failures > 0) state.SkipWithError("a request failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Network_RestLayerRequest)->Unit(benchmark::kMicrosecond);

// Write callback for libcurl. It must return the full byte count, as any other value makes the
// transfer fail with a write error.
size_t Discard(char*, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->assign("");
    return size * count;
}

// The single easy handle is kept for all iterations, which lets libcurl reuse its connection; the
// TLS handshake then falls on the first transfer, not on each one.
void BM_Network_BareCurlEasyRequest(benchmark::State& state) {
    LoopbackFixture fixture;
    CURL* easy = curl_easy_init();
    std::string body;
    const std::string url = fixture.Url("/ping");
    const std::string caFile = engine::HttpSettings::TrustedCertificateFile();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    // Clears any default certificate directory, leaving the file set above to supply the trusted
    // certificates.
    curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl check that the certificate matches the host name in the URL.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    int failures = 0;
    for (auto _ : state) {
        if (curl_easy_perform(easy) != CURLE_OK) ++failures;
    }
    curl_easy_cleanup(easy);
    if (failures > 0) state.SkipWithError("a request failed");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Network_BareCurlEasyRequest)->Unit(benchmark::kMicrosecond);

// Queues N requests at once and drains them; items per second is the per-request cost.
void BM_Network_QueueDrain(benchmark::State& state) {
    RestStack stack;
    const int count = static_cast<int>(state.range(0));
    int outOfOrder = 0;
    for (auto _ : state) {
        // Starts from zero in each iteration so that it can be compared with i. The callbacks hold
        // it by reference, which is valid because RunUntil drains the whole batch before the scope
        // ends.
        int answers = 0;
        for (int i = 0; i < count; ++i) {
            stack.queue->QueueRequest(
                stack.client->CreateRequest("ping", RestManager::RequestMethod::Get),
                [&, i](std::shared_ptr<RestManager::IResponse<>>) {
                    // On arrival, answers is the number of earlier answers, so it equals i when
                    // order is kept. If request 3 came before request 2, the pairs would be 2
                    // against 3 and 3 against 2, counting two errors.
                    if (answers != i) ++outOfOrder;
                    ++answers;
                },
                nullptr);
        }
        stack.RunUntil(answers, count);
    }
    if (outOfOrder > 0) state.SkipWithError("answers out of order");
    state.SetItemsProcessed(state.iterations() * count);
}
// Fixed at two iterations, so the 1,000 case sends 2,000 requests and the 10,000 case 20,000.
BENCHMARK(BM_Network_QueueDrain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
