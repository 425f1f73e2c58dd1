/*
 * Tests the sandbox server that stands in for the real services: how it picks a route, checks
 * callers, injects faults, follows the test clock and keeps its state. Requests go in directly
 * through Call, or as an HttpTransfer that needs a Step before its response can be read. Handlers
 * count their runs, so a test can tell a repeated answer from repeated work.
 */
#include "Engine/Core/Crypto.h"
#include "Engine/Net/Http.h"
#include "Engine/Storage/Folders.h"
#include "Tests/Support/SandboxTest.h"

namespace Testing
{
namespace
{
using Sandbox::Request;
using ServerTest = SandboxTest;

TEST_F(ServerTest, TheClosestRouteAnswersAndChecksItsCaller)
{
    // The answer is the route's name followed by its segments. A segment the route does not have
    // adds nothing, so the text shows which route matched and what it captured.
    const auto answers = [](std::string name) {
        return [name](const Request& request) { return Json(name + request.Segment("id") + request.Segment("*")); };
    };
    Server().Api("GET", "/cats/mine", answers("mine"));
    Server().Api("GET", "/cats/{id}", answers("one:"));
    Server().Api("GET", "/cats/*", answers("rest:"));
    Server().Api("POST", "/cats", [](const Request& request) { return Json(request.RequireNumber("at.lat")); });

    const Sandbox::User* user = &Server().AddUser("Ani");
    EXPECT_EQ(Server().Call(user, "GET", "/cats/mine").Document(), "mine");
    // The escaped slash is decoded after the route is matched, so a%2Fb is one segment and fits
    // {id}. The plain slash below makes two, which only the wildcard takes.
    EXPECT_EQ(Server().Call(user, "GET", "/cats/a%2Fb?x=1").Document(), "one:a/b");
    EXPECT_EQ(Server().Call(user, "GET", "/cats/a/b").Document(), "rest:a/b");
    // The path exists for POST alone, and the wildcard does not match it without a further
    // segment.
    EXPECT_EQ(Server().Call(user, "GET", "/cats").Status, 404);
    // Api routes need a signed-in user, even when the path matches.
    EXPECT_EQ(Server().Call(nullptr, "GET", "/cats/mine").Status, 401);
    EXPECT_EQ(Server().Call(user, "POST", "/cats", {{"at", {{"lat", 1.5}}}}).Document(), 1.5);
    EXPECT_EQ(Server().Call(user, "POST", "/cats", {{"at", {{"lat", "x"}}}}).Document()["title"], "VALIDATION_FAILED");
}

TEST_F(ServerTest, ALostAnswerIsRepeatedForTheSameKeyAndPath)
{
    int grants = 0;
    Server().Web("POST", "/grant/{id}", [&](const Request&) { return Json(++grants); }).Idempotent();
    // The fault strikes after the handler has run: the caller sees status 0, but the grant has
    // been counted. The retry with the same key gets the stored "1", while another path or key
    // runs the handler again and gives 2 and 3. The fault applies to one request.
    Server().Inject("POST", "/grant/a", {.LoseAnswer = true});
    const auto post = [&](std::string path, std::string key) {
        HttpTransfer transfer({"POST", Server().Address(path), {{"Idempotency-Key", key}}});
        Step();
        return transfer.Response();
    };
    EXPECT_EQ(post("/grant/a", "k").Status, 0);
    EXPECT_EQ(post("/grant/a", "k").Body, "1");
    EXPECT_EQ(post("/grant/b", "k").Body, "2");
    EXPECT_EQ(post("/grant/a", "other").Body, "3");
    EXPECT_EQ(post("/grant/a", "").Status, 400);
}

TEST_F(ServerTest, ARewriteChangesWhatTheServiceAnswered)
{
    int grants = 0;
    Server().Web("POST", "/grant", [&](const Request&) { return Json{{"count", ++grants}}; });
    // The rewrite touches the finished answer of one request. The handler's count still goes from
    // 1 to 2.
    Server().Inject("POST", "/grant", {.Rewrite = [](Sandbox::Response& answer) { answer.Body += "!"; }});
    const auto post = [&] {
        HttpTransfer transfer({"POST", Server().Address("/grant")});
        Step();
        return transfer.Response().Body;
    };
    EXPECT_EQ(post(), R"({"count":1}!)");
    EXPECT_EQ(post(), R"({"count":2})");
}

TEST_F(ServerTest, DelaysAndTimersFollowTheClock)
{
    int ticks = 0;
    Server().Every(2, [&] { ++ticks; });
    // The rule fits any method and path. The answer is still held back after Step(5, 1) and
    // arrives with the next step.
    Server().Inject("*", "/*", {.DelaySeconds = 5});
    const HttpTransfer transfer({.Url = Server().Address("/anything")});
    Step(5, 1);
    EXPECT_FALSE(transfer.IsDone());
    Step(1, 1);
    EXPECT_TRUE(transfer.IsDone());
    EXPECT_EQ(ticks, 2);
}

TEST_F(ServerTest, AWalletChallengeIsGoodOnceAndOnlyWithItsVerifier)
{
    const auto signIn = [&](const Json& nonce, std::string verifier) {
        const Json body = {
            {"walletAddress", "kv1abc"}, {"signature", "s"}, {"nonce", nonce}, {"codeVerifier", verifier}};
        return Server().Call(nullptr, "POST", "/auth/web3-login", body).Status;
    };
    const auto newNonce = [&]() -> Json {
        // The challenge carries the hash of the verifier, and the login must later show the text
        // behind it.
        const Json body = {{"walletType", "korvane"}, {"codeChallenge", Sha256Hex("right")}};
        return Server().Call(nullptr, "POST", "/auth/wallet/challenge", body).Document()["nonce"];
    };
    // This attempt has a fresh nonce, so the wrong verifier is the sole reason for the 401.
    EXPECT_EQ(signIn(newNonce(), "wrong"), 401);
    const Json nonce = newNonce();
    EXPECT_EQ(signIn(nonce, "right"), 200);
    // The same nonce and verifier fail now, because the successful login used the nonce up.
    EXPECT_EQ(signIn(nonce, "right"), 401);
}

TEST_F(ServerTest, TheStateFileKeepsAccountsAndIdsBetweenRuns)
{
    const Sandbox::Server::Options options{.Clock = TestClock, .StateFile = Folders::Data("state.json")};
    Sandbox::Server first(options);
    Sandbox::User& user = first.AddUser("Ani");
    user.Balance = Decimal::FromUnits(1250, 2);
    const std::string token = first.Users().IssueAccessToken(user, first.Now());
    // The callback says stop at once. The second server shares just the options with the first, so
    // what it knows must come from the state file.
    first.Run([] { return true; });

    Sandbox::Server second(options);
    const Sandbox::User* again = second.Users().FindByAccessToken(token, second.Now());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Profile(), user.Profile());
    // Ids go on from the saved state, so a new user does not get one that is already taken.
    EXPECT_NE(second.AddUser("Budi").Id, user.Id);
    // A token restored from the file still expires: two hours later it finds nobody.
    EXPECT_FALSE(second.Users().FindByAccessToken(token, second.Now().AddHours(2)));
}
} // namespace
} // namespace Testing
