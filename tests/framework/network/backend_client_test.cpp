// The backend client against a fake authentication service and game backend on loopback HTTPS:
// anonymous login, the stored session and its reuse limits, the frame of every request, the
// classification of replies, trusted time from the reply date, and what never leaks.
#include "tests/framework/network/backend_test_support.hpp"

namespace network_test {
namespace {

using Method = RestManager::RequestMethod;

using Strings = std::vector<std::string>;

TEST_F(BackendTest, LoginSendsTheDeviceStoresTheSessionAndFramesGameRequests) {
    // The login takes place in this call, so the list read next already holds its one request.
    auto client = ReadyClient();
    auto requests = fake.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/auth-service/auth/anonymous");
    EXPECT_EQ(requests[0].headers, (std::vector<std::pair<std::string, std::string>>{
                                       {"X-Api-Key", PublicKey}, {"X-Client-Version", "1.4.2"}}));
    // There is no session before the login, so this request carries the API key but no token.
    EXPECT_EQ(requests[0].Header("X-Token-Key"), "(absent)");
    EXPECT_EQ(requests[0].body, R"({"deviceId":"device-1","deviceType":"2","locale":"en_gb"})");
    ASSERT_NE(client->Session(), nullptr);
    EXPECT_EQ(client->Session()->player->id, "player-7");
    // Both sides are parsed before comparing, so spacing in the stored text does not matter. The
    // two times come in the two accepted forms, minutes alone and seconds with a fraction.
    EXPECT_EQ(sys::json::Parse(Stored()),
              sys::json::Parse(SessionJson("2023-11-14 22:00", "2023-12-14 22:00:00.000000")));

    RecordingOperation<> operation;
    // The path is relative and gets the game service's prefix. Headers and query parameters are
    // separate lists: the space in "j 4" is sent as %20, while the request's own text further down
    // shows it unescaped.
    client->SendRequest("players/me/buildings", sys::Any(Named{"mill", 2}), {{"X-Client-Time", "1700000000"}},
                        {{"junction", "j 4"}, {"plot", "2"}}, operation.operation, Method::Post, Mode::Normal);
    Await(operation);
    EXPECT_EQ(operation.outcomes, Strings{"complete 200"});
    requests = fake.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/game/players/me/buildings");
    EXPECT_EQ(requests[1].query, "junction=j%204&plot=2");
    EXPECT_EQ(requests[1].Header("X-Api-Key"), PublicKey);
    EXPECT_EQ(requests[1].Header("X-Token-Key"), TokenKey);
    EXPECT_EQ(requests[1].Header("X-Client-Version"), "1.4.2");
    EXPECT_EQ(requests[1].Header("X-Client-Time"), "1700000000");
    EXPECT_EQ(requests[1].body, R"({"name":"mill","level":2})");
    // The order they were framed in (the server's table keeps them sorted); the token shows as
    // redacted in the request's text.
    ASSERT_NE(operation.last, nullptr);
    EXPECT_EQ(operation.last->Request()->Content(),
              "X-Api-Key=[redacted] X-Token-Key=[redacted] X-Client-Version=1.4.2 X-Client-Time=1700000000 "
              "junction=j 4 plot=2 application/json={\"name\":\"mill\",\"level\":2}");
}

TEST_F(BackendTest, AStoredSessionIsReusedOnlyWhileFreshAndForThisDevice) {
    // Now is 2023-11-14 22:13:20; both limits are a day: lastSeen + 1 day, tokenExpiry - 1 day.
    struct Case {
        const char* name;
        std::string stored;
        bool reused;
    };
    // The first row is one second inside both limits: last seen 13 Nov 22:13:21 plus a day is 14
    // Nov 22:13:21, and expiry 15 Nov 22:13:21 minus a day is the same moment, both one second
    // after now. Moving either time back by that second reaches the limit, which already counts as
    // stale. Times or texts that cannot be read lead to a new login, not to an error.
    const std::vector<Case> cases = {
        {"one second short of both limits", SessionJson("2023-11-13 22:13:21.000000", "2023-11-15 22:13:21.000000"), true},
        {"short form of the times", SessionJson("2023-11-14 10:00", "2024-01-01 00:00"), true},
        {"at the last-seen limit", SessionJson("2023-11-13 22:13:20.000000", "2023-11-20 00:00"), false},
        {"at the token limit", SessionJson("2023-11-14 22:00", "2023-11-15 22:13:20.000000"), false},
        {"token issued for another device", SessionJson("2023-11-14 22:00", "2024-01-01 00:00", "device-2"), false},
        {"last seen in another form", SessionJson("2023-11-14T22:00:00", "2024-01-01 00:00"), false},
        {"unreadable text", "{\"player\":", false},
        {"no token", R"({"player":{"lastSeen":"2023-11-14 22:00","id":"p"}})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored text must be in place before the client is made, because the client decides
        // on reuse while it starts.
        Quorvale::Utilities::PlayerPreferences::SetString(BackendClient::SessionKey, c.stored);
        // The fake keeps its requests from case to case, so each case compares with the count at
        // its own start.
        const auto before = fake.Requests().size();
        RecordingOperation<> ready;
        auto client = NewClient(ready);
        EXPECT_TRUE(ready.outcomes.empty());  // nothing within the call
        Step();
        if (c.reused) {
            EXPECT_EQ(ready.outcomes, Strings{"complete (no reply)"});
            EXPECT_EQ(client->Session()->token->tokenKey, TokenKey);
            // The short wait gives a login sent by mistake time to arrive; without it the
            // unchanged count would prove little.
            RunFor(std::chrono::milliseconds(30));
            EXPECT_EQ(fake.Requests().size(), before);
        } else {
            Await(ready);
            EXPECT_EQ(ready.outcomes, Strings{"complete 200"});
            EXPECT_EQ(fake.Requests().size(), before + 1);
        }
        client->Close();
    }
}

TEST_F(BackendTest, RepliesAreClassifiedAndA403DropsTheStoredSession) {
    fake.SetReply("notfound", {404, R"({"error":"no such thing"})"});
    // The last field, "17", is what ErrorCode returns for this reply. The 404 above has an "error"
    // member in its body, and that does not become an error code.
    fake.SetReply("precondition", {412, "{}", "application/json", "17"});
    fake.SetReply("broken", {500, "oops", "text/plain"});
    fake.SetReply("forbidden", {403, "{}"});
    fake.SetReply("fine", {200, "{}"});
    struct Case {
        std::string path;
        std::string outcome;
        std::optional<std::string> errorCode;
        bool sessionKept;
    };
    // A 200 is complete and the other statuses listed are incomplete, the 500 included. Just the
    // 403 costs the stored session.
    const std::vector<Case> cases = {
        {"fine", "complete 200", std::nullopt, true},
        {"notfound", "incomplete 404", std::nullopt, true},
        {"precondition", "incomplete 412", "17", true},
        {"broken", "incomplete 500", std::nullopt, true},
        {"forbidden", "incomplete 403", std::nullopt, false},
    };
    auto client = ReadyClient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Stores the session anew for each case, so what is found after the reply is the effect of
        // that reply alone.
        client->StoreSession();
        RecordingOperation<> operation;
        client->SendRequest(c.path, sys::Any(), {}, {}, operation.operation, Method::Get, Mode::Normal);
        Await(operation);
        EXPECT_EQ(operation.outcomes, Strings{c.outcome});
        ASSERT_NE(operation.last, nullptr);
        EXPECT_EQ(operation.last->ErrorCode(), c.errorCode);
        EXPECT_EQ(Stored() != "(none)", c.sessionKept);
    }
}

TEST_F(BackendTest, TransportFailuresReachTheirOwnCallbacks) {
    auto client = ReadyClient();
    // The final true makes the server hold its reply until ReleaseStalls, which keeps the request
    // open long enough to be cancelled.
    fake.SetReply("stall", {200, "{}", "application/json", "", true});
    RecordingOperation<> cancelled;
    auto handle = client->SendRequest("stall", sys::Any(), {}, {}, cancelled.operation, Method::Get, Mode::Normal);
    // Two requests are the login and the stalled one. Waiting for the second ensures that Cancel
    // meets a request the server already has, not one still waiting to be sent.
    ASSERT_TRUE(RunUntil([&] { return fake.Requests().size() == 2; }));
    EXPECT_TRUE(handle->Cancel());
    EXPECT_EQ(cancelled.outcomes, Strings{"cancel"});  // within the call
    fake.server.ReleaseStalls();

    // A client whose limits are short: its game requests time out.
    RecordingOperation<> ready;
    // Both limits are 0.3 seconds. The first client keeps its own settings, so its cancelled
    // request cannot be mistaken for a timeout.
    auto quick = backend->CreateClient(fake.AuthUrl(), fake.GameUrl(), PublicKey, AdminKey, DeviceId, ready.operation,
                                       0.3f, 0.3f);
    Await(ready);
    fake.SetReply("stall2", {200, "{}", "application/json", "", true});
    RecordingOperation<> late;
    quick->SendRequest("stall2", sys::Any(), {}, {}, late.operation, Method::Get, Mode::Normal);
    Await(late);
    fake.server.ReleaseStalls();
    EXPECT_EQ(late.outcomes, Strings{"timeout"});

    // With the server stopped no reply can come. The client has its session already, so what fails
    // is the connection for this request and not the login.
    fake.server.Stop();
    RecordingOperation<> failed;
    client->SendRequest("fine", sys::Any(), {}, {}, failed.operation, Method::Get, Mode::Normal);
    Await(failed);
    // This must stop the test on a mismatch, since the next line reads the first element.
    ASSERT_EQ(failed.outcomes.size(), 1u);
    EXPECT_EQ(failed.outcomes[0], "failed");
}

TEST_F(BackendTest, ModesChooseTheServiceAndTheKeyAndCheatNeedsAnAdministratorKey) {
    fake.SetReply("cheat/grant", {200, "{}"});
    // This route is added to the server directly and does not pass through the fake's recording.
    // That is why the count below stays at two although three requests are answered.
    fake.server.server.Post("/auth-service/auth/link", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    auto client = ReadyClient();
    RecordingOperation<> cheat, link;
    // Cheat requests go to the game service like normal ones but carry the administrator key,
    // while Authentication mode sends to the service that handled the login.
    client->SendRequest("cheat/grant", sys::Any(Named{"soft", 100}), {}, {}, cheat.operation, Method::Post, Mode::Cheat);
    client->SendRequest("auth/link", sys::Any(), {}, {}, link.operation, Method::Post, Mode::Authentication);
    Await(cheat);
    Await(link);
    EXPECT_EQ(cheat.outcomes, Strings{"complete 200"});
    EXPECT_EQ(link.outcomes, Strings{"complete 200"});
    auto requests = fake.Requests();
    ASSERT_EQ(requests.size(), 2u);  // the login, the cheat; the link request went to the other route
    EXPECT_EQ(requests[1].Header("X-Api-Key"), AdminKey);

    auto keyless = ReadyClient("");
    RecordingOperation<> refused;
    auto handle = keyless->SendRequest("cheat/grant", sys::Any(), {}, {}, refused.operation, Method::Post, Mode::Cheat);
    // The refusal is reported within the call, before a frame has run. The handle is still a real
    // object, and its Cancel returns false because nothing is under way.
    EXPECT_EQ(refused.outcomes, Strings{"failed: Cheat requests need an administrator key and none is set"});
    EXPECT_FALSE(handle->Cancel());
    RunFor(std::chrono::milliseconds(30));
    EXPECT_EQ(fake.Requests().size(), 2u);  // nothing sent: the second client reused the session

    // A mode outside the enumeration is reported by the call itself with the number in the text,
    // and not through the operation as the missing key is.
    EXPECT_EQ(ErrorOf<std::shared_ptr<Quorvale::IHandle>>([&] {
                  return keyless->SendRequest("x", sys::Any(), {}, {}, refused.operation, Method::Get,
                                              static_cast<Mode>(7));
              }),
              "Unsupported request mode: 7");
}

TEST_F(BackendTest, AFailedLoginLeavesNoGameClientAndRequestsAreRefusedClearly) {
    fake.SetLogin({500, "{}"});
    RecordingOperation<> ready;
    auto client = NewClient(ready);
    Await(ready);
    EXPECT_EQ(ready.outcomes, Strings{"incomplete 500"});
    EXPECT_EQ(client->Session(), nullptr);
    RecordingOperation<> operation;
    client->SendRequest("fine", sys::Any(), {}, {}, operation.operation, Method::Get, Mode::Normal);
    // The client object remains usable after a failed login, but without a session a normal
    // request is refused at once instead of being sent without a token.
    EXPECT_EQ(operation.outcomes, Strings{"failed: A request cannot be sent before login"});
    EXPECT_EQ(ErrorOf<int>([&] {
                  // NewClient has already initialised this client. The failed login does not undo
                  // that, so a second Initialise cannot serve as a retry.
                  client->Initialise(fake.AuthUrl(), fake.GameUrl(), PublicKey, AdminKey, DeviceId, ready.operation);
                  return 0;
              }),
              "Client is already initialised");
}

TEST_F(BackendTest, ALoginAnswerWithoutASessionIsAnErrorThatQuotesNothing) {
    // The three answers all have status 200: a JSON text that breaks off inside the token, one
    // with no token at all, and a page that is not JSON. They must give the same message, because
    // quoting the answer would put the token in the first and third into an error text.
    const std::vector<FakeBackend::Reply> answers = {
        {200, R"({"player":{"id":"p"},"token":)" + std::string("\"") + TokenKey, "application/json"},
        {200, R"({"player":{"id":"p"}})", "application/json"},
        {200, "<html>" + TokenKey + "</html>", "text/html"},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.body);
        fake.SetLogin(answer);
        RecordingOperation<> ready;
        auto client = NewClient(ready);
        Await(ready);
        EXPECT_EQ(ready.outcomes,
                  Strings{"exception: System.InvalidOperationException: The login answer does not carry a player and a token"});
        EXPECT_EQ(Stored(), "(none)");
        client->Close();
    }
}

TEST_F(BackendTest, TheReplyDateFeedsTrustedTimeOnlyInItsExactForm) {
    struct Case {
        std::string date;
        bool accepted;
    };
    // Accepted is the form that ends in GMT with a short day name and a four-digit year. The older
    // form with dashes and a two-digit year is refused, as is UTC in place of GMT.
    const std::vector<Case> cases = {
        {"", false},
        {"Sunday, 06-Nov-94 08:49:37 GMT", false},
        {"Sun, 06 Nov 1994 08:49:37 UTC", false},
        {ServerDate, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        fake.SetDate(c.date);
        RecordingOperation<> ready;
        auto client = NewClient(ready);
        Await(ready);
        // Starting from -1 shows that the method writes its result on failure too: a refused date
        // must leave 0, not the old value.
        double now = -1.0;
        EXPECT_EQ(client->TryGetRealTime(now), c.accepted);
        // The steady clock stands still here, so the estimate is the server's time itself.
        EXPECT_EQ(now, c.accepted ? ServerDateSeconds : 0.0);
        // Without this the next client would reuse the stored session and send no login, so it
        // would receive no reply whose date could be tried.
        client->RemoveStoredSession();
        client->Close();
    }
}

TEST_F(BackendTest, ATypedRequestReadsItsDataAndAnHtmlReplyGivesNone) {
    fake.SetReply("named", {200, R"({"name":"depot","level":4})"});
    fake.SetReply("page", {200, "<html>maintenance</html>", "text/html"});
    auto client = ReadyClient();
    RecordingOperation<std::shared_ptr<Named>> json, html;
    client->SendRequest<std::shared_ptr<Named>>("named", sys::Any(), {}, {}, json.operation, Method::Get, Mode::Normal);
    client->SendRequest<std::shared_ptr<Named>>("page", sys::Any(), {}, {}, html.operation, Method::Get, Mode::Normal);
    Await(json);
    Await(html);
    EXPECT_EQ(json.outcomes, Strings{"complete 200"});
    ASSERT_TRUE(json.data && *json.data);
    EXPECT_EQ((*json.data)->name, "depot");
    EXPECT_EQ(html.outcomes, Strings{"complete 200"});
    // Two levels are checked: the operation did deliver data, and that data is a null pointer. A
    // page with status 200 therefore completes, and the receiver has to test the pointer before
    // use.
    ASSERT_TRUE(html.data.has_value());
    EXPECT_EQ(*html.data, nullptr);
}

TEST_F(BackendTest, TheTokenAndTheDeviceIdentityNeverReachTheLogOrAnErrorText) {
    // The capture starts before the client is made, so messages logged during the login are
    // searched as well.
    engine::ScopedLogCapture capture;
    fake.SetReply("forbidden", {403, "{}"});
    auto client = ReadyClient();
    RecordingOperation<> forbidden, refused;
    auto request = client->SendRequest("forbidden", sys::Any(), {}, {}, forbidden.operation, Method::Get, Mode::Normal);
    Await(forbidden);
    // The stored text breaks off right after the token, so it cannot be parsed. The second client
    // has to warn about it and log in again, and the token must not appear in that warning.
    Quorvale::Utilities::PlayerPreferences::SetString(BackendClient::SessionKey, "{\"token\":{\"tokenKey\":\"" + TokenKey);
    RecordingOperation<> again;
    auto second = NewClient(again);
    Await(again);
    std::vector<std::string> texts;
    for (const auto& entry : capture.Entries()) texts.push_back(entry.text);
    for (const auto& outcome : forbidden.outcomes) texts.push_back(outcome);
    for (const auto& outcome : again.outcomes) texts.push_back(outcome);
    ASSERT_NE(forbidden.last, nullptr);
    // The request's own text is searched as well, since it lists the headers that carry both keys.
    texts.push_back(forbidden.last->Request()->Content());
    for (const auto& text : texts) {
        EXPECT_EQ(text.find(TokenKey), std::string::npos) << text;
        EXPECT_EQ(text.find(PublicKey), std::string::npos) << text;
    }
    // The stored text could not be read: logged without quoting it.
    EXPECT_EQ(capture.Count(engine::LogType::Warning, "The stored session cannot be read"), 1u);
}

TEST_F(BackendTest, ClosingRaisesOnClosedOnce) {
    auto client = ReadyClient();
    int closed = 0;
    client->onClosed.Subscribe([&] { ++closed; });
    client->Close();
    // A second Close is allowed and must not raise the event again, so the count stays at 1.
    client->Close();
    EXPECT_EQ(closed, 1);
}

// Both parsers are static, so no client, server or fixture is needed here.
TEST(BackendTimeTextTest, ServerTimesParseOnlyInTheirExactForms) {
    struct Case {
        std::string text;
        bool http;  // a reply's Date, else a session time
        bool ok;
        double seconds;
    };
    // The worked times hang together: 22:13:20 on 14 Nov 2023 is 1700000000, so 22:13 without
    // seconds is 20 less, 1699999980, and a fraction of .250000 adds 0.25. A session time has
    // either no seconds or seconds with a fraction; "22:13:20" alone is refused. Days are checked
    // against the calendar, so 29 February is accepted in 2024 and refused in 2023.
    const std::vector<Case> cases = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", true, true, 784111777.0},
        {"Sun, 6 Nov 1994 08:49:37 GMT", true, true, 784111777.0},
        {"Mon, 06 Nov 1994 08:49:37 GMT", true, false, 0.0},  // the day name must match
        {"Sun, 06 Nov 1994 08:49:37 GMT ", true, false, 0.0},
        {"Sun, 06 nov 1994 08:49:37 GMT", true, false, 0.0},
        {"Thu, 30 Feb 2023 00:00:00 GMT", true, false, 0.0},
        {"Tue, 14 Nov 2023 22:13:20 GMT", true, true, 1700000000.0},
        {"2023-11-14 22:13", false, true, 1699999980.0},
        {"2023-11-14 22:13:20.250000", false, true, 1700000000.25},
        {"2024-02-29 00:00", false, true, 1709164800.0},
        {"2023-11-14 22:13:20", false, false, 0.0},
        {"2023-11-14T22:13", false, false, 0.0},
        {"2023-13-01 00:00", false, false, 0.0},
        {"2023-02-29 00:00", false, false, 0.0},
        {"2023-11-14 24:00", false, false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The start value of -1 is neither a result in the table nor the 0 expected on failure, so
        // a parser that returned without writing would be noticed.
        double seconds = -1.0;
        bool ok = c.http ? BackendClient::TryParseHttpDate(c.text, seconds) : BackendClient::TryParseServerTime(c.text, seconds);
        EXPECT_EQ(ok, c.ok);
        EXPECT_DOUBLE_EQ(seconds, c.seconds);
    }
}

}  // namespace
}  // namespace network_test
