// REST clients, requests and responses against a real loopback HTTPS server: status codes and
// error codes, time-outs, certificate checks, request framing and typed replies.
#include <optional>

#include "tests/framework/network/rest_test_support.hpp"

namespace network_test {
namespace {

using Method = RestManager::RequestMethod;
using Status = RestManager::ResponseStatus;

// Each test registers its handlers on a server of its own. Handlers run on the server's threads,
// while response callbacks are awaited by running frames on the test's thread.
class RestClientTest : public RestTest {
protected:
    // Sends one request and runs frames until its response has arrived.
    std::shared_ptr<RestManager::IResponse<>> Answer(const std::shared_ptr<RestManager::IRequest>& request) {
        std::shared_ptr<RestManager::IResponse<>> answer;
        request->Send([&](std::shared_ptr<RestManager::IResponse<>> response) { answer = response; }, nullptr);
        // A wait that runs out is a non-fatal failure here, and null is returned. Callers must
        // therefore check the answer for null before they use it.
        EXPECT_TRUE(RunUntil([&] { return answer != nullptr; }));
        return answer;
    }

    loopback::Server server;
};

// Status tells whether a reply arrived, and StatusCode tells what the reply said. A 500 and a 412
// are thus Completed just as a 200 is, and code that needs success has to look at the status code
// as well.
TEST_F(RestClientTest, CompletedMeansAReplyArrivedWhateverItsStatusCode) {
    server.server.Get("/status/500", [](const httplib::Request&, httplib::Response& response) {
        response.status = 500;
        response.set_content("{\"error\":\"boom\"}", "application/json");
    });
    server.server.Get("/status/412", [](const httplib::Request&, httplib::Response& response) {
        response.status = 412;
        response.set_header("EC", "1042");
        response.set_content("{}", "application/json");
    });
    server.server.Get("/status/200", [](const httplib::Request&, httplib::Response& response) {
        // Adds the header twice rather than replacing the first value, so two X-Repeat lines are
        // sent. The client joins them in order into the single value "one, two".
        response.set_header("X-Repeat", "one");
        response.set_header("X-Repeat", "two");
        response.set_content("fine", "text/plain");
    });
    struct Case {
        std::string path;
        int status;
        // Holds the EC header when the reply has one. Without it the error code is nullopt, not an
        // empty string, even for a 500.
        std::optional<std::string> errorCode;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"status/500", 500, std::nullopt, "{\"error\":\"boom\"}"},
        {"status/412", 412, "1042", "{}"},
        {"status/200", 200, std::nullopt, "fine"},
    };
    auto client = Client(server.BaseUrl());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto response = Answer(client->CreateRequest(c.path, Method::Get));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->Status(), Status::Completed);
        EXPECT_EQ(response->StatusCode(), c.status);
        EXPECT_EQ(response->StatusCodeValue(), c.status);
        EXPECT_EQ(response->ErrorCode(), c.errorCode);
        EXPECT_EQ(response->Content(), c.content);
        EXPECT_EQ(response->ContentLength(), static_cast<std::int64_t>(c.content.size()));
        // A completed response has neither an exception nor a transport error, so reading either
        // one throws instead of returning null. The message text is compared exactly, so a change
        // of wording has to be made in both places.
        EXPECT_EQ(ErrorOf<std::exception_ptr>([&] { return response->Exception(); }),
                  "Execption has not been set. Check Status for 'Exception' before calling");
        EXPECT_EQ(ErrorOf<std::shared_ptr<RestManager::Error>>([&] { return response->Error(); }),
                  "Error has not been set. Check Status for 'Error' before calling");
    }
    auto repeated = Answer(client->CreateRequest("status/200", Method::Get));
    // One value per name; the map is built once and handed out again.
    EXPECT_EQ(repeated->Headers().Item("X-Repeat").Get<std::string>(), "one, two");
    EXPECT_EQ(&repeated->Headers(), &repeated->ReadOnlyHeaders());
}

// With no reply there is no content, status code or error code to give. The accessors throw, so a
// caller cannot mistake a time-out for an empty reply.
TEST_F(RestClientTest, AStalledServerEndsAsATimeOutWhoseReplyMembersAreRefused) {
    server.server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
        server.Stall();
        response.set_content("late", "text/plain");
    });
    auto client = Client(server.BaseUrl());
    auto request = client->CreateRequest("stall", Method::Get);
    request->SetTimeout(0.3f);
    auto response = Answer(request);
    // The handler is let go before the fatal check below. Otherwise a failed check would return
    // from the test with the handler still waiting.
    server.ReleaseStalls();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->Status(), Status::TimedOut);
    const std::string refused = "The request did not complete. Check Status for 'Completed' before calling";
    EXPECT_EQ(ErrorOf<std::string>([&] { return response->Content(); }), refused);
    EXPECT_EQ(ErrorOf<int>([&] { return response->StatusCodeValue(); }), refused);
    EXPECT_EQ(ErrorOf<std::optional<std::string>>([&] { return response->ErrorCode(); }), refused);
}

// The first row is the one accepted combination, and each of the others changes a single thing
// about it: the certificate's host, its issuing authority, or the file of trusted authorities. A
// failure therefore points to the check that has stopped working.
TEST_F(RestClientTest, OnlyACertificateForThisHostFromATrustedAuthorityIsAccepted) {
    const auto& certificates = loopback::Certificates::Get();
    struct Case {
        const char* name;
        const loopback::ServerIdentity* identity;
        std::string trustedFile;
        Status expected;
    };
    const std::vector<Case> cases = {
        {"trusted, right host", &certificates.Localhost(), certificates.TrustedCaFile(), Status::Completed},
        {"trusted, wrong host", &certificates.WrongHost(), certificates.TrustedCaFile(), Status::Error},
        {"untrusted authority", &certificates.Untrusted(), certificates.TrustedCaFile(), Status::Error},
        {"system store only", &certificates.Localhost(), "", Status::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The identity is chosen when the server is constructed, so each row starts its own server
        // instead of using the fixture's.
        loopback::Server other(*c.identity);
        other.server.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("{}", "application/json");
        });
        // The trusted file is a static setting, shared by all clients, so every row sets it before
        // sending its request. Otherwise a row would run with the trust left by the one before.
        engine::HttpSettings::SetTrustedCertificateFile(c.trustedFile);
        auto response = Answer(Client(other.BaseUrl())->CreateRequest("", Method::Get));
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->Status(), c.expected);
        // A refused certificate arrives as an ordinary response with the status Error, not as an
        // exception. Only the presence of a message is checked, not its wording.
        if (c.expected == Status::Error) {
            EXPECT_FALSE(response->Error()->Message.empty());
        }
    }
}

TEST_F(RestClientTest, PlainHttpIsRefusedSoNothingTravelsUnverified) {
    // The port belongs to the running server, so the error cannot come from a port on which
    // nothing listens.
    auto response = Answer(Client("http://127.0.0.1:" + std::to_string(server.port))->CreateRequest("", Method::Get));
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->Status(), Status::Error);
}

// Each request is compared as one line made of method, target, X- headers, content type and body.
// A change in encoding, header order or framing therefore shows up as a difference in the text.
TEST_F(RestClientTest, MethodsTravelByTheirUpperCaseNamesWithHeadersInOrderAndTheBody) {
    Trace seen;
    auto echo = [&](const httplib::Request& request, httplib::Response& response) {
        std::string order;
        for (const auto& [name, value] : request.headers) {
            if (name.rfind("X-", 0) == 0) order += name + "=" + value + ";";
        }
        // Uses the target rather than the decoded path, so the encoding is seen as it was sent.
        // The parts are joined by single spaces even when empty, which is why the rows without a
        // body end in two spaces.
        seen.Add(request.method + " " + request.target + " " + order + " " +
                 request.get_header_value("Content-Type") + " " + request.body);
        response.set_content("{}", "application/json");
    };
    server.server.Get("/m/.*", echo);
    server.server.Post("/m/.*", echo);
    server.server.Put("/m/.*", echo);
    server.server.Delete("/m/.*", echo);
    server.server.Patch("/m/.*", echo);
    server.server.Options("/m/.*", echo);
    auto client = Client(server.BaseUrl());
    struct Case {
        Method method;
        bool body;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {Method::Get, false, "GET /m/a%20b?q=x%26y X-A=1;X-B=2;  "},
        {Method::Post, true, "POST /m/a%20b?q=x%26y X-A=1;X-B=2; application/json {\"name\":\"n\",\"level\":3}"},
        {Method::Put, true, "PUT /m/a%20b?q=x%26y X-A=1;X-B=2; application/json {\"name\":\"n\",\"level\":3}"},
        {Method::Delete, false, "DELETE /m/a%20b?q=x%26y X-A=1;X-B=2;  "},
        {Method::Patch, true, "PATCH /m/a%20b?q=x%26y X-A=1;X-B=2; application/json {\"name\":\"n\",\"level\":3}"},
        {Method::Options, false, "OPTIONS /m/a%20b?q=x%26y X-A=1;X-B=2;  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RestManager::MethodName(c.method));
        auto request = client->CreateRequest("m/{segment}", c.method);
        request->SetJsonSerialiser(std::make_shared<PlainJsonSerialiser>());
        request->AddHeader("X-A", "1");
        request->AddHeader("X-B", "2");
        // The space in the segment becomes "%20", and the '&' in the query value below becomes
        // "%26". Sent as it is, that '&' would end the value after "x" and start another
        // parameter.
        request->AddUrlSegmentParameter("segment", "a b");
        request->AddQueryParameter("q", "x&y");
        // Without a body no content type is sent either, as the GET, DELETE and OPTIONS rows
        // expect.
        if (c.body) request->AddBody(sys::Any(Named{"n", 3}));
        auto response = Answer(request);
        ASSERT_NE(response, nullptr);
        EXPECT_EQ(response->StatusCode(), 200);
        // Calling back() on an empty list is undefined, so the test stops here if nothing reached
        // the handler.
        ASSERT_FALSE(seen.Entries().empty());
        EXPECT_EQ(seen.Entries().back(), c.expected);
    }
}

// The request is only described, never sent, so nothing has to listen at this address.
TEST_F(RestClientTest, UriAndContentDescribeTheRequestWithoutItsCredentials) {
    auto client = Client("https://127.0.0.1:9/api/");
    auto request = client->CreateRequest("players/{id}/items", Method::Post);
    request->SetJsonSerialiser(std::make_shared<PlainJsonSerialiser>());
    request->AddHeader("X-Api-Key", "public-key-value");
    request->AddHeader("X-Token-Key", "secret-token-value");
    request->AddHeader("X-Client-Version", "1.2");
    request->AddUrlSegmentParameter("id", "p/1");
    request->AddQueryParameter("page", "2");
    request->AddBody(sys::Any(Named{"n", 3}));
    // The '/' inside the id is sent as "%2F"; left as it is, it would split "p/1" into two path
    // segments. Content, by contrast, shows parameters as they were given: "id=p/1".
    EXPECT_EQ(request->Uri(), "https://127.0.0.1:9/api/players/p%2F1/items?page=2");
    EXPECT_EQ(request->Content(),
              "X-Api-Key=[redacted] X-Token-Key=[redacted] X-Client-Version=1.2 id=p/1 page=2 "
              "application/json={\"name\":\"n\",\"level\":3}");
    // Redaction applies to the description alone. The request itself must keep the real value,
    // since this is what has to be sent.
    EXPECT_EQ(request->Headers().Item("X-Token-Key").Get<std::string>(), "secret-token-value");
}

TEST_F(RestClientTest, TimeoutsAreHeldInWholeMilliseconds) {
    auto client = Client(server.BaseUrl());
    auto request = client->CreateRequest("", Method::Get);
    struct Case {
        float seconds;
        float readBack;
    };
    // The middle row shows that the fraction is cut off, not rounded: 0.0015 s is 1.5 ms, is held
    // as 1 ms and reads back as 0.001 s. 2.5 s is exactly 2500 ms and comes back unchanged.
    for (const auto& c : std::vector<Case>{{30.0f, 30.0f}, {0.0015f, 0.001f}, {2.5f, 2.5f}}) {
        client->SetTimeout(c.seconds);
        client->SetReadWriteTimeout(c.seconds);
        // The request was created before the client's values were changed, so it is given its own
        // values and read back separately.
        request->SetTimeout(c.seconds);
        request->SetReadWriteTimeout(c.seconds);
        EXPECT_FLOAT_EQ(client->Timeout(), c.readBack);
        EXPECT_FLOAT_EQ(client->ReadWriteTimeout(), c.readBack);
        EXPECT_FLOAT_EQ(request->Timeout(), c.readBack);
        EXPECT_FLOAT_EQ(request->ReadWriteTimeout(), c.readBack);
    }
}

// The JSON reply has a vendor type with a "+json" suffix and a charset parameter, and it must
// still reach the JSON serialiser. Choosing a serialiser by the exact text "application/json"
// would fail here.
TEST_F(RestClientTest, ATypedReplyIsReadByTheSerialiserOfItsContentType) {
    server.server.Get("/json", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"name\":\"kiln\",\"level\":7}", "application/vnd.game+json; charset=utf-8");
    });
    server.server.Get("/html", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html></html>", "text/html");
    });
    auto client = Client(server.BaseUrl());
    std::optional<Named> json, html;
    client->CreateRequest("json", Method::Get)
        ->Send<Named>([&](std::shared_ptr<RestManager::IResponse<Named>> r) { json = r->Data(); }, nullptr);
    client->CreateRequest("html", Method::Get)
        ->Send<Named>([&](std::shared_ptr<RestManager::IResponse<Named>> r) { html = r->Data(); }, nullptr);
    // Both requests are in flight together and may finish in either order, so the wait is for
    // both. The check is fatal because the lines below dereference the optionals. For the HTML
    // reply, the optional holds a default Named rather than staying empty.
    ASSERT_TRUE(RunUntil([&] { return json && html; }));
    EXPECT_EQ(json->name, "kiln");
    EXPECT_EQ(json->level, 7);
    EXPECT_EQ(html->name, "");  // no serialiser reads text/html here: the empty value
}

TEST_F(RestClientTest, AnAbortedRequestReportsCancellationWithoutATransferAndMisuseIsRefused) {
    int arrivals = 0;
    server.server.Get("/", [&](const httplib::Request&, httplib::Response& response) {
        ++arrivals;
        response.set_content("{}", "application/json");
    });
    auto client = Client(server.BaseUrl());
    // MarkAborted is called through the concrete request type, so the interface pointer is cast
    // down first; the cast yields null for any other implementation.
    auto request = std::dynamic_pointer_cast<RestManager::QuarnelClient::Request>(client->CreateRequest("", Method::Get));
    ASSERT_NE(request, nullptr);
    // Marked before Send, so the request must end through the cancel callback, once, without
    // reaching the server or delivering a response.
    request->MarkAborted();
    int cancels = 0;
    request->Send([](std::shared_ptr<RestManager::IResponse<>>) { FAIL() << "no response expected"; },
                  [&] { ++cancels; });
    // Keeps frames running for a while, so that a request sent by mistake has time to reach the
    // handler and a second cancel has time to be reported. Checking at once could pass too early.
    RunFor(std::chrono::milliseconds(50));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(arrivals, 0);

    // The cast makes a SubSystem value that is not implemented. The refusal comes from
    // CreateClient itself, before any request exists, and names the value as a number.
    EXPECT_EQ(ErrorOf<std::shared_ptr<RestManager::IClient>>(
                  [&] { return rest->CreateClient("https://127.0.0.1:9", static_cast<RestManager::SubSystem>(1), false); }),
              "Rest SubSystem 1 is not implemented");
    // The response action is required, and Send throws at once without it. The cancel action is
    // optional: the other tests here pass null for it.
    EXPECT_EQ(ErrorOf<std::shared_ptr<Quorvale::IHandle>>(
                  [&] { return client->CreateRequest("", Method::Get)->Send(nullptr, nullptr); }),
              "Responses with no action are not supported");
}

}  // namespace
}  // namespace network_test
