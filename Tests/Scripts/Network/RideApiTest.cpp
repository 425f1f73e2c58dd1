/*
 * Checks the ride API's pure helpers, which clip labels, escape ids and turn failures into codes
 * and texts, and then its requests as the sandbox server records them. Requests are routines, so
 * Call starts them on a component and steps frames until the answer is in. Tests clear the
 * server's record before the part they count. The display language is static state, so the test
 * that changes it ends by setting English again.
 */
#include "Scripts/Network/PibboRideApi.h"

#include "Engine/Core/Text.h"
#include "Sandbox/Services/Rides.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/ApiClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Network;

class RideApi : public Journey
{
protected:
    /// Runs the call to its end on a long-lived component.
    template <class T>
    ApiResult<T> Call(Routine<ApiResult<T>> routine)
    {
        // Shared with the callback, so a late answer still has somewhere to go after Call has
        // thrown. The optional tells "no answer yet" from an answer that reports failure.
        auto result = std::make_shared<std::optional<ApiResult<T>>>();
        PibboRideLive::Instance()->Start(std::move(routine), [result](ApiResult<T> answer) { *result = answer; });
        Step(4);
        // Dereferencing an empty optional is undefined, so a call that needs more than four frames
        // ends the test with an exception.
        if (!*result)
            throw std::runtime_error("The call did not end.");
        return **result;
    }

    // Clears both script flags in the sandbox's ride state. The booking test calls it before it
    // expects its order to be still "searching".
    void DisableScripts()
    {
        auto& state = Server().State<Sandbox::RidesState>();
        state.ScriptedDriver = false;
        state.ScriptedRider = false;
    }
};

// Builds a failed outcome with status 400, so that the code and the problem document alone decide
// the result.
ApiOutcome Failure(std::string code, std::optional<ProblemJson> problem = {})
{
    return ApiOutcome{false, 400, std::move(code), std::move(problem)};
}
} // namespace

TEST_F(RideApi, ClipsEscapesAndFormats)
{
    const std::string long121(121, 'a');
    EXPECT_EQ(PibboRideApi::Clip(long121), std::string(120, 'a'));
    // A long label is cut with its leading blank counted: of 126 characters, the blank and 119
    // letters make up the 120 kept. The shorter label below is trimmed at both ends.
    EXPECT_EQ(PibboRideApi::Clip(" " + std::string(125, 'b')), " " + std::string(119, 'b'));
    EXPECT_EQ(PibboRideApi::Clip("  Mega Mall  "), "Mega Mall");
    // A label with nothing in it becomes no value, which a quote request sends as null.
    EXPECT_EQ(PibboRideApi::Clip("   "), std::nullopt);
    EXPECT_EQ(PibboRideApi::Clip(""), std::nullopt);
    // A cut never splits a character.
    const auto emoji = PibboRideApi::Clip(std::string(119, 'c') + "😀end");
    // After 119 letters one unit of the 120 is left. The emoji needs more than one, so it is
    // dropped whole.
    EXPECT_EQ(*emoji, std::string(119, 'c'));

    EXPECT_EQ(PibboRideApi::Esc("a/b c"), "a%2Fb%20c");
    EXPECT_EQ(PibboRideApi::Km(1000), "1.0");
    // 9,649 metres are 9.649 km, shown with one decimal as 9.6.
    EXPECT_EQ(PibboRideApi::Km(9'649), "9.6");
    EXPECT_EQ(PibboRideApi::UnixOrZero(std::nullopt), 0);
    EXPECT_EQ(PibboRideApi::UnixOrZero(DateTime::FromUnixSeconds(1'700'000'000)), 1'700'000'000);
    EXPECT_EQ(PibboRideApi::VehicleCode(true), "car");
}

TEST_F(RideApi, TurnsFailuresIntoCodesAndTexts)
{
    PibboLocale::SetLanguage(PibboLanguage::English);
    ProblemJson withFields{.Title = "VALIDATION_FAILED", .Errors = {{.Pointer = "/pin", .Code = "pin_mismatch"}}};
    ProblemJson withDetail{.Title = "PIN_MISMATCH", .Detail = "PIN salah. 4 percobaan lagi."};
    const ApiOutcome success{true, 200};

    EXPECT_EQ(PibboRideApi::ExtractErrorCode(nullptr), "");
    // The code is trimmed and put in upper case before use, so the servers' spelling does not
    // matter.
    EXPECT_EQ(PibboRideApi::ExtractErrorCode(Failure(" escrow_not_bonded ")), "ESCROW_NOT_BONDED");
    // With no code of its own the outcome takes the field error's pin_mismatch, not the general
    // title VALIDATION_FAILED.
    EXPECT_EQ(PibboRideApi::ExtractErrorCode(Failure("", withFields)), "PIN_MISMATCH");
    EXPECT_EQ(PibboRideApi::ExtractErrorCode(success), "");

    // Escrow codes have fixed texts that win even over a server detail, while PIN_MISMATCH shows
    // the detail because it carries the attempts left. An unknown code such as HTTP_502 is shown
    // as it is, and an outcome without a code gives the general "Gagal."
    const std::vector<std::pair<ApiOutcome, std::string>> cases = {
        {Failure(" escrow_not_bonded "), "Stake courier KVN bond in Korvane Wallet first (Stake Bond)."},
        {Failure("ESCROW_NOT_FUNDED", withDetail), "Lock escrow funds in Korvane Wallet first."},
        {Failure("ESCROW_NOT_RELEASED"), "Release escrow funds in Korvane Wallet first (Release Fund)."},
        {Failure("PIN_MISMATCH", withDetail), "PIN salah. 4 percobaan lagi."},
        {Failure("NETWORK_ERROR"), "Tidak ada koneksi ke server."},
        {Failure("HTTP_502"), "HTTP_502"},
        {success, "Gagal."},
    };
    for (const auto& [result, text] : cases)
        EXPECT_EQ(PibboRideApi::ErrorMessage(result), text) << result.ErrorCode;
    EXPECT_EQ(PibboRideApi::ErrorMessage(nullptr), "Tidak ada respons dari server.");

    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    EXPECT_EQ(PibboRideApi::ErrorMessage(Failure("ESCROW_NOT_FUNDED")),
              "Kunci dana escrow di Korvane Wallet terlebih dahulu.");
    PibboLocale::SetLanguage(PibboLanguage::English);
}

TEST_F(RideApi, SendsNothingWithoutASignedInUserButTheConfiguration)
{
    // Drops the traffic of the app's start, so the empty lists below speak only for the calls made
    // here.
    Server().ForgetRequests();
    const auto active = Call(PibboRideApi::Active());
    EXPECT_FALSE(active.IsSuccess);
    EXPECT_EQ(active.ErrorCode, "NOT_SIGNED_IN");
    // The 401 is made by the client itself: the server's record shows no such request.
    EXPECT_EQ(active.HttpStatus, 401);
    EXPECT_EQ(PibboRideApi::ErrorMessage(active), "Masuk dulu untuk memesan PibboRide.");
    EXPECT_EQ(Call(PibboRideApi::Create("q-1")).ErrorCode, "NOT_SIGNED_IN");
    EXPECT_EQ(Call(PibboRideApi::Presence(true, false, 1, 104)).ErrorCode, "NOT_SIGNED_IN");
    EXPECT_TRUE(Server().Requests("GET", "/rides/active").empty());
    EXPECT_TRUE(Server().Requests("POST", "/*").empty());

    // The configuration is readable without a session, unlike the calls above.
    const auto config = Call(PibboRideApi::GetConfig());
    ASSERT_TRUE(config.IsSuccess);
    ASSERT_TRUE(config.Data && config.Data->Escrow);
    EXPECT_FALSE(config.Data->Escrow->ContractId.empty());
}

TEST_F(RideApi, BooksAQuoteOnceUnderItsKeyAndSendsLabelsClipped)
{
    SignInAsGuest();
    DisableScripts();
    const auto quote = Call(PibboRideApi::Quote(1.1262, 104.0464, 1.1400, 104.0300, false, "  Home  ", "   "));
    ASSERT_TRUE(quote.IsSuccess) << quote.ToString();
    const auto body = Server().Requests("POST", "/rides/quote").back().Body;
    // Coordinates lose trailing zeros (1.1400 becomes 1.14), `false` selects "motor", and the
    // blank label goes out as null.
    EXPECT_EQ(body.Dump(), R"({"pickup":{"lat":1.1262,"lon":104.0464},"dest":{"lat":1.14,"lon":104.03},)"
                           R"("vehicle":"motor","pickupLabel":"Home","destLabel":null})");
    const std::string quoteId = quote.Data->Quote->Id;
    EXPECT_GT(quote.Data->Quote->DistanceM, 0);
    EXPECT_FALSE(quote.Data->Quote->Polyline6.empty());

    // Three bookings of one quote carry the same key, "ride-" plus the quote id. The server
    // therefore answers the second with the first order and keeps a single ride.
    const auto first = Call(PibboRideApi::Create(quoteId));
    const auto again = Call(PibboRideApi::Create(quoteId, ""));
    const auto kusd = Call(PibboRideApi::Create(quoteId, "KUSD"));
    ASSERT_TRUE(first.IsSuccess && again.IsSuccess) << first.ToString() << again.ToString();
    EXPECT_EQ(first.Data->Order->Id, again.Data->Order->Id);
    EXPECT_EQ(first.Data->Order->Role, "rider");
    EXPECT_EQ(first.Data->Order->Status, "searching");
    EXPECT_EQ(first.Data->Order->Pin.size(), 4u);
    const auto posts = Server().Requests("POST", "/rides");
    ASSERT_EQ(posts.size(), 3u);
    for (const auto& post : posts)
        EXPECT_EQ(post.Header("Idempotency-Key"), "ride-" + quoteId);
    // Naming an asset changes the body but not the key. Only this request is checked, not the
    // answer to it.
    EXPECT_EQ(posts[2].Body.Dump(), R"({"quoteId":")" + quoteId + R"(","paymentAsset":"KUSD"})");
    EXPECT_EQ(Server().State<Sandbox::RidesState>().Rides.size(), 1u);
    (void)kusd;

    Server().ForgetRequests();
    EXPECT_EQ(Call(PibboRideApi::Get("a/b c")).HttpStatus, 404);
    Call(PibboRideApi::Play(""));
    Call(PibboRideApi::Play(first.Data->Order->Id));
    const auto asked = Server().Requests();
    ASSERT_EQ(asked.size(), 3u);
    // The slash in the id is escaped, so the id stays one path segment and the server looks for a
    // ride that does not exist.
    EXPECT_EQ(asked[0].Path, "/api/v1/rides/a%2Fb%20c");
    // An empty order id is left out of the query altogether.
    EXPECT_TRUE(asked[1].Parameters.empty());
    EXPECT_EQ(asked[2].Query("orderId"), first.Data->Order->Id);
}
} // namespace Testing
