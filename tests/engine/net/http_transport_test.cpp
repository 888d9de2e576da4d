// The HTTPS transport against a loopback server: what a reply carries, verification, the idle
// limit, aborts, and the header reader.
#include "engine/net/http.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/loopback_https.hpp"

namespace engine {
namespace {

// Collects completions; the test thread waits for them (bounded).
class Outcomes {
public:
    // The returned callback files the result under its key, so replies that arrive in a different
    // order from the requests can still be matched to them. A second result under the same key
    // replaces the first.
    HttpTransport::Completion For(int key) {
        return [this, key](HttpResult result) {
            std::lock_guard lock(mutex_);
            results_[key] = std::move(result);
            changed_.notify_all();
        };
    }
    // This counts distinct keys, not calls: two completions under one key count once. The
    // predicate is tested before the first sleep, so results that came in before the call are not
    // missed. False means the limit passed with too few results.
    bool WaitFor(std::size_t count, std::chrono::seconds limit = std::chrono::seconds(15)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return results_.size() >= count; });
    }
    // The result is copied under the lock, so the caller can read it while other completions still
    // arrive. An empty optional means that nothing was reported for the key, which the abort test
    // relies on.
    std::optional<HttpResult> Get(int key) {
        std::lock_guard lock(mutex_);
        auto found = results_.find(key);
        if (found == results_.end()) return std::nullopt;
        return found->second;
    }

private:
    // Guards results_, which completions write while the test thread waits and reads.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, HttpResult> results_;
};

class HttpTransportTest : public ::testing::Test {
protected:
    // Trust is set through the class, not on one transport, so it has to be in place before a
    // request starts and is cleared again in TearDown; otherwise the loopback authority would stay
    // trusted for later tests.
    void SetUp() override { HttpSettings::SetTrustedCertificateFile(loopback::Certificates::Get().TrustedCaFile()); }
    void TearDown() override { HttpSettings::SetTrustedCertificateFile({}); }

    // The 20-second timeout is longer than the default 15-second wait in WaitFor, so a transfer
    // that hangs shows up as a failed wait and not as a timed-out result.
    HttpRequest Request(const loopback::Server& at, const std::string& path) const {
        HttpRequest request;
        request.url = at.BaseUrl() + path;
        request.timeoutMilliseconds = 20000;
        return request;
    }

    HttpTransport transport;
    Outcomes outcomes;
};

// The four requests run on one transport at once. Their keys are the case indexes, so the checks
// go in case order whatever order the replies take. What the server saw is stored by method, so
// each case needs a method of its own.
TEST_F(HttpTransportTest, RequestsAreFramedAsAskedAndRepliesCarryTheFinalHeaders) {
    loopback::Server server;
    std::mutex seenMutex;
    std::map<std::string, std::string> seen;  // method -> what the server read
    // Requests in flight together may enter this handler at the same time, hence the mutex around
    // the map. Folding body, type, agent and both headers into one string lets a single comparison
    // cover them; a header that was not sent reads as empty.
    auto record = [&](const httplib::Request& request, httplib::Response& response) {
        std::string text = "body=" + request.body + " type=" + request.get_header_value("Content-Type") +
                           " agent=" + request.get_header_value("User-Agent") +
                           " first=" + request.get_header_value("X-First") + " second=" + request.get_header_value("X-Second");
        {
            std::lock_guard lock(seenMutex);
            seen[request.method] = text;
        }
        // The padding is there to be stripped: the check below expects "padded" without the
        // blanks.
        response.set_header("X-Answer", "  padded  ");
        if (request.method != "HEAD") response.set_content("reply to " + request.method, "text/plain");
        response.status = request.method == "DELETE" ? 404 : 200;
    };
    server.server.Get("/echo", record);
    server.server.Post("/echo", record);
    server.server.Put("/echo", record);
    server.server.Delete("/echo", record);

    struct Case {
        const char* method;
        bool hasBody;
        std::string body;
        std::string serverSaw;
        long status;
        std::string replyBody;
    };
    const std::vector<Case> cases = {
        {"GET", false, "", "body= type= agent=probe/1 first=1 second=2", 200, "reply to GET"},
        {"POST", true, "{\"a\":1}", "body={\"a\":1} type=application/json agent=probe/1 first=1 second=2", 200, "reply to POST"},
        // A method with a body sends an empty one, and no form content type, when none is given.
        {"PUT", false, "", "body= type= agent=probe/1 first=1 second=2", 200, "reply to PUT"},
        // Any status code is a completed transfer.
        {"DELETE", false, "", "body= type= agent=probe/1 first=1 second=2", 404, "reply to DELETE"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        HttpRequest request = Request(server, "/echo");
        request.method = cases[i].method;
        request.hasBody = cases[i].hasBody;
        request.body = cases[i].body;
        request.userAgent = "probe/1";
        request.headers = {{"X-First", "1"}, {"X-Second", "2"}};
        // Only POST names a content type. The empty "type=" expected for PUT and DELETE therefore
        // proves that the transport adds none of its own.
        if (cases[i].hasBody) request.headers.emplace_back("Content-Type", "application/json");
        transport.Start(std::move(request), outcomes.For(static_cast<int>(i)));
    }
    ASSERT_TRUE(outcomes.WaitFor(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.method);
        auto result = outcomes.Get(static_cast<int>(i));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, HttpOutcome::Completed) << result->errorMessage;
        EXPECT_EQ(result->statusCode, c.status);
        EXPECT_EQ(result->body, c.replyBody);
        EXPECT_EQ(result->contentType, "text/plain");
        ASSERT_FALSE(result->headers.empty());
        bool answered = false;
        // The header is searched for by name because the reply also carries others, such as its
        // content type, and their order is not part of the test.
        for (const auto& [name, value] : result->headers) answered = answered || (name == "X-Answer" && value == "padded");
        EXPECT_TRUE(answered);
        // Indexing inserts an empty string for a method the server never saw, and that fails the
        // comparison instead of crashing.
        std::lock_guard lock(seenMutex);
        EXPECT_EQ(seen[c.method], c.serverSaw);
    }
    // WaitFor can wake as soon as the last result is stored, so this relies on a transfer leaving
    // the active set before its completion runs.
    EXPECT_EQ(transport.ActiveCount(), 0u);
}

// The three servers differ only in their certificate, and the plain http case reuses the trusted
// one, so each failure has a single possible cause: host name, authority or scheme.
TEST_F(HttpTransportTest, OnlyVerifiedHttpsCompletes) {
    const auto& certificates = loopback::Certificates::Get();
    loopback::Server trusted(certificates.Localhost());
    loopback::Server wrongHost(certificates.WrongHost());
    loopback::Server untrusted(certificates.Untrusted());
    for (auto* server : {&trusted, &wrongHost, &untrusted}) {
        server->server.Get("/", [](const httplib::Request&, httplib::Response& r) { r.set_content("hi", "text/plain"); });
    }
    struct Case {
        const char* what;
        std::string url;
        HttpOutcome outcome;
    };
    std::string plain = trusted.BaseUrl();
    // Swaps the five characters of "https" for "http" and leaves host and port alone, so the
    // request still goes to the trusted server.
    plain.replace(0, 5, "http");
    const std::vector<Case> cases = {
        {"trusted authority, right host", trusted.BaseUrl() + "/", HttpOutcome::Completed},
        {"certificate for another host", wrongHost.BaseUrl() + "/", HttpOutcome::Error},
        {"authority nobody trusts", untrusted.BaseUrl() + "/", HttpOutcome::Error},
        {"plain http", plain + "/", HttpOutcome::Error},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        HttpRequest request;
        request.url = cases[i].url;
        request.timeoutMilliseconds = 20000;
        transport.Start(std::move(request), outcomes.For(static_cast<int>(i)));
    }
    ASSERT_TRUE(outcomes.WaitFor(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        auto result = outcomes.Get(static_cast<int>(i));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, cases[i].outcome) << result->errorMessage;
        // A refused transfer must say why; the text itself is left open because it depends on the
        // TLS library.
        if (cases[i].outcome == HttpOutcome::Error) {
            EXPECT_FALSE(result->errorMessage.empty());
        }
    }
}

// The idle limit is whole seconds, rounded up: a limit below a second still detects a stall.
TEST_F(HttpTransportTest, AnIdleLimitBelowASecondStillEndsAStalledTransfer) {
    loopback::Server server;
    server.server.Get("/stall", [&](const httplib::Request&, httplib::Response& r) {
        server.Stall();
        r.set_content("late", "text/plain");
    });
    struct Case {
        // Both 300 and 999 become one second. Rounding down would give 0, which is the value for
        // no limit, and the stall would go unnoticed.
        long idleMilliseconds;
        HttpOutcome outcome;
    };
    // Without a limit the stalled transfer completes once the server lets go.
    const std::vector<Case> cases = {{300, HttpOutcome::TimedOut}, {999, HttpOutcome::TimedOut}, {0, HttpOutcome::Completed}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        HttpRequest request = Request(server, "/stall");
        // The overall 20-second timeout from Request stays in force, so a TimedOut within the four
        // seconds waited below can only come from the idle limit.
        request.readWriteTimeoutMilliseconds = cases[i].idleMilliseconds;
        transport.Start(std::move(request), outcomes.For(static_cast<int>(i)));
    }
    // The limited ones end while the server still stalls; then it answers the last one.
    ASSERT_TRUE(outcomes.WaitFor(2, std::chrono::seconds(4)));
    // This has to follow the wait for the two limited transfers. Released earlier, the server
    // would answer them too and they would complete instead of timing out.
    server.ReleaseStalls();
    ASSERT_TRUE(outcomes.WaitFor(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].idleMilliseconds);
        auto result = outcomes.Get(static_cast<int>(i));
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, cases[i].outcome) << result->errorMessage;
    }
}

TEST_F(HttpTransportTest, AnAbortedTransferIsNeverReported) {
    loopback::Server server;
    server.server.Get("/stall", [&](const httplib::Request&, httplib::Response& r) {
        server.Stall();
        r.set_content("late", "text/plain");
    });
    server.server.Get("/quick", [](const httplib::Request&, httplib::Response& r) { r.set_content("now", "text/plain"); });

    const auto stalled = transport.Start(Request(server, "/stall"), outcomes.For(0));
    // The abort takes effect at once: the id is forgotten and the active count is back to zero
    // before the server has answered.
    EXPECT_TRUE(transport.Abort(stalled));
    EXPECT_FALSE(transport.Abort(stalled));  // a second abort finds nothing
    EXPECT_FALSE(transport.Abort(987654));   // nor does an id never handed out
    EXPECT_EQ(transport.ActiveCount(), 0u);
    // Lets the handler go on to produce its late reply, which must not reach key 0 although the
    // transport keeps running.
    server.ReleaseStalls();

    // A transfer reported already cannot be aborted either.
    const auto quick = transport.Start(Request(server, "/quick"), outcomes.For(1));
    ASSERT_TRUE(outcomes.WaitFor(1));
    EXPECT_FALSE(transport.Abort(quick));
    // Checked after the quick transfer has finished, which gives a wrongly kept completion for the
    // aborted one time to show up.
    EXPECT_FALSE(outcomes.Get(0));
    auto answer = outcomes.Get(1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "now");
}

TEST_F(HttpTransportTest, ACompletionThatThrowsLeavesTheTransportWorking) {
    loopback::Server server;
    server.server.Get("/quick", [](const httplib::Request&, httplib::Response& r) { r.set_content("now", "text/plain"); });
    // The throwing completion stores nothing, so the wait below counts only the second transfer.
    // The transport has to catch the exception itself for that one still to be delivered.
    transport.Start(Request(server, "/quick"), [](HttpResult) { throw std::logic_error("completion failed"); });
    transport.Start(Request(server, "/quick"), outcomes.For(0));
    ASSERT_TRUE(outcomes.WaitFor(1));
    EXPECT_EQ(outcomes.Get(0)->outcome, HttpOutcome::Completed);
}

TEST(HttpHeaderLines, StatusLinesStartOverAndOnlyNameValueLinesCount) {
    struct Case {
        const char* line;
        HttpHeaders after;
    };
    const HttpHeaders kept = {{"Server", "loop"}};
    const std::vector<Case> cases = {
        {"HTTP/1.1 100 Continue\r\n", {}},
        {"HTTP/2 200\r\n", {}},
        {"Content-Type:  text/plain \r\n", {{"Server", "loop"}, {"Content-Type", "text/plain"}}},
        {"Location: https://host:8443/x\r\n", {{"Server", "loop"}, {"Location", "https://host:8443/x"}}},
        {"X-Empty:\r\n", {{"Server", "loop"}, {"X-Empty", ""}}},
        {"\r\n", kept},
        {"no colon here\r\n", kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh copy for each case, since ReadHeaderLine changes the list in place.
        HttpHeaders headers = kept;
        ReadHeaderLine(headers, c.line);
        EXPECT_EQ(headers, c.after);
    }
}

}  // namespace
}  // namespace engine
