/*
 * Checks how safety requests are built: escaped case ids, optional positions, contacts with
 * consent, and the refusal when nobody is signed in. Await runs a request on the AppManager until
 * it answers, and the tests then read the server's record of paths and bodies. The signed-out test
 * starts its requests directly, because it has to see the answers before a frame passes.
 */
#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/PibboSafetyApi.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
class SafetyApi : public Journey
{
protected:
    /// Runs the request on a component of the app and gives its result.
    template <class T>
    ApiResult<T> Await(Routine<ApiResult<T>> routine)
    {
        const auto result = std::make_shared<std::optional<ApiResult<T>>>();
        AppManager::Instance()->Start(std::move(routine), [result](ApiResult<T> value) { *result = std::move(value); });
        // A request that never ends is reported here, and the "NONE" result below lets the test go
        // on without reading an empty optional.
        EXPECT_TRUE(RunUntil([&] { return result->has_value(); }));
        return result->value_or(ApiResult<T>::Fail("NONE", 0));
    }
};
} // namespace

TEST(SafetyApiPaths, AnIdStaysOneSegment)
{
    // An id of ".." alone would be read as a step up the path, so its dots are escaped, while the
    // dot in "ü~_." stays. The ü becomes its two UTF-8 bytes, C3 and BC.
    const std::pair<const char*, const char*> cases[] = {
        {"sos-1", "sos-1"}, {"a/b c", "a%2Fb%20c"}, {"", ""}, {"..", "%2E%2E"}, {"ü~_.", "%C3%BC~_."}};
    for (const auto& [id, escaped] : cases)
        EXPECT_EQ(PibboSafetyApi::Esc(id), escaped) << id;
}

// Built on WorldTest instead of Journey, so that a link is asked for with no base address at hand.
class SafetyLinkWithoutTransport : public WorldTest
{};

TEST_F(SafetyLinkWithoutTransport, HasNoBase)
{
    // Without a base only the path is returned, with the key still escaped.
    EXPECT_EQ(PibboSafetyApi::LinkUrl("t/k"), "/safety/link/t%2Fk/view");
}

TEST_F(SafetyApi, SendsThePositionOnlyWhenBothHalvesAreThere)
{
    SignInAsGuest();
    Server().ForgetRequests();
    // Latitude without longitude is no position, so neither is sent and the body is an empty
    // object.
    EXPECT_TRUE(Await(PibboSafetyApi::Share(1.5, std::nullopt)).IsSuccess);
    EXPECT_TRUE(Await(PibboSafetyApi::Sos(1.5, 104.25)).IsSuccess);
    const auto shares = Server().Requests("POST", "/safety/share");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].RawBody, "{}");
    const auto sos = Server().Requests("POST", "/safety/sos");
    ASSERT_EQ(sos.size(), 1u);
    EXPECT_EQ(sos[0].Body, (Json{{"lat", 1.5}, {"lon", 104.25}}));
    EXPECT_TRUE(sos[0].Header("Idempotency-Key").empty());
}

TEST_F(SafetyApi, CasePathsEscapeTheId)
{
    SignInAsGuest();
    Server().ForgetRequests();
    EXPECT_EQ(Await(PibboSafetyApi::Location("a/b c", 1, 2)).HttpStatus, 404);
    EXPECT_EQ(Await(PibboSafetyApi::Resolve("")).HttpStatus, 404);
    const auto asked = Server().Requests("POST", "/safety/*");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Path, "/api/v1/safety/cases/a%2Fb%20c/location");
    // An empty id is not stopped by the client. It leaves an empty segment, and the server answers
    // 404.
    EXPECT_EQ(asked[1].Path, "/api/v1/safety/cases//resolve");
    EXPECT_EQ(asked[1].RawBody, "{}");
}

TEST_F(SafetyApi, ContactsGoAsNamesAndPhonesWithTheConsent)
{
    SignInAsGuest();
    // The slot is given here but does not appear in the body below, which holds name and phone
    // only.
    const auto saved = Await(PibboSafetyApi::SetContacts({{.Slot = 7, .Name = "Ibu", .Phone = "0811"}}, true));
    ASSERT_TRUE(saved.IsSuccess) << saved.ToString();
    ASSERT_TRUE(saved.Data && saved.Data->Contacts);
    EXPECT_EQ(saved.Data->Contacts->at(0).Name, "Ibu");
    // An empty list is a real write: it removes the saved contacts, as the read at the end shows.
    EXPECT_TRUE(Await(PibboSafetyApi::SetContacts({}, false)).IsSuccess);
    const auto writes = Server().Requests("PUT", "/safety/contacts");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].RawBody, R"({"contacts":[{"name":"Ibu","phone":"0811"}],"consent":true})");
    EXPECT_EQ(writes[1].RawBody, R"({"contacts":[],"consent":false})");
    const auto read = Await(PibboSafetyApi::Contacts());
    ASSERT_TRUE(read.Data && read.Data->Contacts);
    EXPECT_TRUE(read.Data->Contacts->empty());
}

TEST_F(SafetyApi, SignedOutEveryOperationAnswersAtOnce)
{
    // Lets requests from the app's start go out first, so that they are forgotten with the rest.
    Step(2);
    Server().ForgetRequests();
    const auto expectSignedOut = [](const ApiOutcome& result) {
        EXPECT_FALSE(result.IsSuccess);
        EXPECT_EQ(result.HttpStatus, 401);
        EXPECT_EQ(result.ErrorCode, "NOT_SIGNED_IN");
        ASSERT_TRUE(result.Problem);
        EXPECT_EQ(result.Problem->Detail, "Masuk dulu untuk memakai fitur keamanan.");
    };
    int answered = 0;
    // Counts an answer when the callback runs. No frame is stepped between the starts and the
    // count, so all seven must answer inside Start itself.
    const auto start = [&]<class T>(Routine<ApiResult<T>> routine) {
        AppManager::Instance()->Start(std::move(routine), [&](ApiResult<T> result) {
            expectSignedOut(result);
            ++answered;
        });
    };
    start(PibboSafetyApi::Contacts());
    start(PibboSafetyApi::SetContacts({}, true));
    start(PibboSafetyApi::Sos(1, 2));
    start(PibboSafetyApi::Share(std::nullopt, std::nullopt));
    start(PibboSafetyApi::Location("x", 1, 2));
    start(PibboSafetyApi::Resolve("x"));
    start(PibboSafetyApi::Mine());
    EXPECT_EQ(answered, 7) << "before any wait";
    // Gives a request sent late the chance to show up before the record is checked.
    Step(2);
    EXPECT_TRUE(Server().Requests("*", "/safety/*").empty());
}
} // namespace Testing
