/*
 * Drives the realtime client against the test server and checks the frames it sends, the events it
 * passes on and the reason it gives for each disconnect. The fixture collects both callbacks in
 * lists. A test queues packets or breaks sockets on the server, steps frames so that the client
 * can react, and then compares the lists with the server's own record.
 */
#include "Scripts/Network/RealtimeClient.h"

#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/NetworkBootstrap.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using testing::ElementsAre;

class RealtimeTest : public Journey
{
protected:
    void SetUp() override
    {
        // The app has to be up before the subscriptions, because Realtime() dereferences the
        // singleton.
        Journey::SetUp();
        Realtime().OnDomainEvent.Subscribe(this, [this](auto name, auto payload) { Heard.push_back(name + payload); });
        Realtime().OnDisconnected.Subscribe(this, [this](auto reason) { Reasons.push_back(reason); });
    }

    static RealtimeClient& Realtime() { return *RealtimeClient::Instance(); }

    // Runs a token refresh and gives it four frames to finish. With no open socket this also
    // reconnects; with one open it leaves the socket alone.
    void RefreshToken()
    {
        ApiClient::Instance()->Start(ApiClient::Instance()->EnsureFreshAccessTokenAsync());
        Step(4);
    }

    // Each entry is the event name directly followed by its payload text, as in `b{}`.
    std::vector<std::string> Heard;
    std::vector<std::string> Reasons;
};

TEST_F(RealtimeTest, PresentsTheTokenThenPingsAndAnswersPings)
{
    // Emitted before there is a connection, so it must be queued: it is expected right after the
    // connect packet.
    Realtime().Emit("early", {{"a", 1}});
    SignInAsGuest();
    const std::string token = ApiClient::Instance()->AccessToken();
    EXPECT_EQ(Server().Requests("GET", "/ws").at(0).Query("token"), token);
    // In Engine.IO "2" is a ping and "3" its answer. The expected list therefore holds the
    // client's own ping, the reply to this one, and a second ping once 20 seconds are skipped.
    Server().PushPacket("2");
    Step(2);
    Skip(20);
    Step();
    EXPECT_THAT(Server().SocketPackets(),
                ElementsAre(R"(40{"token":")" + token + R"("})", R"(42["early",{"a":1}])", "2", "3", "2"));
    EXPECT_EQ(Logged.Count(token), 0);
}

TEST_F(RealtimeTest, DispatchesEventsAndSurvivesEverythingElse)
{
    SignInAsGuest();
    for (const char* packet : {R"(42["a", { "x": 1.50 }])", "", "3", "4", "45-x", "47", "9", "42[1]", "42[]", "42{}",
                               R"(42["cut)", R"(42/room,["x"])", R"(42["b"])"})
        Server().PushPacket(packet);
    Step();
    // Blanks between JSON tokens are dropped but the number keeps its text, 1.50. An event without
    // a payload yields `{}`. Hearing "b", the last packet, proves the junk before it did not stop
    // the client.
    EXPECT_THAT(Heard, ElementsAre(R"(a{"x":1.50})", "b{}"));
    EXPECT_EQ(Logged.Count("[RealtimeClient] Failed to parse event JSON: "), 3);
    EXPECT_TRUE(Realtime().IsConnected());
}

TEST_F(RealtimeTest, EveryEndIsAnnouncedOnceAndTheNextRefreshConnectsAgain)
{
    // Fails the first connection, which is why five reasons are expected from four loop rounds.
    Server().Drop("GET", "/ws");
    SignInAsGuest();
    for (const auto& end : std::vector<std::function<void()>>{
             [&] { Server().CloseSockets(); },
             [&] { Server().CutSockets(); },
             [&] { Server().PushPacket("44no"), Server().PushPacket(R"(42["after the end"])"); },
             [&] { ApiClient::Instance()->ClearSession(); },
         })
    {
        RefreshToken();
        ASSERT_TRUE(Realtime().IsConnected());
        end();
        Step(2);
        EXPECT_TRUE(Server().SocketUsers().empty());
    }
    EXPECT_THAT(Reasons, ElementsAre("open_failed", "server_close", "read_fault", "connect_error", "auth-cleared"));
    EXPECT_TRUE(Heard.empty());
}

TEST_F(RealtimeTest, AnotherAccountGetsItsOwnSocketButARefreshDoesNot)
{
    const std::string guest = SignInAsGuest().Id;
    RefreshToken();
    EXPECT_EQ(Server().Requests("GET", "/ws").size(), 1u);
    Restart();
    Step(3);
    EXPECT_THAT(Server().SocketUsers(), ElementsAre(guest));

    AppManager::Instance()->RegisterWithApiAsync("Ani", "ani@example.invalid", "secret", std::nullopt);
    Step(4);
    EXPECT_THAT(Server().SocketUsers(), ElementsAre(Server().Users().FindByEmail("ani@example.invalid")->Id));
}

TEST_F(RealtimeTest, TheTokenIsEscapedAndJoinsAnExistingQuery)
{
    Realtime().Configure("ws://" + Server().Host() + "/ws?EIO=4");
    // A blank address is ignored and the one set above stays in force.
    Realtime().Configure(" ");
    Realtime().Connect("a&b c");
    Step();
    using Parameter = QueryParameters::value_type;
    // The token arrives as one parameter although it contains `&`, and it is appended to the
    // existing query without replacing EIO.
    EXPECT_THAT(Server().Requests("GET", "/ws").at(0).Parameters,
                ElementsAre(Parameter("EIO", "4"), Parameter("token", "a&b c")));
}

TEST_F(RealtimeTest, TheSanityCheckReportsOnTheProfile)
{
    const auto check = [&] {
        NetworkBootstrap::Instance()->Start(NetworkBootstrap::SanityCheck(),
                                            [&](std::string text) { Heard.push_back(text); });
        Step();
    };
    check();
    SignInAsGuest();
    check();
    Server().Fail("GET", "/me", 500, "BROKEN");
    check();
    EXPECT_THAT(Heard, ElementsAre("NOT_AUTHED", "OK", "BROKEN"));
}
} // namespace
} // namespace Testing
