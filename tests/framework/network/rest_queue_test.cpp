// Strictly serial queues on a real loopback HTTPS server: one transfer in flight, the next sent
// from the previous one's completion, cancellation of waiting and in-flight entries.
#include <atomic>
#include <optional>

#include "tests/framework/network/rest_test_support.hpp"

namespace network_test {
namespace {

// Checks that a request queue sends its requests one after another to a loopback HTTPS server, and
// how it goes on after a cancel, a raising response action or a closed client. The server's
// handler and the queue's callbacks write into one shared trace, from server threads and the main
// thread, so its lines give the order of events. A test queues requests, runs frames until the
// trace has a known length and compares it. An item named stall is held in the handler until the
// stalls are released.
class RestQueueTest : public RestTest {
protected:
    void SetUp() override {
        RestTest::SetUp();
        server.server.Get(R"(/item/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            int now = ++inFlight;
            int seen = maxInFlight.load();
            // Raises the recorded maximum without a lock: a failed exchange reloads seen, and the
            // loop ends once the stored value is at least now. With now 2 and seen 1 it stores 2,
            // unless another thread has stored 2 first.
            while (now > seen && !maxInFlight.compare_exchange_weak(seen, now)) {
            }
            std::string name = request.matches[1];
            trace.Add("arrive " + name);
            if (name == "stall") server.Stall();
            --inFlight;
            response.set_content("{\"name\":\"" + name + "\"}", "application/json");
        });
        client = Client(server.BaseUrl());
        queue = rest->CreateQueue();
    }

    std::shared_ptr<Quorvale::IHandle> Queue(const std::string& name) {
        return queue->QueueRequest(
            client->CreateRequest("item/" + name, RestManager::RequestMethod::Get),
            [this, name](std::shared_ptr<RestManager::IResponse<>> response) {
                trace.Add("answer " + name + " " + std::to_string(response->StatusCode()));
            },
            [this, name] { trace.Add("cancel " + name); });
    }

    loopback::Server server;
    std::shared_ptr<RestManager::IClient> client;
    std::shared_ptr<RestManager::RequestQueue> queue;
    Trace trace;
    std::atomic<int> inFlight{0};
    std::atomic<int> maxInFlight{0};
};

TEST_F(RestQueueTest, ThreeQueuedRequestsTravelOneAtATimeEachAfterThePreviousAnswer) {
    Queue("a");
    Queue("b");
    Queue("c");
    // No frame has run yet, so no answer has been handled and the first entry still counts beside
    // the two behind it.
    EXPECT_EQ(queue->Count(), 3);
    ASSERT_TRUE(RunUntil([&] { return trace.Entries().size() == 6; }));
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"arrive a", "answer a 200", "arrive b", "answer b 200",
                                                         "arrive c", "answer c 200"}));
    EXPECT_EQ(maxInFlight.load(), 1);
    EXPECT_EQ(queue->Count(), 0);
}

TEST_F(RestQueueTest, CancellingAWaitingEntryDropsItAndCancellingTheOneInFlightSendsTheNext) {
    auto stalled = Queue("stall");
    auto waiting = Queue("b");
    Queue("c");
    // The single line is the arrival of stall: its transfer must be in flight before the cancels
    // below.
    ASSERT_TRUE(RunUntil([&] { return trace.Entries().size() == 1; }));

    EXPECT_TRUE(waiting->Cancel());
    EXPECT_FALSE(waiting->Cancel());  // neither sent nor waiting any more
    EXPECT_TRUE(stalled->Cancel());
    server.ReleaseStalls();
    ASSERT_TRUE(RunUntil([&] { return trace.Entries().size() == 5; }));
    // Extra frames give a late answer to stall the chance to show up in the trace.
    RunFor(std::chrono::milliseconds(50));
    EXPECT_EQ(trace.Entries(),
              (std::vector<std::string>{"arrive stall", "cancel b", "cancel stall", "arrive c", "answer c 200"}));
    EXPECT_FALSE(stalled->Cancel());  // its transfer has been aborted; no answer comes
}

TEST_F(RestQueueTest, AnAnsweredEntryCannotBeCancelled) {
    auto handle = Queue("a");
    ASSERT_TRUE(RunUntil([&] { return trace.Entries().size() == 2; }));
    EXPECT_FALSE(handle->Cancel());
    EXPECT_EQ(trace.Entries().back(), "answer a 200");
}

TEST_F(RestQueueTest, TheQueueMovesOnWhenAResponseActionRaises) {
    queue->QueueRequest(
        client->CreateRequest("item/a", RestManager::RequestMethod::Get),
        [](std::shared_ptr<RestManager::IResponse<>>) { throw sys::InvalidOperationException("caller fault"); },
        nullptr);
    Queue("b");
    // The raising action writes no answer line, so the three lines are arrive a, arrive b and
    // answer b.
    ASSERT_TRUE(RunUntil([&] { return trace.Entries().size() == 3; }));
    EXPECT_EQ(trace.Entries().back(), "answer b 200");
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.front().find("caller fault"), std::string::npos);
}

TEST_F(RestQueueTest, ShuttingAClientDownCancelsItsRequestsAndNoAnswerFollows) {
    Queue("stall");
    Queue("b");
    ASSERT_TRUE(RunUntil([&] { return trace.Entries().size() == 1; }));
    auto* managed = dynamic_cast<RestManager::QuarnelClient*>(client.get());
    ASSERT_NE(managed, nullptr);
    rest->ReleaseManagedObject(managed);
    server.ReleaseStalls();
    // An answer that must not come cannot be waited for, so frames run for a fixed time.
    RunFor(std::chrono::milliseconds(100));
    // The in-flight entry is cancelled; the queue then hands the next request to the closed
    // client, which refuses it as cancelled without a transfer.
    EXPECT_EQ(trace.Entries(), (std::vector<std::string>{"arrive stall", "cancel stall", "cancel b"}));
    // The fixture's client still shares ownership, so managed stays valid after the release.
    EXPECT_EQ(managed->RequestCount(), 0);
}

}  // namespace
}  // namespace network_test
