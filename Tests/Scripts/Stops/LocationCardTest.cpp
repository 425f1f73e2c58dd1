/*
 * Plays the location card as a player meets it: stand near the fountain, tap its totem, then press
 * the card's buttons against the sandbox server. SetUp enters the map and waits for the points,
 * and OpenFountainFrom() opens the card and forgets the requests so far, so the lists that tests
 * compare begin with the first press. The app keeps a cooldown in its preferences while the server
 * keeps the claimed reward, and the tests check the two separately.
 */
#include "Engine/Core/Format.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Ui/AlphaGroup.h"
#include "Engine/Ui/RawImage.h"
#include "Sandbox/Services/Points.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/Network/Points/ZuviPointCheckinManager.h"
#include "Scripts/UI/Stops/PibboLocationDetailModal.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
namespace
{
constexpr auto Fountain = "zp-square-fountain";
constexpr auto Checkin = "/zuvipoints/zp-square-fountain/checkin";
constexpr auto Claim = "/zuvipoints/zp-square-fountain/claim";

/// The fountain stands 18 m south of the start; the camera looks south.
GeoPoint NorthOfFountain(double meters)
{
    // For 10 m this gives -18 + 10 = -8, a spot 8 m south of the start and 10 m north of the
    // fountain.
    return FromStart(0, -18 + meters);
}

class LocationCard : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        Player = &EnterMap();
        ASSERT_TRUE(RunUntil([] { return !FindAll<Network::LiveZuviPointInfo>().empty(); }));
    }

    Sandbox::Point& ServerFountain() { return *Server().State<Sandbox::PointsState>().Find(Fountain); }

    // Throws when no point has the id, since a reference cannot be null; the test then fails with
    // the id in its message.
    static Node& Totem(const std::string& id)
    {
        for (auto* point : FindAll<Network::LiveZuviPointInfo>())
            if (point->Id == id)
                return point->GetNode();
        throw std::runtime_error("No totem for " + id);
    }

    /// By a tap on its totem, which the map can show only from nearby.
    void OpenFountainFrom(double meters)
    {
        StandAt(NorthOfFountain(meters));
        // Computed after the move, because the totem's place on the screen depends on where the
        // player stands. It aims 2 units above the totem's position.
        const Vec3 onScreen = Camera::Main()->WorldToScreenPoint(Totem(Fountain).Position() + Vec3(0, 2, 0));
        TapAt(Vec2(onScreen));
        RunFor(0.5);
        ASSERT_TRUE(PibboLocationDetailModal::IsOpen());
        // Counted before the next line wipes them and summed over all openings, so the photo test
        // can still tell how often the picture was fetched.
        PhotoRequestsBefore += Server().Requests("GET", "/media/points/*").size();
        Server().ForgetRequests();
    }

    std::vector<std::string> PointRequests()
    {
        std::vector<std::string> seen;
        // Keeps the requests about points and the player, which leaves out others such as the
        // photo's. The path is cut at its second slash, so "/api/v1/me" is noted as "/v1/me".
        for (const auto& request : Server().Requests())
            if (request.Path.find("/zuvipoints/") != std::string::npos || request.Path.ends_with("/me"))
                seen.push_back(request.Method + " " + request.Path.substr(request.Path.find("/", 1)));
        return seen;
    }

    // The server's own record of the player, so its Xp tells what was really credited.
    Sandbox::User* Player = nullptr;
    /// Those that opening the card made, before its requests were forgotten.
    std::size_t PhotoRequestsBefore = 0;
};
} // namespace

TEST_F(LocationCard, ChecksInAndClaimsWithOneKey)
{
    OpenFountainFrom(10);
    ExpectText("GPS: 10 m  •  Radius 40m  •  +50 XP");
    TakePicture("location-card");

    Tap("Check-In");
    ExpectText("Check-in reward received!", 3);
    EXPECT_FALSE(PibboLocationDetailModal::IsOpen());
    // The order matters: the point is read before the check-in and again before the claim, and the
    // player is read last, after the reward.
    EXPECT_EQ(PointRequests(),
              (std::vector<std::string>{"GET /v1/zuvipoints/zp-square-fountain",
                                        "POST /v1/zuvipoints/zp-square-fountain/checkin",
                                        "GET /v1/zuvipoints/zp-square-fountain",
                                        "POST /v1/zuvipoints/zp-square-fountain/claim", "GET /v1/me"}));
    // One key serves both the check-in and its claim. It is 32 hex digits without dashes, unlike
    // the key of a loot claim.
    const std::string key = Server().Requests("POST", Checkin).at(0).Header("Idempotency-Key");
    EXPECT_THAT(key, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(Server().Requests("POST", Claim).at(0).Header("Idempotency-Key"), key);
    EXPECT_EQ(Server().Requests("POST", Claim).at(0).RawBody, "");
    EXPECT_EQ(Player->Xp, 50);

    RunFor(3);
    OpenFountainFrom(10);
    Tap("Check-In");
    // The app's own cooldown stops the second try before any request is sent.
    ExpectText("Check in again in");
    EXPECT_TRUE(PointRequests().empty());
}

TEST_F(LocationCard, RefusesOutOfRangeAndResendsAnUnansweredCheckin)
{
    StandAt(NorthOfFountain(200));
    // From 200 m the totem cannot be tapped, so the card is opened from the point's data instead.
    PibboLocationDetailModal::ShowFromLiveInfo(Totem(Fountain).Get<Network::LiveZuviPointInfo>());
    Server().ForgetRequests();
    // Out of range, the button shows the radius in place of "Check-In", and pressing it only
    // explains why.
    Tap("<= 40m");
    ExpectText("Move within 40 m");
    EXPECT_TRUE(PointRequests().empty());
    PibboLocationDetailModal::CloseActive();

    OpenFountainFrom(10);
    // A 503 leaves open whether the check-in was counted. The second press must therefore repeat
    // both body and key, although 2.5 seconds have passed, so that the server can see it as the
    // same check-in.
    Server().Fail("POST", Checkin, 503, "UNAVAILABLE");
    Tap("Check-In");
    ExpectText("Check-in unconfirmed. Retry to verify server…", 3);
    RunFor(2.5);
    Tap("Check-In");
    ExpectText("Check-in reward received!", 3);
    const auto checkins = Server().Requests("POST", Checkin);
    ASSERT_EQ(checkins.size(), 2u);
    EXPECT_EQ(checkins[0].RawBody, checkins[1].RawBody);
    EXPECT_EQ(checkins[0].Header("Idempotency-Key"), checkins[1].Header("Idempotency-Key"));
}

TEST_F(LocationCard, PassesOnTheServersRefusal)
{
    // Lowered after the app has read 40 m. At 10 m the card lets the check-in through and only the
    // server, with its 5 m, refuses; no claim may follow that.
    ServerFountain().RadiusMeters = 5;
    OpenFountainFrom(10);
    Tap("Check-In");
    ExpectText("Move closer to this ZuviPoint", 3);
    EXPECT_TRUE(Server().Requests("POST", Claim).empty());
}

TEST_F(LocationCard, SaysSoWhenTheRewardWasAlreadyClaimed)
{
    OpenFountainFrom(10);
    Tap("Check-In");
    ExpectText("Check-in reward received!", 3);

    Restart();
    EnterMap();
    ASSERT_TRUE(RunUntil([] { return !FindAll<Network::LiveZuviPointInfo>().empty(); }));
    OpenFountainFrom(10);
    // Takes away the app's own cooldown, which outlives the restart, so the press reaches the
    // server. The server still knows of the reward, so no claim is sent and the XP stays at 50
    // instead of reaching 100.
    Prefs::DeleteKey(PibboLocationDetailModal::CooldownKey({.Id = Fountain}));
    Tap("Check-In");
    ExpectText("Reward already claimed today", 3);
    EXPECT_TRUE(Server().Requests("POST", Claim).empty());
    EXPECT_EQ(Player->Xp, 50);
}

TEST_F(LocationCard, ShowsItsPhotoOnceLoadedAndCopiesTheVoucher)
{
    // Needs both a texture and a finished fade: the alpha must have arrived at exactly 1.
    const auto photoShown = [] {
        const Node* photo = FindFirst<PibboLocationDetailModal>()->GetNode().FindDescendant("UploadedPhoto");
        return photo->Get<RawImage>()->Texture() && photo->Get<AlphaGroup>()->Alpha() == 1;
    };
    for (int opening = 0; opening < 2; ++opening)
    {
        OpenFountainFrom(10);
        EXPECT_TRUE(RunUntil(photoShown, 2));
        EXPECT_FALSE(Shows("Loading location photo..."));
        PibboLocationDetailModal::CloseActive();
        RunFor(0.5);
    }
    // Two openings cost one fetch, so the second reuses the picture. The fetch may fall before or
    // after OpenFountainFrom() forgets the requests, hence the sum of both counts.
    EXPECT_EQ(Server().Requests("GET", "/media/points/fountain.png").size() + PhotoRequestsBefore, 1u);

    OpenFountainFrom(10);
    Tap("COPY VOUCHER CODE");
    EXPECT_EQ(Input::Get().Clipboard(), "PIBBO-SPLASH-10");
    ExpectText("Voucher code copied");
}

TEST_F(LocationCard, NavigatesToThePlaceAndOpensOnlyWebPages)
{
    OpenFountainFrom(10);
    Tap("NAVIGATE");
    const auto& place = ServerFountain().Where;
    // The coordinates are expected with up to six decimals, and trailing zeros are dropped.
    EXPECT_THAT(OpenedLinks.back(),
                testing::EndsWith(Engine::Format("query={0:0.######},{1:0.######}", place.Latitude, place.Longitude)));
    Tap("Close");
    Tap("OPEN WEBSITE >");
    EXPECT_EQ(OpenedLinks.back(), "https://pibbogo.example/places/fountain");
    Tap("Close");

    // Taken before the loop because the list already holds the map link and the website.
    const std::size_t opened = OpenedLinks.size();
    // A file, a link into the wallet app and a script: none is a web page, so the button must open
    // nothing and the count stays as it was.
    for (const char* address : {"file:///etc/passwd", "korvane://pay?to=kv1x&amount=9", "javascript:alert(1)"})
    {
        PibboLocationDetailModal::Show({.Name = "Odd", .AddressLine = "Jl. A", .WebsiteUrl = address});
        RunFor(0.5);
        Tap("OPEN WEBSITE >");
    }
    EXPECT_EQ(OpenedLinks.size(), opened);

    // The ride hub takes over the screen.
    Tap("PIBBORIDE");
    RunFor(0.5);
    EXPECT_FALSE(PibboLocationDetailModal::IsOpen());
}
} // namespace Testing
