/*
 * Runs the API client against the sandbox server and checks its headers, its reading of answers,
 * its token refresh and its handling of a changed session. The fixture answers the /things/ paths,
 * signs in as a guest and then clears the request log, so tests can count requests from zero. Ask
 * starts a call without waiting and collects its outcome in Codes, which lets several calls
 * overlap; Finish runs the app until one call has its result. Faults, holds and expired tokens set
 * on the server decide which path the client takes.
 */
#include "Scripts/Network/ApiClient.h"

#include "Engine/Storage/Preferences.h"
#include "Scripts/Network/AuthClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using Sandbox::Response;
using testing::ElementsAre;

struct Thing
{
    int Count = 0;
    JSON_FIELDS(Count)
};

class ApiClientTest : public Journey
{
protected:
    ApiClientTest()
    {
        // The upper-case name and the unknown member make each successful call a test of lenient
        // reading. Tests send 7 and get 3 back, so an echoed request can't pass for the answer.
        Server().Api("*", "/things/*", [](const Sandbox::Request&) { return Json{{"COUNT", 3}, {"extra", true}}; });
    }

    void SetUp() override
    {
        Journey::SetUp();
        SignInAsGuest();
        // Lets the requests that follow a sign-in finish first; otherwise they would land in the
        // log after it is cleared.
        RunFor(1);
        Server().ForgetRequests();
    }

    static ApiClient& Api() { return *ApiClient::Instance(); }
    std::size_t Refreshes() { return Server().Requests("POST", "/auth/refresh").size(); }

    // Outcomes are appended in the order the calls end, not the order they began.
    void Ask(std::string path = "/things/1")
    {
        Api().Start(Api().SendAsync<Thing>("POST", path, Thing{7}, "key-1"),
                    [this](ApiResult<Thing> result) { Codes.push_back(result.IsSuccess ? "ok" : result.ErrorCode); });
    }

    template <class T>
    T Finish(Routine<T> routine)
    {
        std::optional<T> result;
        Api().Start(std::move(routine), [&](T value) { result = value; });
        // The 31 seconds must outlast the client's own timeout, since a held request ends only
        // through it. If no result comes, the check fails and value() throws, which ends the test.
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }, 31));
        return result.value();
    }

    std::vector<std::string> Codes;
};

TEST_F(ApiClientTest, SendsTheStandardHeadersAndReadsLeniently)
{
    EXPECT_EQ(Finish(Api().SendAsync<Thing>("POST", "/things/1", Thing{7}, "key-1")).Data->Count, 3);
    Finish(Api().SendEmptyAsync("POST", "/things/2"));
    const auto seen = Server().Requests("POST", "/things/*");
    EXPECT_EQ(seen.at(0).RawBody, R"({"count":7})");
    EXPECT_EQ(seen[0].Header("Accept"), "application/vnd.zuviquest.v1+json");
    EXPECT_EQ(seen[0].Header("Idempotency-Key"), "key-1");
    // Joined so that one comparison proves both parts empty: no body and no key are sent when none
    // were given.
    EXPECT_EQ(seen.at(1).RawBody + seen[1].Header("Idempotency-Key"), "");
    EXPECT_EQ(seen[1].Header("Content-Type"), "application/json");
}

TEST_F(ApiClientTest, AGateKeepsWhatNeedsASessionOnTheDevice)
{
    const ApiGate signedInOnly{.NeedsSession = true, .Refusal = ApiOutcome::NotSignedIn("Sign in first.")};
    Api().ClearSession();
    std::optional<ApiResult<Thing>> refused;
    Api().Start(ApiClient::Request<Thing>(signedInOnly, "POST", "/things/1", Thing{7}),
                [&](ApiResult<Thing> result) { refused = result; });
    // No step has run since Start, so the gate must have answered inside that call.
    ASSERT_TRUE(refused) << "answered before the first wait";
    EXPECT_EQ(refused->ErrorCode + " " + std::to_string(refused->HttpStatus), "NOT_SIGNED_IN 401");
    ASSERT_TRUE(refused->Problem);
    EXPECT_EQ(refused->Problem->Detail, "Sign in first.");
    EXPECT_TRUE(Server().Requests("POST", "/things/*").empty());

    // Without that need the server judges the session.
    const auto judged = Finish(ApiClient::Request<Thing>({}, "POST", "/things/2", Thing{7}));
    EXPECT_EQ(judged.ErrorCode + " " + std::to_string(judged.HttpStatus), "UNAUTHORIZED 401");
    // A single request: with the session cleared there is nothing to refresh, so the refusal is
    // final and not repeated.
    EXPECT_EQ(Server().Requests("POST", "/things/*").size(), 1U);
    SignInAsGuest();
    RunFor(1);
    EXPECT_EQ(Finish(ApiClient::Request<Thing>(signedInOnly, "POST", "/things/3", Thing{7}, "key-3")).Data->Count, 3);
    EXPECT_EQ(Server().Requests("POST", "/things/3").at(0).Header("Idempotency-Key"), "key-3");
}

TEST_F(ApiClientTest, TurnsEveryAnswerIntoAResult)
{
    const auto json = [](int status, const char* body) { return Response::Bytes("application/json", body, status); };
    // A 200 with a blank or null body still succeeds. What counts as a problem is decided by the
    // body's shape and not by the HTTP status alone: a numeric status of 409 inside a 200 fails as
    // 409, while the cat with a text status passes as data.
    const std::vector<std::pair<Sandbox::Fault, std::string>> cases = {
        {{json(200, "")}, "OK(200) Thing"},
        {{json(200, "null")}, "OK(200) Thing"},
        {{json(200, R"({"type":"cat","status":"asleep"})")}, "OK(200) Thing"},
        {{json(200, R"( {"type":"t","title":"Conflict","status":409,"errors":[{"code":"ALREADY_CLAIMED"}]})")},
         "FAIL(409) ALREADY_CLAIMED — 409 Conflict (t) — "},
        {{json(422, R"({"type":"t","title":"Bad","status":422,"errors":[{"code":""},{"code":"LATER"}]})")},
         "FAIL(422) Bad — "},
        {{Response::Bytes("application/problem+json", R"({"status":403})", 403)}, "FAIL(403) ERROR — "},
        {{json(400, R"({"type":"t","detail":"why"})")}, "FAIL(400) HTTP_400 — 0  (t) — why"},
        {{Response::Bytes("text/html", "<p>", 503)}, "FAIL(503) HTTP_503 — 0 HTTP 503 "},
        {{json(200, R"({"count":[]})")}, "FAIL(200) PARSE_ERROR — 0 Failed to parse response"},
        {{.Garble = true}, "FAIL(200) PARSE_ERROR"},
        {{.Drop = true}, "FAIL(-1) NETWORK_ERROR"},
        {{.LoseAnswer = true, .BytesFirst = 2}, "FAIL(-1) NETWORK_ERROR"},
        {{.Hold = true}, "FAIL(-1) NETWORK_ERROR — 0 Request timeout"},
    };
    for (const auto& [fault, expected] : cases)
    {
        Server().Inject("GET", "/things/1", fault);
        // Only the first entry of errors can give the code: when it is blank, the title Bad is
        // used and LATER is ignored. With neither, plain JSON yields HTTP_400 and a bare problem
        // document yields ERROR. An answer that never arrives whole has status -1, even when two
        // bytes of it came through.
        EXPECT_THAT(Finish(Api().SendAsync<Thing>("GET", "/things/1")).ToString(), testing::StartsWith(expected));
    }
}

TEST_F(ApiClientTest, ExpiredRequestsShareOneRefreshAndAreRepeated)
{
    const std::int64_t generation = Api().SessionGeneration();
    Server().Users().ExpireAccessTokens();
    // Held back so that this call learns of its expired token after the others have finished the
    // refresh. It must pick up the new token and not start a second refresh.
    Server().Hold("POST", "/things/late");
    Ask();
    Ask();
    Ask("/things/late");
    RunFor(1);
    Server().Release();
    RunFor(1);

    EXPECT_THAT(Codes, ElementsAre("ok", "ok", "ok"));
    EXPECT_EQ(Refreshes(), 1u);
    EXPECT_EQ(Api().SessionGeneration(), generation);
    const auto seen = Server().Requests("POST", "/things/1");
    // Two first tries and two repeats. The last one is a repeat and must carry the same body and
    // key, or the server could take it for a new order.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].RawBody + seen[3].Header("Idempotency-Key"), R"({"count":7}key-1)");
}

TEST_F(ApiClientTest, ARefusedRefreshSignsOut)
{
    int clears = 0;
    Api().OnAuthCleared.Subscribe(this, [&] { ++clears; });
    Server().Users().ExpireAccessTokens();
    // The server now refuses the refresh itself, which ends the session: both waiting calls report
    // the change, while the clearing is announced once.
    Server().Users().RefreshTokens.clear();
    Ask();
    Ask();
    RunFor(1);
    EXPECT_THAT(Codes, ElementsAre("SESSION_CHANGED", "SESSION_CHANGED"));
    EXPECT_EQ(clears, 1);
    EXPECT_FALSE(Prefs::HasKey("zq.access") || Prefs::HasKey("zq.refresh"));
    EXPECT_FALSE(Finish(Api().EnsureFreshAccessTokenAsync()));
    // Still one, because without a refresh token the call above fails without asking the server.
    EXPECT_EQ(Refreshes(), 1u);
}

TEST_F(ApiClientTest, ARefreshThatFailsOtherwiseKeepsTheSessionAndRepeatsOnce)
{
    Server().Users().ExpireAccessTokens();
    Server().Drop("POST", "/auth/refresh", Sandbox::Always);
    Ask();
    RunFor(1);
    EXPECT_THAT(Codes, ElementsAre("UNAUTHORIZED"));
    // The first try and one repeat. A dropped refresh says nothing about the token's validity, so
    // the session stays and works again once the faults are gone.
    EXPECT_EQ(Server().Requests("POST", "/things/1").size(), 2u);
    EXPECT_FALSE(Finish(Api().EnsureFreshAccessTokenAsync()));

    Server().ClearFaults();
    EXPECT_TRUE(Finish(Api().EnsureFreshAccessTokenAsync()));
}

TEST_F(ApiClientTest, AnswersOfAnOldSessionAreReplaced)
{
    Server().Hold("POST", "/things/1");
    Server().Hold("POST", "/auth/refresh");
    Ask();
    Api().Start(Api().EnsureFreshAccessTokenAsync());
    Step();
    // Replaces the session while both a request and a refresh of the old one are under way. The
    // late refresh must not overwrite the new token.
    Api().SetSession(AuthSession{.AccessToken = "other"});
    Server().Release();
    Step();
    EXPECT_THAT(Codes, ElementsAre("SESSION_CHANGED"));
    EXPECT_EQ(Api().AccessToken(), "other");
}

TEST_F(ApiClientTest, TokensAreStoredEncryptedAndPlainOnesAreStillRead)
{
    const std::string token = Api().AccessToken();
    EXPECT_THAT(Prefs::GetString("zq.access"), testing::Not(testing::HasSubstr(token)));
    // Written past the client, so that the restart has to read a value that was never encrypted.
    Prefs::SetString("zq.refresh", "plain-token");
    Restart();
    EXPECT_EQ(Api().AccessToken(), token);
    EXPECT_EQ(Api().RefreshToken(), "plain-token");

    Api().SetSession(AuthSession{.AccessToken = "only"});
    // The fallback word would come back if the key were gone; the new session overwrites the old
    // refresh token and does not leave it behind.
    EXPECT_EQ(Prefs::GetString("zq.refresh", "missing"), "");
}

TEST_F(ApiClientTest, AuthCallsSendTheirRecordsAndAreNeverRefreshed)
{
    EXPECT_EQ(Finish(AuthClient::Login({"nobody@example.invalid", "x"})).HttpStatus, 401);
    EXPECT_EQ(Refreshes(), 0u);

    // The blank second argument is left out of the body altogether, and the padded third one is
    // trimmed.
    EXPECT_TRUE(Finish(AuthClient::WalletChallenge("korvane", "  ", " abc ")).IsSuccess);
    EXPECT_EQ(Server().Requests("POST", "/auth/wallet/challenge").at(0).RawBody,
              R"({"walletType":"korvane","codeChallenge":"abc"})");
}

TEST_F(ApiClientTest, AProfileNeedsSuccessAndAnId)
{
    // These all arrive with status 200, yet none names a signed-in user, so the client turns them
    // into failures. A real refusal below keeps the server's own code.
    for (const char* body : {R"({"success":false,"user":{"id":"1"}})", R"({"success":true,"user":{"id":""}})",
                             R"({"success":true,"user":null})", ""})
    {
        Server().Answer("GET", "/me", Response::Bytes("application/json", body));
        EXPECT_EQ(Finish(AuthClient::Me()).ToString(), "FAIL(200) INVALID_PROFILE — ") << body;
    }
    Server().Fail("GET", "/me", 403, "BANNED");
    EXPECT_EQ(Finish(AuthClient::Me()).ErrorCode, "BANNED");
}
} // namespace
} // namespace Testing
